// CanvasMannager: the controller of the treasure-hunt level scene ("GamePlay"), in its two
// variants chosen by the stored "LevelMode": 1 plays numbered level "MyLevel" (0-29) with its
// route object, objective text and countdown; 0 is free mode (free swimming, no route, no
// clock, no arrow). In both it places the diver chosen by "BikeNumber", runs the air supply and
// drives the panels through the run:
//
//   information --Play--> playing --pause key (1 s) / PauseBtnFunction--> paused --Resume--> ...
//   playing --time-out (fail 2 s later) / air out (at once) / creature (3 s later)--> failed
//   playing --goal chest (3.5 s later)--> complete
//   failed: extra time (only after a time-out), skip level, restart, home
//   complete: next, double coins, restart, home
//
// Each panel change sets the panel's boolean parameter on MyCanvasAnimator ("InformationPannel",
// "GamePlayPannel", "GameFailPannel", "GameCompletePannel", "PausePannel") and switches the panel
// object. PlayState.GameStart gates every per-frame play step; pausing clears it.
//
// Air: FuelValues (1 = full) drops by 0.00005 for each 1/60 s of play while "CheckWater" is 1
// (the shown camera is under water), scaled by frame time; at or below 0.8 the air-tank group
// PumpFuelObjects shows, at or below 0.4 the air bar's "Low" warning plays; a picked-up tank
// ("TankFull" 1) refills the air and the bar on the next playing frame; empty air fails the run
// at once.
//
// Every run starts with the countdown stopped; only Play in level mode (and extra time) starts
// it, so free mode never runs a clock an earlier run left going. A level-mode run starts its
// clock at exactly the level's time.
//
// The pause key takes one press at a time: a press hides the HUD, asks ad network B for an
// interstitial and schedules the pause 1 second later; further presses wait for that pause.
// The run ends with the goal, a time-out, empty air or a creature's touch (EndRun): a pause
// still to come is dropped, and pause and resume do nothing until extra time reopens the run.
// Once Next, Restart or Home has asked for another scene, those controls take no more presses.
//
// The panels say what happened: the complete panel shows the run's earnings and the balance
// (Earnings), the fail panel the road the run failed by (FailMessage: out of time, out of air,
// caught by a creature), and a time-out shows TimesUpNotice over the level for the two seconds
// before the fail panel.
//
// A stored "MyLevel" or "BikeNumber" that indexes past the route or diver lists is logged as an
// error and entry 0 stands in for the indexing; the texts, time and store writes follow the
// stored value. Instance reads empty once the scene is gone, so late callers do nothing.
//
// Start also hands the level's side of two roads to core: the handlers of reward codes 1 (skip
// level: NextBtnFunction), 2 (double coins: DoubleYourCoinBtn hidden) and 4 (extra time:
// ExteraTimeFunction), and the ending of a creature's touch (the HUD hides, the pain panel shows,
// GameoverFunction follows after the delay the creature gives). Destruction clears all four.
#pragma once

#include <string>
#include <vector>

#include "core/fail_cause.h"
#include "core/run_earnings.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/ui/image.h"
#include "platform/ui/notice.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "treasure_hunt/distance_label.h"

namespace deepreef {

class CanvasMannager : public Component {
public:
    // The live controller, set when its scene starts.
    static inline Ref<CanvasMannager> Instance;

    ObjectRef GamePlayPannel;
    ObjectRef PausePanel;
    ObjectRef CompletePanel;
    ObjectRef GameFailPanel;
    ObjectRef InformationPannel;
    ObjectRef PainFadePannel;
    ObjectRef LoadingPannel;
    std::vector<ObjectRef> MyLevels;  // route object of level n
    std::vector<ObjectRef> MyPlayer;  // diver of character i
    ObjectRef MyPlayerIntailPos;      // the diver's start pose
    ObjectRef MyMianCamera;
    Ref<Text> MyInfOText;
    ObjectRef PumpFuelObjects;  // the air tanks, shown while the air is at or below 0.8
    Ref<Image> FuelBar;         // fill amount = the air
    Ref<Animator> MainFuelBar;  // "Low": the low-air warning
    float FuelValues = 1;       // the air left, 0..1
    Ref<Text> TotalCoins;
    Ref<Text> MyDistance;
    // The distance read-out's text, "{distance}" standing for the whole units (distance_label.h).
    std::string DistanceFormat{treasure_hunt::kDistancePlaceholder};
    ObjectRef TimmerIcon;
    ObjectRef DistanceIcon;
    std::vector<ObjectRef> MyPlayerArrow;  // guidance arrow of character i
    Ref<Slider> MyMusicSlider;
    Ref<Slider> MySoundSlider;
    Ref<AudioSource> MyAudioSource;  // the level music
    ObjectRef DoubleYourCoinBtn;
    ObjectRef ExteraTimmerBtn;  // hidden until a time-out
    ObjectRef SkipLevelBtn;
    Ref<Animator> MyCanvasAnimator;
    Ref<Notice> NoVideoNotice;       // a control asked for a rewarded video and none can start now
    Ref<RunEarnings> Earnings;       // the complete panel's coins earned, balance and offer
    Ref<FailCauseText> FailMessage;  // the fail panel's line naming the cause
    Ref<Notice> TimesUpNotice;       // "Time's up", between a time-out and the fail panel

    static constexpr float kTanksShownAtOrBelow = 0.8f;
    static constexpr float kLowAirAtOrBelow = 0.4f;
    static constexpr float kPauseKeyDelay = 1.0f;
    static constexpr float kExtraTimeSeconds = 40;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void PlayBtnFunction();
    void PauseBtnFunction();
    void ResumeBtnFunction();
    void GameoverFunction();
    void GameClearFunction();
    void NextBtnFunction();
    void RestartBtnFunction();
    void HomeBtnFunction();
    void SkipLevelBtnFunction();
    void DoubleYourCoinsBtnFunction();
    void ExteraTimeBtnFunction();
    void ExteraTimeFunction();
    void SoundSliderBtnFuntion();
    void MusicSliderBtnFunction();

    // The run has ended (goal, time-out, empty air, a creature): drops a pause still to come.
    void EndRun();
    // The countdown has run out (the clock has stopped play): the run ends, the extra-time offer
    // and the "Time's up" cue show, the HUD hides, and the fail panel follows `failDelay` later.
    void TimeRanOut(float failDelay);

    static void Reflect(TypeBuilder<CanvasMannager>& t);

private:
    void SetPanel(std::string_view parameter, bool shown) const;
    void RunAirSupply();
    void RunPauseKey();
    void FailByCreatureTouch(float failDelay);
    void CancelPendingPause();
    // False when another scene has been asked for already: the first leave wins.
    bool StartLeaving();

    FailCause failCause_ = FailCause::OutOfTime;
    bool runEnded_ = false;
    bool pausePending_ = false;
    bool leaving_ = false;
};

}  // namespace deepreef
