// The game's real screens rendered off screen through the real renderer, each reached the way a
// player would (controls pressed by script), and checked for what must be in the picture: the
// colour of named widgets inside their rectangles, a 3D view that is not one flat colour, the
// advert overlay over everything. The pictures are kept in the build folder's
// test-output/screens/ for a person to look at; no frame may raise a GL error.
//
// To add a screen: add a row to kScreens with the commands that reach it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/app/gl_window.h"
#include "platform/device/screen.h"
#include "platform/loop/runtime.h"
#include "platform/render/advert_overlay.h"
#include "platform/render/png_file.h"
#include "platform/render/renderer.h"
#include "platform/services/services.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_layout.h"
#include "support/harness.h"

namespace deepreef::testing {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

struct ScreenCase {
    const char* name;
    const char* scene;
    std::vector<const char*> commands;  // each runs, then a second passes
    double waitFirst = 1;               // seconds before the first command
    std::vector<const char*> images;    // widgets whose image colour must show in their rectangle
    bool view3d = true;                 // a shaded 3D view behind the UI
    bool advert = false;                // a full-screen advert on top
};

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
        // The rewarded video for free coins, once the service has loaded it.
        {"free_coins_video", "MainMenu", {"press Canvas/Home/FreeCoins"}, 6, {}, false, true},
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

void ExpectAdvertOverlay(Harness& h, const Picture& picture) {
    const AdvertScreen& screen = h.rt().services().screen();
    const AdvertOnScreen* advert = screen.current();
    ASSERT_NE(advert, nullptr) << "an advert is on screen";
    const AdvertLayout layout =
        LayOutAdvert(*advert, screen.CountdownLeft(h.rt().clock().time()), vec2(kWidth, kHeight));
    EXPECT_LT(picture.At({4, kHeight - 4}).x + picture.At({4, kHeight - 4}).y, 60)
        << "the dark backdrop covers the game";
    const glm::ivec3 card = picture.At(layout.card.min + vec2(12, layout.card.size.y * 0.5f));
    EXPECT_GT(card.y + card.z, 150) << "the advert's card";
    if (layout.secondsLeft > 0) {
        EXPECT_GT(
            picture.At(layout.countdown.center() + vec2(0, layout.countdown.size.y * 0.45f)).x, 10)
            << "the countdown badge";
    }
}

TEST_P(ScreenshotScreens, ShowsWhatMustBeThere) {
    if (!renderer_) GTEST_SKIP() << "no OpenGL ES 3.0 context here (set SDL_VIDEODRIVER=offscreen)";
    const ScreenCase& c = GetParam();
    HarnessOptions options;
    options.scene = c.scene;
    Harness h(options);
    Screen::Resize(kWidth, kHeight, ScreenOrientation::LandscapeLeft);
    h.Seconds(c.waitFirst);
    for (const char* command : c.commands) {
        h.Do(command);
        h.Seconds(1);
    }
    const int errorsBefore = renderer_->totalGlErrors();
    renderer_->Draw(h.rt(), kWidth, kHeight);
    Picture picture;
    Renderer::ReadPixels(kWidth, kHeight, picture.rgba);
    WritePng(std::filesystem::path(DEEPREEF_TEST_OUTPUT_DIR) / "screens" /
                 (std::string(c.name) + ".png"),
             kWidth, kHeight, picture.rgba);
    EXPECT_EQ(renderer_->totalGlErrors(), errorsBefore) << "GL errors";

    for (const char* path : c.images) ExpectImageShows(h, picture, path);
    if (c.view3d) ExpectShadedView(picture);
    if (c.advert) ExpectAdvertOverlay(h, picture);
}

INSTANTIATE_TEST_SUITE_P(Game, ScreenshotScreens, ::testing::ValuesIn(Screens()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace deepreef::testing
