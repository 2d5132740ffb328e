// MainMenuMannager: the controller of the "MainMenu" scene. The menu is nine panels on one
// screen, one shown at a time; each is switched by its object's active flag and by the animator
// parameter of the same panel at once:
//   MainMenuPannel "MainMenuPannel"        home: play, settings, quit, the four outside links
//   SettingPannel  "SettingPannel"         the sound (master) and music sliders
//   ExitPannel     "ExitPannel"            the quit dialog
//   StorePannel    "HumanStorePannel"      the character shop
//   ModeLevelPannel "ModeLevelPannel"      free mode, treasure hunt, hunting
//   LevelPannel    "LevelPannel"           the 30 treasure-hunt level buttons
//   GunStorePannel "WepeonStorePannel"     the weapon shop
//   ShootingLevelsPannels "ShootingLevelPannel"  the 12 hunting level buttons
//   GetFreeCoinsPannel "GetFreeCoinsPannel"      the pre-play offer (no way back)
//
// The play flow: home -> character shop -> mode choice -> (treasure-hunt levels | weapon shop ->
// hunting levels | nothing for free mode) -> offer -> loading picture -> the level scene
// ("GamePlayShooter" for mode 2, else "GamePlay"). Every choice is written to the progress store
// when it is made ("LevelMode", "MyLevel", "ShootingMyLevel", "BikeNumber", "GunNumber"), which
// the level scene reads. Everything else that outlasts the scene is in the store too.
//
// Back steps (BackForAllBtn): 0 quit dialog, 1 settings, 2 character shop, 3 mode choice,
// 4 treasure-hunt levels, 6 weapon shop, 7 hunting levels; any other number does nothing.
// Links (LinksBtnFunction): 0 and 1 the two cross-promoted games, 2 the developer page,
// 3 the privacy policy (content/config/deepreef.json "links"); any other number opens nothing.
//
// Shops: character i and weapon j cost i x 5000 and j x 5000 coins; item 0 of each is always
// owned. An item is owned when the store key equal to its object's name is non-zero, so those
// names are the ownership keys. Browsing characters turns the showcase, where the twelve divers
// walk to the places of the ring for the stored "BikeValue" (diver (k + i) mod 12 to place i) at
// `speed` units per second of smoothed frame time.
//
// The two volumes are the player's settings (core/volume_settings.h): put in force at start,
// shown on the sliders as they are in force, stored when a slider moves.
//
// The back key (the phone's, Escape on desktop) presses the back control shown, as a touch
// would; on the home panel, which has none, it presses the quit control (the quit question).
//
// Log lines: "truck"/"Truck" + index when browsing characters, "BikeNumber" + index when one is
// selected, "Not Enough Money" when a character is too dear. The home panel's podium shows the
// chosen diver ("BikeNumber"): the menu turns the showcase to it at start and when the character
// shop is left without a choice.
#pragma once

#include <string_view>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/ui/button.h"
#include "platform/ui/notice.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace deepreef {

class MainMenuMannager : public Component {
public:
    // The controller of the menu scene that started last.
    static inline Ref<MainMenuMannager> Instance;

    ObjectRef MainMenuPannel;
    ObjectRef ExitPannel;
    ObjectRef SettingPannel;
    ObjectRef LevelPannel;
    ObjectRef GetFreeCoinsPannel;
    ObjectRef StorePannel;
    ObjectRef ModeLevelPannel;
    ObjectRef GunStorePannel;
    ObjectRef ShootingLevelsPannels;
    ObjectRef LoadingImage;
    Ref<Slider> MyMusicSlider;
    Ref<Slider> MySoundSlider;
    int BikeNumber = 0;  // the character shop's browsing index, mirrored in "BikeValue"
    std::vector<ObjectRef> BikeArray;
    ObjectRef BuyBtn;
    ObjectRef BusPrice;
    ObjectRef SelectBtn;
    Ref<Text> PriceText;
    std::vector<ObjectRef> MyGuns;
    ObjectRef BuyGunBtn;
    ObjectRef SelectGunBtn;
    ObjectRef GunPrice;
    Ref<Text> GunPriceText;
    std::vector<Ref<Button>> MyGunBtns;
    // What the shops tell the player beyond the buy/select display: the shown diver's name, the
    // shown weapon's figures ("{damage}", "{rate}" shots a second and "{range}" in GunStatsFormat),
    // and a notice by each buy control with the coins missing when the balance is too low.
    std::vector<std::string> CharacterNames;
    Ref<Text> CharacterNameText;
    std::string GunStatsFormat;
    Ref<Text> GunStatsText;
    Ref<Notice> BuyNotice;
    Ref<Notice> BuyGunNotice;
    Ref<Notice> NoVideoNotice;  // a control asked for a rewarded video and none can start now
    std::vector<Ref<Text>> TotalCoins;  // entries 0 and 1 show the balance
    Ref<AudioSource> MyAudioSource;     // the menu music
    std::vector<ObjectRef> Locked;      // lock overlay of treasure-hunt level p
    std::vector<ObjectRef> lvlbtn;      // button of treasure-hunt level p
    std::vector<ObjectRef> ShootingLocked;
    std::vector<ObjectRef> Shootinglvlbtn;
    std::vector<ObjectRef> MyWaypoints;  // the showcase places; place 0 is the shown diver's
    std::vector<ObjectRef> MyCharcter;   // showcase diver i is character i
    float speed = 0;                     // showcase walking speed, units per second
    ObjectRef GunGlowImage;
    ObjectRef CharacterGlowImage;
    Ref<Animator> MyMainMenuAnimator;

    static constexpr int kCharacterCount = 12;
    static constexpr int kWeaponCount = 6;

    // Reports content that does not have the shape the operations expect.
    void OnCreate() override;
    // Publishes Instance, sets the handlers of reward codes 3 (LevelBtnNoFunction), 5
    // (LevelLockSystem) and 7 (ShootingLevelLockSystem), unlocks level 0 of both kinds, sets the
    // panel parameters (home on, the rest off) and hides ad network B's banner.
    void OnStart() override;
    // The back key, the two coin labels, then the showcase walk.
    void OnUpdate() override;
    // Clears the reward handlers set at start.
    void OnDestroy() override;

    // Home, settings, quit dialog, links, back.
    void SettingBtnFunction();
    void SoundSliderBtnFuntion();
    void MusicSliderBtnFunction();
    void ExitBtnFunction();
    void YesBtnFunction();
    void LinksBtnFunction(int link);
    void BackForAllBtn(int panel);

    // The play flow, mode choice, level lists and the pre-play offer.
    void PlayBtnFunction();
    void LevelModeBtn(int mode);
    void LevelBtnFunction(int level);
    void ShootingLevelBtnFunction(int level);
    void LevelLockSystem();
    void ShootingLevelLockSystem();
    void UnLockLevelWatchVideo(int level);
    void UnLockShootingLevelWatchVideo(int level);
    void LevelBtnYesFunction();
    void LevelBtnNoOrignalFunction();
    void LevelBtnNoFunction();
    void WaitForNoFunction();
    void GetFreeCoinsBtn();

    // The character shop.
    void RightBtnFunction();
    void LeftBtnFuntion();
    void LockSystem();
    void BuyBtnFunction();
    void SelectPlayerBtnFunction();
    void disable_all();

    // The weapon shop.
    void ShowGunBtnFunction(int weapon);
    void LockSystemGun();
    void BuyGunBtnFunction();
    void SelectGunBtnFunction();
    void disable_allGuns();

    // Character i or weapon i costs i x 5000 coins (64-bit: a corrupt stored index cannot wrap).
    static constexpr long long ItemPrice(int index) { return index * 5000LL; }
    // The first-person weapon slot that shop weapon 0-5 stands for; -1 for any other number.
    static constexpr int WeaponSlot(int weapon) {
        constexpr int kSlots[kWeaponCount] = {2, 4, 3, 7, 6, 5};
        return weapon >= 0 && weapon < kWeaponCount ? kSlots[weapon] : -1;
    }

    static void Reflect(TypeBuilder<MainMenuMannager>& t);

private:
    void AnswerBackKey() const;
    void WalkShowcase() const;
    // Turns the showcase to the diver the player chose, so that the home panel never stands a
    // diver that was only browsed (or is not owned) on the podium.
    static void FaceChosenDiver();
    void ShowCharacterName() const;
    void ShowGunStats(int weapon) const;
    void SetPanelFlag(std::string_view parameter, bool value) const;
    void ShowCharacter(int index) const;
    void LoadLevelScene() const;
    // Shows either the button or the lock overlay of each level, by the level keys.
    static void RefreshLocks(const std::vector<ObjectRef>& buttons,
                             const std::vector<ObjectRef>& overlays, bool huntingLevels);
};

}  // namespace deepreef
