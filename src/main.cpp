// The command line: play in a window, a screenshot, a headless run, or a check of the shipped
// content.
//   deepreef [--size WxH] [--fullscreen] ...      play in a window
//   deepreef --screenshot FILE --at SECONDS ...   one picture of a headless run
//   deepreef run --headless [options]             run without a window (see Usage)
//   deepreef autopilot --scene S --level N ...    play one level with a player's inputs
//   deepreef check-content [--content-dir DIR]    check every scene, prefab and the settings
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "autopilot/autopilot.h"
#include "game_modules.h"
#include "platform/app/screenshot.h"
#include "platform/app/window_app.h"
#include "platform/content/content_library.h"
#include "platform/headless/session.h"
#include "platform/log/log.h"
#include "platform/prefs/data_dir.h"
#include "platform/reflect/type_builder.h"

using namespace deepreef;

namespace {

// Fail prints this to stderr after its message, and --help prints it to stdout. The limits and
// defaults in it are written by hand, so a change to the parsers or constants below has to be
// repeated here.
constexpr const char* kUsage =
    "usage:\n"
    "  deepreef [options]                    play in a window\n"
    "      --size WxH          window size (default 1280x720)\n"
    "      --fullscreen        fill the screen\n"
    "      --scene, --seed, --data-dir, --content-dir, --set   as for run\n"
    "  deepreef --screenshot FILE --at SECONDS [options]\n"
    "                                        run headless for SECONDS, then draw one frame to FILE "
    "(PNG)\n"
    "      --size WxH          picture size (default 1280x720)\n"
    "      --scene, --seed, --data-dir, --content-dir, --set, --script, --dt   as for run\n"
    "  deepreef run --headless [options]     run without a window\n"
    "      --scene NAME        first scene (default MainMenu)\n"
    "      --frames N | --seconds T          how long to run (T up to 10000000)\n"
    "      --dt SECONDS        frame duration, 0.0001 to 1 (default 1/60)\n"
    "      --seed N            random seed\n"
    "      --data-dir DIR      saves and logs (default $DEEPREEF_DATA_DIR, "
    "$XDG_DATA_HOME/deepreef,\n"
    "                          ~/.local/share/deepreef)\n"
    "      --content-dir DIR   scenes, prefabs and settings (default $DEEPREEF_CONTENT_DIR,\n"
    "                          else the shipped content)\n"
    "      --set KEY=VALUE     a store value written before the first scene loads (repeatable)\n"
    "      --script FILE       commands to carry out (\"at T press PATH\" ...)\n"
    "      --report FILE       write a JSON report of the run\n"
    "  deepreef autopilot --scene GamePlay|GamePlayShooter --level N [options]\n"
    "                                        play one level to its end with a player's inputs\n"
    "      --level N           as the menu numbers them: treasure 1-30, hunting 1-12\n"
    "      --reaction SECONDS  decide every SECONDS and act that late (default 0)\n"
    "      --careless          (treasure hunts) swim the way round rock, ignoring creatures\n"
    "      --seed N            random seed\n"
    "      --write-script FILE the inputs given, as a script for run --headless\n"
    "      --report FILE       the run's JSON report, with an autopilot section\n"
    "      --data-dir DIR      saves and logs (default: a store in memory, no saves touched)\n"
    "  deepreef check-content [--content-dir DIR]\n"
    "                                        check every scene, prefab and the settings\n";

// What the game adds to a run: its component types and its section of the run report.
void AddGame(HeadlessOptions& options) {
    // Has to run before the session is built from the options. The window and check-content
    // commands use other option types and register the component types themselves.
    options.typeRegistrations.push_back(RegisterGameTypes);
    options.reportSections.push_back({"play_state", PlayStateReport});
}

// Returns the exit code 2 for a wrong command line, so callers can write "return Fail(...)". Code
// 1 is kept for work that failed, and 3 for an autopilot level that was not won.
int Fail(const std::string& message) {
    std::fprintf(stderr, "deepreef: %s\n%s", message.c_str(), kUsage);
    return 2;
}

// Accepts the text only if the number uses all of it: "12" passes, while "12x", " 12", "+12" and
// an empty text fail, as does a value too large for T. `value` may have been written even when the
// result is false: "12x" leaves 12 in it.
template <class T>
bool ParseWhole(std::string_view text, T& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// Game time and frame durations a run can count in frames without overflow: a frame of 0.1 ms
// to one second, and up to about four months of game time.
constexpr double kMinDt = 1e-4;
constexpr double kMaxDt = 1.0;
// The longest run at the shortest frame comes to about 1e7 / 1e-4 = 1e11 frames, too many for a
// 32-bit count but far inside a 64-bit one.
constexpr double kMaxSeconds = 1e7;

// std::from_chars also reads "inf" and "nan" as numbers, so being finite is tested as well as the
// range. Zero seconds is allowed.
bool ParseSeconds(std::string_view text, double& seconds) {
    return ParseWhole(text, seconds) && std::isfinite(seconds) && seconds >= 0 &&
           seconds <= kMaxSeconds;
}

// The text has to be a plain number: the fraction "1/60" fails in ParseWhole because reading stops
// at the slash.
bool ParseDt(std::string_view text, float& dt) {
    return ParseWhole(text, dt) && dt >= kMinDt && dt <= kMaxDt;
}

// Reads and checks the whole command line before it touches the disk, so a mistyped option creates
// neither folder nor log. It returns 2 for a wrong command line, 1 when the session cannot boot,
// and otherwise what RunToEnd gives.
int RunHeadless(const std::vector<std::string_view>& args) {
    HeadlessOptions options;
    bool headless = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view a = args[i];
        // Takes the next argument as the option's value and moves the loop index past it. At the
        // end of the list it returns false and leaves the index alone; the && in the chain below
        // then fails, so an option lacking its value, such as a final "--seed", falls through to
        // the "unknown or incomplete" message.
        auto value = [&](std::string_view& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string_view v;
        if (a == "--headless") {
            headless = true;
        } else if (a == "--scene" && value(v)) {
            options.scene = v;
        } else if (a == "--frames" && value(v)) {
            long n = 0;
            // 0 is a valid frame count; -1 and 1.5 are refused.
            if (!ParseWhole(v, n) || n < 0) return Fail("--frames takes a whole number");
            options.frames = n;
        } else if (a == "--seconds" && value(v)) {
            double s = 0;
            if (!ParseSeconds(v, s)) {
                return Fail("--seconds takes a number of seconds from 0 to 10000000, not \"" +
                            std::string(v) + "\"");
            }
            options.seconds = s;
        } else if (a == "--dt" && value(v)) {
            float dt = 0;
            if (!ParseDt(v, dt)) {
                return Fail("--dt takes a frame duration from 0.0001 to 1 second, not \"" +
                            std::string(v) + "\"");
            }
            options.dt = dt;
        } else if (a == "--seed" && value(v)) {
            if (!ParseWhole(v, options.seed)) return Fail("--seed takes a whole number");
        } else if (a == "--data-dir" && value(v)) {
            options.dataDir = std::string(v);
        } else if (a == "--content-dir" && value(v)) {
            options.contentDir = std::string(v);
        } else if (a == "--set" && value(v)) {
            // Splits at the first "=": "Coins=5" gives the key "Coins" and 5. "=5" has no key,
            // "Coins=" has no number, and "Coins=1=2" fails because "1=2" is not a whole number.
            const std::size_t eq = v.find('=');
            int n = 0;
            if (eq == std::string_view::npos || eq == 0 || !ParseWhole(v.substr(eq + 1), n)) {
                return Fail("--set takes KEY=INTEGER, not \"" + std::string(v) + "\"");
            }
            options.storeValues.emplace_back(std::string(v.substr(0, eq)), n);
        } else if (a == "--script" && value(v)) {
            options.script = std::string(v);
        } else if (a == "--report" && value(v)) {
            options.report = std::string(v);
        } else {
            return Fail("unknown or incomplete option \"" + std::string(a) + "\"");
        }
    }
    // "--headless" switches nothing on; it is required so that "run" cannot be mistaken for the
    // command that opens a window.
    if (!headless) return Fail("run needs --headless (the window is started by plain deepreef)");
    if (options.frames && options.seconds) return Fail("give --frames or --seconds, not both");

    const std::filesystem::path dataDir =
        options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
    std::error_code ec;
    // The overload with an error code does not throw, and a folder that already exists is no
    // error.
    std::filesystem::create_directories(dataDir, ec);
    // The log file is set before the session exists, so that messages from booting reach it too.
    Log::SetFile(dataDir / "deepreef.log");
    options.dataDir = dataDir;

    AddGame(options);
    HeadlessSession session(options);
    if (!session.Boot()) {
        Log::Error(session.error());
        // Best effort: the exit code already reports the failed start, and a report file that
        // cannot be opened is logged.
        if (!options.report.empty()) static_cast<void>(session.WriteReport(options.report));
        return 1;
    }
    return session.RunToEnd();
}

// "1280x720" splits at index 4 into 1280 and 720; "1280x720x2" fails because "720x2" is not a
// whole number. Both sides must lie between 1 and 8192. On failure the width may already be
// overwritten, so callers give up instead of going on with the old size.
bool ParseSize(std::string_view text, int& width, int& height) {
    const std::size_t x = text.find('x');
    return x != std::string_view::npos && ParseWhole(text.substr(0, x), width) &&
           ParseWhole(text.substr(x + 1), height) && width > 0 && height > 0 && width <= 8192 &&
           height <= 8192;
}

// The data folder made ready and the log pointed into it.
std::filesystem::path PrepareDataDir(const std::filesystem::path& asked) {
    const std::filesystem::path dataDir = asked.empty() ? DefaultDataDir() : asked;
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    Log::SetFile(dataDir / "deepreef.log");
    return dataDir;
}

// Options of a run shared by the window and the screenshot: --scene, --seed, --data-dir, --set,
// --script, --dt. Returns false when `args[i]` is none of them; `error` is set when it is one
// but its value is wrong.
bool ParseRunOption(const std::vector<std::string_view>& args, std::size_t& i,
                    HeadlessOptions& options, std::string& error) {
    const std::string_view a = args[i];
    // The names are tested before the value so that the caller can tell two cases apart: a foreign
    // option, which it may handle itself, and one of these whose value is missing.
    if (a != "--scene" && a != "--seed" && a != "--data-dir" && a != "--content-dir" &&
        a != "--set" && a != "--script" && a != "--dt") {
        return false;
    }
    // True with `error` set means "mine, but wrong". Callers therefore have to look at `error`
    // before they go on to the next argument.
    if (i + 1 >= args.size()) {
        error = "option " + std::string(a) + " needs a value";
        return true;
    }
    // Leaves `i` on the value, so the caller's own ++i goes on to the next option.
    const std::string_view v = args[++i];
    if (a == "--scene") {
        options.scene = v;
    } else if (a == "--seed") {
        if (!ParseWhole(v, options.seed)) error = "--seed takes a whole number";
    } else if (a == "--data-dir") {
        options.dataDir = std::string(v);
    } else if (a == "--content-dir") {
        options.contentDir = std::string(v);
    } else if (a == "--script") {
        options.script = std::string(v);
    } else if (a == "--dt") {
        if (!ParseDt(v, options.dt)) {
            error = "--dt takes a frame duration from 0.0001 to 1 second, not \"" + std::string(v) +
                    "\"";
        }
    } else {
        // Only "--set" is left at this point. A name added to the list at the top without a branch
        // of its own would land here and be read as KEY=INTEGER.
        const std::size_t eq = v.find('=');
        int n = 0;
        if (eq == std::string_view::npos || eq == 0 || !ParseWhole(v.substr(eq + 1), n)) {
            error = "--set takes KEY=INTEGER, not \"" + std::string(v) + "\"";
        } else {
            options.storeValues.emplace_back(std::string(v.substr(0, eq)), n);
        }
    }
    return true;
}

int RunScreenshotCommand(const std::vector<std::string_view>& args) {
    ScreenshotOptions options;
    bool haveTime = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string error;
        // The shared options are tried first. When the parser returns false it has not moved `i`,
        // so args[i] below is still the same argument.
        if (ParseRunOption(args, i, options.run, error)) {
            if (!error.empty()) return Fail(error);
            continue;
        }
        const std::string_view a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--screenshot" && hasValue) {
            options.file = std::string(args[++i]);
        } else if (a == "--at" && hasValue) {
            if (!ParseSeconds(args[++i], options.at))
                return Fail("--at takes a number of seconds from 0 to 10000000");
            // A separate flag is needed because 0 is a valid time and cannot stand for "not
            // given".
            haveTime = true;
        } else if (a == "--size" && hasValue) {
            if (!ParseSize(args[++i], options.width, options.height))
                return Fail("--size takes WIDTHxHEIGHT, as 1280x720");
        } else {
            return Fail("unknown or incomplete option \"" + std::string(a) + "\"");
        }
    }
    if (options.file.empty()) return Fail("--screenshot needs a file name");
    if (!haveTime) return Fail("--screenshot needs --at SECONDS");
    // Folder and log are prepared only after the required options are known to be there, so a
    // refused command leaves the disk alone.
    options.run.dataDir = PrepareDataDir(options.run.dataDir);
    AddGame(options.run);
    return RunScreenshot(options);
}

int RunWindow(const std::vector<std::string_view>& args) {
    // ParseRunOption fills HeadlessOptions, so the window collects the shared options in one of
    // those first and moves them over after the loop.
    HeadlessOptions run;
    AppOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string error;
        if (ParseRunOption(args, i, run, error)) {
            if (!error.empty()) return Fail(error);
            continue;
        }
        const std::string_view a = args[i];
        if (a == "--fullscreen") {
            options.window.fullscreen = true;
        } else if (a == "--size" && i + 1 < args.size()) {
            if (!ParseSize(args[++i], options.window.width, options.window.height)) {
                return Fail("--size takes WIDTHxHEIGHT, as 1280x720");
            }
        } else {
            return Fail("unknown or incomplete option \"" + std::string(a) + "\"");
        }
    }
    // The shared parser accepts --script, so the window has to refuse it itself; otherwise the
    // file would be dropped without a word.
    if (!run.script.empty()) return Fail("--script is for screenshots and headless runs");
    // The fields are copied one by one: a new option in ParseRunOption reaches the window only
    // when it is added here as well.
    options.scene = run.scene;
    options.seed = run.seed;
    options.storeValues = run.storeValues;
    options.contentDir = run.contentDir;
    options.dataDir = PrepareDataDir(run.dataDir);
    options.typeRegistrations.push_back(RegisterGameTypes);
    return RunWindowApp(options);
}

// The replay command for a written autopilot script, as its first comment lines.
std::string ReplayHeader(const HeadlessOptions& run, long frames, double reaction,
                         CreatureCare care) {
    char seconds[32];
    // %g drops trailing zeros: 0.25 stays "0.25" and 0 becomes "0". It writes six significant
    // digits at the most, so 32 characters are plenty.
    std::snprintf(seconds, sizeof seconds, "%g", reaction);
    std::string header = "# deepreef autopilot, reaction " + std::string(seconds) + " s" +
                         (care == CreatureCare::Careless ? ", careless" : "") +
                         "; replay with the same seed and store:\n#   deepreef run --headless"
                         " --scene " +
                         run.scene + " --seed " + std::to_string(run.seed);
    // The stored values that set up the level are repeated as --set options, since the replay
    // starts from an empty store and would otherwise meet another level.
    for (const auto& [key, value] : run.storeValues) {
        header += " --set " + key + "=" + std::to_string(value);
    }
    // EMPTY_DIR and FILE are words for the reader to replace. The closing newline matters: the
    // first command of the script follows directly and must not become part of the comment.
    return header + " --frames " + std::to_string(frames) + " --data-dir EMPTY_DIR --script FILE\n";
}

int RunAutopilot(const std::vector<std::string_view>& args) {
    HeadlessOptions run;
    AutopilotLevel level;
    bool haveScene = false, haveLevel = false;
    double reaction = 0;
    CreatureCare care = CreatureCare::KeepClear;
    std::filesystem::path scriptFile;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view a = args[i];
        // The one option without a value, so it is handled before the test that demands one.
        if (a == "--careless") {
            care = CreatureCare::Careless;
            continue;
        }
        if (i + 1 >= args.size()) return Fail("option " + std::string(a) + " needs a value");
        const std::string_view v = args[++i];
        if (a == "--scene") {
            if (v != "GamePlay" && v != "GamePlayShooter") {
                return Fail("--scene takes GamePlay or GamePlayShooter");
            }
            level.kind = v == "GamePlay" ? LevelKind::TreasureHunt : LevelKind::Hunting;
            haveScene = true;
        } else if (a == "--level") {
            if (!ParseWhole(v, level.number)) return Fail("--level takes a whole number");
            haveLevel = true;
        } else if (a == "--reaction") {
            if (!ParseWhole(v, reaction) || reaction < 0 || reaction > 10) {
                return Fail("--reaction takes seconds from 0 to 10");
            }
        } else if (a == "--seed") {
            if (!ParseWhole(v, run.seed)) return Fail("--seed takes a whole number");
        } else if (a == "--write-script") {
            scriptFile = std::string(v);
        } else if (a == "--report") {
            run.report = std::string(v);
        } else if (a == "--data-dir") {
            run.dataDir = std::string(v);
        } else {
            return Fail("unknown option \"" + std::string(a) + "\"");
        }
    }
    // Scene and level have no usable default, so both flags must be set before `level` is read
    // below.
    if (!haveScene || !haveLevel) return Fail("autopilot needs --scene and --level");
    // Tested after the loop, so --careless and --scene may come in either order.
    if (care == CreatureCare::Careless && level.kind != LevelKind::TreasureHunt) {
        return Fail("--careless flies treasure hunts (--scene GamePlay)");
    }
    // The upper limit depends on the kind of level, so the number can be checked only once the
    // scene is known: 30 is in range for treasure hunts, while hunting ends at 12.
    if (level.number < 1 || level.number > LevelCount(level.kind)) {
        return Fail("--level of " + SceneOf(level.kind) + " runs from 1 to " +
                    std::to_string(LevelCount(level.kind)));
    }
    run.scene = SceneOf(level.kind);
    // The level is chosen through store values, as it would be by the menu; the scene reads them
    // when it is created, so they have to be in the options before the session boots.
    run.storeValues = LevelStoreValues(level);
    if (run.dataDir.empty()) {
        // Without --data-dir no folder is made and the player's saves stay untouched. With one,
        // the folder and its log are prepared as for the other commands.
        run.memoryStore = true;
    } else {
        run.dataDir = PrepareDataDir(run.dataDir);
    }
    // The report section below holds a reference to this variable, so it is declared before the
    // session and has to live until WriteReport has run. The section is evaluated late on purpose:
    // Fly fills the outcome only after the session was built.
    AutopilotOutcome outcome;
    AddGame(run);
    run.reportSections.push_back({"autopilot", [&outcome] { return OutcomeJson(outcome); }});

    HeadlessSession session(run);
    if (!session.Boot()) {
        Log::Error(session.error());
        return 1;
    }
    Autopilot pilot(session, level, reaction, {}, care);
    outcome = pilot.Fly();
    // An error during the flight is logged but does not end the command; the script and the report
    // are still written, which helps to look into it.
    if (!session.error().empty()) Log::Error(session.error());
    if (!scriptFile.empty()) {
        std::ofstream out(scriptFile);
        out << ReplayHeader(run, outcome.frames, reaction, care) << pilot.inputs().Script();
        // One test after the writing also covers a file that could not be opened, because output
        // to a failed stream does nothing and leaves it failed.
        if (!out) {
            Log::Error("cannot write the script " + scriptFile.string());
            return 1;
        }
    }
    if (!run.report.empty() && !session.WriteReport(run.report)) return 1;
    std::printf("%s level %d: %s\n", run.scene.c_str(), level.number, OutcomeJson(outcome).c_str());
    // 3 tells a calling script that the level was played but not won, as opposed to 1 for a
    // failure of the run itself and 2 for a wrong command line.
    return outcome.won ? 0 : 3;
}

int CheckContent(const std::vector<std::string_view>& args) {
    RuntimeOptions ro;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--content-dir" && i + 1 < args.size()) {
            ro.contentDir = std::string(args[++i]);
        } else {
            return Fail("unknown or incomplete option \"" + std::string(args[i]) + "\"");
        }
    }
    // Checking content needs no saved progress, so the store stays in memory and no save files are
    // touched.
    ro.memoryStore = true;
    ro.typeRegistrations.push_back(RegisterGameTypes);
    Runtime runtime(ro);
    const std::vector<std::string> errors = runtime.content().CheckAll(GameSceneNames());
    // The full list of errors is printed, one to a line, before the command returns 1, so several
    // faults in the content can be mended after a single check.
    for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
    if (!errors.empty()) return 1;
    std::printf("content: every scene, prefab and the settings in %s are sound\n",
                runtime.content().dir().c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // The views point into argv, which lasts for the whole program, so they may be handed on
    // freely. The program name is left out.
    std::vector<std::string_view> args(argv + 1, argv + argc);
    // A command word counts only as the first argument; it is cut off, and the command's function
    // sees just its options.
    if (!args.empty() && args[0] == "run") return RunHeadless({args.begin() + 1, args.end()});
    if (!args.empty() && args[0] == "check-content")
        return CheckContent({args.begin() + 1, args.end()});
    if (!args.empty() && args[0] == "autopilot")
        return RunAutopilot({args.begin() + 1, args.end()});
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        std::printf("%s", kUsage);
        return 0;
    }
    // --screenshot is an option, not a command word, so it may stand anywhere, as in "--size
    // 800x600 --screenshot FILE". The list is passed on whole because RunScreenshotCommand reads
    // that option itself.
    for (const std::string_view a : args) {
        if (a == "--screenshot") return RunScreenshotCommand(args);
    }
    // Reached with no arguments at all or with window options. A mistyped command word also ends
    // up here and is refused by RunWindow as an unknown option, with exit code 2.
    return RunWindow(args);
}
