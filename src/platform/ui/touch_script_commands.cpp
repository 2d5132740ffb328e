/*
 * Builds the touch and drag commands, each from an argument count, a checker and an action. The
 * checker returns its problem as text, empty when the arguments are good. The action turns them
 * into screen points, offers the starting point to the cover and, if it is not taken, passes the
 * touch to the pointer queue. The actions hold the queue and the clock by reference, so both must
 * outlive the returned commands.
 */
#include "platform/ui/touch_script_commands.h"

#include "platform/input/input_state.h"
#include "platform/loop/time.h"
#include "platform/script/script_numbers.h"

namespace deepreef {
namespace {

// Pointer ids of scripted touches, away from the ids a window gives real fingers.
constexpr int kTapPointer = 1000;
constexpr int kDragPointer = 1001;

float Arg(const ScriptCommand& c, std::size_t i) {
    return static_cast<float>(CheckedNumber(c.args[i]));
}

// Four coordinates, then a duration with its own check; the first problem found is the one
// returned.
std::string DragProblem(const std::vector<std::string>& a) {
    if (std::string e = NumberProblem(a, 0, 4); !e.empty()) return e;
    return DurationProblem(a[4]);
}

}  // namespace

ScriptCommands TouchScriptCommands(PointerQueue& pointers, const Clock& clock, TouchCover cover) {
    ScriptCommands commands;
    commands.emplace_back(
        "touch", ScriptCommandRule{2, 2, [](const auto& a) { return NumberProblem(a, 0, 2); },
                                   [&pointers, cover](const ScriptCommand& c) {
                                       const vec2 at(Arg(c, 0), Arg(c, 1));
                                       if (cover(at)) return std::string();
                                       pointers.Push({kTapPointer, PointerPhase::Down, at});
                                       pointers.Push({kTapPointer, PointerPhase::Up, at});
                                       return std::string();
                                   }});
    commands.emplace_back(
        "drag",
        ScriptCommandRule{5, 5, DragProblem, [&pointers, &clock, cover](const ScriptCommand& c) {
                              const vec2 from(Arg(c, 0), Arg(c, 1));
                              if (cover(from)) return std::string();
                              // The cover is asked about the start only; the later steps come from
                              // StepDrag as game time passes.
                              pointers.BeginDrag(kDragPointer, from, {Arg(c, 2), Arg(c, 3)},
                                                 clock.time(), Arg(c, 4));
                              return std::string();
                          }});
    return commands;
}

}  // namespace deepreef
