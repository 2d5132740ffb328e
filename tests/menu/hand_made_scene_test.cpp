// The menu controller in hand-made scenes: start-up over an animator whose panel parameters all
// start on, content of the wrong shape (lists of the wrong length) and a store holding
// out-of-range values, where each problem is logged by name and the menu goes on.
#include <map>

#include <gtest/gtest.h>

#include "core/progress_store.h"
#include "menu/main_menu_mannager.h"
#include "platform/reflect/field_type.h"
#include "platform/scene/world.h"
#include "support/harness.h"

namespace deepreef::testing {
namespace {

// A menu controller whose every reference is one widget object "W" (the lists hold it once),
// except the lists given in `lists`; W's animator has the fields `animator` (JSON). No service
// front is in the scene.
std::string MenuScene(const std::map<std::string, std::string>& lists,
                      const std::string& animator = "") {
    std::string fields;
    for (const FieldInfo& f : TypeOf<MainMenuMannager>().fields) {
        if (!f.required) continue;
        const auto given = lists.find(f.name);
        const std::string value = given != lists.end()              ? given->second
                                  : f.type->kind == FieldKind::List ? R"(["W"])"
                                                                    : R"("W")";
        fields += ", \"" + f.name + "\": " + value;
    }
    return R"({"objects": [
        {"name": "W", "components": [{"type": "Slider"}, {"type": "Text"}, {"type": "Button"},
                                     {"type": "AudioSource"}, {"type": "Animator")" +
           animator + R"(}]},
        {"name": "Menu", "components": [{"type": "MainMenuMannager", "speed": 3)" +
           fields + "}]}]}";
}

class BadMenuContent : public RuntimeFixture {};

using HandMadeMenu = RuntimeFixture;

TEST_F(HandMadeMenu, StartUpTurnsEveryPanelParameterOffButHome) {
    const char* panels[] = {"MainMenuPannel",    "SettingPannel",       "ExitPannel",
                            "LevelPannel",       "GetFreeCoinsPannel",  "ModeLevelPannel",
                            "WepeonStorePannel", "ShootingLevelPannel", "HumanStorePannel"};
    std::string parameters;
    for (const char* p : panels) {
        parameters += std::string(parameters.empty() ? "" : ", ") + R"({"name": ")" + p +
                      R"(", "default": )" + (p == panels[0] ? "false" : "true") + "}";
    }
    LoadSceneText(MenuScene({}, R"(, "parameters": [)" + parameters + "]"));
    const Animator* animator = World::Find("W")->GetComponent<Animator>();
    ASSERT_EQ(animator->parameters.size(), 9u);
    for (const AnimatorParameter& p : animator->parameters) {
        ASSERT_EQ(p.defaultValue, p.name != panels[0]) << "the content's start value";
    }
    for (const char* p : panels) EXPECT_EQ(animator->GetBool(p), p == panels[0]) << p;
    EXPECT_EQ(ProgressStore::GetInt(TreasureLevelKey(0)), 2);
    EXPECT_EQ(ProgressStore::GetInt(HuntingLevelKey(0)), 2);
}

TEST_F(BadMenuContent, ListsOfTheWrongShapeAreLoggedByName) {
    LogCapture log;
    LoadSceneText(MenuScene(
        {{"MyCharcter", R"(["W", "W"])"}, {"Locked", R"(["W", "W"])"}, {"ShootingLocked", "[]"}}));
    for (const char* line : {
             "MainMenuMannager on Menu: MyCharcter has 2 entries; the menu needs 12",
             "MainMenuMannager on Menu: MyWaypoints has 1 entries; the menu needs 12",
             "MainMenuMannager on Menu: MyGuns has 1 entries; the menu needs 6",
             "MainMenuMannager on Menu: MyGunBtns has 1 entries; the menu needs 6",
             "MainMenuMannager on Menu: TotalCoins has 1 entries; the menu needs at least 2",
             "MainMenuMannager on Menu: Locked has 2 entries; the menu needs 1",
             "MainMenuMannager on Menu: ShootingLocked has 0 entries; the menu needs 1",
         }) {
        EXPECT_TRUE(log.Contains(LogLevel::Error, line)) << line;
    }
}

TEST_F(BadMenuContent, TheMenuGoesOnWithShortListsNoFrontsAndOutOfRangeValues) {
    LoadSceneText(MenuScene({{"BikeArray", "[]"}, {"MyGuns", R"(["W"])"}}));
    Frames(1);
    MainMenuMannager* menu = MainMenuMannager::Instance.get();
    ASSERT_NE(menu, nullptr);
    ProgressStore::SetInt(keys::TotalCoins, 1000000);
    ProgressStore::SetInt(keys::BikeValue, 7);  // a diver and a place the lists lack
    ProgressStore::SetInt(keys::GunValue, 4);   // a weapon the list lacks
    for (int i = 0; i < 3; ++i) {
        menu->RightBtnFunction();
        menu->LeftBtnFuntion();
        menu->LeftBtnFuntion();
    }
    menu->BuyBtnFunction();
    menu->BuyGunBtnFunction();
    menu->ShowGunBtnFunction(-3);
    menu->SelectGunBtnFunction();
    menu->LevelLockSystem();
    menu->ShootingLevelLockSystem();
    menu->PlayBtnFunction();
    menu->LevelModeBtn(2);
    menu->BackForAllBtn(7);
    menu->GetFreeCoinsBtn();
    Frames(3);
    EXPECT_EQ(ProgressStore::GetInt(keys::TotalCoins), 1000000) << "nothing was there to buy";
    EXPECT_EQ(ProgressStore::GetInt(keys::GunNumber), 2) << "a stored weapon -3 reads as weapon 0";
}

}  // namespace
}  // namespace deepreef::testing
