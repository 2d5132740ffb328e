// The character shop: browsing with wrap-around and its log lines, prices, buying, selecting and
// ownership by object name.
#include <set>

#include <gtest/gtest.h>

#include "menu/menu_fixture.h"

namespace deepreef::testing {
namespace {

// The tests press the menu's operations by name and then check the three places where results
// show: the stored values, the objects and panels on view, and the log. Browse always enters the
// shop first, which puts it back on character 0, and then steps right. Ownership is stored under
// each item's object name, so tests set or read that key to make a character owned or to confirm a
// purchase. The last test works without the fixture because it has to end one session and open
// another on the same data.
class CharacterShop : public MenuTest {
public:
    // Enters the shop and browses right to character `index`.
    void Browse(int index) {
        PressOp("PlayBtnFunction");
        for (int i = 0; i < index; ++i) PressOp("RightBtnFunction");
        // The index must be from 0 to 11. Twelve steps would wrap to 0 and fail here.
        ASSERT_EQ(menu().BikeNumber, index);
    }
    // Joins whatever is visible in a fixed order, so an owned character reads "select" and an
    // unowned character 1 reads "buy price 5000". One comparison therefore also catches both
    // buttons showing together.
    std::string Display() {
        std::vector<std::string> shown;
        if (IsShown(menu().SelectBtn)) shown.push_back("select");
        if (IsShown(menu().BuyBtn)) shown.push_back("buy");
        if (IsShown(menu().BusPrice)) shown.push_back("price " + view.Label(menu().PriceText));
        return Joined(shown);
    }
    std::string KeyOf(int character) { return menu().BikeArray[character]->name(); }
};

struct BrowseCase {
    int from;
    bool right;
    int to;
    const char* line;
};

class Browsing : public CharacterShop, public ::testing::WithParamInterface<BrowseCase> {};

TEST_P(Browsing, StepsWrapAtBothEndsAndTurnTheShowcase) {
    const BrowseCase& c = GetParam();
    Browse(c.from);
    // Browsing to the starting point logs lines too. On the way to 5 the shop has already logged
    // "truck4", which would make the count for the step back to 4 come out as two.
    h.log().Clear();
    PressOp(c.right ? "RightBtnFunction" : "LeftBtnFuntion");
    EXPECT_EQ(menu().BikeNumber, c.to);
    EXPECT_EQ(h.Store("BikeValue"), c.to);
    EXPECT_TRUE(IsShown(menu().BikeArray[c.to]));
    EXPECT_TRUE(h.log().Contains(LogLevel::Info, c.line)) << c.line;
    EXPECT_EQ(h.log().Count(c.line), 1u);
    // The menu's BikeNumber field follows browsing, but the stored value of the same name changes
    // only on selection. The browsed position is stored as BikeValue.
    EXPECT_EQ(h.Store("BikeNumber"), 0) << "browsing does not choose the played diver";
}

// Wrapping right from 11 logs "Truck0" with a capital, while stepping left from 1 logs "truck0".
// The cases keep both spellings as they are.
INSTANTIATE_TEST_SUITE_P(
    Menu, Browsing,
    ::testing::Values(BrowseCase{0, true, 1, "truck1"}, BrowseCase{10, true, 11, "truck11"},
                      BrowseCase{11, true, 0, "Truck0"}, BrowseCase{5, false, 4, "truck4"},
                      BrowseCase{1, false, 0, "truck0"}, BrowseCase{0, false, 11, "truck11"}));

TEST_F(CharacterShop, ANewInstallationShowsCharacterZeroOwnedAndTheRestAtTheirPrice) {
    PressOp("PlayBtnFunction");
    EXPECT_EQ(view.ShownPanels(), "CharacterShop");
    EXPECT_EQ(view.FlagsOn(), "HumanStorePannel");
    EXPECT_EQ(ActiveEntries(menu().BikeArray), "0");
    for (int i = 0; i < MainMenuMannager::kCharacterCount; ++i) {
        SCOPED_TRACE(i);
        // The price is the index times 5000, so character 11 costs 55000. Character 0 shows no
        // price because it is already owned.
        EXPECT_EQ(Display(), i == 0 ? "select" : "buy price " + std::to_string(i * 5000));
        PressOp("RightBtnFunction");
    }
    EXPECT_EQ(h.Store(KeyOf(0)), 1) << "the first character is marked owned";
    EXPECT_EQ(h.Store("TotalCoins"), 0);
}

struct PurchaseCase {
    int coins;
    int character;
    int coinsAfter;
    bool bought;
};

class Purchases : public CharacterShop, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(Purchases, NeedTheWholePriceAndChangeNothingWithoutIt) {
    const PurchaseCase& c = GetParam();
    // The coins are set before entering the shop, and the log is cleared after browsing so that
    // only the purchase can write to it.
    h.SetStore("TotalCoins", c.coins);
    Browse(c.character);
    h.log().Clear();
    PressOp("BuyBtnFunction");
    EXPECT_EQ(h.Store("TotalCoins"), c.coinsAfter);
    EXPECT_EQ(h.Store(KeyOf(c.character)), c.bought ? 1 : 0);
    // A refused purchase must leave the buy button and price on view, and a successful one must
    // switch to select without leaving the character.
    EXPECT_EQ(Display(), c.bought ? "select" : "buy price " + std::to_string(c.character * 5000));
    EXPECT_EQ(h.log().Contains(LogLevel::Info, "Not Enough Money"), !c.bought);
}

// The pairs sit on both sides of the price: 5000 buys character 1 and leaves 0, while 4999 buys
// nothing. In the last case 80000 less 15000 leaves 65000.
INSTANTIATE_TEST_SUITE_P(Menu, Purchases,
                         ::testing::Values(PurchaseCase{5000, 1, 0, true},
                                           PurchaseCase{4999, 1, 4999, false},
                                           PurchaseCase{55000, 11, 0, true},
                                           PurchaseCase{54999, 11, 54999, false},
                                           PurchaseCase{80000, 3, 65000, true}));

TEST_F(CharacterShop, AnyNonZeroOwnershipValueCountsAsOwned) {
    // 7 is neither the 0 of an unowned item nor the 1 that buying stores, so a test for exactly 1
    // would fail here.
    h.SetStore(KeyOf(2), 7);
    Browse(2);
    EXPECT_EQ(Display(), "select");
}

TEST_F(CharacterShop, SelectingStoresThePlayedDiverAndOpensTheModeChoice) {
    h.SetStore(KeyOf(3), 1);
    Browse(3);
    // Entering and browsing may make calls and log lines of their own. Clearing both leaves only
    // what the selection causes, and the last check compares the whole list of calls.
    view.ClearCalls();
    h.log().Clear();
    PressOp("SelectPlayerBtnFunction");
    EXPECT_EQ(h.Store("BikeNumber"), 3);
    EXPECT_TRUE(h.log().Contains(LogLevel::Info, "BikeNumber3"));
    EXPECT_EQ(view.ShownPanels(), "ModeChoice");
    EXPECT_EQ(view.FlagsOn(), "ModeLevelPannel");
    EXPECT_TRUE(IsShown(menu().CharacterGlowImage));
    EXPECT_FALSE(IsShown(menu().GunGlowImage));
    EXPECT_EQ(view.FrontCalls(),
              std::vector<std::string>{"MyFaceBookAdMannager.ShowFacebookBannerFunction"});
}

TEST_F(CharacterShop, EnteringAgainShowsCharacterZeroWhereverBrowsingStood) {
    h.SetStore("TotalCoins", 10000);
    Browse(4);
    PressOp("BackForAllBtn", 2);
    PressOp("PlayBtnFunction");
    EXPECT_EQ(menu().BikeNumber, 0);
    // The stored position must go back as well, not just the character on view.
    EXPECT_EQ(h.Store("BikeValue"), 0);
    EXPECT_EQ(ActiveEntries(menu().BikeArray), "0");
    EXPECT_EQ(Display(), "select");
}

TEST_F(CharacterShop, ItemNamesAreDistinctOwnershipKeysThatCollideWithNoOtherKey) {
    std::set<std::string> names;
    for (const ObjectRef& item : menu().BikeArray) names.insert(item->name());
    for (const ObjectRef& item : menu().MyGuns) names.insert(item->name());
    // There are twelve characters and six guns. Two equal names would shrink the set, and buying
    // one item would then mark the other as owned.
    EXPECT_EQ(names.size(), 18u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        for (std::string_view fixed :
             {keys::TotalCoins, keys::FirstTimeAds, keys::LevelMode, keys::MyLevel,
              keys::ShootingMyLevel, keys::BikeValue, keys::BikeNumber, keys::GunValue,
              keys::GunNumber, keys::RewardedVideoType, keys::UnlockLevelNumber,
              keys::UnlockLevelNumberShooting, keys::CheckWater, keys::TankFull, keys::TotalFish}) {
            // An item named like a fixed key would share its stored value; with the name of the
            // coin key, any coins at all would count as ownership.
            EXPECT_NE(name, fixed);
        }
        // Searching backwards from position 0 can match only at the start, so this rejects names
        // that begin with the prefix.
        EXPECT_NE(name.rfind("locked", 0), 0u);
        EXPECT_NE(name.rfind("Shootinglocked", 0), 0u);
    }
}

TEST(CharacterShopStore, BoughtCharactersStayOwnedAfterARestart) {
    TempDir dir("menu-shop");
    // The key is copied out because the second session needs it after the first menu is gone.
    std::string key;
    {
        // The inner block ends this session before the next one opens the same directory.
        Harness h({.dataDir = dir.path()});
        h.Frames(1);
        h.SetStore("TotalCoins", 12000);
        h.Press("op:MainMenuMannager.PlayBtnFunction");
        h.Press("op:MainMenuMannager.RightBtnFunction");
        h.Press("op:MainMenuMannager.RightBtnFunction");
        // Two steps right lead to character 2 at 10000, so 2000 of the 12000 coins remain for the
        // check after the restart.
        h.Press("op:MainMenuMannager.BuyBtnFunction");
        key = MainMenuMannager::Instance->BikeArray[2]->name();
        ASSERT_EQ(h.Store(key), 1);
    }
    Harness again({.dataDir = dir.path()});
    again.Frames(1);
    EXPECT_EQ(again.Store("TotalCoins"), 2000);
    again.Press("op:MainMenuMannager.PlayBtnFunction");
    again.Press("op:MainMenuMannager.RightBtnFunction");
    again.Press("op:MainMenuMannager.RightBtnFunction");
    // Had the ownership been lost, character 2 would offer the buy button again.
    EXPECT_TRUE(IsShown(MainMenuMannager::Instance->SelectBtn));
    EXPECT_FALSE(IsShown(MainMenuMannager::Instance->BuyBtn));
}

}  // namespace
}  // namespace deepreef::testing
