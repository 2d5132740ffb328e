// MainMenuMannager: the character shop (browse with wrap-around, buy, select) and the weapon shop
// (tabs, buy, select). An item is owned when the store key named after its object is non-zero.
#include <algorithm>
#include <cstdio>
#include <string>

#include "core/progress_store.h"
#include "core/service_fronts.h"
#include "core/set_active.h"
#include "menu/main_menu_mannager.h"
#include "menu/object_list.h"
#include "menu/panel_parameters.h"
#include "platform/kits/first_person_shooter.h"
#include "platform/kits/weapon_slot.h"
#include "platform/log/log.h"
#include "platform/scene/scene_object.h"

namespace deepreef {
namespace {

namespace panel = menu::panel;

// Item 0 of a shop is always owned: every refresh of the shop's display marks it so.
void MarkFirstItemOwned(const std::vector<ObjectRef>& items) {
    if (const SceneObject* first = menu::EntryOf(items, 0)) ProgressStore::SetInt(first->name(), 1);
}

// Ownership hangs on the object's name, so renaming a shop object in the content makes a bought
// item read as not owned.
bool Owned(const SceneObject& item) {
    return ProgressStore::GetInt(item.name()) != 0;
}

// Pays `price` for `item` when the balance allows; false (and nothing changed) when it does not,
// after telling the player on `notice` how many coins are missing.
bool Pay(const SceneObject& item, long long price, const Ref<Notice>& notice) {
    const int coins = ProgressStore::GetInt(keys::TotalCoins);
    if (coins < price) {
        // A negative balance counts as zero here: at a price of 500, 120 coins report 380 missing,
        // and -50 coins report 500 rather than 550.
        if (Notice* n = notice.get()) n->ShowNumber(price - std::max(coins, 0));
        return false;
    }
    // The balance covers the price by now, so 800 coins less 500 leaves 300. Payment and ownership
    // are written together, after the one check that can fail.
    ProgressStore::SetInt(keys::TotalCoins, static_cast<int>(coins - price));
    ProgressStore::SetInt(item.name(), 1);
    return true;
}

// `format` with "{key}" replaced by `value`, where it appears.
void Fill(std::string& format, std::string_view key, std::string_view value) {
    // Replaces the first occurrence only; a format without the key stays as it is.
    if (const std::size_t at = format.find(key); at != std::string::npos) {
        format.replace(at, key.size(), value);
    }
}

// Rounds to the given number of decimals, so 6.667 with one decimal gives "6.7". Text beyond 31
// characters would be cut by snprintf, not overflow the buffer.
std::string Decimal(double value, int decimals) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

void BrowseLog(const char* word, int index) {
    // The index becomes a string before the addition; adding the int itself to `word` would move
    // the pointer instead of appending digits.
    Log::Info(word + std::to_string(index));
}

}  // namespace

// --- Character shop ---------------------------------------------------------------------------

void MainMenuMannager::LockSystem() {
    // Has to come before the ownership test, or item 0 would be offered for sale on a fresh store.
    MarkFirstItemOwned(BikeArray);
    const SceneObject* item = menu::EntryOf(BikeArray, BikeNumber);
    // With no such character the name, price and buttons stay as they were.
    if (item == nullptr) return;
    ShowCharacterName();
    if (Owned(*item)) {
        SetActive(SelectBtn, true);
        SetActive(BuyBtn, false);
        SetActive(BusPrice, false);
    } else {
        SetActive(BusPrice, true);
        if (Text* price = PriceText.get()) price->SetNumber(ItemPrice(BikeNumber));
        SetActive(BuyBtn, true);
        SetActive(SelectBtn, false);
    }
}

// Steps forward and wraps to 0 after the last: with 4 characters, 2 goes to 3 and 3 goes to 0. In
// both branches BikeNumber changes before LockSystem, which shows the name, price and buttons of
// whatever the member points at. BikeValue follows so that SelectPlayerBtnFunction can pick up the
// position from the store.
void MainMenuMannager::RightBtnFunction() {
    const int last = static_cast<int>(BikeArray.size()) - 1;
    if (BikeNumber < last) {
        ++BikeNumber;
        ShowCharacter(BikeNumber);
        LockSystem();
        BrowseLog("truck", BikeNumber);
        ProgressStore::SetInt(keys::BikeValue, BikeNumber);
    } else {
        ShowCharacter(0);
        BikeNumber = 0;
        BrowseLog("Truck", 0);
        ProgressStore::SetInt(keys::BikeValue, 0);
        LockSystem();
    }
}

// The mirror of RightBtnFunction: with 4 characters, 0 wraps to 3.
void MainMenuMannager::LeftBtnFuntion() {
    if (BikeNumber > 0) {
        --BikeNumber;
        ShowCharacter(BikeNumber);
        BrowseLog("truck", BikeNumber);
        ProgressStore::SetInt(keys::BikeValue, BikeNumber);
        LockSystem();
    } else {
        BikeNumber = static_cast<int>(BikeArray.size()) - 1;
        ShowCharacter(BikeNumber);
        LockSystem();
        BrowseLog("truck", BikeNumber);
        ProgressStore::SetInt(keys::BikeValue, BikeNumber);
    }
}

void MainMenuMannager::ShowCharacter(int index) const {
    SetActive(menu::EntryOf(BikeArray, index), true);
}

// The names are a list of their own, which may be shorter than BikeArray; past its end the label
// is left alone.
void MainMenuMannager::ShowCharacterName() const {
    Text* label = CharacterNameText.get();
    if (label == nullptr || BikeNumber < 0 || BikeNumber >= static_cast<int>(CharacterNames.size()))
        return;
    label->SetText(CharacterNames[static_cast<std::size_t>(BikeNumber)]);
}

// Brings the browsing position back to the character actually selected: with 2 selected and 4 last
// viewed, BikeValue becomes 2. A selection out of range counts as 0 here, but the stored
// BikeNumber is not corrected. The store is written only when the value differs.
void MainMenuMannager::FaceChosenDiver() {
    int chosen = ProgressStore::GetInt(keys::BikeNumber);
    if (chosen < 0 || chosen >= kCharacterCount) chosen = 0;
    if (ProgressStore::GetInt(keys::BikeValue) != chosen) {
        ProgressStore::SetInt(keys::BikeValue, chosen);
    }
}

void MainMenuMannager::BuyBtnFunction() {
    const SceneObject* item = menu::EntryOf(BikeArray, BikeNumber);
    if (item == nullptr) return;
    // Pay has already told the player about the missing coins, so a refusal needs nothing but the
    // log line.
    if (!Pay(*item, ItemPrice(BikeNumber), BuyNotice)) {
        Log::Info("Not Enough Money");
        return;
    }
    // The same button state that LockSystem sets for an owned item, without a second pass through
    // it.
    SetActive(SelectBtn, true);
    SetActive(BusPrice, false);
    SetActive(BuyBtn, false);
}

// Turns the browsing position into the selection. Ownership is not tested here; LockSystem shows
// SelectBtn for owned characters alone.
void MainMenuMannager::SelectPlayerBtnFunction() {
    const int chosen = ProgressStore::GetInt(keys::BikeValue);
    ProgressStore::SetInt(keys::BikeNumber, chosen);
    BrowseLog("BikeNumber", chosen);
    SetActive(ModeLevelPannel, true);
    SetActive(StorePannel, false);
    SetActive(CharacterGlowImage, true);
    SetPanelFlag(panel::ModeChoice, true);
    SetPanelFlag(panel::CharacterShop, false);
    SetActive(GunGlowImage, false);
    fronts::ShowBanner();
}

void MainMenuMannager::disable_all() {
    for (const ObjectRef& character : BikeArray) SetActive(character, false);
}

// --- Weapon shop ------------------------------------------------------------------------------

void MainMenuMannager::ShowGunBtnFunction(int weapon) {
    // Stored first, because LockSystemGun takes the weapon from this key and not from a parameter.
    ProgressStore::SetInt(keys::GunValue, weapon);
    // The open weapon's tab is the one that cannot be pressed: for weapon 2, tab 2 goes dead and
    // the rest respond. An index outside the range leaves the tabs unchanged.
    if (weapon >= 0 && weapon < kWeaponCount) {
        for (int tab = 0; tab < static_cast<int>(MyGunBtns.size()); ++tab) {
            if (Button* b = MyGunBtns[static_cast<std::size_t>(tab)].get())
                b->interactable = tab != weapon;
        }
    }
    LockSystemGun();
    // Hiding comes before showing; the other way round would hide the chosen weapon as well.
    disable_allGuns();
    SetActive(menu::EntryOf(MyGuns, weapon), true);
}

void MainMenuMannager::ShowGunStats(int weapon) const {
    Text* label = GunStatsText.get();
    const int slot = WeaponSlot(weapon);
    // The hunting diver's weapons are the kit's defaults: the figures shown are the ones in play.
    const std::vector<deepreef::WeaponSlot> slots = DefaultWeaponSlots();
    if (label == nullptr || slot < 0 || slot >= static_cast<int>(slots.size())) return;
    // The type needs its namespace because inside the class the plain name finds the WeaponSlot
    // function used above.
    const deepreef::WeaponSlot& w = slots[static_cast<std::size_t>(slot)];
    // Works on a copy, so GunStatsFormat keeps its placeholders for the next weapon.
    std::string stats = GunStatsFormat;
    // Damage is for a whole shot with every pellet hitting: 8 pellets at 10 each would read "80".
    Fill(stats, "{damage}", Decimal(kWeaponHitDamage * static_cast<float>(w.pellets), 0));
    // Shots per second: an interval of 0.25 reads "4.0", and a zero interval reads "0.0" instead
    // of dividing by zero.
    Fill(stats, "{rate}", Decimal(w.fireInterval > 0 ? 1.0 / w.fireInterval : 0.0, 1));
    Fill(stats, "{range}", Decimal(w.range, 0));
    label->SetText(stats);
}

void MainMenuMannager::LockSystemGun() {
    MarkFirstItemOwned(MyGuns);
    const int weapon = ProgressStore::GetInt(keys::GunValue);
    const SceneObject* item = menu::EntryOf(MyGuns, weapon);
    if (item == nullptr) return;
    // Comes before the ownership test, so the figures also appear for weapons still to be bought.
    ShowGunStats(weapon);
    if (Owned(*item)) {
        SetActive(SelectGunBtn, true);
        SetActive(BuyGunBtn, false);
        SetActive(GunPrice, false);
    } else {
        SetActive(GunPrice, true);
        if (Text* price = GunPriceText.get()) price->SetNumber(ItemPrice(weapon));
        SetActive(BuyGunBtn, true);
        SetActive(SelectGunBtn, false);
    }
}

void MainMenuMannager::BuyGunBtnFunction() {
    const int weapon = ProgressStore::GetInt(keys::GunValue);
    const SceneObject* item = menu::EntryOf(MyGuns, weapon);
    // The null test must stay first, since Pay takes the item by reference. ItemPrice goes by
    // position, and the character shop uses the same function.
    if (item == nullptr || !Pay(*item, ItemPrice(weapon), BuyGunNotice)) return;
    SetActive(SelectGunBtn, true);
    SetActive(GunPrice, false);
    SetActive(BuyGunBtn, false);
}

void MainMenuMannager::SelectGunBtnFunction() {
    // What is saved is the kit's slot, not the shop's index. A weapon without a slot leaves the
    // earlier GunNumber in force, and the panels change all the same.
    if (const int slot = WeaponSlot(ProgressStore::GetInt(keys::GunValue)); slot >= 0) {
        ProgressStore::SetInt(keys::GunNumber, slot);
    }
    SetActive(ShootingLevelsPannels, true);
    SetActive(GunStorePannel, false);
    SetPanelFlag(panel::WeaponShop, false);
    SetPanelFlag(panel::HuntingLevels, true);
    fronts::ShowBanner();
}

void MainMenuMannager::disable_allGuns() {
    for (const ObjectRef& weapon : MyGuns) SetActive(weapon, false);
}

}  // namespace deepreef
