// Headless script commands and run-report sections of the advert and analytics services:
//     at T video finish|skip|fail     ends the video on screen with that result
//     at T ads fill on|off            every network's loads from now on fill / find nothing
//     at T advert close|skip|tap      a touch on the advert overlay, as the window sends it
//     at T net-a loaded               network A's loads in progress complete now
//     at T net-a close|leave          the player closes network A's interstitial on screen, or
//                                     follows it out of the game (it then closes)
//     at T net-a banner-leave smart|rectangle   the player follows that visible banner out
//     at T net-b loaded               network B's loads in progress report now
//     at T net-b close|click|destroyed   network B's interstitial on screen is closed, clicked,
//                                     or its screen destroyed by the system
//     at T net-b banner-click         the player clicks network B's visible banner
// A command that finds nothing to act on is logged as a warning and the run goes on.
// Report sections: "analytics" (the events in order, each with name and parameters),
// "service_calls" (front and service calls in order, with game time) and "advert_screen" (the
// advert on screen and the visible banners at the end of the run).
#pragma once

#include "platform/script/script_command.h"

namespace deepreef {

class Clock;
class Services;

ScriptCommands ServiceScriptCommands(Services& services);
// The sections; the advert's countdown is read by `clock`'s game time.
ReportSections ServiceReportSections(Services& services, const Clock& clock);

}  // namespace deepreef
