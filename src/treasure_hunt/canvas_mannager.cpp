/*
 * Runs the screens of one treasure hunt, from the objective panel through play, pause, fail and
 * clear to the next scene load. Creation sets up the text, the clock and the route; start
 * registers the reward and creature-touch callbacks and places the diver; the update then runs the
 * air supply while PlayState::GameStart is set. Buttons and delayed calls change screens through
 * both object activity and animator flags. Progress and the clock are shared through ProgressStore
 * and PlayState, while runEnded_, pausePending_ and leaving_ hold back late or repeated presses.
 */
#include "treasure_hunt/canvas_mannager.h"

#include <cmath>

#include "core/air_supply.h"
#include "core/creature_touch.h"
#include "core/play_state.h"
#include "core/progress_store.h"
#include "core/reward_codes.h"
#include "core/reward_request.h"
#include "core/service_fronts.h"
#include "core/set_active.h"
#include "core/volume_settings.h"
#include "platform/input/input_state.h"
#include "platform/log/log.h"
#include "platform/loop/time.h"
#include "platform/scene/world.h"
#include "treasure_hunt/level_table.h"
#include "treasure_hunt/object_lists.h"
#include "treasure_hunt/panel_parameters.h"

namespace deepreef {
namespace {

constexpr std::string_view kName = "CanvasMannager";
constexpr int kLevelMode = 1;
constexpr int kFreeMode = 0;

bool InLevelMode() {
    return ProgressStore::GetInt(keys::LevelMode) == kLevelMode;
}

void SetText(const Ref<Text>& text, std::string_view value) {
    if (Text* t = text.get()) t->SetText(value);
}

}  // namespace

void CanvasMannager::Reflect(TypeBuilder<CanvasMannager>& t) {
    t.required("GamePlayPannel", &CanvasMannager::GamePlayPannel);
    t.required("PausePanel", &CanvasMannager::PausePanel);
    t.required("CompletePanel", &CanvasMannager::CompletePanel);
    t.required("GameFailPanel", &CanvasMannager::GameFailPanel);
    t.required("InformationPannel", &CanvasMannager::InformationPannel);
    t.field("PainFadePannel", &CanvasMannager::PainFadePannel);
    t.field("LoadingPannel", &CanvasMannager::LoadingPannel);
    t.field("MyLevels", &CanvasMannager::MyLevels);
    t.field("MyPlayer", &CanvasMannager::MyPlayer);
    t.field("MyPlayerIntailPos", &CanvasMannager::MyPlayerIntailPos);
    t.field("MyMianCamera", &CanvasMannager::MyMianCamera);
    t.field("MyInfOText", &CanvasMannager::MyInfOText);
    t.field("PumpFuelObjects", &CanvasMannager::PumpFuelObjects);
    t.field("FuelBar", &CanvasMannager::FuelBar);
    t.field("MainFuelBar", &CanvasMannager::MainFuelBar);
    t.field("FuelValues", &CanvasMannager::FuelValues);
    t.field("TotalCoins", &CanvasMannager::TotalCoins);
    t.field("MyDistance", &CanvasMannager::MyDistance);
    t.field("DistanceFormat", &CanvasMannager::DistanceFormat);
    t.field("TimmerIcon", &CanvasMannager::TimmerIcon);
    t.field("DistanceIcon", &CanvasMannager::DistanceIcon);
    t.field("MyPlayerArrow", &CanvasMannager::MyPlayerArrow);
    t.field("MyMusicSlider", &CanvasMannager::MyMusicSlider);
    t.field("MySoundSlider", &CanvasMannager::MySoundSlider);
    t.field("MyAudioSource", &CanvasMannager::MyAudioSource);
    t.field("DoubleYourCoinBtn", &CanvasMannager::DoubleYourCoinBtn);
    t.field("ExteraTimmerBtn", &CanvasMannager::ExteraTimmerBtn);
    t.field("SkipLevelBtn", &CanvasMannager::SkipLevelBtn);
    t.required("MyCanvasAnimator", &CanvasMannager::MyCanvasAnimator);
    t.field("NoVideoNotice", &CanvasMannager::NoVideoNotice);
    t.field("Earnings", &CanvasMannager::Earnings);
    t.field("FailMessage", &CanvasMannager::FailMessage);
    t.field("TimesUpNotice", &CanvasMannager::TimesUpNotice);
    // PauseBtnFunction and GameoverFunction are also started by name through Invoke, so a rename
    // has to reach those strings too.
    t.op("PlayBtnFunction", &CanvasMannager::PlayBtnFunction);
    t.op("PauseBtnFunction", &CanvasMannager::PauseBtnFunction);
    t.op("ResumeBtnFunction", &CanvasMannager::ResumeBtnFunction);
    t.op("GameoverFunction", &CanvasMannager::GameoverFunction);
    t.op("GameClearFunction", &CanvasMannager::GameClearFunction);
    t.op("NextBtnFunction", &CanvasMannager::NextBtnFunction);
    t.op("RestartBtnFunction", &CanvasMannager::RestartBtnFunction);
    t.op("HomeBtnFunction", &CanvasMannager::HomeBtnFunction);
    t.op("SkipLevelBtnFunction", &CanvasMannager::SkipLevelBtnFunction);
    t.op("DoubleYourCoinsBtnFunction", &CanvasMannager::DoubleYourCoinsBtnFunction);
    t.op("ExteraTimeBtnFunction", &CanvasMannager::ExteraTimeBtnFunction);
    t.op("ExteraTimeFunction", &CanvasMannager::ExteraTimeFunction);
    t.op("SoundSliderBtnFuntion", &CanvasMannager::SoundSliderBtnFuntion);
    t.op("MusicSliderBtnFunction", &CanvasMannager::MusicSliderBtnFunction);
}

// Creation runs before any start of the scene, so the text, the countdown and the route are in
// place before the clock and the arrow first look at them.
void CanvasMannager::OnCreate() {
    if (!treasure_hunt::IsDistanceFormat(DistanceFormat)) {
        Log::Error(std::string(kName) + ".DistanceFormat: \"" + DistanceFormat + "\" has no " +
                   std::string(treasure_hunt::kDistancePlaceholder) +
                   " where the distance goes; add it. The read-out shows the number alone.");
        // From here on the format holds the placeholder, so OnUpdate can use it each frame without
        // checking.
        DistanceFormat = treasure_hunt::kDistancePlaceholder;
    }
    // The clock is process-wide: whatever an earlier run left, this one starts it only on Play.
    PlayState::Timmer = false;
    const int mode = ProgressStore::GetInt(keys::LevelMode);
    if (mode == kFreeMode) {
        fronts::SendEvent("FreeMode");
        SetText(MyInfOText, treasure_hunt::kFreeModeText);
    }
    if (mode != kLevelMode) return;
    const int level = ProgressStore::GetInt(keys::MyLevel);
    // A stored level outside the table sets no objective and no clock, but the route is still
    // looked up and the event still carries the stored number.
    if (level >= 0 && level < treasure_hunt::kLevelCount) {
        const treasure_hunt::TreasureLevel& row = treasure_hunt::kTreasureLevels[level];
        SetText(MyInfOText, row.objective);
        PlayState::minutes = static_cast<float>(row.minutes);
        PlayState::seconds = treasure_hunt::kStartSeconds;
        PlayState::miliSec = 0;
    }
    if (SceneObject* route =
            treasure_hunt::EntryOrFirst(MyLevels, level, kName, "MyLevels", keys::MyLevel)) {
        route->SetActive(true);
    }
    fronts::SendEvent("SimpleLevels", level);
}

void CanvasMannager::OnStart() {
    Instance = this;
    // These callbacks capture this object, so OnDestroy must clear them, with the same object as
    // owner, before it goes away.
    fronts::SetRewardHandler(reward_code::SkipTreasureLevel, *this, [this] { NextBtnFunction(); });
    // This handler only hides the button; it adds no coins.
    fronts::SetRewardHandler(reward_code::DoubleCoins, *this,
                             [this] { SetActive(DoubleYourCoinBtn, false); });
    fronts::SetRewardHandler(reward_code::ExtraTime, *this, [this] { ExteraTimeFunction(); });
    SetCreatureTouchEnding(*this, [this](float failDelay) { FailByCreatureTouch(failDelay); });
    // PlayBtnFunction uses the same key for the arrow, so MyPlayer and MyPlayerArrow must list
    // their characters in the same order.
    const int character = ProgressStore::GetInt(keys::BikeNumber);
    if (SceneObject* diver =
            treasure_hunt::EntryOrFirst(MyPlayer, character, kName, "MyPlayer", keys::BikeNumber)) {
        // Placed before it is switched on, so it does not first appear elsewhere. Without a start
        // object it stays where it is.
        if (const SceneObject* start = MyPlayerIntailPos.get()) {
            diver->transform().SetPosition(start->transform().position());
            diver->transform().SetRotation(start->transform().rotation());
        }
        diver->SetActive(true);
    }
    SetActive(MyMianCamera, true);
    // Until PlayBtnFunction sets this, OnUpdate refreshes the read-outs but drains no air.
    PlayState::GameStart = false;
    // A 1 left in the store would otherwise count as being under water.
    ProgressStore::SetInt(keys::CheckWater, 0);
    SetPanel(treasure_hunt::panel::Information, true);
    SetPanel(treasure_hunt::panel::GamePlay, false);
    SetPanel(treasure_hunt::panel::GameFail, false);
    SetPanel(treasure_hunt::panel::GameComplete, false);
    SetPanel(treasure_hunt::panel::Pause, false);
    VolumeSettings::Apply(MyAudioSource.get(), MySoundSlider.get(), MyMusicSlider.get());
    fronts::HideBanner();
}

void CanvasMannager::OnDestroy() {
    fronts::ClearRewardHandlers(*this);
    ClearCreatureTouchEnding(*this);
}

void CanvasMannager::OnUpdate() {
    // The read-outs are refreshed outside play too. A distance that is not finite is skipped,
    // which leaves the label's last text standing.
    if (Text* distance = MyDistance.get();
        distance != nullptr && std::isfinite(PlayState::MyDistance)) {
        treasure_hunt::WriteDistanceLabel(distance->text, DistanceFormat, PlayState::MyDistance);
    }
    if (Text* coins = TotalCoins.get()) coins->SetNumber(ProgressStore::GetInt(keys::TotalCoins));
    if (!PlayState::GameStart) return;
    RunAirSupply();
}

// One frame of air in a fixed order: refill, pause key, drain, then the checks on what is left.
// FuelValues is a fraction, 1 being a full tank, and the bar, the low-air warning and the tanks
// follow it.
void CanvasMannager::RunAirSupply() {
    Animator* airBar = MainFuelBar.get();
    if (ProgressStore::GetInt(keys::TankFull) == 1) {
        FuelValues = 1;
        if (Image* bar = FuelBar.get()) bar->SetFillAmount(FuelValues);
        // Uses up the refill; left at 1, it would fill the tank again on each frame of play.
        ProgressStore::SetInt(keys::TankFull, 0);
        if (airBar != nullptr && airBar->GetBool(treasure_hunt::panel::LowAir)) {
            airBar->SetBool(treasure_hunt::panel::LowAir, false);
        }
    }
    // The key only schedules the pause, so the air goes on draining until PauseBtnFunction clears
    // GameStart.
    RunPauseKey();
    if (ProgressStore::GetInt(keys::CheckWater) == 1) {
        FuelValues -= AirDrainOver(Time::deltaTime());
        if (Image* bar = FuelBar.get()) bar->SetFillAmount(FuelValues);
    }
    if (FuelValues <= 0) {
        PlayState::Timmer = false;
        ProgressStore::SetInt(keys::CheckWater, 0);
        // Comes before the fail screen, so that a pause already on its way cannot open over it.
        EndRun();
        // Must be set before GameoverFunction, which shows the message for this cause.
        failCause_ = FailCause::OutOfAir;
        GameoverFunction();
        // Stops OnUpdate from coming back here, so an empty tank fails the run once and not on
        // every frame.
        PlayState::GameStart = false;
    }
    // Also reached in the frame the air runs out. Testing the flag first means the animator is
    // written only when the warning starts; a refill takes it off.
    if (airBar != nullptr && FuelValues <= kLowAirAtOrBelow &&
        !airBar->GetBool(treasure_hunt::panel::LowAir)) {
        airBar->SetBool(treasure_hunt::panel::LowAir, true);
    }
    if (SceneObject* tanks = PumpFuelObjects.get()) {
        // The tanks show while the air is at or below the threshold and are hidden when it is
        // above. SetActive is called only when the wanted state differs from the present one.
        const bool wanted = FuelValues <= kTanksShownAtOrBelow;
        if (wanted != tanks->activeInHierarchy()) tanks->SetActive(wanted);
    }
}

// One request and one pause per press: held frames and presses while the pause is on its way
// add nothing.
void CanvasMannager::RunPauseKey() {
    if (pausePending_ || runEnded_ || !Input::GetKeyDown(VirtualKey::Pause)) return;
    // The play panel goes at once; the pause panel and the advert requested here wait for
    // PauseBtnFunction, kPauseKeyDelay later.
    SetActive(GamePlayPannel, false);
    fronts::RequestInterstitial();
    Invoke("PauseBtnFunction", kPauseKeyDelay);
    pausePending_ = true;
}

// Used by all three ways to fail: time, air and a creature. The flag bars pausing and resuming
// until ExteraTimeFunction clears it.
void CanvasMannager::EndRun() {
    runEnded_ = true;
    CancelPendingPause();
}

// Shows the time-up cue now and leaves the fail panel to GameoverFunction after failDelay; the
// cause waits in failCause_. This is the one place here that switches the extra-time button on.
void CanvasMannager::TimeRanOut(float failDelay) {
    EndRun();
    failCause_ = FailCause::OutOfTime;
    SetActive(ExteraTimmerBtn, true);
    SetActive(GamePlayPannel, false);
    if (Notice* cue = TimesUpNotice.get()) cue->Show();
    Invoke("GameoverFunction", failDelay);
}

// The call and the flag go together: cancelling the call alone would leave pausePending_ set, and
// RunPauseKey would then ignore the key.
void CanvasMannager::CancelPendingPause() {
    CancelInvoke("PauseBtnFunction");
    pausePending_ = false;
}

void CanvasMannager::PlayBtnFunction() {
    // Only level mode starts the clock and shows the two icons and the arrow; otherwise play
    // begins without them.
    if (InLevelMode()) {
        PlayState::Timmer = true;
        SetActive(TimmerIcon, true);
        SetActive(DistanceIcon, true);
        if (SceneObject* arrow =
                treasure_hunt::EntryOrFirst(MyPlayerArrow, ProgressStore::GetInt(keys::BikeNumber),
                                            kName, "MyPlayerArrow", keys::BikeNumber)) {
            arrow->SetActive(true);
        }
    }
    SetActive(InformationPannel, false);
    SetActive(GamePlayPannel, true);
    PlayState::GameStart = true;
    SetPanel(treasure_hunt::panel::Information, false);
    SetPanel(treasure_hunt::panel::GamePlay, true);
}

void CanvasMannager::PauseBtnFunction() {
    // A press that arrives after the run has ended must not put the pause panel over the fail.
    if (runEnded_) return;
    // The on-screen button leads here as well, so a delayed call from the key is dropped;
    // otherwise it could pause the game again after a resume.
    CancelPendingPause();
    SetPanel(treasure_hunt::panel::GamePlay, false);
    SetPanel(treasure_hunt::panel::Pause, true);
    // The Timmer flag is left as it was, which is why ResumeBtnFunction restores only GameStart.
    PlayState::GameStart = false;
    SetActive(PausePanel, true);
    fronts::ShowInterstitial();
    fronts::ShowBanner();
}

void CanvasMannager::ResumeBtnFunction() {
    // Without this, a resume after a fail would set the air draining again with the run already
    // over.
    if (runEnded_) return;
    PlayState::GameStart = true;
    SetActive(GamePlayPannel, true);
    SetActive(PausePanel, false);
    SetPanel(treasure_hunt::panel::GamePlay, true);
    SetPanel(treasure_hunt::panel::Pause, false);
    fronts::HideBanner();
}

// The creature has already stopped play; the pain panel covers the level until the fail.
void CanvasMannager::FailByCreatureTouch(float failDelay) {
    // Done before the delay starts, so neither a pending pause nor a resume can break into the
    // wait.
    EndRun();
    failCause_ = FailCause::Caught;
    SetActive(GamePlayPannel, false);
    SetActive(PainFadePannel, true);
    Invoke("GameoverFunction", failDelay);
}

// Changes neither GameStart nor Timmer: each road here (time-out, air out, a creature) has done
// what it needs to the play state already.
void CanvasMannager::GameoverFunction() {
    // The cue gives way to the panel, whatever time content gives it.
    if (Notice* cue = TimesUpNotice.get()) cue->object().SetActive(false);
    if (FailCauseText* cause = FailMessage.get()) cause->Show(failCause_);
    SetActive(PainFadePannel, false);
    SetActive(GameFailPanel, true);
    SetActive(GamePlayPannel, false);
    SetPanel(treasure_hunt::panel::GamePlay, false);
    SetPanel(treasure_hunt::panel::GameFail, true);
    if (InLevelMode()) {
        fronts::SendEvent("LevelFailSimpleLevels", ProgressStore::GetInt(keys::MyLevel));
    } else {
        // Outside level mode there is no numbered level to skip, and Play started no clock to
        // extend, so both offers are hidden.
        SetActive(SkipLevelBtn, false);
        SetActive(ExteraTimmerBtn, false);
        fronts::SendEvent("LevelFailFreeMode");
    }
    fronts::ShowInterstitial();
    fronts::ShowBanner();
}

// Pays nothing: the chest paid its coins when it was reached.
void CanvasMannager::GameClearFunction() {
    SetPanel(treasure_hunt::panel::GamePlay, false);
    SetPanel(treasure_hunt::panel::GameComplete, true);
    SetActive(CompletePanel, true);
    SetActive(GamePlayPannel, false);
    if (RunEarnings* earnings = Earnings.get()) earnings->Show();
    if (InLevelMode()) {
        const int level = ProgressStore::GetInt(keys::MyLevel);
        // The last level has no successor to unlock: if kLastLevel were 9, clearing 8 would unlock
        // 9 and clearing 9 nothing. MyLevel itself moves on only in NextBtnFunction.
        if (level <= treasure_hunt::kLastLevel - 1) {
            ProgressStore::SetInt(TreasureLevelKey(level + 1), kLevelUnlocked);
        }
        fronts::SendEvent("CompleteSimpleLevels", level);
    }
    fronts::ShowVideoAdvert();
    fronts::ShowBanner();
}

// "LevelMode" is not consulted: Next always walks the numbered levels.
void CanvasMannager::NextBtnFunction() {
    // Without this guard, a second press while the scene loads would raise MyLevel twice and pass
    // over a level.
    if (!StartLeaving()) return;
    const int level = ProgressStore::GetInt(keys::MyLevel);
    if (level < treasure_hunt::kLastLevel) {
        // Stored before the load, because OnCreate reads it to choose the objective, the clock and
        // the route.
        ProgressStore::SetInt(keys::MyLevel, level + 1);
        SetActive(LoadingPannel, true);
        World::LoadScene("GamePlay");
    } else {
        // After the last level MyLevel keeps its value and the player goes back to the menu.
        fronts::ShowVideoAdvert();
        SetActive(LoadingPannel, true);
        World::LoadScene("MainMenu");
    }
}

void CanvasMannager::RestartBtnFunction() {
    if (!StartLeaving()) return;
    // MyLevel is not touched, so the same level is set up again.
    SetActive(LoadingPannel, true);
    World::LoadScene("GamePlay");
}

void CanvasMannager::HomeBtnFunction() {
    if (!StartLeaving()) return;
    SetActive(LoadingPannel, true);
    fronts::ShowVideoAdvert();
    World::LoadScene("MainMenu");
}

// The three video buttons only ask. The effect comes through the handler that OnStart registered
// under the same code, which here is NextBtnFunction.
void CanvasMannager::SkipLevelBtnFunction() {
    AskForRewardedVideo(reward_code::SkipTreasureLevel, NoVideoNotice);
}

void CanvasMannager::DoubleYourCoinsBtnFunction() {
    AskForRewardedVideo(reward_code::DoubleCoins, NoVideoNotice);
}

void CanvasMannager::ExteraTimeBtnFunction() {
    AskForRewardedVideo(reward_code::ExtraTime, NoVideoNotice);
}

// The air is left as it was: only the clock gets more time, and the run goes on.
void CanvasMannager::ExteraTimeFunction() {
    fronts::HideBanner();
    // Allows pausing and resuming again; the fail had barred both.
    runEnded_ = false;
    PlayState::minutes = 0;
    PlayState::seconds = kExtraTimeSeconds;
    // All three clock fields are rewritten, so the player gets exactly kExtraTimeSeconds, not that
    // much on top of a remainder.
    PlayState::miliSec = 0;
    SetActive(ExteraTimmerBtn, false);
    SetActive(GamePlayPannel, true);
    SetActive(GameFailPanel, false);
    SetPanel(treasure_hunt::panel::GamePlay, true);
    SetPanel(treasure_hunt::panel::GameFail, false);
    // Both flags are needed: GameStart lets OnUpdate run the air again, and Timmer does the same
    // for the clock.
    PlayState::GameStart = true;
    PlayState::Timmer = true;
}

void CanvasMannager::SoundSliderBtnFuntion() {
    VolumeSettings::SoundSliderMoved(MySoundSlider.get());
}

void CanvasMannager::MusicSliderBtnFunction() {
    VolumeSettings::MusicSliderMoved(MyMusicSlider.get(), MyAudioSource.get());
}

// True for the first caller only, since nothing here sets leaving_ back. Next, Restart and Home
// share it, so whichever is pressed first decides the scene.
bool CanvasMannager::StartLeaving() {
    if (leaving_) return false;
    leaving_ = true;
    return true;
}

// Sets the animator flag alone; the panel's object is switched separately with SetActive, so a new
// screen change usually needs both. Without an animator it does nothing.
void CanvasMannager::SetPanel(std::string_view parameter, bool shown) const {
    if (Animator* animator = MyCanvasAnimator.get()) animator->SetBool(parameter, shown);
}

}  // namespace deepreef
