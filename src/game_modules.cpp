/*
 * Supplies a runtime with the game's component classes, its scene names and a JSON snapshot of the
 * play state. Registration comes first in a runtime's life, because it also puts the static play
 * state back to its starting values. The snapshot reads those same statics, so it reflects only
 * what has happened since the latest registration or restore in the process.
 */
#include "game_modules.h"

#include <sstream>

#include "ads/ads_manager.h"
#include "ads/my_admob_ads_manager.h"
#include "ads/my_face_book_ad_mannager.h"
#include "ads/sponser_urls.h"
#include "analytics/my_analaytic.h"
#include "core/fail_cause.h"
#include "core/first_play_hints.h"
#include "core/low_air_alarm.h"
#include "core/play_state.h"
#include "core/run_earnings.h"
#include "hunting/ai_move.h"
#include "hunting/fish_ai.h"
#include "hunting/fish_attack.h"
#include "hunting/fish_rag_dolls.h"
#include "hunting/hunting_hud.h"
#include "hunting/my_heath_demage.h"
#include "hunting/my_shooting_mannager.h"
#include "menu/bus_rotation.h"
#include "menu/main_menu_mannager.h"
#include "menu/my_music_mannager.h"
#include "platform/reflect/type_builder.h"
#include "treasure_hunt/camera_manager.h"
#include "treasure_hunt/canvas_mannager.h"
#include "treasure_hunt/edge_climb_trigger_activate.h"
#include "treasure_hunt/final_point.h"
#include "treasure_hunt/my_arrow.h"
#include "treasure_hunt/my_camera_script.h"
#include "treasure_hunt/my_game_play_music_mannager.h"
#include "treasure_hunt/my_scuba_tank.h"
#include "treasure_hunt/next_point.h"
#include "treasure_hunt/reveal_bindings.h"
#include "treasure_hunt/timer.h"
#include "treasure_hunt/vehicle_camera.h"

namespace deepreef {

// Calling this while a level is in play would stop it, since GameStart and the countdown fields
// are cleared for the whole process and not just for the given registry.
void RegisterGameTypes(TypeRegistry& types) {
    // A runtime starting is a fresh start of the game: no play state of a runtime that ran
    // before it in this process (tests, fuzz targets) carries over.
    PlayState::RestoreStartValues();
    // Each string repeats its class name exactly, odd spellings included. The two are passed
    // separately, so a renamed class keeps its old registered name until the string is edited as
    // well. A new component class needs its own line here and its header among the includes.
    types.Register<MyStaticMannager>("MyStaticMannager");
    types.Register<Ads_Manager>("Ads_Manager");
    types.Register<MyAdmobAds_Manager>("MyAdmobAds_Manager");
    types.Register<MyFaceBookAdMannager>("MyFaceBookAdMannager");
    types.Register<SponserUrls>("SponserUrls");
    types.Register<MyAnalaytic>("MyAnalaytic");
    types.Register<MainMenuMannager>("MainMenuMannager");
    types.Register<BusRotation>("BusRotation");
    types.Register<MyMusicMannager>("MyMusicMannager");
    types.Register<CanvasMannager>("CanvasMannager");
    types.Register<Timer>("Timer");
    types.Register<NextPoint>("NextPoint");
    types.Register<FinalPoint>("FinalPoint");
    types.Register<MyArrow>("MyArrow");
    types.Register<MyScubaTank>("MyScubaTank");
    types.Register<EdgeClimbTriggerActivate>("EdgeClimbTriggerActivate");
    types.Register<VehicleCamera>("VehicleCamera");
    types.Register<MyCameraScript>("MyCameraScript");
    types.Register<CameraManager>("CameraManager");
    types.Register<MyGamePlayMusicMannager>("MyGamePlayMusicMannager");
    types.Register<RevealBindings>("RevealBindings");
    types.Register<LowAirAlarm>("LowAirAlarm");
    types.Register<FirstPlayHints>("FirstPlayHints");
    types.Register<RunEarnings>("RunEarnings");
    types.Register<FailCauseText>("FailCauseText");
    types.Register<MyShootingMannager>("MyShootingMannager");
    types.Register<FishAI>("FishAI");
    types.Register<AIMove>("AIMove");
    types.Register<FishAttack>("FishAttack");
    types.Register<MyHeathDemage>("MyHeathDemage");
    types.Register<FishRagDolls>("FishRagDolls");
    types.Register<HuntingHud>("HuntingHud");
}

// Builds a new vector on each call, so a caller may change its copy freely. The names are plain
// literals that nothing here checks, so a renamed scene has to be changed here by hand.
std::vector<std::string> GameSceneNames() {
    return {"MainMenu", "GamePlay", "GamePlayShooter"};
}

std::string PlayStateReport() {
    std::ostringstream out;
    // The two literals are written without quotes, which makes them JSON booleans rather than
    // strings.
    auto b = [](bool v) { return v ? "true" : "false"; };
    // The object is assembled by hand, so a new field needs its own comma and quoted key. With the
    // starting values, the text begins {"IsHumanMove": false, "Timmer": false, "miliSec": 0.
    // Numbers carry at most six significant digits, so a distance of 1234.5678 is reported as
    // 1234.57.
    out << "{\"IsHumanMove\": " << b(PlayState::IsHumanMove)
        << ", \"Timmer\": " << b(PlayState::Timmer) << ", \"miliSec\": " << PlayState::miliSec
        << ", \"seconds\": " << PlayState::seconds << ", \"minutes\": " << PlayState::minutes
        << ", \"GameStart\": " << b(PlayState::GameStart)
        << ", \"MyDistance\": " << PlayState::MyDistance << "}";
    return out.str();
}

}  // namespace deepreef
