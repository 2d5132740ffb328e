/*
 * Puts the game's types in the process-wide registry and adds the play_state report section,
 * behind a static flag set before either registration runs.
 */
#include "game_types_once.h"

#include "game_modules.h"
#include "platform/headless/session.h"
#include "platform/reflect/type_builder.h"

namespace deepreef::bench {

void RegisterGameTypesOnce() {
    static bool registered = false;  // until types register per runtime
    if (registered) return;
    registered = true;
    RegisterGameTypes(TypeRegistry::Get());
    RegisterReportSection("play_state", [](Runtime&) { return PlayStateReport(); });
}

}  // namespace deepreef::bench
