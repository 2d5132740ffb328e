// The game's real screens rendered off screen through the real renderer, each reached the way a
// player would (controls pressed by script), and checked for what must be in the picture: the
// colour of named widgets inside their rectangles, a 3D view that is not one flat colour, the
// advert overlay over everything, which a press on its drawn controls answers. The pictures are
// kept in the build folder's test-output/screens/ for a person to look at; no frame may raise a
// GL error.
//
// To add a screen: add a row to kScreens with the commands that reach it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "hunting/my_heath_demage.h"
#include "hunting/my_shooting_mannager.h"
#include "platform/app/desktop_controls.h"
#include "platform/app/gl_window.h"
#include "platform/device/screen.h"
#include "platform/render/advert_overlay.h"
#include "platform/render/camera.h"
#include "platform/render/glow_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/png_file.h"
#include "platform/render/renderer.h"
#include "platform/render/ui_painter.h"
#include "platform/runtime/runtime.h"
#include "platform/services/services.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_group.h"
#include "platform/ui/ui_layout.h"
#include "support/harness.h"
#include "treasure_hunt/canvas_mannager.h"

namespace deepreef::testing {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

struct Picture;

struct ScreenCase {
    const char* name;
    const char* scene;
    std::vector<const char*> commands;  // each runs, then a second passes ("wait": no command)
    double waitFirst = 1;               // seconds before the first command
    std::vector<const char*> images;    // widgets whose image colour must show in their rectangle
    bool view3d = true;                 // a shaded 3D view behind the UI
    bool advert = false;                // a full-screen advert on top
    std::vector<std::pair<std::string, int>> store = {};  // store values before the scene loads
    // Checks of what only this screen shows, given the picture and a way to draw again.
    std::function<void(Harness&, const Picture&, const std::function<RenderStats()>&)> check = {};
    // What a player does that no command does, or what puts the scene in place for a view that
    // depends on the content's layout; after the commands (it waits as it needs).
    std::function<void(Harness&)> act = {};
};

// Failures name the screen rather than dump its bytes.
void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.name;
}

void ExpectArrowShows(Harness& h, const Picture& picture, const std::function<RenderStats()>&);
void ExpectUnderWater(Harness& h, const Picture& picture, const std::function<RenderStats()>&);
void ExpectCreaturesDrawn(Harness& h, const Picture& picture,
                          const std::function<RenderStats()>& redraw);
void ExpectTreasureEarnings(Harness& h, const Picture& picture,
                            const std::function<RenderStats()>&);
void ExpectHuntingEarnings(Harness& h, const Picture& picture, const std::function<RenderStats()>&);
void ExpectCaughtByACreature(Harness& h, const Picture& picture,
                             const std::function<RenderStats()>&);
void ExpectTimesUp(Harness& h, const Picture& picture, const std::function<RenderStats()>&);
void RunOutOfTime(Harness& h);
void ClearByAKill(Harness& h);
void BittenByAFish(Harness& h);
void ExpectAirBarRed(Harness& h, const Picture& picture, const std::function<RenderStats()>&);
void RunLowOnAir(Harness& h);
void ExpectDangerOnTheLeft(Harness& h, const Picture& picture, const std::function<RenderStats()>&);
void ChasedFromTheLeft(Harness& h);
void PlaceFarFromTheTarget(Harness& h);
void ExpectBeaconThroughTheFog(Harness& h, const Picture& picture,
                               const std::function<RenderStats()>& redraw);
void PlaceBehindTheArrow(Harness& h);
void ExpectTargetThroughTheArrow(Harness& h, const Picture& picture,
                                 const std::function<RenderStats()>& redraw);

// A treasure-hunt level in play: level 5, the diver at the surface or swum down.
const std::vector<std::pair<std::string, int>> kTreasureLevel = {{"LevelMode", 1}, {"MyLevel", 5}};
// The same, played before: no first-dive hint over the view.
const std::vector<std::pair<std::string, int>> kTreasureLevelAgain = {
    {"LevelMode", 1}, {"MyLevel", 5}, {"HintsTreasureDone", 1}};
const std::vector<std::pair<std::string, int>> kHuntingLevel = {{"LevelMode", 2},
                                                                {"ShootingMyLevel", 3}};
constexpr const char* kTreasureHud[] = {"Canvas/PlayHud/MainFuelBar/FuelBar",
                                        "Canvas/PlayHud/Pause", "Canvas/PlayHud/Ascend"};

const std::vector<ScreenCase>& Screens() {
    static const std::vector<ScreenCase> screens = {
        {"home",
         "MainMenu",
         {},
         1,
         {"Canvas/Home/Play", "Canvas/Home/Quit", "Canvas/Home/Developer"}},
        {"character_shop",
         "MainMenu",
         {"press op:MainMenuMannager.PlayBtnFunction"},
         1,
         {"Canvas/CharacterShop/SelectButton", "Canvas/CharacterShop/Back"}},
        {"mode_choice",
         "MainMenu",
         {"press op:MainMenuMannager.PlayBtnFunction",
          "press op:MainMenuMannager.SelectPlayerBtnFunction", "net-b close"},
         1,
         {"Canvas/ModeChoice/Back"}},
        {"treasure_levels",
         "MainMenu",
         {"press op:MainMenuMannager.PlayBtnFunction",
          "press op:MainMenuMannager.SelectPlayerBtnFunction", "net-b close",
          "press op:MainMenuMannager.LevelModeBtn=1", "net-a close"},
         1,
         {"Canvas/TreasureLevels/Back"}},
        {"weapon_shop",
         "MainMenu",
         {"press op:MainMenuMannager.PlayBtnFunction",
          "press op:MainMenuMannager.SelectPlayerBtnFunction", "net-b close",
          "press op:MainMenuMannager.LevelModeBtn=2", "net-a close"},
         1,
         {"Canvas/WeaponShop/Back"}},
        // Free coins with no video to show: the notice under the top bar says so.
        {"no_video",
         "MainMenu",
         {"ads fill off", "wait", "press Canvas/Home/FreeCoins"},
         1,
         {"Canvas/NoVideo", "Canvas/Home/Play"}},
        // A purchase the balance cannot pay: the notice by BUY says what is missing.
        {"character_shop_not_enough_coins",
         "MainMenu",
         {"press op:MainMenuMannager.PlayBtnFunction", "press op:MainMenuMannager.RightBtnFunction",
          "net-b close", "press op:MainMenuMannager.BuyBtnFunction"},
         1,
         {"Canvas/CharacterShop/NotEnoughCoins", "Canvas/CharacterShop/BuyButton"},
         true,
         false,
         {{"TotalCoins", 1234}}},
        // The scatter gun's figures and tab, and the notice of a refused purchase.
        {"weapon_shop_not_enough_coins",
         "MainMenu",
         {"press op:MainMenuMannager.PlayBtnFunction",
          "press op:MainMenuMannager.SelectPlayerBtnFunction", "net-b close",
          "press op:MainMenuMannager.LevelModeBtn=2", "net-a close",
          "press op:MainMenuMannager.ShowGunBtnFunction=4",
          "press op:MainMenuMannager.BuyGunBtnFunction"},
         1,
         {"Canvas/WeaponShop/NotEnoughCoins", "Canvas/WeaponShop/BuyButton"},
         true,
         false,
         {{"TotalCoins", 1500}}},
        {"hunting_levels",
         "MainMenu",
         {"press op:MainMenuMannager.PlayBtnFunction",
          "press op:MainMenuMannager.SelectPlayerBtnFunction", "net-b close",
          "press op:MainMenuMannager.LevelModeBtn=2", "net-a close",
          "press op:MainMenuMannager.SelectGunBtnFunction"},
         1,
         {"Canvas/HuntingLevels/Back"}},
        {"settings",
         "MainMenu",
         {"press op:MainMenuMannager.SettingBtnFunction"},
         1,
         {"Canvas/Settings/Card/Back"}},
        {"quit",
         "MainMenu",
         {"press op:MainMenuMannager.ExitBtnFunction"},
         1,
         {"Canvas/Quit/Card/Yes", "Canvas/Quit/Card/No"}},
        // Choosing a diver shows network B's interstitial over the mode choice.
        {"interstitial_b",
         "MainMenu",
         {"press op:MainMenuMannager.PlayBtnFunction",
          "press op:MainMenuMannager.SelectPlayerBtnFunction"},
         1,
         {},
         false,
         true},
        // The rewarded video for free coins, once the service has loaded it; watched to its end
        // and closed, it pays.
        {"free_coins_video",
         "MainMenu",
         {"press Canvas/Home/FreeCoins"},
         6,
         {},
         false,
         true,
         {},
         [](Harness& h, const Picture&, const std::function<RenderStats()>&) {
             EXPECT_EQ(h.Store("TotalCoins"), 500);
         }},
        // A mode choice shows network A's interstitial over the next panel.
        {"interstitial_a",
         "MainMenu",
         {"press op:MainMenuMannager.PlayBtnFunction",
          "press op:MainMenuMannager.SelectPlayerBtnFunction", "net-b close",
          "press op:MainMenuMannager.LevelModeBtn=1"},
         1,
         {},
         false,
         true},
        // Free mode goes straight to the pre-play offer.
        {"pre_play_offer",
         "MainMenu",
         {"press op:MainMenuMannager.PlayBtnFunction",
          "press op:MainMenuMannager.SelectPlayerBtnFunction", "net-b close",
          "press op:MainMenuMannager.LevelModeBtn=0", "net-a close"},
         1,
         {"Canvas/Offer/Card/Watch", "Canvas/Offer/Card/Dive"}},
        {"treasure_hunt_above",
         "GamePlay",
         {"press op:CanvasMannager.PlayBtnFunction"},
         1,
         {std::begin(kTreasureHud), std::end(kTreasureHud)},
         true,
         false,
         kTreasureLevel,
         ExpectArrowShows},
        // A first dive teaches the controls: the hint waits under the air bar.
        {"first_dive_hint",
         "GamePlay",
         {"press op:CanvasMannager.PlayBtnFunction"},
         1,
         {"Canvas/PlayHud/Hint/Skip", "Canvas/PlayHud/MainFuelBar/FuelBar"},
         true,
         false,
         kTreasureLevel},
        // The fog of the depths evens out the view; its own checks stand for the shaded one.
        {"treasure_hunt_under_water",
         "GamePlay",
         {"press op:CanvasMannager.PlayBtnFunction", "hold descend 3", "stick 0 1 3"},
         1,
         {std::begin(kTreasureHud), std::end(kTreasureHud)},
         false,
         false,
         kTreasureLevel,
         ExpectUnderWater},
        // Under water, 60 units from the next checkpoint: the fog hides it, its beacon shows.
        {"treasure_hunt_beacon_far",
         "GamePlay",
         {"press op:CanvasMannager.PlayBtnFunction", "hold descend 3"},
         1,
         {},
         false,
         false,
         kTreasureLevelAgain,
         ExpectBeaconThroughTheFog,
         PlaceFarFromTheTarget},
        // The camera looks along the arrow at its target: the target shows through its middle.
        {"treasure_hunt_arrow_end_on",
         "GamePlay",
         {"press op:CanvasMannager.PlayBtnFunction", "hold descend 3"},
         1,
         {},
         false,
         false,
         kTreasureLevelAgain,
         ExpectTargetThroughTheArrow,
         PlaceBehindTheArrow},
        {"treasure_hunt_pause",
         "GamePlay",
         {"press op:CanvasMannager.PlayBtnFunction", "key P", "advert close"},
         1,
         {"Canvas/Pause/Card/Resume", "Canvas/Pause/Card/Restart", "Canvas/Pause/Card/Home"},
         true,
         false,
         kTreasureLevel},
        // A shark of the roaming group catches the diver: the fail panel follows 3 s later.
        {"treasure_hunt_fail",
         "GamePlay",
         {"press op:CanvasMannager.PlayBtnFunction",
          "place tag:Player at Creatures/SharkSpawner/RoamingSharks/Shark", "wait", "wait",
          "advert skip"},
         3,
         {"Canvas/Fail/Card/SkipLevel", "Canvas/Fail/Card/Restart", "Canvas/Fail/Card/Home"},
         false,
         false,
         kTreasureLevel,
         ExpectCaughtByACreature},
        // The clock has run out: "Time's up" shows over the level until the fail panel.
        {"treasure_hunt_times_up",
         "GamePlay",
         {"press op:CanvasMannager.PlayBtnFunction"},
         1,
         {},
         true,
         false,
         kTreasureLevel,
         ExpectTimesUp,
         RunOutOfTime},
        // Low air: the whole air bar at the red peak of its blink.
        {"treasure_hunt_low_air",
         "GamePlay",
         {"press op:CanvasMannager.PlayBtnFunction"},
         1,
         {},
         false,
         false,
         kTreasureLevel,
         ExpectAirBarRed,
         RunLowOnAir},
        // A creature starts a chase from the diver's left: the red edge on that side.
        {"hunting_danger",
         "GamePlayShooter",
         {"press op:MyShootingMannager.PlayBtnFunction"},
         1,
         {},
         false,
         false,
         {{"LevelMode", 2}, {"ShootingMyLevel", 0}},
         ExpectDangerOnTheLeft,
         ChasedFromTheLeft},
        // Failing shows the skippable video advert with its countdown.
        {"video_advert",
         "GamePlay",
         {"press op:CanvasMannager.PlayBtnFunction",
          "place tag:Player at Creatures/SharkSpawner/RoamingSharks/Shark", "wait", "wait"},
         3,
         {},
         false,
         true,
         kTreasureLevel},
        // Level 5: four potions, then the chest; the complete panel follows 3.5 s later.
        {"treasure_hunt_complete",
         "GamePlay",
         {"press op:CanvasMannager.PlayBtnFunction", "place tag:Player at tag:EndPoint",
          "place tag:Player at tag:EndPoint", "place tag:Player at tag:EndPoint",
          "place tag:Player at tag:EndPoint", "place tag:Player at tag:EndPoint", "wait", "wait",
          "wait", "advert skip"},
         1,
         {"Canvas/Complete/Card/Next", "Canvas/Complete/Card/DoubleCoins",
          "Canvas/Complete/Card/Home", "Canvas/Complete/Card/Earnings"},
         true,
         false,
         {{"LevelMode", 1}, {"MyLevel", 5}, {"TotalCoins", 1000}},
         ExpectTreasureEarnings},
        {"hunting_level",
         "GamePlayShooter",
         {"press op:MyShootingMannager.PlayBtnFunction", "hold descend 4", "wait", "wait", "wait"},
         6,
         {"Canvas/PlayHud/MainFuelBar/FuelBar", "Canvas/PlayHud/Fire", "Canvas/PlayHud/Pause"},
         true,
         false,
         kHuntingLevel,
         ExpectCreaturesDrawn},
        // The one creature of level 1's job is shot; the cleared panel shows what it paid.
        {"hunting_complete",
         "GamePlayShooter",
         {"press op:MyShootingMannager.PlayBtnFunction"},
         1,
         {"Canvas/Complete/Card/Next", "Canvas/Complete/Card/DoubleCoins",
          "Canvas/Complete/Card/Earnings"},
         true,
         false,
         {{"LevelMode", 2}, {"ShootingMyLevel", 0}, {"TotalCoins", 40}},
         ExpectHuntingEarnings,
         ClearByAKill},
        // A creature bites the diver: the failed panel follows 2.5 s later and says so.
        {"hunting_fail",
         "GamePlayShooter",
         {"press op:MyShootingMannager.PlayBtnFunction"},
         1,
         {"Canvas/Fail/Card/SkipLevel", "Canvas/Fail/Card/Home"},
         false,
         false,
         kHuntingLevel,
         ExpectCaughtByACreature,
         BittenByAFish},
        {"hunting_pause",
         "GamePlayShooter",
         {"press op:MyShootingMannager.PlayBtnFunction",
          "press op:MyShootingMannager.PauseBtnFunction"},
         1,
         {"Canvas/Pause/Card/Resume", "Canvas/Pause/Card/Home"},
         true,
         false,
         kHuntingLevel},
    };
    return screens;
}

struct Picture {
    std::vector<std::uint8_t> rgba;
    glm::ivec3 At(vec2 p) const {
        const int x = std::clamp(static_cast<int>(p.x), 0, kWidth - 1),
                  y = std::clamp(static_cast<int>(p.y), 0, kHeight - 1);
        const std::size_t i =
            (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
};

bool Near(glm::ivec3 a, glm::ivec3 b, int tolerance) {
    const glm::ivec3 d = glm::abs(a - b);
    return d.x <= tolerance && d.y <= tolerance && d.z <= tolerance;
}

glm::ivec3 Rgb(Color c) {
    return glm::ivec3(glm::round(glm::vec3(c.r, c.g, c.b) * 255.0f));
}

class ScreenshotScreens : public ::testing::TestWithParam<ScreenCase> {
protected:
    static void SetUpTestSuite() {
        window_ = std::make_unique<GlWindow>();
        WindowOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.hidden = true;
        options.resizable = false;
        options.vsync = false;
        if (!window_->Open(options)) return;
        renderer_ = std::make_unique<Renderer>();
        if (!renderer_->Init()) renderer_.reset();
    }
    static void TearDownTestSuite() {
        renderer_.reset();
        window_.reset();
    }

    static inline std::unique_ptr<GlWindow> window_;
    static inline std::unique_ptr<Renderer> renderer_;
};

// Where an image widget's own colour shows: the middle of its right part, clear of a centred
// label and of a left icon; the colour is the sprite's middle texel tinted by the image.
void ExpectImageShows(Harness& h, const Picture& picture, const char* path) {
    SceneObject* o = h.Find(path);
    ASSERT_NE(o, nullptr) << path;
    ASSERT_TRUE(o->activeInHierarchy()) << path << " is not showing";
    const Image* image = o->GetComponent<Image>();
    ASSERT_NE(image, nullptr) << path;
    const ScreenRect rect = PlaceWidget(*o).rect;
    Color expected = image->color;
    if (const Sprite* s = image->sprite.get()) {
        const Color texel = s->PixelAt(s->width / 2, s->height / 2);
        expected = {expected.r * texel.r, expected.g * texel.g, expected.b * texel.b, 1};
    }
    const vec2 at = rect.min + rect.size * vec2(0.93f, 0.5f);
    EXPECT_TRUE(Near(picture.At(at), Rgb(expected), 24))
        << path << " at (" << at.x << ", " << at.y << ") shows " << picture.At(at).x << ","
        << picture.At(at).y << "," << picture.At(at).z << " instead of its colour "
        << Rgb(expected).x << "," << Rgb(expected).y << "," << Rgb(expected).z;
}

// A shaded 3D view has many colours along the screen's middle line, even under a see-through
// backdrop; flat panels have a handful.
void ExpectShadedView(const Picture& picture) {
    std::set<int> colours;
    for (int x = 0; x < kWidth; x += 4) {
        const glm::ivec3 c = picture.At({x, kHeight / 2}) / 8;
        colours.insert(c.x * 1024 + c.y * 32 + c.z);
    }
    EXPECT_GT(colours.size(), 12u) << "the 3D view behind the UI";
}

AdvertLayout CurrentAdvertLayout(Harness& h) {
    const AdvertScreen& screen = h.rt().services().screen();
    return LayOutAdvert(*screen.current(), screen.CountdownLeft(h.rt().clock().time()),
                        vec2(kWidth, kHeight));
}

// The window's mouse answers the advert where its controls are drawn: a skippable video by its
// skip control, an interstitial by its close control, a rewarded video (which a tap on the card
// does not end) by its close control once its countdown has run out, so that it pays.
void AnswerByItsControls(Harness& h) {
    DesktopControls mouse(h.rt());
    auto click = [&](vec2 at) {
        mouse.Mouse(MouseButton::Left, true, at);
        mouse.Mouse(MouseButton::Left, false, at);
        h.Frames(2);
    };
    const AdvertScreen& screen = h.rt().services().screen();
    AdvertLayout layout = CurrentAdvertLayout(h);
    if (!layout.skip && layout.secondsLeft > 0) {
        click(layout.card.center());
        ASSERT_NE(screen.current(), nullptr) << "a tap does not end a rewarded video";
        h.Seconds(screen.CountdownLeft(h.rt().clock().time()) + 0.1);
        ASSERT_NE(screen.current(), nullptr);
        layout = CurrentAdvertLayout(h);
        ASSERT_TRUE(layout.close) << "the close control once the countdown has run out";
    }
    click(layout.skip ? layout.skip->center() : layout.close->center());
    EXPECT_EQ(screen.current(), nullptr) << "the advert has left the screen";
}

void ExpectAdvertOverlay(Harness& h, const Picture& picture) {
    const AdvertScreen& screen = h.rt().services().screen();
    const AdvertOnScreen* advert = screen.current();
    ASSERT_NE(advert, nullptr) << "an advert is on screen";
    const AdvertLayout layout =
        LayOutAdvert(*advert, screen.CountdownLeft(h.rt().clock().time()), vec2(kWidth, kHeight));
    EXPECT_LT(picture.At({4, kHeight - 4}).x + picture.At({4, kHeight - 4}).y, 60)
        << "the dark backdrop covers the game";
    const glm::ivec3 card = picture.At(layout.card.min + vec2(12, layout.card.size.y * 0.5f));
    EXPECT_GT(card.x + card.y + card.z, 200) << "the advert's bright card over the dark backdrop";
    if (layout.secondsLeft > 0) {
        EXPECT_GT(
            picture.At(layout.countdown.center() + vec2(0, layout.countdown.size.y * 0.45f)).x, 10)
            << "the countdown badge";
    }
    AnswerByItsControls(h);
}

// Where a world point lands on the screen, through the active camera; false when behind it.
bool Project(vec3 world, vec2& screen) {
    const Camera* camera = Camera::Active();
    if (camera == nullptr) return false;
    const glm::vec4 clip = camera->Projection(static_cast<float>(kWidth) / kHeight) *
                           camera->View() * glm::vec4(world, 1);
    if (clip.w <= 0) return false;
    const vec2 ndc = vec2(clip) / clip.w;
    screen = {(ndc.x * 0.5f + 0.5f) * kWidth, (0.5f - ndc.y * 0.5f) * kHeight};
    return screen.x >= 0 && screen.x < kWidth && screen.y >= 0 && screen.y < kHeight;
}

// In level mode the clock and distance read-outs show, and the guidance arrow over the diver
// shows its gold.
void ExpectArrowShows(Harness& h, const Picture& picture, const std::function<RenderStats()>&) {
    const CanvasMannager* level = CanvasMannager::Instance.get();
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->TimmerIcon->activeInHierarchy());
    EXPECT_TRUE(level->DistanceIcon->activeInHierarchy());
    const SceneObject* arrow = level->MyPlayerArrow.at(0).get();
    ASSERT_NE(arrow, nullptr);
    ASSERT_TRUE(arrow->activeInHierarchy()) << "the arrow shows in level mode";
    vec2 at;
    ASSERT_TRUE(Project(arrow->transform().position(), at)) << "the arrow is in view";
    bool gold = false;
    for (int dy = -6; dy <= 6 && !gold; dy += 3) {
        for (int dx = -6; dx <= 6 && !gold; dx += 3) {
            const glm::ivec3 c = picture.At(at + vec2(dx, dy));
            gold = c.x > c.z + 40 && c.y > c.z;
        }
    }
    EXPECT_TRUE(gold) << "the arrow's gold near (" << at.x << ", " << at.y << ")";
}

// Below the surface the view is the blue-green depths, and the air drains.
void ExpectUnderWater(Harness& h, const Picture& picture, const std::function<RenderStats()>&) {
    const Camera* camera = Camera::Active();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->underwater);
    EXPECT_EQ(h.Store("CheckWater"), 1);
    for (const vec2 at : {vec2(240, 300), vec2(1000, 260)}) {
        const glm::ivec3 depths = picture.At(at);
        EXPECT_GT(depths.y, depths.x + 20) << "green over red in the depths at " << at.x;
        EXPECT_GT(depths.z, depths.x + 20) << "blue over red in the depths at " << at.x;
    }
}

// The level's spawners have filled their groups; the creatures in view are drawn.
void ExpectCreaturesDrawn(Harness& h, const Picture&, const std::function<RenderStats()>& redraw) {
    std::vector<MeshRenderer*> creatures;
    int inView = 0;
    h.rt().scenes().ForEachActive([&](SceneObject& o) {
        if (o.GetComponent<MyHeathDemage>() == nullptr) return;
        vec2 at;
        inView += Project(o.transform().position(), at);
        for (SceneObject* child : o.children()) {
            if (MeshRenderer* r = child->GetComponent<MeshRenderer>()) creatures.push_back(r);
        }
        if (MeshRenderer* r = o.GetComponent<MeshRenderer>()) creatures.push_back(r);
    });
    ASSERT_FALSE(creatures.empty()) << "creatures have spawned";
    ASSERT_GT(inView, 0) << "a creature is in view";
    const int withCreatures = redraw().instances;
    for (MeshRenderer* r : creatures) r->visible = false;
    const int without = redraw().instances;
    for (MeshRenderer* r : creatures) r->visible = true;
    EXPECT_GE(withCreatures - without, 1) << "creatures in view are drawn";
}

// Whether the label at `path` is drawn: enough pixels of its colour, as its look shows it, inside
// its rectangle.
void ExpectTextDrawn(Harness& h, const Picture& picture, const char* path) {
    SceneObject* o = h.Find(path);
    ASSERT_NE(o, nullptr) << path;
    ASSERT_TRUE(o->activeInHierarchy()) << path << " is not showing";
    const Text* text = o->GetComponent<Text>();
    ASSERT_NE(text, nullptr) << path;
    ASSERT_FALSE(text->text.empty()) << path;
    const glm::ivec3 colour = Rgb(ApplyLook(text->color, LookOf(*o, *h.Find("Canvas"))));
    const ScreenRect rect = PlaceWidget(*o).rect;
    int inked = 0;
    for (float y = rect.min.y; y < rect.min.y + rect.size.y; y += 1) {
        for (float x = rect.min.x; x < rect.min.x + rect.size.x; x += 1) {
            inked += Near(picture.At({x, y}), colour, 40);
        }
    }
    EXPECT_GE(inked, 40) << path << " (\"" << text->text << "\") is not drawn";
}

// Level 5 from 1000 coins: four potions and the chest.
void ExpectTreasureEarnings(Harness& h, const Picture& picture,
                            const std::function<RenderStats()>&) {
    EXPECT_EQ(h.TextOf("Canvas/Complete/Card/Earnings/Earned"), "Coins earned: +300");
    EXPECT_EQ(h.TextOf("Canvas/Complete/Card/Earnings/Balance"), "Balance: 1300");
    for (const char* label :
         {"Canvas/Complete/Card/Earnings/Earned", "Canvas/Complete/Card/Earnings/Balance",
          "Canvas/Complete/Card/DoubleCoins/Label"}) {
        ExpectTextDrawn(h, picture, label);
    }
}

// Hunting level 1 from 40 coins: its one kill pays 100.
void ExpectHuntingEarnings(Harness& h, const Picture& picture,
                           const std::function<RenderStats()>&) {
    EXPECT_EQ(h.TextOf("Canvas/Complete/Card/Earnings/Earned"), "Coins earned: +100");
    EXPECT_EQ(h.TextOf("Canvas/Complete/Card/Earnings/Balance"), "Balance: 140");
    EXPECT_EQ(h.TextOf("Canvas/Complete/Card/DoubleCoins/Label"), "DOUBLE COINS\n+140");
    ExpectTextDrawn(h, picture, "Canvas/Complete/Card/Earnings/Earned");
    ExpectTextDrawn(h, picture, "Canvas/Complete/Card/Earnings/Balance");
}

void ExpectCaughtByACreature(Harness& h, const Picture& picture,
                             const std::function<RenderStats()>&) {
    EXPECT_EQ(h.TextOf("Canvas/Fail/Card/Message").rfind("A creature caught you!", 0), 0u)
        << h.TextOf("Canvas/Fail/Card/Message");
    ExpectTextDrawn(h, picture, "Canvas/Fail/Card/Message");
}

void ExpectTimesUp(Harness& h, const Picture& picture, const std::function<RenderStats()>&) {
    EXPECT_FALSE(h.Active("Canvas/Fail")) << "the fail panel is still to come";
    ExpectTextDrawn(h, picture, "Canvas/TimesUp/Label");
}

void RunOutOfTime(Harness& h) {
    PlayState::minutes = 0;
    PlayState::seconds = 0;
    PlayState::miliSec = 30;
    h.Seconds(1);
}

// A long dive later: the air drops under the warning mark, and the blink reaches its peak.
void RunLowOnAir(Harness& h) {
    CanvasMannager::Instance->FuelValues = 0.39f;
    h.Frames(1);
    const UiGroup* bar = h.Find("Canvas/PlayHud/MainFuelBar")->GetComponent<UiGroup>();
    for (int frame = 0; frame < 60 && bar->pulse < 0.97f; ++frame) h.Frames(1);
}

void ExpectAirBarRed(Harness& h, const Picture& picture, const std::function<RenderStats()>&) {
    const SceneObject* fill = h.Find("Canvas/PlayHud/MainFuelBar/FuelBar");
    ASSERT_NE(fill, nullptr);
    const ScreenRect rect = PlaceWidget(*fill).rect;
    const glm::ivec3 c = picture.At(rect.min + rect.size * vec2(0.15f, 0.5f));
    EXPECT_GT(c.x, c.y + 80) << "the fill blinks red: " << c.x << "," << c.y << "," << c.z;
    EXPECT_GT(c.x, c.z + 80);
}

SceneObject* AwaitCreature(Harness& h);

// The diver is placed three units to the right of the first creature to come, in its attack
// range, so that the chase comes from the diver's left.
void ChasedFromTheLeft(Harness& h) {
    SceneObject* fish = AwaitCreature(h);
    const SceneObject* diver = MyShootingMannager::Instance->MyCurrentPlayer.get();
    if (fish == nullptr || diver == nullptr) return;
    const vec3 right = diver->transform().rotation() * vec3(1, 0, 0);
    const vec3 at = fish->transform().position() + right * 3.0f;
    h.Do("place tag:Player " + std::to_string(at.x) + " " + std::to_string(at.y) + " " +
         std::to_string(at.z));
    for (int frame = 0; frame < 30 && !h.Active("Canvas/PlayHud/DangerLeft"); ++frame) {
        h.Frames(1);
    }
}

// The left edge is tinted red, the right one is not; the kill counter is drawn.
void ExpectDangerOnTheLeft(Harness& h, const Picture& picture,
                           const std::function<RenderStats()>&) {
    ASSERT_TRUE(h.Active("Canvas/PlayHud/DangerLeft")) << "the chase has started";
    EXPECT_FALSE(h.Active("Canvas/PlayHud/DangerRight"));
    const glm::ivec3 left = picture.At({20, kHeight * 0.5f});
    const glm::ivec3 right = picture.At({kWidth - 20.0f, kHeight * 0.5f});
    EXPECT_GT(left.x - left.z, right.x - right.z + 40)
        << "red on the left: " << left.x << "," << left.y << "," << left.z << " against " << right.x
        << "," << right.y << "," << right.z;
    ExpectTextDrawn(h, picture, "Canvas/PlayHud/Kills/Amount");
}

// The first creature to come is shot dead; the cleared panel follows 3 s later.
SceneObject* AwaitCreature(Harness& h) {
    SceneObject* found = nullptr;
    for (int frame = 0; frame < 60 * 60 && found == nullptr; ++frame) {
        h.Frames(1);
        h.rt().scenes().ForEachActive([&](SceneObject& o) {
            if (found == nullptr && !o.pendingDestroy() && o.GetComponent<MyHeathDemage>()) {
                found = &o;
            }
        });
    }
    EXPECT_NE(found, nullptr) << "a creature has spawned";
    return found;
}

void ClearByAKill(Harness& h) {
    if (SceneObject* fish = AwaitCreature(h))
        fish->GetComponent<MyHeathDemage>()->MyApplyDemage(1e6f);
    h.Seconds(4);
    DismissAdvert(h, VideoEnd::Skip);
    h.Frames(2);
}

void BittenByAFish(Harness& h) {
    SceneObject* fish = AwaitCreature(h);
    SceneObject* diver = MyShootingMannager::Instance->MyCurrentPlayer.get();
    if (fish != nullptr && diver != nullptr) fish->GetComponent<MyHeathDemage>()->TouchedBy(*diver);
    h.Seconds(3);
    DismissAdvert(h, VideoEnd::Skip);
    h.Frames(2);
}

// The picture as the renderer draws it now.
Picture DrawPicture(const std::function<RenderStats()>& redraw) {
    redraw();
    Picture p;
    Renderer::ReadPixels(kWidth, kHeight, p.rgba);
    return p;
}

int Brightness(glm::ivec3 c) {
    return c.x + c.y + c.z;
}

SceneObject& RouteTarget(Harness& h) {
    SceneObject* target = h.Find("tag:EndPoint");
    EXPECT_NE(target, nullptr) << "the route has a target";
    return *target;
}

void Place(Harness& h, vec3 at) {
    h.Do("place tag:Player " + std::to_string(at.x) + " " + std::to_string(at.y) + " " +
         std::to_string(at.z));
}

// The diver 60 units short of the target along the way it faces (+z), at the target's depth.
void PlaceFarFromTheTarget(Harness& h) {
    Place(h, RouteTarget(h).transform().position() - vec3(0, 0, 60));
    h.Seconds(1);
}

// Under water the fog leaves little of a solid model 60 units off; the target's beacon, drawn as
// light, shows as a bright column rising from it.
void ExpectBeaconThroughTheFog(Harness& h, const Picture& picture,
                               const std::function<RenderStats()>& redraw) {
    const Camera* camera = Camera::Active();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->underwater);
    EXPECT_NEAR(PlayState::MyDistance, 60.0f, 1.5f);
    EXPECT_EQ(h.TextOf("Canvas/PlayHud/DistanceIcon/Amount"),
              std::to_string(static_cast<int>(PlayState::MyDistance)) + " m");
    SceneObject& target = RouteTarget(h);
    GlowRenderer* glow = nullptr;
    for (SceneObject* child : target.children()) {
        if (GlowRenderer* g = child->GetComponent<GlowRenderer>()) glow = g;
    }
    ASSERT_NE(glow, nullptr) << "the target has a beacon";
    glow->visible = false;
    const Picture without = DrawPicture(redraw);
    glow->visible = true;
    for (const float up : {0.5f, 1.5f, 3.0f}) {
        vec2 at;
        ASSERT_TRUE(Project(target.transform().position() + vec3(0, up, 0), at))
            << up << " above the target is in view";
        const int gain = Brightness(picture.At(at)) - Brightness(without.At(at));
        EXPECT_GT(gain, 90) << "the beacon " << up << " above the target at (" << at.x << ", "
                            << at.y << ") brightens the fog by " << gain;
    }
}

// The diver where the camera, the arrow and the target are in one line, the target about 25
// units beyond the arrow. The camera follows the diver rigidly, so moving the diver moves the
// line with it.
void PlaceBehindTheArrow(Harness& h) {
    h.Seconds(1);  // let the follow camera settle behind the diver
    const CanvasMannager* level = CanvasMannager::Instance.get();
    ASSERT_NE(level, nullptr);
    const SceneObject* arrow = level->MyPlayerArrow.at(0).get();
    const Camera* camera = Camera::Active();
    ASSERT_TRUE(arrow != nullptr && camera != nullptr);
    const vec3 eye = camera->transform().position();
    const vec3 along = arrow->transform().position() - eye;
    const vec3 onTheLine = eye + along * ((glm::length(along) + 25.0f) / glm::length(along));
    const vec3 diver = h.Find("tag:Player")->transform().position();
    Place(h, diver + RouteTarget(h).transform().position() - onTheLine);
    h.Frames(3);
}

// Seen end-on the arrow surrounds its target without covering it: where the target lands on the
// screen the picture is the same with and without the arrow, and the arrow's gold is all round.
void ExpectTargetThroughTheArrow(Harness& h, const Picture& picture,
                                 const std::function<RenderStats()>& redraw) {
    const CanvasMannager* level = CanvasMannager::Instance.get();
    ASSERT_NE(level, nullptr);
    const SceneObject* arrowObject = level->MyPlayerArrow.at(0).get();
    ASSERT_NE(arrowObject, nullptr);
    vec2 target, arrowAt;
    ASSERT_TRUE(Project(RouteTarget(h).transform().position(), target));
    ASSERT_TRUE(Project(arrowObject->transform().position(), arrowAt));
    ASSERT_LT(glm::distance(target, arrowAt), 6.0f) << "the arrow is seen end-on";
    MeshRenderer* arrow = arrowObject->GetComponent<MeshRenderer>();
    arrow->visible = false;
    const Picture without = DrawPicture(redraw);
    arrow->visible = true;
    EXPECT_TRUE(Near(picture.At(target), without.At(target), 12))
        << "the arrow leaves its target in view";
    int goldAround = 0;
    for (int k = 0; k < 16; ++k) {
        const float a = 6.2832f * static_cast<float>(k) / 16.0f;
        for (float r = 4; r <= 60; r += 2) {
            const glm::ivec3 c = picture.At(target + r * vec2(std::cos(a), std::sin(a)));
            if (c.x > c.z + 60 && c.y > c.z + 30) {
                ++goldAround;
                break;
            }
        }
    }
    EXPECT_GE(goldAround, 4) << "the arrow's gold shows round the target";
}

TEST_P(ScreenshotScreens, ShowsWhatMustBeThere) {
    if (!renderer_) GTEST_SKIP() << "no OpenGL ES 3.0 context here (set SDL_VIDEODRIVER=offscreen)";
    const ScreenCase& c = GetParam();
    HarnessOptions options;
    options.scene = c.scene;
    options.store = c.store;
    Harness h(options);
    Screen::Resize(kWidth, kHeight, ScreenOrientation::LandscapeLeft);
    h.Seconds(c.waitFirst);
    for (const std::string_view command : c.commands) {
        if (command != "wait") h.Do(command);
        h.Seconds(1);
    }
    if (c.act) c.act(h);
    const int errorsBefore = renderer_->totalGlErrors();
    renderer_->Draw(h.rt().context(), kWidth, kHeight);
    Picture picture;
    Renderer::ReadPixels(kWidth, kHeight, picture.rgba);
    EXPECT_TRUE(WritePng(std::filesystem::path(DEEPREEF_TEST_OUTPUT_DIR) / "screens" /
                             (std::string(c.name) + ".png"),
                         kWidth, kHeight, picture.rgba));
    EXPECT_EQ(renderer_->totalGlErrors(), errorsBefore) << "GL errors";

    for (const char* path : c.images) ExpectImageShows(h, picture, path);
    if (c.view3d) ExpectShadedView(picture);
    if (c.advert) ExpectAdvertOverlay(h, picture);
    if (c.check) {
        c.check(h, picture, [&] {
            renderer_->Draw(h.rt().context(), kWidth, kHeight);
            return renderer_->lastFrame();
        });
    }
}

INSTANTIATE_TEST_SUITE_P(Game, ScreenshotScreens, ::testing::ValuesIn(Screens()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace deepreef::testing
