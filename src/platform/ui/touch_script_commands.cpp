#include "platform/ui/touch_script_commands.h"

#include "platform/headless/script.h"
#include "platform/headless/session.h"

namespace deepreef {
namespace {

// Pointer ids of scripted touches, away from the ids a window gives real fingers.
constexpr int kTapPointer = 1000;
constexpr int kDragPointer = 1001;

float Arg(const ScriptCommand& c, std::size_t i) {
    double v = 0;
    ParseNumber(c.args[i], v);
    return static_cast<float>(v);
}

}  // namespace

void RegisterTouchScriptCommands() {
    RegisterScriptCommand("touch", {2, 2, [](const auto& a) { return NumberProblem(a, 0, 2); },
                                    [](HeadlessSession& s, const ScriptCommand& c) {
                                        PointerQueue& queue = s.runtime().input().pointers();
                                        const vec2 at(Arg(c, 0), Arg(c, 1));
                                        queue.Push({kTapPointer, PointerPhase::Down, at});
                                        queue.Push({kTapPointer, PointerPhase::Up, at});
                                        return std::string();
                                    }});
    RegisterScriptCommand(
        "drag", {5, 5,
                 [](const auto& a) {
                     if (std::string e = NumberProblem(a, 0, 5); !e.empty()) return e;
                     double seconds = 0;
                     ParseNumber(a[4], seconds);
                     return seconds < 0 ? std::string("a drag cannot last a negative time")
                                        : std::string();
                 },
                 [](HeadlessSession& s, const ScriptCommand& c) {
                     s.runtime().input().pointers().BeginDrag(
                         kDragPointer, {Arg(c, 0), Arg(c, 1)}, {Arg(c, 2), Arg(c, 3)},
                         s.runtime().clock().time(), Arg(c, 4));
                     return std::string();
                 }});
}

}  // namespace deepreef
