// The weapon shop: tabs, prices, buying, the weapon slot each weapon stands for, and the weapon
// last shown, which the shop reopens on.
#include <gtest/gtest.h>

#include "menu/menu_fixture.h"

namespace deepreef::testing {
namespace {

class WeaponShop : public MenuTest {
public:
    // Sums up what the shop offers for the shown weapon in a fixed order, for instance "buy price
    // 15000", so one comparison also catches a control that should have been hidden.
    std::string Display() {
        std::vector<std::string> shown;
        if (IsShown(menu().SelectGunBtn)) shown.push_back("select");
        if (IsShown(menu().BuyGunBtn)) shown.push_back("buy");
        if (IsShown(menu().GunPrice)) shown.push_back("price " + view.Label(menu().GunPriceText));
        return Joined(shown);
    }
    // The tabs that can be used, as "0 1 2 4 5".
    std::string UsableTabs() {
        std::vector<std::string> on;
        for (std::size_t k = 0; k < menu().MyGunBtns.size(); ++k) {
            if (menu().MyGunBtns[k]->interactable) on.push_back(std::to_string(k));
        }
        return Joined(on);
    }
    // The name of a weapon's scene object doubles as the store key of its ownership, so renaming
    // the object would lose what players have bought.
    std::string KeyOf(int weapon) { return menu().MyGuns[weapon]->name(); }
    void OwnEveryWeapon() {
        for (int k = 0; k < MainMenuMannager::kWeaponCount; ++k) h.SetStore(KeyOf(k), 1);
    }
};

TEST_F(WeaponShop, ANewInstallationOpensOnWeaponZeroOwned) {
    ToWeaponShop();
    EXPECT_EQ(view.ShownPanels(), "WeaponShop");
    EXPECT_EQ(view.FlagsOn(), "WepeonStorePannel");
    EXPECT_EQ(ActiveEntries(menu().MyGuns), "0");
    EXPECT_EQ(UsableTabs(), "1 2 3 4 5");
    EXPECT_EQ(Display(), "select");
    // Ownership of weapon 0 is written to the store, not just assumed by the display.
    EXPECT_EQ(h.Store(KeyOf(0)), 1);
    EXPECT_TRUE(IsShown(menu().GunGlowImage));
    EXPECT_FALSE(IsShown(menu().CharacterGlowImage));
    EXPECT_EQ(ActiveEntries(menu().BikeArray), "") << "the characters are put away";
}

TEST_F(WeaponShop, EachTabShowsItsWeaponAtItsPriceAndDisablesOnlyItself) {
    ToWeaponShop();
    const char* usable[] = {"1 2 3 4 5", "0 2 3 4 5", "0 1 3 4 5",
                            "0 1 2 4 5", "0 1 2 3 5", "0 1 2 3 4"};
    // Counting down makes each press land on a usable tab: the shop opens with tab 0 disabled, and
    // every press disables the tab just used.
    for (int k = 5; k >= 0; --k) {
        SCOPED_TRACE(k);
        PressOp("ShowGunBtnFunction", k);
        EXPECT_EQ(h.Store("GunValue"), k);
        EXPECT_EQ(ActiveEntries(menu().MyGuns), std::to_string(k));
        EXPECT_EQ(UsableTabs(), usable[k]);
        // The price is 5000 times the index, so weapon 3 costs 15000. Weapon 0 is owned from the
        // start and shows no price.
        EXPECT_EQ(Display(), k == 0 ? "select" : "buy price " + std::to_string(k * 5000));
    }
}

struct GunPurchase {
    int coins;
    int weapon;
    int coinsAfter;
    bool bought;
};

class GunPurchases : public WeaponShop, public ::testing::WithParamInterface<GunPurchase> {};

TEST_P(GunPurchases, NeedTheWholePriceAndSayNothingWithoutIt) {
    const GunPurchase& c = GetParam();
    h.SetStore("TotalCoins", c.coins);
    ToWeaponShop();
    PressOp("ShowGunBtnFunction", c.weapon);
    // Cleared right before the purchase, so lines written while opening the shop do not count.
    h.log().Clear();
    PressOp("BuyGunBtnFunction");
    EXPECT_EQ(h.Store("TotalCoins"), c.coinsAfter);
    // A weapon that was never bought has no entry set by this test and reads as 0.
    EXPECT_EQ(h.Store(KeyOf(c.weapon)), c.bought ? 1 : 0);
    EXPECT_EQ(Display(), c.bought ? "select" : "buy price " + std::to_string(c.weapon * 5000));
    // GoogleTest evaluates the streamed message only on failure, so front() is reached only when
    // there is a line to show.
    EXPECT_TRUE(h.log().lines().empty()) << h.log().lines().front().text;
}

// Each weapon is tried with exactly its price, which leaves 0, and with one coin less, which must
// leave the balance untouched.
INSTANTIATE_TEST_SUITE_P(Menu, GunPurchases,
                         ::testing::Values(GunPurchase{25000, 5, 0, true},
                                           GunPurchase{24999, 5, 24999, false},
                                           GunPurchase{5000, 1, 0, true},
                                           GunPurchase{4999, 1, 4999, false}));

TEST_F(WeaponShop, SelectingWritesTheWeaponSlotAndOpensTheHuntingLevels) {
    // Owned before the shop opens, so that each weapon offers the select control pressed below.
    OwnEveryWeapon();
    ToWeaponShop();
    // Indexed by shop position; the values are the weapon slots the hunting scene uses, which
    // follow a different order.
    const int slots[] = {2, 4, 3, 7, 6, 5};
    for (int k = 0; k < MainMenuMannager::kWeaponCount; ++k) {
        SCOPED_TRACE(k);
        PressOp("ShowGunBtnFunction", k);
        // Drops the calls made by earlier steps, so the list below holds only what selecting
        // causes.
        view.ClearCalls();
        PressOp("SelectGunBtnFunction");
        EXPECT_EQ(h.Store("GunNumber"), slots[k]);
        EXPECT_EQ(view.ShownPanels(), "HuntingLevels");
        EXPECT_EQ(view.FlagsOn(), "ShootingLevelPannel");
        EXPECT_EQ(view.FrontCalls(),
                  std::vector<std::string>{"MyFaceBookAdMannager.ShowFacebookBannerFunction"});
        // Going back returns to the shop with weapon k still shown, which leaves the loop ready
        // for the next tab.
        PressOp("BackForAllBtn", 7);
        EXPECT_EQ(view.ShownPanels(), "WeaponShop");
        EXPECT_EQ(ActiveEntries(menu().MyGuns), std::to_string(k));
    }
}

TEST_F(WeaponShop, WeaponSlotsOfTheShopWeaponsAndOfNoWeapon) {
    const int slots[] = {2, 4, 3, 7, 6, 5};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(MainMenuMannager::WeaponSlot(k), slots[k]) << k;
    for (int k : {-1, 6, 100}) EXPECT_EQ(MainMenuMannager::WeaponSlot(k), -1) << k;
    // 9 lies past the last weapon, 5. The slot is set to 4 first so that the 2 written for weapon
    // 0 is a visible change.
    h.SetStore("GunValue", 9);
    h.SetStore("GunNumber", 4);
    menu().SelectGunBtnFunction();
    EXPECT_EQ(h.Store("GunNumber"), 2) << "a damaged browsing position reads as weapon 0";
}

TEST_F(WeaponShop, TheSelectControlAlsoRefreshesTheHuntingLevelButtons) {
    // The stored 2 is what opens hunting level 4 here; level 0 is usable without any entry. An
    // open level shows its button and a closed one its overlay, so the two lists below never share
    // a number.
    h.SetStore("Shootinglocked4", 2);
    ToWeaponShop();
    PressOp("SelectGunBtnFunction");
    EXPECT_EQ(ActiveEntries(menu().Shootinglvlbtn), "0 4");
    EXPECT_EQ(ActiveEntries(menu().ShootingLocked), "1 2 3 5 6 7 8 9 10 11");
}

TEST_F(WeaponShop, ReopensOnTheWeaponLastShown) {
    ToWeaponShop();
    PressOp("ShowGunBtnFunction", 3);
    PressOp("BackForAllBtn", 6);
    EXPECT_EQ(ActiveEntries(menu().MyGuns), "");
    // Leaving hides the models, yet the controls are still worked out for weapon 3: 3 x 5000 =
    // 15000.
    EXPECT_EQ(Display(), "buy price 15000") << "refreshed on the way out";
    PressOp("LevelModeBtn", 2);
    EXPECT_EQ(ActiveEntries(menu().MyGuns), "3");
    EXPECT_EQ(UsableTabs(), "0 1 2 4 5");
}

TEST(WeaponShopStore, ReopensOnTheWeaponLastShownAfterARestart) {
    TempDir dir("menu-guns");
    {
        // The inner scope destroys the first harness before the second one opens the same
        // directory, as a real restart would, so only what was saved to disk can carry over.
        Harness h({.dataDir = dir.path()});
        h.Frames(1);
        for (const char* op : {"PlayBtnFunction", "SelectPlayerBtnFunction", "LevelModeBtn=2",
                               "ShowGunBtnFunction=4"}) {
            h.Press(std::string("op:MainMenuMannager.") + op);
        }
    }
    Harness again({.dataDir = dir.path()});
    again.Frames(1);
    for (const char* op : {"PlayBtnFunction", "SelectPlayerBtnFunction", "LevelModeBtn=2"}) {
        again.Press(std::string("op:MainMenuMannager.") + op);
    }
    // Instance now refers to the menu of the second harness, so it must not be held on to from
    // before the restart.
    EXPECT_EQ(ActiveEntries(MainMenuMannager::Instance->MyGuns), "4");
    EXPECT_FALSE(MainMenuMannager::Instance->MyGunBtns[4]->interactable);
    // Showing weapon 4 did not buy it, so after the restart it is still for sale.
    EXPECT_TRUE(IsShown(MainMenuMannager::Instance->BuyGunBtn));
}

}  // namespace
}  // namespace deepreef::testing
