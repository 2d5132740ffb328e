// MyShootingMannager: the controller of a hunting level (the "GamePlayShooter" scene).
//
// Set-up, when the scene is created, for level L = "ShootingMyLevel": the play state stops, the
// analytics event "ShootingLevels" L is sent, the kill target goes to "TotalFish" and the
// objective and caption ("Level : L+1") to their labels (nothing of the three for an L outside
// 0-11), the level's object MyLevels[L] is shown, diver MyPlayer["BikeNumber"] is copied at
// MyPlayerIntailPos into MyCurrentPlayer, and the water is shown. Start publishes Instance, sets
// the handlers of reward codes 6 (skip level: NextBtnFunction once the level is unlocked) and 2
// (double coins: DoubleYourCoinBtn hidden, so the balance doubles once), shows the briefing
// ("InformationPannel" on, the other four panel parameters off), writes "CheckWater" 0 and hides
// ad network B's banner. Destruction clears the reward handlers.
//
// Every frame the coin label shows "TotalCoins"; while the level is played (PlayState::GameStart)
// the air is refilled when "TankFull" is 1, drains by 0.00005 for each 1/60 s (core/air_supply.h)
// while "CheckWater" is 1, fails the level when it is empty, warns ("Low" on the air bar's
// animator) at 0.4 or below, and offers the tank group PumpFuelObjects at 0.8 or below.
//
// Panels: each is its object's active flag and the MyShootingAnimator parameter of the same name
// ("InformationPannel", "GamePlayPannel", "GameFailPannel", "GameCompletePannel",
// "PausePannel"); the operations below set them in the order the level flow gives.
//
// Endings: the first of "cleared" (the last required kill), "a fish touched the diver" and "the
// air ran out" decides the level (DecideLevel) and stops play at once, so later kills, contacts
// and the air count for nothing, and pause no longer applies. The cleared and failed panels
// follow through GameClearFunction (3.0 s after the kill) and GameoverFunction (2.5 s after the
// contact, at once for the air), both reached by name as delayed calls. The cleared panel shows
// the run's earnings and the balance (Earnings); the failed panel names its cause (FailMessage):
// out of air when the air is empty, else caught by a creature.
#pragma once

#include <string_view>
#include <vector>

#include "core/fail_cause.h"
#include "core/run_earnings.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/ui/notice.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace deepreef {

class MyShootingMannager : public Component {
public:
    // The controller of the hunting scene now running (set at start).
    static inline Ref<MyShootingMannager> Instance;

    static constexpr float kLowAir = 0.4f;
    static constexpr float kOfferTanksAt = 0.8f;
    static constexpr int kLastLevel = 11;

    ObjectRef GamePlayPannel;
    ObjectRef PausePanel;
    ObjectRef CompletePanel;
    ObjectRef GameFailPanel;
    ObjectRef InformationPannel;
    ObjectRef LoadingPannel;
    std::vector<ObjectRef> MyLevels;  // by level index
    std::vector<PrefabRef> MyPlayer;  // diver templates, by "BikeNumber"
    ObjectRef MyCurrentPlayer;        // the diver copied at set-up
    ObjectRef MyPlayerIntailPos;
    Ref<Text> MyInfOText;
    ObjectRef PumpFuelObjects;
    ObjectRef FuelBar;      // carries the air bar's filled Image
    ObjectRef MainFuelBar;  // carries the Animator with "Low"
    float FuelValues = 1;   // air left: 1 full, 0 or below empty
    Ref<Text> TotalCoins;
    Ref<Text> MyDistance;  // not used by the hunting level
    Ref<Text> MyLeveltxt;
    ObjectRef TimmerIcon;                  // not used by the hunting level
    ObjectRef DistanceIcon;                // not used by the hunting level
    std::vector<ObjectRef> MyPlayerArrow;  // not used by the hunting level
    Ref<Slider> MyMusicSlider;
    Ref<Slider> MySoundSlider;
    Ref<AudioSource> MyAudioSource;
    ObjectRef DoubleYourCoinBtn;  // hidden once a doubling is granted
    ObjectRef ExteraTimmerBtn;    // not used: hunting levels have no countdown
    ObjectRef MyWater;
    Ref<Animator> MyShootingAnimator;
    Ref<Notice> NoVideoNotice;       // a control asked for a rewarded video and none can start now
    Ref<RunEarnings> Earnings;       // the cleared panel's coins earned, balance and offer
    Ref<FailCauseText> FailMessage;  // the failed panel's line naming the cause

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void PlayBtnFunction();
    void PauseBtnFunction();
    void ResumeBtnFunction();
    void RestartBtnFunction();
    void HomeBtnFunction();
    void NextBtnFunction();
    void SkipLevelBtnFunction();
    void DoubleYourCoinsBtnFunction();
    void SoundSliderBtnFuntion();
    void MusicSliderBtnFunction();
    void GameoverFunction();
    void GameClearFunction();

    // Decides the level's ending and stops play; false when it was decided already (the first
    // ending wins).
    bool DecideLevel();
    bool levelDecided() const { return levelDecided_; }

    static void Reflect(TypeBuilder<MyShootingMannager>& t);

private:
    void SetUpLevel(int level);
    void SpawnDiver();
    void RunAir();
    void SetPanel(std::string_view parameter, bool shown) const;
    bool LowWarning() const;
    void SetLowWarning(bool on) const;

    bool levelDecided_ = false;
    bool nextPressed_ = false;  // Next has asked for the next scene
};

}  // namespace deepreef
