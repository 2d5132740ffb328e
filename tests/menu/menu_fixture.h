// The shipped "MainMenu" scene booted through the harness, with readers for what the menu tests
// look at: which panels are shown, which animator parameters are on, the front calls made, and
// the objects of the shops and level lists.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/progress_store.h"
#include "menu/main_menu_mannager.h"
#include "platform/scene/scene_object.h"
#include "platform/services/services.h"
#include "support/harness.h"

namespace deepreef::testing {

// The menu's panels by the names the tables use, and the animator parameter of each.
struct MenuPanel {
    const char* name;
    ObjectRef MainMenuMannager::*field;
    const char* parameter;
};

inline const std::vector<MenuPanel>& MenuPanels() {
    using M = MainMenuMannager;
    static const std::vector<MenuPanel> panels = {
        {"Home", &M::MainMenuPannel, "MainMenuPannel"},
        {"Settings", &M::SettingPannel, "SettingPannel"},
        {"Quit", &M::ExitPannel, "ExitPannel"},
        {"CharacterShop", &M::StorePannel, "HumanStorePannel"},
        {"ModeChoice", &M::ModeLevelPannel, "ModeLevelPannel"},
        {"TreasureLevels", &M::LevelPannel, "LevelPannel"},
        {"WeaponShop", &M::GunStorePannel, "WepeonStorePannel"},
        {"HuntingLevels", &M::ShootingLevelsPannels, "ShootingLevelPannel"},
        {"Offer", &M::GetFreeCoinsPannel, "GetFreeCoinsPannel"},
    };
    return panels;
}

inline std::string Joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : " ") + p;
    return out;
}

inline bool IsShown(const ObjectRef& ref) {
    return ref && ref->activeSelf();
}

// The indexes of the entries of `list` whose objects are active, as "0 3 5".
inline std::string ActiveEntries(const std::vector<ObjectRef>& list) {
    std::vector<std::string> on;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (IsShown(list[i])) on.push_back(std::to_string(i));
    }
    return Joined(on);
}

// Reads a harness running the menu scene.
class MenuView {
public:
    explicit MenuView(Harness& h) : h_(h) {}

    MainMenuMannager& menu() const {
        MainMenuMannager* m = MainMenuMannager::Instance.get();
        EXPECT_NE(m, nullptr) << "no live menu controller";
        return *m;
    }
    // The shown panels in table order, as "Home" or "ModeChoice".
    std::string ShownPanels() const {
        std::vector<std::string> on;
        for (const MenuPanel& p : MenuPanels()) {
            if (IsShown(menu().*p.field)) on.push_back(p.name);
        }
        return Joined(on);
    }
    // The panel parameters that are true, in table order.
    std::string FlagsOn() const {
        std::vector<std::string> on;
        for (const MenuPanel& p : MenuPanels()) {
            if (menu().MyMainMenuAnimator->GetBool(p.parameter)) on.push_back(p.parameter);
        }
        return Joined(on);
    }
    // Calls of the advert and analytics fronts (not of the services behind them) since the last
    // ClearCalls, oldest first; only those of one front when `front` is given ("MyAnalaytic").
    std::vector<std::string> FrontCalls(std::string_view front = {}) const {
        std::vector<std::string> fronts;
        for (const std::string& c : h_.rt().services().calls().Texts()) {
            for (std::string_view prefix :
                 {"Ads_Manager.", "MyAdmobAds_Manager.", "MyFaceBookAdMannager.", "MyAnalaytic."}) {
                if (!front.empty() && prefix.substr(0, prefix.size() - 1) != front) continue;
                if (c.rfind(prefix, 0) == 0) fronts.push_back(c);
            }
        }
        return fronts;
    }
    void ClearCalls() const { h_.rt().services().calls().Clear(); }
    // Game time of the first front call `text` since the last ClearCalls; -1 when none.
    double TimeOfCall(std::string_view text) const {
        for (const ServiceCall& c : h_.rt().services().calls().Snapshot()) {
            if (c.text == text) return c.time;
        }
        return -1;
    }
    std::string Label(const Ref<Text>& text) const { return text ? text->text : "<no label>"; }

private:
    Harness& h_;
};

// A fresh menu on an empty memory store, started (its first frame has run).
class MenuTest : public ::testing::Test {
public:
    MenuTest() : view(h) { h.Frames(1); }

    MainMenuMannager& menu() { return view.menu(); }
    // Presses the active control bound to MainMenuMannager's operation (with its argument).
    void PressOp(std::string_view operation) {
        h.Press("op:MainMenuMannager." + std::string(operation));
    }
    void PressOp(std::string_view operation, int argument) {
        PressOp(std::string(operation) + "=" + std::to_string(argument));
    }
    // Home -> character shop -> character 0 selected -> mode choice.
    void ToModeChoice() {
        PressOp("PlayBtnFunction");
        PressOp("SelectPlayerBtnFunction");
    }
    // ... -> hunting -> weapon shop.
    void ToWeaponShop() {
        ToModeChoice();
        PressOp("LevelModeBtn", 2);
    }
    // Lets the video service load its placements (2 s after the front starts it).
    void WaitForVideo() { h.Seconds(2.5); }
    // Closes the interstitial on screen, as the player would (every mode choice shows one).
    void CloseInterstitial() {
        const AdvertScreen& screen = h.rt().services().screen();
        if (screen.Shows(AdvertSource::NetworkA)) h.Do("net-a close");
        if (screen.Shows(AdvertSource::NetworkB)) h.Do("net-b close");
    }
    bool VideoShowing() { return h.rt().services().screen().Shows(AdvertSource::RewardedVideo); }

    Harness h;
    MenuView view;
};

}  // namespace deepreef::testing
