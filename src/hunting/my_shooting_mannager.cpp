/*
 * Runs a hunting level from briefing to ending. OnCreate builds the level and the diver from
 * stored indices, OnStart publishes Instance and shows the briefing, and PlayBtnFunction starts
 * play, after which OnUpdate runs the air supply. PlayState::GameStart is the shared switch for
 * play: the buttons flip it, and creatures read it before they take hits or touch the diver. An
 * ending has to pass DecideLevel first; its panel then comes from GameoverFunction or
 * GameClearFunction. Kill target, coins, air flags and unlocked levels travel through
 * ProgressStore, so they outlast the scene reloads that move the player between levels.
 */
#include "hunting/my_shooting_mannager.h"

#include <string>

#include "core/air_supply.h"
#include "core/play_state.h"
#include "core/progress_store.h"
#include "core/reward_codes.h"
#include "core/reward_request.h"
#include "core/service_fronts.h"
#include "core/set_active.h"
#include "core/volume_settings.h"
#include "hunting/hunting_levels.h"
#include "platform/log/log.h"
#include "platform/loop/time.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"

namespace deepreef {
namespace {

namespace panel {
// These strings are looked up in the animator by name, so their spelling has to stay equal to the
// parameters there, double n included.
constexpr std::string_view Information = "InformationPannel";
constexpr std::string_view GamePlay = "GamePlayPannel";
constexpr std::string_view GameFail = "GameFailPannel";
constexpr std::string_view GameComplete = "GameCompletePannel";
constexpr std::string_view Pause = "PausePannel";
}  // namespace panel

constexpr std::string_view kLowParameter = "Low";
constexpr std::string_view kThisScene = "GamePlayShooter";
constexpr std::string_view kMenuScene = "MainMenu";

// Reads the store at each call instead of keeping a copy, so after NextBtnFunction has stored the
// following level a call here gives the new number.
int CurrentLevel() {
    return ProgressStore::GetInt(keys::ShootingMyLevel);
}

}  // namespace

void MyShootingMannager::Reflect(TypeBuilder<MyShootingMannager>& t) {
    using M = MyShootingMannager;
    t.required("GamePlayPannel", &M::GamePlayPannel);
    t.required("PausePanel", &M::PausePanel);
    t.required("CompletePanel", &M::CompletePanel);
    t.required("GameFailPanel", &M::GameFailPanel);
    t.required("InformationPannel", &M::InformationPannel);
    t.required("LoadingPannel", &M::LoadingPannel);
    t.required("MyLevels", &M::MyLevels);
    t.required("MyPlayer", &M::MyPlayer);
    t.field("MyCurrentPlayer", &M::MyCurrentPlayer);
    t.required("MyPlayerIntailPos", &M::MyPlayerIntailPos);
    t.required("MyInfOText", &M::MyInfOText);
    t.required("PumpFuelObjects", &M::PumpFuelObjects);
    t.required("FuelBar", &M::FuelBar);
    t.required("MainFuelBar", &M::MainFuelBar);
    t.field("FuelValues", &M::FuelValues);
    t.required("TotalCoins", &M::TotalCoins);
    t.field("MyDistance", &M::MyDistance);
    t.required("MyLeveltxt", &M::MyLeveltxt);
    t.field("TimmerIcon", &M::TimmerIcon);
    t.field("DistanceIcon", &M::DistanceIcon);
    t.field("MyPlayerArrow", &M::MyPlayerArrow);
    t.required("MyMusicSlider", &M::MyMusicSlider);
    t.required("MySoundSlider", &M::MySoundSlider);
    t.required("MyAudioSource", &M::MyAudioSource);
    t.field("DoubleYourCoinBtn", &M::DoubleYourCoinBtn);
    t.field("ExteraTimmerBtn", &M::ExteraTimmerBtn);
    t.required("MyWater", &M::MyWater);
    t.required("MyShootingAnimator", &M::MyShootingAnimator);
    t.field("NoVideoNotice", &M::NoVideoNotice);
    t.field("Earnings", &M::Earnings);
    t.field("FailMessage", &M::FailMessage);

    t.op("PlayBtnFunction", &M::PlayBtnFunction);
    t.op("PauseBtnFunction", &M::PauseBtnFunction);
    t.op("ResumeBtnFunction", &M::ResumeBtnFunction);
    t.op("RestartBtnFunction", &M::RestartBtnFunction);
    t.op("HomeBtnFunction", &M::HomeBtnFunction);
    t.op("NextBtnFunction", &M::NextBtnFunction);
    t.op("SkipLevelBtnFunction", &M::SkipLevelBtnFunction);
    t.op("DoubleYourCoinsBtnFunction", &M::DoubleYourCoinsBtnFunction);
    t.op("SoundSliderBtnFuntion", &M::SoundSliderBtnFuntion);
    t.op("MusicSliderBtnFunction", &M::MusicSliderBtnFunction);
    // MyHeathDemage schedules this operation and the next one by these exact strings; renaming one
    // here means changing the Invoke call there too.
    t.op("GameoverFunction", &M::GameoverFunction);
    t.op("GameClearFunction", &M::GameClearFunction);
}

// --- Set-up and start ----------------------------------------------------------------------------

void MyShootingMannager::OnCreate() {
    const int level = CurrentLevel();
    // The flag is static and outlives a scene change, so it is cleared before the new level is
    // built; otherwise creatures could act during the briefing.
    PlayState::GameStart = false;
    fronts::SendEvent("ShootingLevels", level);
    SetUpLevel(level);
    SpawnDiver();
    SetActive(MyWater, true);
}

void MyShootingMannager::SetUpLevel(int level) {
    // The text table and the scene's MyLevels list are checked separately. An index with a table
    // row but no level object still sets the target and the labels, then logs the error below. An
    // index without a row leaves the stored kill target as it was.
    if (const hunting::HuntingLevel* entry = hunting::FindLevel(level)) {
        ProgressStore::SetInt(keys::TotalFish, entry->killTarget);
        if (Text* objective = MyInfOText.get()) objective->SetText(entry->objective);
        if (Text* caption = MyLeveltxt.get()) caption->SetText(entry->caption);
    }
    // The range tests stand before the element access, and || stops at the first that holds, so
    // the list is not read out of bounds.
    if (level < 0 || level >= static_cast<int>(MyLevels.size()) ||
        !MyLevels[static_cast<std::size_t>(level)]) {
        Log::Error("MyShootingMannager on " + object().Path() + ": MyLevels has no level object " +
                   "for \"ShootingMyLevel\" " + std::to_string(level) + "; no level is shown");
        return;
    }
    MyLevels[static_cast<std::size_t>(level)]->SetActive(true);
}

void MyShootingMannager::SpawnDiver() {
    const int diver = ProgressStore::GetInt(keys::BikeNumber);
    const SceneObject* marker = MyPlayerIntailPos.get();
    // Same pattern as in SetUpLevel: with three templates, indices 0 to 2 pass and 3 is logged.
    // After a failure the level goes on without a new diver, and MyCurrentPlayer is not assigned.
    if (diver < 0 || diver >= static_cast<int>(MyPlayer.size()) ||
        !MyPlayer[static_cast<std::size_t>(diver)] || marker == nullptr) {
        Log::Error("MyShootingMannager on " + object().Path() + ": MyPlayer has no diver for " +
                   "\"BikeNumber\" " + std::to_string(diver) + " (or MyPlayerIntailPos is " +
                   "missing); no diver is placed");
        return;
    }
    MyCurrentPlayer =
        World::Instantiate(*MyPlayer[static_cast<std::size_t>(diver)].get(),
                           marker->transform().position(), marker->transform().rotation());
}

void MyShootingMannager::OnStart() {
    // Until this runs, code that reaches the controller through Instance may find nothing, which
    // is why MyHeathDemage tests the pointer before using it.
    Instance = this;
    // The handlers capture `this`, so they must not outlive the component; it is passed as their
    // owner so that OnDestroy can clear them.
    fronts::SetRewardHandler(reward_code::SkipHuntingLevel, *this, [this] { NextBtnFunction(); });
    // One doubling per cleared level, as in the treasure hunt.
    fronts::SetRewardHandler(reward_code::DoubleCoins, *this,
                             [this] { SetActive(DoubleYourCoinBtn, false); });
    SetPanel(panel::Information, true);
    SetPanel(panel::GamePlay, false);
    SetPanel(panel::GameFail, false);
    SetPanel(panel::GameComplete, false);
    SetPanel(panel::Pause, false);
    // A 1 left in the store by an earlier level would start the drain too early. PlayBtnFunction
    // writes the 1 that lets the air run.
    ProgressStore::SetInt(keys::CheckWater, 0);
    VolumeSettings::Apply(MyAudioSource.get(), MySoundSlider.get(), MyMusicSlider.get());
    fronts::HideBanner();
}

void MyShootingMannager::OnDestroy() {
    fronts::ClearRewardHandlers(*this);
}

// --- Every frame ---------------------------------------------------------------------------------

void MyShootingMannager::OnUpdate() {
    // Stands before the play test so that the label also follows the balance in the briefing,
    // while paused and on the end panels.
    if (Text* coins = TotalCoins.get()) coins->SetNumber(ProgressStore::GetInt(keys::TotalCoins));
    if (!PlayState::GameStart) return;
    RunAir();
}

void MyShootingMannager::RunAir() {
    // TankFull works as a one-time message: it is consumed by writing 0 back. Handling it before
    // the drain and the empty test lets a tank taken in the very frame the air would run out still
    // save the diver.
    if (ProgressStore::GetInt(keys::TankFull) == 1) {
        FuelValues = 1.0f;
        ProgressStore::SetInt(keys::TankFull, 0);
        if (LowWarning()) SetLowWarning(false);
    }
    if (ProgressStore::GetInt(keys::CheckWater) == 1) {
        // At the rate given in the header, 0.00005 per 1/60 s, the air falls by 0.003 a second. A
        // full supply reaches 0.8 after about 67 s, 0.4 after 200 s and 0 after about 333 s.
        FuelValues -= AirDrainOver(Time::deltaTime());
        const SceneObject* bar = FuelBar.get();
        if (Image* fill = bar != nullptr ? bar->GetComponent<Image>() : nullptr) {
            fill->SetFillAmount(FuelValues);
        }
    }
    // The order of the two tests matters: DecideLevel changes state, so it may be called only when
    // the air is really empty. Swapped, it would end the level in the first frame of play.
    if (FuelValues <= 0.0f && DecideLevel()) {
        PlayState::Timmer = false;
        ProgressStore::SetInt(keys::CheckWater, 0);
        GameoverFunction();
    }
    // Asking LowWarning first keeps the animator from being set again in each frame. The warning
    // goes off through the refill above, not through a threshold here.
    if (FuelValues <= kLowAir && !LowWarning()) SetLowWarning(true);
    SceneObject* tanks = PumpFuelObjects.get();
    if (tanks == nullptr) return;
    // The limit itself counts as low: at exactly 0.8 the tanks are shown. A refill puts the air at
    // 1.0, so the next line hides them in the same call.
    if (FuelValues <= kOfferTanksAt && !tanks->activeInHierarchy()) tanks->SetActive(true);
    if (FuelValues > kOfferTanksAt && tanks->activeInHierarchy()) tanks->SetActive(false);
}

// --- Endings -------------------------------------------------------------------------------------

bool MyShootingMannager::DecideLevel() {
    // Gives true to one caller per controller, and that caller owns the ending and must bring up
    // its panel. The flag is not reset; a reloaded scene gets a new controller with it false.
    if (levelDecided_) return false;
    levelDecided_ = true;
    PlayState::GameStart = false;
    return true;
}

// Only two roads lead here: the air running out, which stops it where it is, and a creature's
// bite, after which the air no longer drains.
void MyShootingMannager::GameoverFunction() {
    if (FailCauseText* cause = FailMessage.get()) {
        cause->Show(FuelValues <= 0.0f ? FailCause::OutOfAir : FailCause::Caught);
    }
    SetActive(GameFailPanel, true);
    SetActive(GamePlayPannel, false);
    SetPanel(panel::GamePlay, false);
    SetPanel(panel::GameFail, true);
    fronts::SendEvent("LevelFailShootingLevels", CurrentLevel());
    fronts::ShowInterstitial();
    fronts::ShowBanner();
}

void MyShootingMannager::GameClearFunction() {
    const int level = CurrentLevel();
    SetPanel(panel::GamePlay, false);
    SetPanel(panel::GameComplete, true);
    SetActive(CompletePanel, true);
    SetActive(GamePlayPannel, false);
    if (RunEarnings* earnings = Earnings.get()) earnings->Show();
    // Clearing index 3 unlocks index 4. Index 11 is the last and has no successor, so nothing is
    // written for it.
    if (level <= kLastLevel - 1) ProgressStore::SetInt(HuntingLevelKey(level + 1), kLevelUnlocked);
    fronts::SendEvent("CompleteShootingLevels", level);
    fronts::ShowVideoAdvert();
    fronts::ShowBanner();
}

// --- Controls ------------------------------------------------------------------------------------

void MyShootingMannager::PlayBtnFunction() {
    SetActive(InformationPannel, false);
    SetActive(GamePlayPannel, true);
    PlayState::GameStart = true;
    SetPanel(panel::Information, false);
    SetPanel(panel::GamePlay, true);
    ProgressStore::SetInt(keys::CheckWater, 1);
}

void MyShootingMannager::PauseBtnFunction() {
    if (levelDecided_) return;
    SetPanel(panel::GamePlay, false);
    SetPanel(panel::Pause, true);
    // Pausing works through this flag alone here: RunAir, weapon hits and diver contacts test it
    // and stand still until ResumeBtnFunction sets it again.
    PlayState::GameStart = false;
    SetActive(PausePanel, true);
    fronts::ShowBanner();
}

void MyShootingMannager::ResumeBtnFunction() {
    // Without this test a Resume press after an ending would set GameStart again, and kills and
    // contacts would count in a level already decided.
    if (levelDecided_) return;
    PlayState::GameStart = true;
    SetActive(GamePlayPannel, true);
    SetActive(PausePanel, false);
    SetPanel(panel::GamePlay, true);
    SetPanel(panel::Pause, false);
    fronts::HideBanner();
}

void MyShootingMannager::RestartBtnFunction() {
    SetActive(LoadingPannel, true);
    // Reloading is the whole reset: OnCreate of the new controller writes the kill target afresh,
    // and the air starts from its default of 1. Coins already earned stay in the store.
    World::LoadScene(kThisScene);
}

void MyShootingMannager::HomeBtnFunction() {
    fronts::ShowVideoAdvert();
    SetActive(LoadingPannel, true);
    World::LoadScene(kMenuScene);
}

// One press per panel: a second press before the scene goes (a double tap) would skip a level.
void MyShootingMannager::NextBtnFunction() {
    if (nextPressed_) return;
    nextPressed_ = true;
    const int level = CurrentLevel();
    // From index 10 the store gets 11 and the scene reloads, where OnCreate reads it. At index 11
    // the stored level stays unchanged and the menu is loaded.
    if (level <= kLastLevel - 1) {
        ProgressStore::SetInt(keys::ShootingMyLevel, level + 1);
        SetActive(LoadingPannel, true);
        World::LoadScene(kThisScene);
        return;
    }
    SetActive(LoadingPannel, true);
    fronts::ShowVideoAdvert();
    World::LoadScene(kMenuScene);
}

void MyShootingMannager::SkipLevelBtnFunction() {
    // This only asks for the video. The step to the next level happens in the handler set in
    // OnStart, when the reward for the same code arrives.
    AskForRewardedVideo(reward_code::SkipHuntingLevel, NoVideoNotice);
}

void MyShootingMannager::DoubleYourCoinsBtnFunction() {
    AskForRewardedVideo(reward_code::DoubleCoins, NoVideoNotice);
}

void MyShootingMannager::SoundSliderBtnFuntion() {
    VolumeSettings::SoundSliderMoved(MySoundSlider.get());
}

void MyShootingMannager::MusicSliderBtnFunction() {
    VolumeSettings::MusicSliderMoved(MyMusicSlider.get(), MyAudioSource.get());
}

// --- Helpers -------------------------------------------------------------------------------------

void MyShootingMannager::SetPanel(std::string_view parameter, bool shown) const {
    // A missing animator is tolerated: the panel's parameter is then skipped, while the callers'
    // SetActive calls still take effect.
    if (Animator* animator = MyShootingAnimator.get()) animator->SetBool(parameter, shown);
}

// The animator's own parameter is the record of the warning; there is no copy in this class to
// keep in step. A missing bar or animator reads as "off", and SetLowWarning then does nothing.
bool MyShootingMannager::LowWarning() const {
    const SceneObject* bar = MainFuelBar.get();
    const Animator* animator = bar != nullptr ? bar->GetComponent<Animator>() : nullptr;
    return animator != nullptr && animator->GetBool(kLowParameter);
}

void MyShootingMannager::SetLowWarning(bool on) const {
    const SceneObject* bar = MainFuelBar.get();
    if (Animator* animator = bar != nullptr ? bar->GetComponent<Animator>() : nullptr) {
        animator->SetBool(kLowParameter, on);
    }
}

}  // namespace deepreef
