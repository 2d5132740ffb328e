// Run scripts: the first byte picks one of the three scenes, the rest is the script. A script is
// read or refused with "script:LINE:"; one that is read runs (its first ten seconds of game
// time) and the run's report is written.
#include <algorithm>
#include <array>
#include <cmath>

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace deepreef;
    using namespace deepreef::fuzz;
    BeginInput();
    if (size == 0) return 0;
    static constexpr std::array<const char*, 3> kScenes = {"MainMenu", "GamePlay",
                                                           "GamePlayShooter"};
    HeadlessOptions options = GameRun(kScenes[data[0] % kScenes.size()]);
    options.dt = 0.05f;
    HeadlessSession session(options);
    Require(session.Boot(), "a shipped scene boots");
    if (!session.AddScript(AsText(data + 1, size - 1))) {
        Require(session.error().rfind("script:", 0) == 0, "a refused script names its line");
        return 0;
    }
    static_cast<void>(session.RunSeconds(10));
    static_cast<void>(session.ReportJson());
    return 0;
}
