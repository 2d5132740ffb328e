/*
 * Runs the game without a person at the controls: a session owns the runtime, serves as its input
 * source and turns due script commands into key, stick, look and UI actions. Boot comes first, as
 * parsing needs the command table it fills and frames need the runtime it makes. Parsed commands
 * wait in pending_, ordered by time, and nextCommand_ marks the first one not yet run. In each
 * poll PollInput ends expired holds and then runs what is due. A failure lands in error_, which
 * stops the frames and decides the exit code.
 */
#include "platform/headless/session.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>

#include "platform/content/content_library.h"
#include "platform/device/device_script.h"
#include "platform/headless/run_report.h"
#include "platform/headless/screen_input.h"
#include "platform/log/log.h"
#include "platform/prefs/data_dir.h"
#include "platform/prefs/prefs_store.h"
#include "platform/script/script_numbers.h"
#include "platform/services/service_script.h"
#include "platform/services/services.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/touch_script_commands.h"

namespace deepreef {
namespace {

// The key and hold commands dereference ParseVirtualKey's result untested, so this check must have
// passed before they run.
std::string KeyProblem(const std::vector<std::string>& args) {
    return ParseVirtualKey(args[0])
               ? std::string()
               : "unknown key \"" + args[0] + "\" (P, L, V, fire, ascend, descend, back)";
}

std::string HoldProblem(const std::vector<std::string>& args) {
    std::string e = KeyProblem(args);
    return e.empty() ? DurationProblem(args[1]) : e;
}

std::string StickProblem(const std::vector<std::string>& args) {
    std::string e = NumberProblem(args, 0, 2);
    return e.empty() ? DurationProblem(args[2]) : e;
}

// Place tells its two forms apart by the argument count alone, so three arguments pass only with
// "at" in the middle.
std::string PlaceProblem(const std::vector<std::string>& args) {
    if (args.size() == 3 && args[1] == "at") return std::string();
    if (args.size() == 4) return NumberProblem(args, 1, 3);
    return std::string("place takes PATH X Y Z or PATH at OTHER");
}

// Fixes NumberProblem's range at compile time, because a table entry's check receives only the
// arguments. <1, 1> checks argument 1, as slide needs; <0, 2> checks arguments 0 and 1, as look
// needs.
template <std::size_t First, std::size_t Count>
std::string NumbersProblem(const std::vector<std::string>& args) {
    return NumberProblem(args, First, Count);
}

// A returned text ends the run with an error, so it is kept for a path or component that does not
// fit. A button that refuses the press only logs a warning, and the script goes on.
std::string Press(const SceneManager& scenes, const ScriptCommand& c) {
    SceneObject* o = nullptr;
    if (std::string e = SelectObject(scenes, c.args[0], o); !e.empty()) return e;
    auto* button = o->GetComponent<Button>();
    if (button == nullptr) return o->Path() + " has no Button to press";
    if (!button->Press()) {
        Log::Warning("script:" + std::to_string(c.line) + ": " + o->Path() +
                     " is not interactable; the press does nothing");
    }
    return {};
}

// One of the buttons a touch could use now, picked by `pick` (a number to take modulo their
// count); the run's log names it.
std::string PressAny(const SceneManager& scenes, const ScriptCommand& c, std::uint64_t pick) {
    std::vector<Button*> usable;
    scenes.ForEachActive([&](SceneObject& o) {
        if (auto* button = o.GetComponent<Button>(); button != nullptr && button->usable()) {
            usable.push_back(button);
        }
    });
    // Leaves before the modulo below, which an empty list would turn into a division by zero. The
    // caller has already drawn `pick`, so a try that finds no button still uses up one number.
    if (usable.empty()) {
        Log::Warning("script:" + std::to_string(c.line) + ": no usable button to press");
        return {};
    }
    // With three usable buttons a pick of 7 takes index 1. The same seed repeats a press only
    // while the buttons are collected in the same number and order.
    Button& button = *usable[pick % usable.size()];
    Log::Info("script:" + std::to_string(c.line) + ": presses " + button.object().Path());
    static_cast<void>(button.Press());
    return {};
}

std::string Slide(const SceneManager& scenes, const ScriptCommand& c) {
    SceneObject* o = nullptr;
    if (std::string e = SelectObject(scenes, c.args[0], o); !e.empty()) return e;
    auto* slider = o->GetComponent<Slider>();
    if (slider == nullptr) return o->Path() + " has no Slider";
    if (!slider->usable()) {
        Log::Warning("script:" + std::to_string(c.line) + ": " + o->Path() +
                     " is not interactable");
        return {};
    }
    slider->SetValue(static_cast<float>(CheckedNumber(c.args[1])));
    return {};
}

std::string Place(const SceneManager& scenes, const ScriptCommand& c) {
    SceneObject* o = nullptr;
    if (std::string e = SelectObject(scenes, c.args[0], o); !e.empty()) return e;
    if (c.args.size() == 3) {
        SceneObject* other = nullptr;
        // Both objects are resolved before anything moves, so an unknown OTHER leaves the first
        // where it was.
        if (std::string e = SelectObject(scenes, c.args[2], other); !e.empty()) return e;
        o->transform().SetPosition(other->transform().position());
    } else {
        o->transform().SetPosition(
            {CheckedNumber(c.args[1]), CheckedNumber(c.args[2]), CheckedNumber(c.args[3])});
    }
    return {};
}

}  // namespace

// The lambdas keep `this` and references into *runtime_, so the table is valid only for this
// session and the runtime Boot made.
ScriptCommands HeadlessSession::OwnCommands() {
    Runtime& rt = *runtime_;
    const SceneManager& scenes = rt.scenes();
    // The run of a command that cannot go wrong.
    auto cannotFail = [](auto run) {
        return [run](const ScriptCommand& c) {
            run(c);
            return std::string();
        };
    };
    return {
        {"press", {1, 1, nullptr, [&scenes](const ScriptCommand& c) { return Press(scenes, c); }}},
        {"press-any",
         {0, 0, nullptr,
          [this, &scenes](const ScriptCommand& c) { return PressAny(scenes, c, pressPicks_()); }}},
        {"slide",
         {2, 2, NumbersProblem<1, 1>,
          [&scenes](const ScriptCommand& c) { return Slide(scenes, c); }}},
        {"place",
         {3, 4, PlaceProblem, [&scenes](const ScriptCommand& c) { return Place(scenes, c); }}},
        // A key is held for this frame only: released when the next frame's input is read.
        {"key", {1, 1, KeyProblem, cannotFail([this](const ScriptCommand& c) {
                     PressKey(*ParseVirtualKey(c.args[0]), runtime_->clock().time());
                 })}},
        {"hold", {2, 2, HoldProblem, cannotFail([this](const ScriptCommand& c) {
                      PressKey(*ParseVirtualKey(c.args[0]),
                               runtime_->clock().time() + CheckedNumber(c.args[1]));
                  })}},
        {"stick", {3, 3, StickProblem, cannotFail([this](const ScriptCommand& c) {
                       HoldStick({CheckedNumber(c.args[0]), CheckedNumber(c.args[1])},
                                 runtime_->clock().time() + CheckedNumber(c.args[2]));
                   })}},
        {"look", {2, 2, NumbersProblem<0, 2>, cannotFail([&rt](const ScriptCommand& c) {
                      rt.input().AddLook({CheckedNumber(c.args[0]), CheckedNumber(c.args[1])});
                  })}},
    };
}

// A verb already in the table is replaced, so in CollectCommands a later group wins over an
// earlier one.
void HeadlessSession::AddCommands(ScriptCommands commands) {
    for (auto& [verb, rule] : commands) commands_[std::move(verb)] = std::move(rule);
}

// The session's own commands, then those the modules offer, bound to this run's runtime; the
// report's sections likewise, the game's last.
void HeadlessSession::CollectCommands() {
    Runtime& rt = *runtime_;
    AddCommands(OwnCommands());
    AddCommands(TouchScriptCommands(rt.input().pointers(), rt.clock(),
                                    [&rt](vec2 at) { return AdvertTakesTouch(rt, at); }));
    AddCommands(DeviceScriptCommands(rt.device()));
    AddCommands(ServiceScriptCommands(rt.services()));
    reportSections_ = PlatformReportSections(rt);
    for (const ReportSection& section : options_.reportSections) {
        reportSections_.push_back(section);
    }
}

// The seed is read from options_, because the parameter has been moved from by then; options_ must
// stay declared before pressPicks_.
HeadlessSession::HeadlessSession(HeadlessOptions options)
    : options_(std::move(options)), pressPicks_(options_.seed) {}

// The runtime points at this session as its input source, so that is withdrawn before the members
// PollInput uses are destroyed. runtime_ is null when Boot was never called.
HeadlessSession::~HeadlessSession() {
    if (runtime_) runtime_->SetInputSource(nullptr);
}

bool HeadlessSession::Boot() {
    // The report's log is this run's: lines of runs before it in the process are forgotten.
    Log::ClearRecorded();
    RuntimeOptions ro;
    ro.contentDir = options_.contentDir;
    ro.memoryStore = options_.memoryStore;
    ro.dataDir = options_.memoryStore
                     ? std::filesystem::path()
                     : (options_.dataDir.empty() ? DefaultDataDir() : options_.dataDir);
    ro.seed = options_.seed;
    ro.headless = true;
    ro.typeRegistrations = options_.typeRegistrations;
    runtime_ = std::make_unique<Runtime>(std::move(ro));
    runtime_->SetInputSource(this);
    // Needs the runtime, to which the commands are bound, and must come before AddScript, which
    // parses against this table.
    CollectCommands();
    for (const auto& [key, value] : options_.storeValues) runtime_->prefs().SetInt(key, value);
    runtime_->prefs().CommitInBackground();
    if (!runtime_->scenes().LoadSceneNow(options_.scene)) {
        error_ = "the scene \"" + options_.scene + "\" cannot be loaded (see the log)";
        return false;
    }
    if (!options_.script.empty()) {
        std::string text;
        if (!ReadTextFile(options_.script, text)) {
            error_ = "cannot read the script " + options_.script.string();
            return false;
        }
        if (!AddScript(text)) return false;
    }
    return true;
}

bool HeadlessSession::AddScript(std::string_view text) {
    // Parsing fills a local list first: on a fault pending_ stays as it was, and the text in
    // error_ keeps RunFrames from starting a frame.
    std::vector<ScriptCommand> commands;
    if (!ParseScript(text, commands_, commands, error_)) return false;
    // Commands before nextCommand_ have run and must keep their places, so only the rest is
    // sorted. With 1 and 2 of the times 1, 2, 5 done, adding 3 gives 1, 2, 3, 5 and the index
    // stays right.
    pending_.insert(pending_.end(), commands.begin(), commands.end());
    // Commands run in time order; a stable sort keeps lines of the same time in file order.
    std::stable_sort(
        pending_.begin() + static_cast<long>(nextCommand_), pending_.end(),
        [](const ScriptCommand& a, const ScriptCommand& b) { return a.time < b.time; });
    return true;
}

bool HeadlessSession::Command(std::string_view command) {
    ScriptCommand c;
    // Due at once: it runs in the next frame's input phase.
    if (!ParseCommand(command, commands_, runtime_->clock().time(), ++commandLine_, c, error_)) {
        return false;
    }
    // Goes in ahead of the waiting script lines, because PollInput stops at the first command that
    // is not due; behind a line due in ten seconds this one would wait as long.
    pending_.insert(pending_.begin() + static_cast<long>(nextCommand_), std::move(c));
    return true;
}

void HeadlessSession::PressKey(VirtualKey key, double until) {
    if (key == VirtualKey::Back && AdvertTakesBackKey(*runtime_)) return;
    HoldKey(key, until);
}

// Holds of one key may overlap, and the key is released when the last of them ends: a hold of fire
// until 3 outlasts a key command for fire at 2.
void HeadlessSession::HoldKey(VirtualKey key, double until) {
    runtime_->input().SetHeld(key, InputSourceKind::Script, true);
    heldKeys_.emplace_back(key, until);
}

// There is one stick hold at a time; a new one replaces the old one's axes and end time, even if
// the old would have lasted longer.
void HeadlessSession::HoldStick(vec2 axes, double until) {
    runtime_->input().SetStick(InputSourceKind::Script, axes);
    stickHold_ = std::make_pair(axes, until);
}

void HeadlessSession::PollInput(Runtime& runtime) {
    const double now = runtime.clock().time();
    // Releases first: a hold ends in the first frame at or after its end time, so a "key"
    // (ending when it starts) is held for exactly the frame that runs it.
    std::erase_if(heldKeys_, [&](const auto& h) { return now >= h.second - 1e-9; });
    // Releases the script's share of each key that has no entry left. Keyboard and touch have
    // their own flags, so a key they hold stays held.
    for (std::size_t k = 0; k < static_cast<std::size_t>(VirtualKey::Count); ++k) {
        const auto key = static_cast<VirtualKey>(k);
        const bool still = std::any_of(heldKeys_.begin(), heldKeys_.end(),
                                       [&](const auto& h) { return h.first == key; });
        if (!still) runtime.input().SetHeld(key, InputSourceKind::Script, false);
    }
    // SetStick's value lasts until the next call, so the end of a hold has to send zero.
    if (stickHold_ && now >= stickHold_->second - 1e-9) {
        stickHold_.reset();
        runtime.input().SetStick(InputSourceKind::Script, vec2(0));
    }
    // Runs all due commands, several in one frame if need be, up to the first that fails. The 1e-9
    // lets a time that rounding put a hair after the frame's count as reached.
    while (error_.empty() && nextCommand_ < pending_.size() &&
           pending_[nextCommand_].time <= now + 1e-9) {
        const ScriptCommand& c = pending_[nextCommand_++];
        const ScriptCommandRule& rule = commands_.at(c.verb);
        if (std::string problem = rule.run(c); !problem.empty()) {
            error_ = "script:" + std::to_string(c.line) + ": " + problem;
        }
    }
}

bool HeadlessSession::RunFrames(long count) {
    for (long i = 0; i < count; ++i) {
        // Tested before the frame for a fault left by an earlier call, and again after it for a
        // command that failed during it; that frame is still counted.
        if (!error_.empty() || runtime_->quitRequested()) return false;
        runtime_->RunFrame(options_.dt);
        ++framesRun_;
        if (!error_.empty()) return false;
    }
    return true;
}

bool HeadlessSession::RunSeconds(double seconds) {
    // A part of a frame counts as a whole one, so 60.5 gives 61. The 1e-6 keeps rounding from
    // adding a frame: 60.0000001 gives 60.
    return RunFrames(static_cast<long>(std::ceil(seconds / options_.dt - 1e-6)));
}

int HeadlessSession::RunToEnd() {
    // Used when there is neither a limit nor a script: one second at the default dt. A frame limit
    // goes before a time limit, and both before the script's length.
    long frames = 60;
    if (options_.frames) {
        frames = *options_.frames;
    } else if (options_.seconds) {
        frames = static_cast<long>(std::ceil(*options_.seconds / options_.dt - 1e-6));
    } else if (!pending_.empty()) {
        // The list is ordered by time, so its last entry is the latest. At 4 seconds and the
        // default dt this gives 300 frames.
        frames = static_cast<long>(std::ceil((pending_.back().time + 1.0) / options_.dt));
    }
    RunFrames(frames);
    // Written before the error is looked at, so a failed run leaves a report too. Exit code 1
    // means the report could not be written, even if a command failed as well; 2 means error_ is
    // set. A game that quits early without an error gives 0.
    if (!options_.report.empty() && !WriteReport(options_.report)) return 1;
    if (!error_.empty()) {
        Log::Error(error_);
        return 2;
    }
    return 0;
}

std::string HeadlessSession::ReportJson() {
    return RunReportJson(*runtime_, framesRun_, reportSections_, error_);
}

bool HeadlessSession::WriteReport(const std::filesystem::path& file) {
    std::ofstream out(file);
    if (!out) {
        Log::Error("cannot write the report " + file.string());
        return false;
    }
    out << ReportJson() << '\n';
    // A write that failed on the way turns the stream false, so the caller hears of it too.
    return static_cast<bool>(out);
}

}  // namespace deepreef
