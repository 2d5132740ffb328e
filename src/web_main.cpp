// The browser page's entry: the game on the page's canvas. The page (web/page.js) has already
// mounted the browser's lasting storage at /data and the shipped content at /content.
#include "game_modules.h"
#include "platform/app/web/web_app.h"

using namespace deepreef;

int main() {
    AppOptions options;
    options.dataDir = "/data";
    options.contentDir = "/content";
    options.typeRegistrations.push_back(RegisterGameTypes);
    return RunWebApp(options, {{"play_state", PlayStateReport}});
}
