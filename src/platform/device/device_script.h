// Headless script commands and run-report sections of the device:
//     at T online on|off             internet reachable (the configured connection) or not
//     at T screen W H ORIENTATION    the screen becomes W x H pixels in ORIENTATION (portrait,
//                                    portrait-upside-down, landscape-left, landscape-right);
//                                    running components get the rectangle-change notice
// Report sections: "device" (reachability, screen, sleep timeout) and "opened_urls" (every
// address handed to the URL opener, in order).
#pragma once

#include "platform/script/script_command.h"

namespace deepreef {

class DeviceState;
class ScreenState;

// The commands, acting on `device` (the screen command goes through Screen::Resize, so that the
// current runtime's components hear of it).
ScriptCommands DeviceScriptCommands(DeviceState& device);
ReportSections DeviceReportSections(const DeviceState& device, const ScreenState& screen);

}  // namespace deepreef
