// The run report's input: object names, texts on screen, store keys and log lines of any bytes
// (split from the input at newlines). The report is always written and always reads back as
// JSON with the run's store.
#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "fuzz_support.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/world.h"
#include "platform/ui/text.h"

namespace {

// Splits at newlines without copying; the views point into the input. A final newline adds no
// empty line, but an inner blank one is kept: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string_view> Lines(std::string_view in) {
    std::vector<std::string_view> lines;
    while (!in.empty()) {
        const std::size_t cut = in.find('\n');
        lines.push_back(in.substr(0, cut));
        if (cut == std::string_view::npos) break;
        in.remove_prefix(cut + 1);
    }
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace deepreef;
    using namespace deepreef::fuzz;
    BeginInput();
    const std::filesystem::path content = FreshFolder("report");
    std::filesystem::create_directories(content / "scenes");
    std::filesystem::create_directories(content / "config");
    // The temporary stream closes at the end of the statement, so the file is complete before Boot
    // reads it.
    std::ofstream(content / "scenes" / "Empty.json") << R"({"objects": []})";
    std::ofstream(content / "config" / "deepreef.json") << "{}";
    HeadlessOptions options = GameRun("Empty");
    options.contentDir = content;
    HeadlessSession session(options);
    Require(session.Boot(), "the empty scene boots");
    Runtime& rt = session.runtime();
    const RuntimeContext::Scope scope(rt.context());
    const std::vector<std::string_view> lines = Lines(AsText(data, size));
    // Takes lines in groups of four: object name, text, store key, log line. The last group may
    // lack its key or log line, but a lone name is dropped: of 5 lines the fifth is unused, of 6
    // the last two still make an object. Writing i + 1 also avoids wrapping below zero when there
    // are no lines.
    for (std::size_t i = 0; i + 1 < lines.size(); i += 4) {
        SceneObject* o = World::CreateObject(lines[i]);
        o->AddComponent<Text>()->text = std::string(lines[i + 1]);
        if (i + 2 < lines.size()) rt.prefs().SetInt(lines[i + 2], static_cast<int>(i));
        if (i + 3 < lines.size()) Log::Warning(lines[i + 3]);
    }
    Require(session.RunFrames(1), "a frame runs");
    // With exceptions off, malformed JSON yields a discarded value, which fails is_object below.
    const nlohmann::json report = nlohmann::json::parse(session.ReportJson(), nullptr, false);
    Require(report.is_object() && report.contains("store") && report["store"].is_object(),
            "the report is JSON with the store");
    return 0;
}
