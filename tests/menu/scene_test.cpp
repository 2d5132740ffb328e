// The shipped "MainMenu" content: the panels and their animator, the bindings the operations
// expect, the shop items and the showcase, the fronts, and a layout whose controls stay on screen
// and apart at 16:9 and 19.5:9.
#include <cmath>
#include <cstdlib>
#include <set>

#include <gtest/gtest.h>

#include "ads/ads_manager.h"
#include "ads/my_admob_ads_manager.h"
#include "ads/my_face_book_ad_mannager.h"
#include "analytics/my_analaytic.h"
#include "menu/bus_rotation.h"
#include "menu/menu_fixture.h"
#include "menu/my_music_mannager.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/ui_layout.h"

namespace deepreef::testing {
namespace {

using MenuScene = MenuTest;

// "Operation" or "Operation=argument" for each binding of `object`'s button (or slider), click
// sound included.
std::vector<std::string> BindingsOf(const SceneObject& object) {
    // A slider's bindings replace a button's when an object carries both, and an object with
    // neither gives an empty list. The order of the bindings is kept, so callers can compare the
    // order of operations as well as their names.
    std::vector<ControlBinding> bindings;
    if (const auto* b = object.GetComponent<Button>()) bindings = b->onClick;
    if (const auto* s = object.GetComponent<Slider>()) bindings = s->onValueChanged;
    std::vector<std::string> out;
    for (const ControlBinding& b : bindings) {
        const TypeInfo* type = object.types().Find(b.component);
        const OpInfo* op = type != nullptr ? type->FindOp(b.operation) : nullptr;
        // The argument is printed only for an operation the type registry knows and lists with one
        // parameter. A binding to an unregistered component or operation therefore prints without
        // "=", and cannot match a string built by Op. An argument of 3 on LevelBtnFunction prints
        // as "MainMenuMannager.LevelBtnFunction=3".
        const bool takesArgument = op != nullptr && op->arity == 1;
        out.push_back(b.component + "." + b.operation +
                      (takesArgument ? "=" + std::to_string(b.argument) : ""));
    }
    return out;
}

const std::string kClick = "MyMusicMannager.OnClickSoundBtnFunction";

// The list is taken by value, so the insert changes a private copy. The click goes to the front
// because the results are compared element by element: a control that plays its sound after its
// operation does not match.
std::vector<std::string> Clicked(std::vector<std::string> operations) {
    operations.insert(operations.begin(), kClick);
    return operations;
}

// Builds the same text BindingsOf gives for an operation with one parameter: Op("BackForAllBtn",
// 7) is "MainMenuMannager.BackForAllBtn=7". Operations without a parameter are written out as
// plain strings instead.
std::string Op(std::string_view operation, int argument) {
    return "MainMenuMannager." + std::string(operation) + "=" + std::to_string(argument);
}

// Searches depth first, the root itself before its children, and returns the first match in child
// order, or nullptr when the tree has none. Activity is not looked at, so components of hidden
// objects are found too.
template <class T>
T* InTree(const SceneObject& root) {
    if (T* t = root.GetComponent<T>()) return t;
    for (const SceneObject* child : root.children()) {
        if (T* t = InTree<T>(*child)) return t;
    }
    return nullptr;
}

// Visits a parent before its children, hidden objects included; a visitor that wants only visible
// ones must test for that itself. The callable is handed down by reference, so whatever state it
// gathers is shared by the whole walk.
template <class Visit>
void ForEachInTree(SceneObject& root, Visit&& visit) {
    visit(root);
    for (SceneObject* child : root.children()) ForEachInTree(*child, visit);
}

TEST_F(MenuScene, TheAnimatorDrivesEachPanelByItsParameter) {
    const Animator& animator = *menu().MyMainMenuAnimator;
    // Matching sizes, together with the lookup of each panel below, catch an animator that has a
    // parameter or transition the panel table does not know.
    ASSERT_EQ(animator.parameters.size(), MenuPanels().size());
    ASSERT_EQ(animator.panels.size(), MenuPanels().size());
    for (const MenuPanel& p : MenuPanels()) {
        SCOPED_TRACE(p.name);
        const auto transition =
            std::find_if(animator.panels.begin(), animator.panels.end(),
                         [&](const auto& t) { return t.parameter == p.parameter; });
        // Fatal, because the next line dereferences the iterator.
        ASSERT_NE(transition, animator.panels.end());
        // p.field is a pointer to a member of the menu, so menu().*p.field reads the panel
        // reference which that table row describes.
        EXPECT_EQ(transition->panel, menu().*p.field);
        EXPECT_EQ(IsShown(menu().*p.field), std::string(p.name) == "Home");
    }
    EXPECT_FALSE(IsShown(menu().LoadingImage));
}

TEST_F(MenuScene, LevelButtonsAndOverlaysPassTheirLevel) {
    // These counts are fatal checks because the loops below index the arrays up to them.
    ASSERT_EQ(menu().lvlbtn.size(), 30u);
    ASSERT_EQ(menu().Locked.size(), 30u);
    ASSERT_EQ(menu().Shootinglvlbtn.size(), 12u);
    ASSERT_EQ(menu().ShootingLocked.size(), 12u);
    for (int p = 0; p < 30; ++p) {
        EXPECT_EQ(BindingsOf(*menu().lvlbtn[p]), Clicked({Op("LevelBtnFunction", p)})) << p;
        EXPECT_EQ(BindingsOf(*menu().Locked[p]), Clicked({Op("UnLockLevelWatchVideo", p)})) << p;
        // A level's button and its lock overlay share a parent, so showing one and hiding the
        // other swaps them in place.
        EXPECT_EQ(menu().lvlbtn[p]->parent(), menu().Locked[p]->parent()) << "on the same spot";
    }
    for (int p = 0; p < 12; ++p) {
        EXPECT_EQ(BindingsOf(*menu().Shootinglvlbtn[p]),
                  Clicked({Op("ShootingLevelBtnFunction", p)}));
        EXPECT_EQ(BindingsOf(*menu().ShootingLocked[p]),
                  Clicked({Op("UnLockShootingLevelWatchVideo", p)}));
    }
}

TEST_F(MenuScene, ShopControlsAndTheOfferAreBoundAsTheFlowExpects) {
    for (int k = 0; k < 6; ++k) {
        // MyGunBtns holds Button components rather than scene objects, hence the step through
        // object(). The position in the array must equal the bound argument, since the argument is
        // what picks the weapon.
        EXPECT_EQ(BindingsOf(menu().MyGunBtns[k]->object()),
                  Clicked({Op("ShowGunBtnFunction", k)}));
    }
    // The order matters here: the selection is bound ahead of the refresh of the hunting level
    // buttons, and the comparison fails if the two are swapped.
    EXPECT_EQ(BindingsOf(*menu().SelectGunBtn),
              Clicked({"MainMenuMannager.SelectGunBtnFunction",
                       "MainMenuMannager.ShootingLevelLockSystem"}));
    EXPECT_EQ(BindingsOf(*menu().BuyGunBtn), Clicked({"MainMenuMannager.BuyGunBtnFunction"}));
    EXPECT_EQ(BindingsOf(*menu().BuyBtn), Clicked({"MainMenuMannager.BuyBtnFunction"}));
    EXPECT_EQ(BindingsOf(*menu().SelectBtn), Clicked({"MainMenuMannager.SelectPlayerBtnFunction"}));
    // Sliders are expected without the click sound, so these lists are not passed through Clicked.
    // A single entry also rules out a second operation bound to the same slider.
    EXPECT_EQ(BindingsOf(menu().MySoundSlider->object()),
              std::vector<std::string>{"MainMenuMannager.SoundSliderBtnFuntion"});
    EXPECT_EQ(BindingsOf(menu().MyMusicSlider->object()),
              std::vector<std::string>{"MainMenuMannager.MusicSliderBtnFunction"});
    EXPECT_FLOAT_EQ(menu().MyMusicSlider->value, menu().MyAudioSource->volume)
        << "the slider starts where the music does";

    // A multiset keeps repeats, so an operation bound to two buttons counts as 2 and fails the
    // check for exactly one below. A plain set would hide that.
    std::multiset<std::string> all;
    // The walk starts at the object that carries the animator and takes in hidden panels, so
    // buttons that are not on screen at start are checked as well.
    ForEachInTree(menu().MyMainMenuAnimator->object(), [&](SceneObject& o) {
        if (o.GetComponent<Button>() == nullptr) return;
        const auto b = BindingsOf(o);
        EXPECT_FALSE(b.empty()) << o.Path();
        // front() on an empty vector is undefined, and the expectation above does not stop the
        // test, so the guard is needed.
        if (!b.empty()) {
            EXPECT_EQ(b.front(), kClick) << o.Path() << " clicks first";
        }
        all.insert(b.begin(), b.end());
    });
    // Each of these must be bound to exactly one button under the canvas. The argument is part of
    // the text, so LevelModeBtn with 0, 1 and 2 are three separate entries. The BackForAllBtn
    // arguments run from 0 to 4 and then go on with 6 and 7.
    for (const std::string& op : {Op("LinksBtnFunction", 0),
                                  Op("LinksBtnFunction", 1),
                                  Op("LinksBtnFunction", 2),
                                  Op("LinksBtnFunction", 3),
                                  std::string("MainMenuMannager.GetFreeCoinsBtn"),
                                  std::string("MainMenuMannager.LevelBtnYesFunction"),
                                  std::string("MainMenuMannager.LevelBtnNoOrignalFunction"),
                                  std::string("MainMenuMannager.PlayBtnFunction"),
                                  Op("LevelModeBtn", 0),
                                  Op("LevelModeBtn", 1),
                                  Op("LevelModeBtn", 2),
                                  Op("BackForAllBtn", 0),
                                  Op("BackForAllBtn", 1),
                                  Op("BackForAllBtn", 2),
                                  Op("BackForAllBtn", 3),
                                  Op("BackForAllBtn", 4),
                                  Op("BackForAllBtn", 6),
                                  Op("BackForAllBtn", 7),
                                  std::string("MainMenuMannager.LeftBtnFuntion"),
                                  std::string("MainMenuMannager.RightBtnFunction"),
                                  std::string("MainMenuMannager.SettingBtnFunction"),
                                  std::string("MainMenuMannager.ExitBtnFunction"),
                                  std::string("MainMenuMannager.YesBtnFunction")}) {
        EXPECT_EQ(all.count(op), 1u) << op;
    }
}

TEST_F(MenuScene, TwelveDistinctDiversAndSixDistinctWeapons) {
    // Both arrays are indexed by the same diver number below, so they must have the same length.
    ASSERT_EQ(menu().MyCharcter.size(), 12u);
    ASSERT_EQ(menu().BikeArray.size(), 12u);
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        const MeshRenderer* model = InTree<MeshRenderer>(*menu().MyCharcter[i]);
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->mesh, mesh::MeshKind::Diver);
        // All divers share one mesh kind, so the variant is what tells them apart. Tying it to the
        // index also fixes which look belongs to which shop position.
        EXPECT_EQ(model->variant, i);
        // Being a descendant makes the spotlight travel with its diver around the ring without any
        // code of its own.
        EXPECT_TRUE(menu().BikeArray[i]->IsDescendantOf(*menu().MyCharcter[i]))
            << "the shop's spotlight stands with its diver";
        EXPECT_FALSE(IsShown(menu().BikeArray[i]));
    }
    // Two weapons with the same mesh collapse into one entry, so equality with the six kinds below
    // fails if a kind is repeated in place of another. The order of the weapons is not checked
    // here.
    std::set<mesh::MeshKind> weapons;
    for (const ObjectRef& gun : menu().MyGuns) {
        const MeshRenderer* model = InTree<MeshRenderer>(*gun);
        ASSERT_NE(model, nullptr) << gun->name();
        weapons.insert(model->mesh);
        EXPECT_FALSE(IsShown(gun));
    }
    EXPECT_EQ(weapons,
              (std::set<mesh::MeshKind>{mesh::MeshKind::Speargun, mesh::MeshKind::Harpoon,
                                        mesh::MeshKind::Crossbow, mesh::MeshKind::Rifle,
                                        mesh::MeshKind::Shotgun, mesh::MeshKind::Blaster}));
}

TEST_F(MenuScene, FrontsLiveOnTheirOwnObjectsAndAreKeptAcrossLoads) {
    // The raw pointers are collected first, null ones included; the loop then names the missing
    // front instead of crashing on it.
    const std::vector<std::pair<const Component*, const char*>> fronts = {
        {Ads_Manager::Instance.get(), "Ads_Manager"},
        {MyAdmobAds_Manager::Instance.get(), "MyAdmobAds_Manager"},
        {MyFaceBookAdMannager::Instance.get(), "MyFaceBookAdMannager"},
        {MyAnalaytic::instance.get(), "MyAnalaytic"}};
    for (const auto& [front, type] : fronts) {
        ASSERT_NE(front, nullptr) << type;
        // Membership is set on the object, not on the component. Anything sharing the object would
        // be kept across loads along with the front, so each front must be the sole component
        // there.
        EXPECT_EQ(front->object().components().size(), 1u) << type << " shares its object";
        EXPECT_EQ(front->object().membership(), Membership::Persistent) << type;
    }
}

TEST_F(MenuScene, TheSceneHasACameraALightTurntablesAndTheClickPlayer) {
    EXPECT_NE(Camera::Active(), nullptr);
    EXPECT_NE(Light::Active(), nullptr);
    int turntables = 0;
    h.rt().scenes().ForEachActive([&](SceneObject& o) {
        if (o.GetComponent<BusRotation>() != nullptr) ++turntables;
    });
    // A lower bound, so further turning objects can be added to the scene without touching this
    // test.
    EXPECT_GE(turntables, 2) << "the podium and the weapon stand";
    const SceneObject* click = h.Find("ClickSound");
    ASSERT_NE(click, nullptr);
    EXPECT_NE(click->GetComponent<MyMusicMannager>()->MyAudioSource.get(), nullptr);
    EXPECT_NE(click->GetComponent<MyMusicMannager>()->MyClickSound.get(), nullptr);
}

// The expected step comes from 10 degrees being 0.17453292 radians: that number is then applied as
// if it were degrees. A speed of 10 thus turns about 0.17 degrees a step, not 10. Content speeds
// are tuned to this, so a change of unit would alter every turntable.
TEST_F(MenuScene, TurntablesTurnByTheirSpeedInRadiansReadAsDegreesEachPhysicsStep) {
    SceneObject* stand = h.Find("WeaponStand");
    BusRotation* turntable = stand->GetComponent<BusRotation>();
    turntable->rotSpeed = 10;
    stand->transform().SetLocalEulerAngles(vec3(0, 90, 0));
    // The step is called directly, with no frame run in between, so exactly two steps are
    // measured: 90 + 2 x 0.17453 = 90.349 degrees.
    turntable->OnPhysicsStep();
    turntable->OnPhysicsStep();
    const vec3 turned = stand->transform().localEulerAngles();
    EXPECT_NEAR(turned.y, 90 + 2 * 0.17453292f, 1e-3f);
    EXPECT_NEAR(turned.x, 0, 1e-3f);
    EXPECT_NEAR(turned.z, 0, 1e-3f);
    const float before = stand->transform().localEulerAngles().y;
    h.Seconds(1);  // fifty physics steps
    // Fifty steps give about 8.73 degrees. The tolerance of 0.2 is slightly more than one step of
    // 0.1745, so one physics step more or less within the second still passes.
    EXPECT_NEAR(stand->transform().localEulerAngles().y - before, 50 * 0.17453292f, 0.2f);

    // Tilted, it turns about its own vertical axis, not the world's (572.958 is 10 degrees a step).
    stand->transform().SetLocalEulerAngles(vec3(30, 0, 0));
    turntable->rotSpeed = 572.958f;
    const vec3 up = stand->transform().up();
    const vec3 forward = stand->transform().forward();
    turntable->OnPhysicsStep();
    // A turn about the object's own vertical axis leaves its up vector where it was. With the
    // object tilted by 30 degrees, a turn about the world's vertical would swing that vector round
    // and fail here.
    EXPECT_NEAR(glm::distance(stand->transform().up(), up), 0, 1e-5f);
    // The angle between the old and new forward directions is the arc cosine of their dot product.
    // Forward is at right angles to the turning axis, so it sweeps the full angle of the step.
    EXPECT_NEAR(glm::degrees(std::acos(glm::dot(stand->transform().forward(), forward))), 10,
                0.05f);
}

// Every control a panel shows, with the coin bar over all of them, lies on the screen, is big
// enough to touch and overlaps no other control.
class MenuLayout : public MenuTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(MenuLayout, ControlsOfEveryPanelStayOnScreenAndApart) {
    const auto [width, height] = GetParam();
    // The size is set before any widget is placed, since the rectangles below are worked out for
    // the current screen.
    h.rt().screen().Resize(width, height, ScreenOrientation::LandscapeLeft);
    for (const MenuPanel& shown : MenuPanels()) {
        SCOPED_TRACE(shown.name);
        // Exactly one panel is left active per round. Rows are compared by address, which relies
        // on MenuPanels() giving the same table on each call; a fresh copy would match nothing and
        // hide every panel.
        for (const MenuPanel& p : MenuPanels()) (menu().*p.field)->SetActive(&p == &shown);
        std::vector<std::pair<std::string, ScreenRect>> controls;
        SceneObject& canvas = menu().MyMainMenuAnimator->object();
        ForEachInTree(canvas, [&](SceneObject& o) {
            // Takes the parents into account, so controls of the panels just hidden are left out
            // even though their own flag may be on.
            if (!o.activeInHierarchy()) return;
            if (o.GetComponent<Button>() == nullptr && o.GetComponent<Slider>() == nullptr) return;
            controls.emplace_back(o.Path(), PlaceWidget(o).rect);
        });
        // With no controls collected the loops below would check nothing and pass.
        ASSERT_FALSE(controls.empty());
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const auto& [path, r] = controls[i];
            EXPECT_GE(r.min.x, 0) << path;
            EXPECT_GE(r.min.y, 0) << path;
            EXPECT_LE(r.max().x, width) << path;
            EXPECT_LE(r.max().y, height) << path;
            // The shorter side is what counts, in pixels of the screen size under test: a control
            // of 200 by 20 fails.
            EXPECT_GE(std::min(r.size.x, r.size.y), 32) << path << " is too small to touch";
            // Starting at i + 1 compares each pair once and never a control with itself.
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                const ScreenRect& o = controls[j].second;
                // Two rectangles are apart when a gap separates them along at least one axis.
                // Shared edges count as apart: one that ends at x = 200 and one that starts at x =
                // 200 do not overlap.
                const bool apart = r.max().x <= o.min.x || o.max().x <= r.min.x ||
                                   r.max().y <= o.min.y || o.max().y <= r.min.y;
                EXPECT_TRUE(apart) << path << " overlaps " << controls[j].first;
            }
        }
    }
}

// 1280x720 and 1920x1080 are the 16:9 screens, 1560x720 and 2340x1080 the 19.5:9 ones. Each shape
// is tried at two heights, so a layout that scales wrongly shows up as well.
INSTANTIATE_TEST_SUITE_P(Screens, MenuLayout,
                         ::testing::Values(std::pair{1280, 720}, std::pair{1560, 720},
                                           std::pair{2340, 1080}, std::pair{1920, 1080}),
                         [](const auto& info) {
                             // GoogleTest names may hold only letters, digits and underscores, so
                             // the size is written like "1280x720".
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

TEST(MenuContent, TheCommittedSceneIsWhatTheGeneratorWrites) {
    // Needs python3 on the path and the source tree at the compiled-in directory. The script's
    // exit status is the whole result: anything but 0 fails, so a hand edit of the scene has to go
    // into the generator too.
    const std::string command =
        "python3 " + std::string(DEEPREEF_SOURCE_DIR) + "/tools/gen_main_menu.py --check";
    EXPECT_EQ(std::system(command.c_str()), 0) << "rerun tools/gen_main_menu.py";
}

}  // namespace
}  // namespace deepreef::testing
