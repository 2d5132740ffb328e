// The command line: play in a window, a headless run, or a check of the shipped content.
//   deepreef [--size WxH] [--fullscreen] ...      play in a window
//   deepreef run --headless [options]             run without a window (see Usage)
//   deepreef check-content                        check every shipped scene and prefab
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/game_types.h"
#include "platform/content/content_library.h"
#include "platform/headless/session.h"
#include "platform/loop/log.h"
#include "platform/prefs/data_dir.h"

using namespace deepreef;

namespace {

constexpr const char* kUsage =
    "usage:\n"
    "  deepreef                              play in a window\n"
    "  deepreef run --headless [options]     run without a window\n"
    "      --scene NAME        first scene (default MainMenu)\n"
    "      --frames N | --seconds T          how long to run\n"
    "      --dt SECONDS        frame duration (default 1/60)\n"
    "      --seed N            random seed\n"
    "      --data-dir DIR      saves and logs (default $DEEPREEF_DATA_DIR, $XDG_DATA_HOME/deepreef,\n"
    "                          ~/.local/share/deepreef)\n"
    "      --set KEY=VALUE     a store value written before the first scene loads (repeatable)\n"
    "      --script FILE       commands to carry out (\"at T press PATH\" ...)\n"
    "      --report FILE       write a JSON report of the run\n"
    "  deepreef check-content                check every shipped scene and prefab\n";

int Fail(const std::string& message) {
    std::fprintf(stderr, "deepreef: %s\n%s", message.c_str(), kUsage);
    return 2;
}

template <class T>
bool ParseWhole(std::string_view text, T& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

int RunHeadless(const std::vector<std::string_view>& args) {
    HeadlessOptions options;
    bool headless = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view a = args[i];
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
            if (!ParseWhole(v, n) || n < 0) return Fail("--frames takes a whole number");
            options.frames = n;
        } else if (a == "--seconds" && value(v)) {
            double s = 0;
            if (!ParseWhole(v, s) || s < 0) return Fail("--seconds takes a number of seconds");
            options.seconds = s;
        } else if (a == "--dt" && value(v)) {
            float dt = 0;
            if (!ParseWhole(v, dt) || !(dt > 0)) return Fail("--dt takes a positive number");
            options.dt = dt;
        } else if (a == "--seed" && value(v)) {
            if (!ParseWhole(v, options.seed)) return Fail("--seed takes a whole number");
        } else if (a == "--data-dir" && value(v)) {
            options.dataDir = std::string(v);
        } else if (a == "--set" && value(v)) {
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
    if (!headless) return Fail("run needs --headless (the window is started by plain deepreef)");
    if (options.frames && options.seconds) return Fail("give --frames or --seconds, not both");

    const std::filesystem::path dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    Log::SetFile(dataDir / "deepreef.log");
    options.dataDir = dataDir;

    RegisterGameTypes();
    HeadlessSession session(options);
    if (!session.Boot()) {
        Log::Error(session.error());
        if (!options.report.empty()) session.WriteReport(options.report);
        return 1;
    }
    return session.RunToEnd();
}

int CheckContent() {
    RegisterGameTypes();
    RuntimeOptions ro;
    ro.memoryStore = true;
    Runtime runtime(ro);
    const std::vector<std::string> errors = runtime.content().CheckAll();
    for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
    if (!errors.empty()) return 1;
    std::printf("content: every scene and prefab in %s is sound\n", runtime.content().dir().c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "run") return RunHeadless({args.begin() + 1, args.end()});
    if (!args.empty() && args[0] == "check-content") return CheckContent();
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        std::printf("%s", kUsage);
        return 0;
    }
    std::fprintf(stderr, "deepreef: the window is not built yet; use \"deepreef run --headless\"\n");
    return 1;
}
