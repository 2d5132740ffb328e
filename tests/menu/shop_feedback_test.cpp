// What the shops tell the player beyond buy and select: the coins missing when a purchase is
// refused (a notice by the buy control while the balance blinks), the shown diver's name, the
// shown weapon's figures, and a podium that stands the chosen diver, not the last one browsed.
// Also that every coin label has room for ten digits.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "menu/menu_fixture.h"
#include "platform/render/font.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_group.h"
#include "platform/ui/ui_layout.h"

namespace deepreef::testing {
namespace {

// One purchase attempt and its outcome. The same table serves both shops and also holds purchases
// that succeed, which show that the notice stays away when it should.
struct RefusedPurchase {
    const char* name;
    bool weapons;
    // The balance stored before the shop is opened; it may be negative.
    int coins;
    // For weapons this is the tab to press, for divers the number of steps to the right from diver
    // 0, where the shop starts.
    int item;
    const char* notice;  // nullptr: the purchase goes through and no notice shows
};

// GoogleTest finds this by argument lookup and prints the case name in failures in place of the
// raw bytes of the struct.
void PrintTo(const RefusedPurchase& c, std::ostream* os) {
    *os << c.name;
}

class RefusedPurchases : public MenuTest, public ::testing::WithParamInterface<RefusedPurchase> {
public:
    Notice* NoticeOf(bool weapons) {
        return (weapons ? menu().BuyGunNotice : menu().BuyNotice).get();
    }
    // The current strength of the coin bar's blinking, 0 at rest.
    float CoinBarPulse() { return h.Find("Canvas/CoinBar")->GetComponent<UiGroup>()->pulse; }
};

TEST_P(RefusedPurchases, SayHowManyCoinsAreMissingForAWhileAndBlinkTheBalance) {
    const RefusedPurchase& c = GetParam();
    // Stored before the shop is entered, so everything the shop shows is worked out from this
    // balance.
    h.SetStore("TotalCoins", c.coins);
    if (c.weapons) {
        ToWeaponShop();
        CloseInterstitial();
        PressOp("ShowGunBtnFunction", c.item);
    } else {
        PressOp("PlayBtnFunction");
        // The character shop has no control that jumps to a diver, so the test browses there one
        // press at a time.
        for (int i = 0; i < c.item; ++i) PressOp("RightBtnFunction");
    }
    Notice* notice = NoticeOf(c.weapons);
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->showing()) << "nothing to say before a press";
    PressOp(c.weapons ? "BuyGunBtnFunction" : "BuyBtnFunction");
    // An affordable item ends the test here, since the checks below describe a refusal.
    if (c.notice == nullptr) {
        EXPECT_FALSE(notice->showing());
        return;
    }
    ASSERT_TRUE(notice->showing());
    EXPECT_EQ(h.TextOf(notice->label->object().Path()), c.notice);
    EXPECT_EQ(h.Store("TotalCoins"), c.coins) << "a refused purchase changes nothing";
    float brightest = 0;
    // The pulse rises and falls, so a single sample could land on a dark moment. Stepping frame by
    // frame and keeping the highest value makes the check independent of the phase.
    for (int frame = 0; frame < 30; ++frame) {
        h.Frames(1);
        brightest = std::max(brightest, CoinBarPulse());
    }
    EXPECT_GT(brightest, 0.5f) << "the balance blinks while the notice shows";
    // Together with the thirty frames above this sets an upper limit on how long the notice may
    // stay, not its exact duration.
    h.Seconds(2.5);
    EXPECT_FALSE(notice->showing()) << "the notice goes by itself";
    EXPECT_EQ(CoinBarPulse(), 0.0f) << "and the balance stops blinking";
}

// Prices are 5000 times the index. Diver 1 with 1234 coins lacks 5000 - 1234 = 3766, diver 11 with
// 54999 lacks 55000 - 54999 = 1, and weapon 4 with 1500 lacks 20000 - 1500 = 18500. A balance of
// -50 counts as empty, so the notice says 5000 and not 5050. The two affordable cases hold exactly
// the price.
INSTANTIATE_TEST_SUITE_P(
    Menu, RefusedPurchases,
    ::testing::Values(
        RefusedPurchase{"Diver", false, 1234, 1, "NOT ENOUGH COINS: 3766 MORE NEEDED"},
        RefusedPurchase{"DiverOneShort", false, 54999, 11, "NOT ENOUGH COINS: 1 MORE NEEDED"},
        RefusedPurchase{"DiverNegativeBalance", false, -50, 1,
                        "NOT ENOUGH COINS: 5000 MORE NEEDED"},
        RefusedPurchase{"DiverAffordable", false, 5000, 1, nullptr},
        RefusedPurchase{"Weapon", true, 1500, 4, "NOT ENOUGH COINS: 18500 MORE NEEDED"},
        RefusedPurchase{"WeaponAffordable", true, 25000, 5, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuTest, TheCharacterShopNamesEveryDiverItShows) {
    PressOp("PlayBtnFunction");
    std::set<std::string> names;
    // The name is read before each press, so the loop sees divers 0 to the last, and its final
    // press wraps round to diver 0 again.
    for (int i = 0; i < MainMenuMannager::kCharacterCount; ++i) {
        const std::string name = view.Label(menu().CharacterNameText);
        EXPECT_FALSE(name.empty()) << "diver " << i;
        names.insert(name);
        PressOp("RightBtnFunction");
    }
    // The set drops repeats, so a full count means no two divers share a name.
    EXPECT_EQ(names.size(), static_cast<std::size_t>(MainMenuMannager::kCharacterCount))
        << "every diver has a name of its own";
    EXPECT_EQ(view.Label(menu().CharacterNameText), "REEF SCOUT") << "browsing wrapped to diver 0";
    // One step left from diver 0 wraps the other way, to the last diver.
    PressOp("LeftBtnFuntion");
    EXPECT_EQ(view.Label(menu().CharacterNameText), "GOLD RAY");
}

TEST_F(MenuTest, TheWeaponShopShowsTheFiguresOfTheWeaponInPlayAndMarksItsTabSelected) {
    // Damage per shot, shots a second and reach of the hunting diver's weapons 2, 4, 3, 7, 6, 5.
    const char* const figures[MainMenuMannager::kWeaponCount] = {
        "DAMAGE 100   1.2 SHOTS/S   RANGE 45 m", "DAMAGE 100   1.0 SHOTS/S   RANGE 60 m",
        "DAMAGE 100   1.4 SHOTS/S   RANGE 55 m", "DAMAGE 100   4.0 SHOTS/S   RANGE 80 m",
        "DAMAGE 800   1.1 SHOTS/S   RANGE 30 m", "DAMAGE 100   6.7 SHOTS/S   RANGE 40 m",
    };
    ToWeaponShop();
    CloseInterstitial();
    for (int k = 0; k < MainMenuMannager::kWeaponCount; ++k) {
        SCOPED_TRACE(k);
        // Weapon 0 is pressed as well although the shop already opens on it, so its figures are
        // also checked after an explicit press.
        PressOp("ShowGunBtnFunction", k);
        EXPECT_EQ(view.Label(menu().GunStatsText), figures[k]);
        const Button& tab = *menu().MyGunBtns[static_cast<std::size_t>(k)];
        EXPECT_FALSE(tab.interactable);
        EXPECT_TRUE(tab.selectedLook) << "the chosen tab reads as selected, not disabled";
    }
}

// Stored values for one start of the menu. "BikeNumber" is the diver the player settled on and
// "BikeValue" the one being browsed, which also decides how the ring stands.
struct PodiumCase {
    const char* name;
    int chosen;   // stored "BikeNumber"
    int browsed;  // stored "BikeValue" when the menu starts
    int shown;    // "BikeValue" once the menu has started
};

void PrintTo(const PodiumCase& c, std::ostream* os) {
    *os << c.name;
}

class Podium : public ::testing::TestWithParam<PodiumCase> {};

TEST_P(Podium, StandsTheChosenDiverAtStartAndWhenTheShopIsLeftWithoutAChoice) {
    const PodiumCase& c = GetParam();
    // The values are in the store before the harness starts the menu, because it is the start
    // itself that must bring the browsed diver back to the chosen one.
    Harness h(HarnessOptions{.store = {{"BikeNumber", c.chosen}, {"BikeValue", c.browsed}}});
    h.Frames(1);
    EXPECT_EQ(h.Store("BikeValue"), c.shown);
    // Time for the ring to turn. The divers walk to their places, so the position below is not
    // reached on the first frame.
    h.Seconds(6);
    const MainMenuMannager& menu = *MainMenuMannager::Instance;
    // Exact equality is meant: a diver lands on its waypoint instead of stopping close to it.
    // Waypoint 0 is the podium.
    EXPECT_EQ(menu.MyCharcter[static_cast<std::size_t>(c.shown)]->transform().position(),
              menu.MyWaypoints[0]->transform().position())
        << "the chosen diver has walked onto the podium";
    EXPECT_EQ(h.Store("BikeNumber"), c.chosen) << "the choice itself is left as stored";

    // Entering the shop starts the choice again at diver 0; browsing away and leaving without a
    // choice puts the stored one back on the podium.
    h.Press("op:MainMenuMannager.PlayBtnFunction");
    for (int i = 0; i < 5; ++i) h.Press("op:MainMenuMannager.RightBtnFunction");
    // Fatal, as the check after leaving proves something only if browsing really moved away from
    // the stored choice.
    ASSERT_EQ(h.Store("BikeValue"), 5);
    h.Press("op:MainMenuMannager.BackForAllBtn=2");
    EXPECT_EQ(h.Store("BikeValue"), h.Store("BikeNumber"))
        << "browsing without a choice is not kept";
}

// The last case stores 12, one past the final diver index 11. Diver 0 stands in for it on the
// podium, while the stored 12 is left alone at the start.
INSTANTIATE_TEST_SUITE_P(Menu, Podium,
                         ::testing::Values(PodiumCase{"BrowsedElsewhere", 3, 7, 3},
                                           PodiumCase{"AlreadyFacing", 5, 5, 5},
                                           PodiumCase{"ChoiceOutOfRange", 12, 4, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each label of the player's balance, in each scene that shows one.
struct CoinLabel {
    const char* scene;
    const char* path;
};

void PrintTo(const CoinLabel& c, std::ostream* os) {
    *os << c.scene << ":" << c.path;
}

class CoinLabels : public ::testing::TestWithParam<CoinLabel> {};

// The object at `path` ("Canvas/a/b") under an active root, whether or not its panel shows.
const SceneObject* FindEvenHidden(Harness& h, std::string_view path) {
    // Only the root goes through Find; the rest is walked by hand so that inactive children are
    // reached. A path with no slash gives npos, the whole path names the root, and the loop does
    // not run.
    const std::size_t slash = path.find('/');
    const SceneObject* at = h.Find(path.substr(0, slash));
    for (std::size_t from = slash; at != nullptr && from != std::string_view::npos;) {
        const std::size_t next = path.find('/', from + 1);
        // Takes the part between two slashes. For "Canvas/CoinBar/Amount" the rounds give
        // "CoinBar" and then "Amount". On the last one next is npos and the length is far too
        // large, which substr cuts to the end of the string.
        const std::string_view name = path.substr(from + 1, next - from - 1);
        const SceneObject* child = nullptr;
        for (const SceneObject* c : at->children()) {
            if (c->name() == name) child = c;
        }
        // A name that matches no child leaves a null here, which ends the loop and is returned.
        at = child;
        from = next;
    }
    return at;
}

TEST_P(CoinLabels, HaveRoomForTenDigits) {
    const CoinLabel& c = GetParam();
    Font font;
    ASSERT_TRUE(font.Load(Font::DefaultFile()));
    Harness h(HarnessOptions{.scene = c.scene});
    h.Frames(1);
    const SceneObject* label = FindEvenHidden(h, c.path);
    ASSERT_NE(label, nullptr);
    const Text& text = *label->GetComponent<Text>();
    const UiPlacement placed = PlaceWidget(*label);
    // The font size is multiplied by the placement scale so that the text width is in the same
    // units as the placed rectangle. 2147483647 is the largest signed 32-bit value and has ten
    // digits.
    const float width = font.Width("2147483647", text.fontSize * placed.scale);
    EXPECT_LE(width, placed.rect.size.x) << "the widest balance a store can hold fits";
}

INSTANTIATE_TEST_SUITE_P(Scenes, CoinLabels,
                         ::testing::Values(CoinLabel{"MainMenu", "Canvas/CoinBar/Amount"},
                                           CoinLabel{"MainMenu", "Canvas/Offer/Card/Coins/Amount"},
                                           CoinLabel{"GamePlay", "Canvas/PlayHud/Coins/Amount"},
                                           CoinLabel{"GamePlayShooter",
                                                     "Canvas/PlayHud/Coins/Amount"}),
                         [](const auto& info) {
                             std::string name =
                                 std::string(info.param.scene) + "_" + info.param.path;
                             // A slash is not allowed in a GoogleTest name, so the first case
                             // becomes "MainMenu_Canvas_CoinBar_Amount".
                             for (char& ch : name) {
                                 if (ch == '/') ch = '_';
                             }
                             return name;
                         });

}  // namespace
}  // namespace deepreef::testing
