// The settings file: any text is read or refused (logged, settings left empty); every read of a
// setting then returns a value or its fallback. A runtime starts on the settings too.
#include <fstream>

#include "fuzz_support.h"
#include "platform/content/config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace deepreef;
    using namespace deepreef::fuzz;
    BeginInput();
    const std::filesystem::path content = FreshFolder("config");
    std::filesystem::create_directories(content / "config");
    {
        std::ofstream(content / "config" / "deepreef.json", std::ios::binary)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Config config;
    const bool read = config.LoadText(AsText(data, size), "deepreef.json");
    Require(read || !config.Has("services.video.fillRate"), "a refused file leaves no settings");
    static_cast<void>(config.GetNumber("services.video.fillRate", 1));
    static_cast<void>(config.GetBool("services.networkA.online", true));
    static_cast<void>(config.GetString("links.privacy"));
    HeadlessOptions options = GameRun("MainMenu");
    options.contentDir = content;
    HeadlessSession session(options);
    // The content folder holds no scenes: the start fails, after the settings were taken up.
    static_cast<void>(session.Boot());
    return 0;
}
