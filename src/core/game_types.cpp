#include "core/game_types.h"

#include <sstream>

#include "ads/ads_manager.h"
#include "ads/my_admob_ads_manager.h"
#include "ads/my_face_book_ad_mannager.h"
#include "ads/sponser_urls.h"
#include "analytics/my_analaytic.h"
#include "core/play_state.h"
#include "menu/bus_rotation.h"
#include "menu/main_menu_mannager.h"
#include "menu/my_music_mannager.h"
#include "platform/headless/session.h"
#include "platform/reflect/type_builder.h"

namespace deepreef {
namespace {

std::string PlayStateJson(Runtime&) {
    std::ostringstream out;
    auto b = [](bool v) { return v ? "true" : "false"; };
    out << "{\"IsHumanMove\": " << b(PlayState::IsHumanMove) << ", \"Timmer\": " << b(PlayState::Timmer)
        << ", \"miliSec\": " << PlayState::miliSec << ", \"seconds\": " << PlayState::seconds
        << ", \"minutes\": " << PlayState::minutes << ", \"GameStart\": " << b(PlayState::GameStart)
        << ", \"MyDistance\": " << PlayState::MyDistance << "}";
    return out.str();
}

}  // namespace

void RegisterGameTypes() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    TypeRegistry& r = TypeRegistry::Get();
    r.Register<MyStaticMannager>("MyStaticMannager");
    r.Register<Ads_Manager>("Ads_Manager");
    r.Register<MyAdmobAds_Manager>("MyAdmobAds_Manager");
    r.Register<MyFaceBookAdMannager>("MyFaceBookAdMannager");
    r.Register<SponserUrls>("SponserUrls");
    r.Register<MyAnalaytic>("MyAnalaytic");
    r.Register<MainMenuMannager>("MainMenuMannager");
    r.Register<BusRotation>("BusRotation");
    r.Register<MyMusicMannager>("MyMusicMannager");
    RegisterReportSection("play_state", PlayStateJson);
}

}  // namespace deepreef
