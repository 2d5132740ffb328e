// A headless run of the game: no window, no GL, no audio device; a fixed frame duration, a seed,
// a frame or time limit and an optional script. The command line's `run --headless` and the test
// harness both drive this.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/headless/script.h"
#include "platform/input/input_state.h"
#include "platform/runtime/runtime.h"
#include "platform/script/script_command.h"

namespace deepreef {

struct HeadlessOptions {
    std::string scene = "MainMenu";
    std::optional<long> frames;
    std::optional<double> seconds;
    float dt = 1.0f / 60.0f;
    std::uint64_t seed = 1;
    std::filesystem::path dataDir;  // empty: the default data folder
    bool memoryStore = false;
    std::filesystem::path contentDir;
    std::vector<std::pair<std::string, int>> storeValues;  // written before the first scene loads
    std::filesystem::path script;
    std::filesystem::path report;
    // The game's component types, registered into the runtime at its start.
    std::vector<TypeRegistration> typeRegistrations;
    // The game's own sections of the run report, after the platform's.
    ReportSections reportSections;
};

class HeadlessSession : public InputSource {
public:
    explicit HeadlessSession(HeadlessOptions options);
    ~HeadlessSession() override;

    // Starts the runtime, collects the script commands and report sections of its modules,
    // writes the given store values and loads the first scene. False (with `error()` set) when
    // that scene cannot be loaded. The recorded log starts afresh: a report holds its own run's.
    [[nodiscard]] bool Boot();
    // Adds script commands ("at T ..." lines).
    [[nodiscard]] bool AddScript(std::string_view text);
    // Queues one command (without "at T") for the next frame's input phase.
    [[nodiscard]] bool Command(std::string_view command);

    // Runs frames; stops early (returning false) when a command fails or the game quits.
    bool RunFrames(long count);
    bool RunSeconds(double seconds);
    // The whole run as the options ask: their frame or time limit, or until the script's last
    // command plus one second, and the report file if one was asked for. Returns the exit code.
    [[nodiscard]] int RunToEnd();

    [[nodiscard]] std::string ReportJson();
    [[nodiscard]] bool WriteReport(const std::filesystem::path& file);

    Runtime& runtime() { return *runtime_; }
    const std::string& error() const { return error_; }
    long framesRun() const { return framesRun_; }
    const HeadlessOptions& options() const { return options_; }

    // Holds a virtual key, or the movement stick at `axes`, until game time `until`.
    void HoldKey(VirtualKey key, double until);
    void HoldStick(vec2 axes, double until);

    void PollInput(Runtime& runtime) override;

private:
    void CollectCommands();
    void AddCommands(ScriptCommands commands);
    // What the key and hold commands do: the back key goes to an advert on screen first (the
    // window's rule, screen_input.h); otherwise the key is held until `until`.
    void PressKey(VirtualKey key, double until);
    ScriptCommands OwnCommands();

    HeadlessOptions options_;
    std::unique_ptr<Runtime> runtime_;
    ScriptCommandTable commands_;
    ReportSections reportSections_;
    std::vector<ScriptCommand> pending_;
    std::size_t nextCommand_ = 0;
    std::vector<std::pair<VirtualKey, double>> heldKeys_;
    std::optional<std::pair<vec2, double>> stickHold_;
    std::string error_;
    long framesRun_ = 0;
    int commandLine_ = 100000;  // line numbers for commands queued by Command()
    // Picks of press-any: from the run's seed, apart from the game's random numbers.
    std::mt19937_64 pressPicks_;
};

}  // namespace deepreef
