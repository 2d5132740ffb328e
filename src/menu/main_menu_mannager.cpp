// MainMenuMannager: registration, start-up, the per-frame update with the showcase walk, and the
// home panel's own steps (settings, quit dialog, links, back). The play flow is in
// main_menu_mannager_play.cpp, the shops in main_menu_mannager_shops.cpp.
#include "menu/main_menu_mannager.h"

#include <array>
#include <string>

#include "core/progress_store.h"
#include "core/reward_codes.h"
#include "core/service_fronts.h"
#include "core/set_active.h"
#include "core/volume_settings.h"
#include "menu/object_list.h"
#include "menu/panel_parameters.h"
#include "platform/content/content_library.h"
#include "platform/device/device.h"
#include "platform/handles/runtime_context.h"
#include "platform/input/input_state.h"
#include "platform/log/log.h"
#include "platform/loop/time.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/control_lookup.h"

namespace deepreef {
namespace {

namespace panel = menu::panel;

// The position in this array is the number a link button passes to LinksBtnFunction, so reordering
// the entries would make the buttons open other pages.
constexpr std::array<std::string_view, 4> kLinkSettings = {"links.gameOne", "links.gameTwo",
                                                           "links.developer", "links.privacy"};

// Logs a list of another length than the menu needs (shorter only, when `atLeast`). The
// loader has already made sure that every entry refers to something.
void CheckLength(const SceneObject& owner, std::string_view field, std::size_t length,
                 std::size_t want, bool atLeast = false) {
    // With atLeast a longer list passes, otherwise the length must match exactly: three TotalCoins
    // labels are fine for a minimum of 2, while five MyGuns log "has 5 entries; the menu needs 6".
    // The mismatch is only logged and the menu runs on, so code that indexes these lists still
    // needs its own bounds checks.
    if (atLeast ? length >= want : length == want) return;
    Log::Error("MainMenuMannager on " + owner.Path() + ": " + std::string(field) + " has " +
               std::to_string(length) + " entries; the menu needs " + (atLeast ? "at least " : "") +
               std::to_string(want));
}

}  // namespace

// The strings are the names under which fields and operations are known outside the class, so they
// must keep their spelling, odd or not, even if a C++ member is renamed.
void MainMenuMannager::Reflect(TypeBuilder<MainMenuMannager>& t) {
    using M = MainMenuMannager;
    t.required("MainMenuPannel", &M::MainMenuPannel);
    t.required("ExitPannel", &M::ExitPannel);
    t.required("SettingPannel", &M::SettingPannel);
    t.required("LevelPannel", &M::LevelPannel);
    t.required("GetFreeCoinsPannel", &M::GetFreeCoinsPannel);
    t.required("StorePannel", &M::StorePannel);
    t.required("ModeLevelPannel", &M::ModeLevelPannel);
    t.required("GunStorePannel", &M::GunStorePannel);
    t.required("ShootingLevelsPannels", &M::ShootingLevelsPannels);
    t.required("LoadingImage", &M::LoadingImage);
    t.required("MyMusicSlider", &M::MyMusicSlider);
    t.required("MySoundSlider", &M::MySoundSlider);
    t.field("BikeNumber", &M::BikeNumber);
    t.required("BikeArray", &M::BikeArray);
    t.required("BuyBtn", &M::BuyBtn);
    t.required("BusPrice", &M::BusPrice);
    t.required("SelectBtn", &M::SelectBtn);
    t.required("PriceText", &M::PriceText);
    t.required("MyGuns", &M::MyGuns);
    t.required("BuyGunBtn", &M::BuyGunBtn);
    t.required("SelectGunBtn", &M::SelectGunBtn);
    t.required("GunPrice", &M::GunPrice);
    t.required("GunPriceText", &M::GunPriceText);
    t.required("MyGunBtns", &M::MyGunBtns);
    // May stay empty: OnCreate checks its length only when there are entries.
    t.field("CharacterNames", &M::CharacterNames);
    t.field("CharacterNameText", &M::CharacterNameText);
    t.field("GunStatsFormat", &M::GunStatsFormat);
    t.field("GunStatsText", &M::GunStatsText);
    t.field("BuyNotice", &M::BuyNotice);
    t.field("BuyGunNotice", &M::BuyGunNotice);
    t.field("NoVideoNotice", &M::NoVideoNotice);
    t.required("TotalCoins", &M::TotalCoins);
    t.required("MyAudioSource", &M::MyAudioSource);
    t.required("Locked", &M::Locked);
    t.required("lvlbtn", &M::lvlbtn);
    t.required("ShootingLocked", &M::ShootingLocked);
    t.required("Shootinglvlbtn", &M::Shootinglvlbtn);
    t.required("MyWaypoints", &M::MyWaypoints);
    t.required("MyCharcter", &M::MyCharcter);
    // The member starts at 0, and with that value the showcase step is 0 and the divers stand
    // still.
    t.field("speed", &M::speed);
    t.required("GunGlowImage", &M::GunGlowImage);
    t.required("CharacterGlowImage", &M::CharacterGlowImage);
    t.required("MyMainMenuAnimator", &M::MyMainMenuAnimator);

    // AnswerBackKey finds its buttons by the operation names "BackForAllBtn" and
    // "ExitBtnFunction", so a change to either name here has to be made there too.
    t.op("SettingBtnFunction", &M::SettingBtnFunction);
    t.op("SoundSliderBtnFuntion", &M::SoundSliderBtnFuntion);
    t.op("MusicSliderBtnFunction", &M::MusicSliderBtnFunction);
    t.op("ExitBtnFunction", &M::ExitBtnFunction);
    t.op("YesBtnFunction", &M::YesBtnFunction);
    t.op("LinksBtnFunction", &M::LinksBtnFunction);
    t.op("BackForAllBtn", &M::BackForAllBtn);
    t.op("PlayBtnFunction", &M::PlayBtnFunction);
    t.op("LevelModeBtn", &M::LevelModeBtn);
    t.op("LevelBtnFunction", &M::LevelBtnFunction);
    t.op("ShootingLevelBtnFunction", &M::ShootingLevelBtnFunction);
    t.op("LevelLockSystem", &M::LevelLockSystem);
    t.op("ShootingLevelLockSystem", &M::ShootingLevelLockSystem);
    t.op("UnLockLevelWatchVideo", &M::UnLockLevelWatchVideo);
    t.op("UnLockShootingLevelWatchVideo", &M::UnLockShootingLevelWatchVideo);
    t.op("LevelBtnYesFunction", &M::LevelBtnYesFunction);
    t.op("LevelBtnNoOrignalFunction", &M::LevelBtnNoOrignalFunction);
    t.op("LevelBtnNoFunction", &M::LevelBtnNoFunction);
    t.op("WaitForNoFunction", &M::WaitForNoFunction);
    t.op("GetFreeCoinsBtn", &M::GetFreeCoinsBtn);
    t.op("RightBtnFunction", &M::RightBtnFunction);
    t.op("LeftBtnFuntion", &M::LeftBtnFuntion);
    t.op("LockSystem", &M::LockSystem);
    t.op("BuyBtnFunction", &M::BuyBtnFunction);
    t.op("SelectPlayerBtnFunction", &M::SelectPlayerBtnFunction);
    t.op("disable_all", &M::disable_all);
    t.op("ShowGunBtnFunction", &M::ShowGunBtnFunction);
    t.op("LockSystemGun", &M::LockSystemGun);
    t.op("BuyGunBtnFunction", &M::BuyGunBtnFunction);
    t.op("SelectGunBtnFunction", &M::SelectGunBtnFunction);
    t.op("disable_allGuns", &M::disable_allGuns);
}

// Checks the lists that are used side by side by index, before OnStart and the first update work
// with them.
void MainMenuMannager::OnCreate() {
    const SceneObject& self = object();
    CheckLength(self, "BikeArray", BikeArray.size(), 1, true);
    // Divers and places must both number exactly kCharacterCount, because WalkShowcase loops over
    // that many places and wraps the diver index at the same number.
    CheckLength(self, "MyCharcter", MyCharcter.size(), kCharacterCount);
    CheckLength(self, "MyWaypoints", MyWaypoints.size(), kCharacterCount);
    CheckLength(self, "MyGuns", MyGuns.size(), kWeaponCount);
    CheckLength(self, "MyGunBtns", MyGunBtns.size(), kWeaponCount);
    // A minimum and not an exact length, since OnUpdate writes the first two labels and ignores
    // further ones.
    CheckLength(self, "TotalCoins", TotalCoins.size(), 2, true);
    if (!CharacterNames.empty()) {
        CheckLength(self, "CharacterNames", CharacterNames.size(), BikeArray.size());
    }
    // The overlay and the button of a level share one index, so the button count is taken as the
    // wanted length: 30 buttons with 29 overlays would be logged.
    CheckLength(self, "Locked", Locked.size(), lvlbtn.size());
    CheckLength(self, "ShootingLocked", ShootingLocked.size(), Shootinglvlbtn.size());
}

void MainMenuMannager::OnStart() {
    Instance = this;
    // Each handler captures a bare `this` and is registered with this component as its owner,
    // which is what lets OnDestroy remove all three in one call.
    fronts::SetRewardHandler(reward_code::CoinsThenPlay, *this, [this] { LevelBtnNoFunction(); });
    fronts::SetRewardHandler(reward_code::UnlockTreasureLevel, *this,
                             [this] { LevelLockSystem(); });
    fronts::SetRewardHandler(reward_code::UnlockHuntingLevel, *this,
                             [this] { ShootingLevelLockSystem(); });
    // Written on each start, so even an empty store has the first level of both kinds open before
    // a level list is shown.
    ProgressStore::SetInt(TreasureLevelKey(0), kLevelUnlocked);
    ProgressStore::SetInt(HuntingLevelKey(0), kLevelUnlocked);
    // Only the animator's flags are set here; the active flags of the panel objects stay as the
    // scene has them.
    SetPanelFlag(panel::Home, true);
    for (std::string_view p : panel::kOffAtStart) SetPanelFlag(p, false);
    VolumeSettings::Apply(MyAudioSource.get(), MySoundSlider.get(), MyMusicSlider.get());
    fronts::HideBanner();
    // The stored browsing index can still name a diver that was merely looked at, so the showcase
    // is turned back to the chosen one before the first walk.
    FaceChosenDiver();
}

// The handlers point at this object, so they must go with it; otherwise a reward that arrives
// after the scene is left would call into a destroyed component.
void MainMenuMannager::OnDestroy() {
    fronts::ClearRewardHandlers(*this);
}

// The balance is read from the store every frame, so purchases and rewards show up without having
// to notify the labels.
void MainMenuMannager::OnUpdate() {
    if (Input::GetKeyDown(VirtualKey::Back)) AnswerBackKey();
    // The second bound covers a list shorter than two, which OnCreate logs but does not stop.
    for (std::size_t i = 0; i < 2 && i < TotalCoins.size(); ++i) {
        if (Text* label = TotalCoins[i].get()) {
            label->SetNumber(ProgressStore::GetInt(keys::TotalCoins));
        }
    }
    WalkShowcase();
}

// Moves the divers a little each frame towards the places that the stored "BikeValue" gives them,
// so a change of that value makes the whole ring walk on. With 10 stored, place 0 gets diver 10,
// place 1 diver 11 and place 2 diver (10 + 2) % 12 = 0.
void MainMenuMannager::WalkShowcase() const {
    const int shown = ProgressStore::GetInt(keys::BikeValue);
    // An index outside 0 to 11 leaves the divers where they are; a negative one would also make
    // the remainder below negative.
    if (shown < 0 || shown >= kCharacterCount) return;
    // The distance for this frame, the same for every diver: at speed 2 and a frame of 0.02
    // seconds it is 0.04 units.
    const float step = speed * Time::smoothDeltaTime();
    for (int place = 0; place < kCharacterCount; ++place) {
        SceneObject* diver = menu::EntryOf(MyCharcter, (shown + place) % kCharacterCount);
        const SceneObject* target = menu::EntryOf(MyWaypoints, place);
        // A missing diver or place costs just that one move; the others keep walking.
        if (diver == nullptr || target == nullptr) continue;
        Transform& t = diver->transform();
        t.SetPosition(MoveTowards(t.position(), target->transform().position(), step));
    }
}

// Pressing the button that is on screen, instead of calling BackForAllBtn, means the panel number
// comes from the button's own binding and this code needs no record of the current panel. Back
// controls are tried first and the quit control second; if neither is shown, the key does nothing.
void MainMenuMannager::AnswerBackKey() const {
    Button* control = ShownButtonBoundTo(object(), "MainMenuMannager", "BackForAllBtn");
    if (control == nullptr)
        control = ShownButtonBoundTo(object(), "MainMenuMannager", "ExitBtnFunction");
    // As a touch would: not while the control's panel is still coming in.
    if (control != nullptr && control->settled()) control->Press();
}

// Without an animator the flag is dropped silently, and the panels are then switched by their
// active flags alone.
void MainMenuMannager::SetPanelFlag(std::string_view parameter, bool value) const {
    if (Animator* animator = MyMainMenuAnimator.get()) animator->SetBool(parameter, value);
}

// BackForAllBtn(1) reverses each of these steps, banner included, so a step added here needs its
// counterpart there.
void MainMenuMannager::SettingBtnFunction() {
    SetActive(SettingPannel, true);
    SetActive(MainMenuPannel, false);
    SetPanelFlag(panel::Home, false);
    SetPanelFlag(panel::Settings, true);
    fronts::ShowBanner();
}

// The operation takes no value; the slider itself is handed on to be read.
void MainMenuMannager::SoundSliderBtnFuntion() {
    VolumeSettings::SoundSliderMoved(MySoundSlider.get());
}

void MainMenuMannager::MusicSliderBtnFunction() {
    VolumeSettings::MusicSliderMoved(MyMusicSlider.get(), MyAudioSource.get());
}

// Reached by the quit button and, on the home panel, by the back key. The interstitial is
// requested now so that it has the time the player spends on the question to load.
void MainMenuMannager::ExitBtnFunction() {
    SetActive(MainMenuPannel, false);
    SetActive(ExitPannel, true);
    SetPanelFlag(panel::Home, false);
    SetPanelFlag(panel::Exit, true);
    fronts::ShowBanner();
    fronts::RequestInterstitial();  // the "no" answer shows it
}

void MainMenuMannager::YesBtnFunction() {
    Application::Quit();
}

void MainMenuMannager::LinksBtnFunction(int link) {
    // The range is tested while the number is still signed, because -1 cast to size_t would become
    // a huge index.
    if (link < 0 || link >= static_cast<int>(kLinkSettings.size())) return;
    const Config& config = Current<ContentLibrary>().config();
    Device::OpenUrl(config.GetString(kLinkSettings[static_cast<std::size_t>(link)]));
}

// The number names the panel being left, not the one to go to. Each case sets both switches of
// both panels, the active flag and the animator flag; setting just one would leave the two out of
// step.
void MainMenuMannager::BackForAllBtn(int panelNumber) {
    switch (panelNumber) {
        case 0:  // quit dialog, "no"
            SetActive(MainMenuPannel, true);
            SetActive(ExitPannel, false);
            SetPanelFlag(panel::Home, true);
            SetPanelFlag(panel::Exit, false);
            fronts::HideBanner();
            // Shows the interstitial that ExitBtnFunction requested when the dialog opened.
            fronts::ShowInterstitial();
            break;
        case 1:  // settings
            SetActive(SettingPannel, false);
            SetActive(MainMenuPannel, true);
            SetPanelFlag(panel::Home, true);
            SetPanelFlag(panel::Settings, false);
            fronts::HideBanner();
            break;
        case 2:  // character shop
            SetActive(MainMenuPannel, true);
            SetActive(StorePannel, false);
            SetPanelFlag(panel::Home, true);
            SetPanelFlag(panel::CharacterShop, false);
            disable_all();
            // Browsing has stored its own index in "BikeValue"; leaving without a choice must undo
            // that, after which WalkShowcase brings the chosen diver back to place 0 over the next
            // frames.
            FaceChosenDiver();
            break;
        case 3:  // mode choice
            SetActive(MainMenuPannel, true);
            SetActive(ModeLevelPannel, false);
            SetPanelFlag(panel::Home, true);
            SetPanelFlag(panel::ModeChoice, false);
            fronts::HideBanner();
            break;
        // Leads back to the mode choice and not home, undoing one step of the play flow. The
        // banner is left as it is.
        case 4:  // treasure-hunt levels
            SetActive(ModeLevelPannel, true);
            SetActive(LevelPannel, false);
            SetPanelFlag(panel::TreasureLevels, false);
            SetPanelFlag(panel::ModeChoice, true);
            break;
        // The weapon shop lies between the mode choice and the hunting levels, so this also goes
        // back one step. The banner shown here is hidden again by case 3 on the way home and by
        // case 7 on a return to the shop.
        case 6:  // weapon shop
            SetActive(ModeLevelPannel, true);
            SetActive(GunStorePannel, false);
            LockSystemGun();
            disable_allGuns();
            SetPanelFlag(panel::ModeChoice, true);
            SetPanelFlag(panel::WeaponShop, false);
            fronts::ShowBanner();
            break;
        case 7:  // hunting levels
            SetActive(ShootingLevelsPannels, false);
            SetActive(GunStorePannel, true);
            // Opens the shop on the weapon stored in "GunValue", since leaving the shop through
            // case 6 or entering it anew relies on a weapon being displayed.
            ShowGunBtnFunction(ProgressStore::GetInt(keys::GunValue));
            SetPanelFlag(panel::WeaponShop, true);
            SetPanelFlag(panel::HuntingLevels, false);
            fronts::HideBanner();
            break;
        default:
            break;  // no panel has this number
    }
}

}  // namespace deepreef
