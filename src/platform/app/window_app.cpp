/*
 * Starts the game and runs paced frames until a quit is requested, sleeping while in the
 * background and resetting the pacer afterwards so that a frame does not count the sleep.
 */
#include "platform/app/window_app.h"

#include "platform/app/frame_pacer.h"

namespace deepreef {

int RunWindowApp(const AppOptions& options) {
    WindowGame game(options);
    if (!game.Start()) return 1;
    FramePacer pacer(game.window().displayRate());
    while (!game.runtime().quitRequested()) {
        if (game.events().inBackground()) {
            game.events().WaitForForeground(game.runtime());
            pacer.Reset();
            continue;
        }
        game.RunFrame(pacer.NextFrame());
    }
    return 0;
}

}  // namespace deepreef
