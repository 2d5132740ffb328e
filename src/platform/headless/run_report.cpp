/*
 * Gathers a runtime's state into one JSON object. Scene, store, objects, texts and log are read
 * directly, then each section's writer is called and its text parsed back into the object.
 * Everything is read during the call, so the report shows the runtime as it stands at that moment.
 */
#include "platform/headless/run_report.h"

#include <nlohmann/json.hpp>

#include "platform/device/device_script.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs_store.h"
#include "platform/services/service_script.h"
#include "platform/services/services.h"
#include "platform/ui/text.h"

namespace deepreef {

ReportSections PlatformReportSections(Runtime& runtime) {
    ReportSections sections = DeviceReportSections(runtime.device(), runtime.screen());
    for (ReportSection& section : ServiceReportSections(runtime.services(), runtime.clock())) {
        sections.push_back(std::move(section));
    }
    return sections;
}

std::string RunReportJson(Runtime& rt, long frames, const ReportSections& sections,
                          const std::string& error) {
    using nlohmann::json;
    json report;
    report["scene"] = rt.scenes().activeSceneName();
    report["frames"] = frames;
    // The last frame's length is added so that the time covers that frame: 2.0 with a delta of
    // 0.02 gives 2.02. Before the first frame there is no length to add.
    report["time"] = rt.clock().time() + (frames > 0 ? rt.clock().deltaTime() : 0.0f);
    json store = json::object();
    for (const auto& [key, value] : rt.prefs().Values()) store[key] = value;
    report["store"] = store;
    json objects = json::array();
    json texts = json::object();
    rt.scenes().ForEachActive([&](SceneObject& o) {
        const std::string path = o.Path();
        objects.push_back(path);
        if (const Text* t = o.GetComponent<Text>(); t != nullptr && t->isActiveAndEnabled()) {
            // Keyed by path: if two objects share one, the later text stands, though both are
            // listed in `objects`.
            texts[path] = t->text;
        }
    });
    report["objects"] = objects;
    report["texts"] = texts;
    json log = json::array();
    for (const LogLine& line : Log::Recorded()) {
        log.push_back({{"level", LogLevelName(line.level)}, {"text", line.text}});
    }
    report["log"] = log;
    for (const ReportSection& s : sections) {
        // With exceptions off, bad JSON comes back as a discarded value, so one broken section
        // costs only itself.
        json section = json::parse(s.write(), nullptr, false);
        report[s.name] = section.is_discarded() ? json("unreadable section") : section;
    }
    if (!error.empty()) report["error"] = error;
    // Texts, names and keys come from content, the store and the command line: bytes that are
    // not UTF-8 are written as U+FFFD instead of stopping the report.
    return report.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace deepreef
