// MainMenuMannager: the play flow from the home panel to the loading of a level scene — mode
// choice, the two level lists with their lock overlays, and the pre-play offer.
#include <string>

#include "core/progress_store.h"
#include "core/reward_codes.h"
#include "core/reward_request.h"
#include "core/service_fronts.h"
#include "core/set_active.h"
#include "menu/main_menu_mannager.h"
#include "menu/object_list.h"
#include "menu/panel_parameters.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace deepreef {
namespace {

namespace panel = menu::panel;

// Both delays are in seconds and stand between requesting an interstitial and showing it. The
// second also holds back the level load in LevelBtnNoOrignalFunction.
constexpr float kFirstPlayInterstitialDelay = 2.0f;
constexpr float kDeclineLoadDelay = 3.0f;

}  // namespace

// Goes back to character 0 on each press, in the stored choice, the stored browsing position and
// the BikeNumber member. The member has to be set before LockSystem runs, which reads it to decide
// between the buy and select buttons.
void MainMenuMannager::PlayBtnFunction() {
    ProgressStore::SetInt(keys::BikeNumber, 0);
    ProgressStore::SetInt(keys::BikeValue, 0);
    BikeNumber = 0;
    SetActive(menu::EntryOf(BikeArray, 0), true);
    LockSystem();
    SetActive(MainMenuPannel, false);
    SetActive(StorePannel, true);
    LevelLockSystem();
    SetActive(CharacterGlowImage, true);
    SetActive(GunGlowImage, false);
    SetPanelFlag(panel::Home, false);
    SetPanelFlag(panel::CharacterShop, true);
    // Runs while the stored flag reads 0; writing 1 keeps later presses from asking again.
    if (ProgressStore::GetInt(keys::FirstTimeAds) == 0) {
        fronts::RequestInterstitial();
        fronts::ShowInterstitialLater(kFirstPlayInterstitialDelay);
        ProgressStore::SetInt(keys::FirstTimeAds, 1);
    }
}

// The mode goes into the store first because LoadLevelScene reads it back much later to pick the
// scene.
void MainMenuMannager::LevelModeBtn(int mode) {
    ProgressStore::SetInt(keys::LevelMode, mode);
    switch (mode) {
        // The shop reopens on the weapon last viewed, since GunValue keeps the tab and not the
        // purchase. disable_all takes the character models out of view.
        case 2:  // hunting: the weapon shop first
            SetActive(ModeLevelPannel, false);
            SetActive(GunStorePannel, true);
            disable_allGuns();
            ShowGunBtnFunction(ProgressStore::GetInt(keys::GunValue));
            SetActive(GunGlowImage, true);
            SetActive(CharacterGlowImage, false);
            disable_all();
            SetPanelFlag(panel::ModeChoice, false);
            SetPanelFlag(panel::WeaponShop, true);
            fronts::HideBanner();
            break;
        case 1:  // treasure hunt: the level list
            SetActive(ModeLevelPannel, false);
            SetActive(LevelPannel, true);
            SetPanelFlag(panel::TreasureLevels, true);
            SetPanelFlag(panel::ModeChoice, false);
            break;
        case 0:  // free mode: straight to the offer
            SetActive(ModeLevelPannel, false);
            SetActive(GetFreeCoinsPannel, true);
            SetPanelFlag(panel::Offer, true);
            SetPanelFlag(panel::ModeChoice, false);
            break;
        default:
            break;  // stored, but no panel belongs to it
    }
    // Reached for every mode, including one without a panel.
    fronts::SendEvent("ModeSelect", mode);
    fronts::ShowNetworkAInterstitial();
}

void MainMenuMannager::LevelLockSystem() {
    RefreshLocks(lvlbtn, Locked, false);
}

void MainMenuMannager::ShootingLevelLockSystem() {
    RefreshLocks(Shootinglvlbtn, ShootingLocked, true);
}

// The button list sets the count, and each level gets either its button or its overlay, never
// both. With 5 buttons and 3 overlays, p = 3 still updates the button while EntryOf returns null
// for the overlay.
void MainMenuMannager::RefreshLocks(const std::vector<ObjectRef>& buttons,
                                    const std::vector<ObjectRef>& overlays, bool huntingLevels) {
    for (int p = 0; p < static_cast<int>(buttons.size()); ++p) {
        const std::string key = huntingLevels ? HuntingLevelKey(p) : TreasureLevelKey(p);
        SceneObject* button = menu::EntryOf(buttons, p);
        SceneObject* overlay = menu::EntryOf(overlays, p);
        if (IsLevelUnlocked(ProgressStore::GetInt(key))) {
            SetActive(overlay, false);
            SetActive(button, true);
        } else {
            SetActive(button, false);
            SetActive(overlay, true);
        }
    }
}

// Picking a level only records it and opens the offer; the scene is loaded from the offer's
// answers.
void MainMenuMannager::LevelBtnFunction(int level) {
    ProgressStore::SetInt(keys::MyLevel, level);
    SetActive(LevelPannel, false);
    SetActive(GetFreeCoinsPannel, true);
    SetPanelFlag(panel::TreasureLevels, false);
    SetPanelFlag(panel::Offer, true);
}

// Uses its own key, so a pick here leaves the treasure level chosen earlier untouched.
void MainMenuMannager::ShootingLevelBtnFunction(int level) {
    ProgressStore::SetInt(keys::ShootingMyLevel, level);
    SetActive(ShootingLevelsPannels, false);
    SetActive(GetFreeCoinsPannel, true);
    SetPanelFlag(panel::Offer, true);
    SetPanelFlag(panel::HuntingLevels, false);
}

// The reward code tells what kind of reward is due but not for which level, so the number must be
// stored before the video is asked for.
void MainMenuMannager::UnLockLevelWatchVideo(int level) {
    ProgressStore::SetInt(keys::UnlockLevelNumber, level);
    AskForRewardedVideo(reward_code::UnlockTreasureLevel, NoVideoNotice);
}

void MainMenuMannager::UnLockShootingLevelWatchVideo(int level) {
    ProgressStore::SetInt(keys::UnlockLevelNumberShooting, level);
    AskForRewardedVideo(reward_code::UnlockHuntingLevel, NoVideoNotice);
}

void MainMenuMannager::LevelBtnYesFunction() {
    AskForRewardedVideo(reward_code::CoinsThenPlay, NoVideoNotice);
}

// WaitForNoFunction is called by name after 3 seconds, so renaming the method means changing this
// string too; the compiler will not notice a mismatch.
void MainMenuMannager::LevelBtnNoOrignalFunction() {
    SetActive(LoadingImage, true);
    fronts::RequestInterstitial();
    Invoke("WaitForNoFunction", kDeclineLoadDelay);
}

void MainMenuMannager::WaitForNoFunction() {
    fronts::ShowInterstitial();
    LoadLevelScene();
}

// The same refusal without the wait or the advert.
void MainMenuMannager::LevelBtnNoFunction() {
    SetActive(LoadingImage, true);
    LoadLevelScene();
}

// Mode 2 alone leads to the shooter scene; 0, 1 and any unknown mode load "GamePlay".
void MainMenuMannager::LoadLevelScene() const {
    World::LoadScene(ProgressStore::GetInt(keys::LevelMode) == 2 ? "GamePlayShooter" : "GamePlay");
}

void MainMenuMannager::GetFreeCoinsBtn() {
    AskForRewardedVideo(reward_code::FreeCoins, NoVideoNotice);
}

}  // namespace deepreef
