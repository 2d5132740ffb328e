// Playing in a browser page: the game in its canvas (window_game.h), run by the page's
// animation-frame callback rather than a loop of its own, since a page must hand control back to
// the browser after every frame. What differs from the desktop stays here and in the page's
// script (web/page.js):
// - the canvas fills the page at the device's pixel ratio (SDL's high-density window on a canvas
//   sized by the page's style), and how the device is held reaches the screen's orientation;
// - the store's file lives in the browser's file system; after every frame whose end committed
//   to it, the page copies it to the browser's lasting storage (IndexedDB);
// - a hidden page is the app in the background (the store committed, sound paused) until the
//   page is shown again;
// - the page reads the run report (the headless run's JSON, run_report.h), where a widget is and
//   where an object is, through window.deepreef.
#pragma once

#include "platform/app/window_game.h"
#include "platform/script/script_command.h"

namespace deepreef {

// Starts the game and hands its frames to the browser; returns 1 when the canvas, WebGL 2 or the
// first scene cannot start. Otherwise it does not return: the page runs the frames from then on.
int RunWebApp(const AppOptions& options, ReportSections gameReportSections);

}  // namespace deepreef
