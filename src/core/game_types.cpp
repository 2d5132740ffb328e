/*
 * Turns the process-wide play state into JSON text and hands a type registry the game's component
 * classes under fixed string names. The two functions share no data: the report only reads the
 * static fields of PlayState, while registration only writes to the registry passed in. The report
 * therefore shows whatever the fields hold at the moment of the call, and needs no component
 * instance to exist.
 */
#include "core/game_types.h"

#include <sstream>

#include "ads/ads_manager.h"
#include "ads/my_admob_ads_manager.h"
#include "ads/my_face_book_ad_mannager.h"
#include "ads/sponser_urls.h"
#include "analytics/my_analaytic.h"
#include "core/play_state.h"
#include "hunting/ai_move.h"
#include "hunting/fish_ai.h"
#include "hunting/fish_attack.h"
#include "hunting/fish_rag_dolls.h"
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

std::string PlayStateReport() {
    std::ostringstream out;
    // JSON needs the bare words true and false; a stream given a bool directly would print 1 or 0.
    auto b = [](bool v) { return v ? "true" : "false"; };
    // The keys are the field names spelled as in the class, so a reader of the report depends on
    // these spellings. Floats use the stream's default six significant digits: 90 prints as 90,
    // and 12.345678 as 12.3457.
    out << "{\"IsHumanMove\": " << b(PlayState::IsHumanMove)
        << ", \"Timmer\": " << b(PlayState::Timmer) << ", \"miliSec\": " << PlayState::miliSec
        << ", \"seconds\": " << PlayState::seconds << ", \"minutes\": " << PlayState::minutes
        << ", \"GameStart\": " << b(PlayState::GameStart)
        << ", \"MyDistance\": " << PlayState::MyDistance << "}";
    return out.str();
}

void RegisterGameTypes(TypeRegistry& r) {
    // The name is passed separately from the type, so renaming a class leaves its registered name
    // as it was until the string is changed too. PlayState is an alias of this class and so has no
    // entry of its own.
    r.Register<MyStaticMannager>("MyStaticMannager");
    r.Register<Ads_Manager>("Ads_Manager");
    r.Register<MyAdmobAds_Manager>("MyAdmobAds_Manager");
    r.Register<MyFaceBookAdMannager>("MyFaceBookAdMannager");
    r.Register<SponserUrls>("SponserUrls");
    r.Register<MyAnalaytic>("MyAnalaytic");
    r.Register<MainMenuMannager>("MainMenuMannager");
    r.Register<BusRotation>("BusRotation");
    r.Register<MyMusicMannager>("MyMusicMannager");
    r.Register<CanvasMannager>("CanvasMannager");
    r.Register<Timer>("Timer");
    r.Register<NextPoint>("NextPoint");
    r.Register<FinalPoint>("FinalPoint");
    r.Register<MyArrow>("MyArrow");
    r.Register<MyScubaTank>("MyScubaTank");
    r.Register<EdgeClimbTriggerActivate>("EdgeClimbTriggerActivate");
    r.Register<VehicleCamera>("VehicleCamera");
    r.Register<MyCameraScript>("MyCameraScript");
    r.Register<CameraManager>("CameraManager");
    r.Register<MyGamePlayMusicMannager>("MyGamePlayMusicMannager");
    r.Register<RevealBindings>("RevealBindings");
    r.Register<MyShootingMannager>("MyShootingMannager");
    r.Register<FishAI>("FishAI");
    r.Register<AIMove>("AIMove");
    r.Register<FishAttack>("FishAttack");
    r.Register<MyHeathDemage>("MyHeathDemage");
    r.Register<FishRagDolls>("FishRagDolls");
}

}  // namespace deepreef
