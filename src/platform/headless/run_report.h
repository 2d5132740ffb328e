// The JSON report of a run: scene, frames, time, store, objects, texts, log, then the sections of
// the platform's modules (device, services) and the game's own. A headless run writes it to a
// file; the browser page hands it to its scripts, so both read the same state the same way.
#pragma once

#include <string>

#include "platform/runtime/runtime.h"
#include "platform/script/script_command.h"

namespace deepreef {

// The platform modules' sections of the report, bound to `runtime`, which must outlive them.
[[nodiscard]] ReportSections PlatformReportSections(Runtime& runtime);

// The report after `frames` frames; `error` (the run's fault) is added when not empty.
[[nodiscard]] std::string RunReportJson(Runtime& runtime, long frames,
                                        const ReportSections& sections, const std::string& error);

}  // namespace deepreef
