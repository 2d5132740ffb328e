/*
 * Follows a level from outside by comparing the controller's air, the coins, the play flags and
 * the diver with what the previous frame showed. MarkPlay sets the start, Observe then runs once
 * per frame and notes the first event that decides the level, and Ending reports the panel that
 * appears afterwards. Decision and panel are kept apart so that playTime stops at the deciding
 * moment and a fail panel can be given its cause.
 */
#include "autopilot/level_watch.h"

#include "core/play_state.h"
#include "hunting/my_shooting_mannager.h"
#include "platform/headless/session.h"
#include "platform/kits/first_person_shooter.h"
#include "platform/prefs/prefs_store.h"
#include "treasure_hunt/canvas_mannager.h"

namespace deepreef {
namespace {

// The panels and air of either level controller.
struct ControllerView {
    // These point into the live controller, so a view is taken afresh for each call and not
    // stored.
    const ObjectRef* complete = nullptr;
    const ObjectRef* fail = nullptr;
    const ObjectRef* extraTime = nullptr;
    float air = 1;
};

// Works for both controllers because they use the same member names; empty when no controller is
// live.
template <class Controller>
std::optional<ControllerView> ViewOf(const Ref<Controller>& instance) {
    const Controller* c = instance.get();
    if (c == nullptr) return std::nullopt;
    return ControllerView{&c->CompletePanel, &c->GameFailPanel, &c->ExteraTimmerBtn, c->FuelValues};
}

std::optional<ControllerView> View(LevelKind kind) {
    return kind == LevelKind::TreasureHunt ? ViewOf(CanvasMannager::Instance)
                                           : ViewOf(MyShootingMannager::Instance);
}

// False for a null pointer, for an empty reference and for a panel that is inactive in the scene.
bool Shown(const ObjectRef* ref) {
    const SceneObject* o = ref != nullptr ? ref->get() : nullptr;
    return o != nullptr && o->activeInHierarchy();
}

// The bonus the last kill of a hunting level pays (other kills pay 10).
constexpr int kLastKillBonus = 100;

}  // namespace

LevelWatch::LevelWatch(HeadlessSession& session, LevelKind kind) : session_(session), kind_(kind) {}

double LevelWatch::Now() const {
    const Clock& clock = session_.runtime().clock();
    // One frame step is added to the clock's time: time 10.00 with a step of 0.02 gives 10.02.
    // Start and decision are both taken this way, so their difference is consistent.
    return clock.time() + static_cast<double>(clock.deltaTime());
}

void LevelWatch::MarkPlay() {
    playedAt_ = Now();
    // Coins owned before play form the baseline, so they are not mistaken for a kill's bonus.
    coins_ = session_.runtime().prefs().GetInt("TotalCoins");
}

void LevelWatch::Decide(double at, std::string cause) {
    // The first cause stands; later events change neither the time nor the name.
    if (decidedAt_) return;
    decidedAt_ = at;
    cause_ = std::move(cause);
}

void LevelWatch::Observe() {
    const RuntimeContext::Scope scope(session_.runtime().context());
    const std::optional<ControllerView> view = View(kind_);
    if (!view || !playedAt_) return;
    const double now = Now();
    // Falls are added up, and each rise counts as one tank. Air going 1.0, 0.9, 1.0, 0.7 gives 0.4
    // used and one tank taken.
    if (view->air < air_) {
        airUsed_ += air_ - view->air;
    } else if (view->air > air_) {
        ++tanksTaken_;
    }
    air_ = view->air;
    if (air_ <= 0) Decide(now, "out of air");

    const PrefsStore& store = session_.runtime().prefs();
    const int coins = store.GetInt("TotalCoins");
    // Compared with the previous frame, not with the start: ten kills of 10 coins spread over ten
    // frames do not reach 100 in any one of them, while the last kill does so at once.
    if (kind_ == LevelKind::Hunting && coins - coins_ >= kLastKillBonus) Decide(now, "complete");
    coins_ = coins;
    if (kind_ == LevelKind::TreasureHunt && !PlayState::GameStart && !PlayState::Timmer &&
        air_ > 0) {
        // The chest and the clock both stop play; the clock shows its extra-time offer.
        Decide(now, Shown(view->extraTime) ? "time up" : "complete");
    }
    const SceneObject* const player = diver();
    // Once the diver is gone, the last counts read are kept.
    if (const auto* shooter =
            player != nullptr ? player->GetComponent<FirstPersonShooter>() : nullptr) {
        shots_ = shooter->shotsFired();
        hits_ = shooter->pelletsLanded();
    }
    const bool diverThere = player != nullptr;
    // A diver must have been seen before its absence means anything, so frames before it first
    // appears do not count as caught.
    if (diverSeen_ && !diverThere) Decide(now, "caught");
    diverSeen_ |= diverThere;
}

std::optional<LevelEnding> LevelWatch::Ending() const {
    const RuntimeContext::Scope scope(session_.runtime().context());
    const std::optional<ControllerView> view = View(kind_);
    if (!view) return std::nullopt;
    if (Shown(view->complete)) return LevelEnding{true, "complete"};
    // A panel with no noted cause is reported as plain "failed".
    if (Shown(view->fail)) return LevelEnding{false, cause_.empty() ? "failed" : cause_};
    return std::nullopt;
}

double LevelWatch::playTime() const {
    if (!playedAt_) return 0;
    return (decidedAt_ ? *decidedAt_ : Now()) - *playedAt_;
}

bool LevelWatch::playing() const {
    // False from the decision on, even before the panel shows, which makes the hunting pilot
    // return an empty decision.
    return playedAt_ && !decidedAt_ && PlayState::GameStart;
}

SceneObject* LevelWatch::diver() const {
    return session_.runtime().scenes().FindWithTag("Player");
}

}  // namespace deepreef
