/*
 * Steps through a list of hints, one at a time, from OnUpdate. Show switches the panel and resets
 * what the current step measures, StepDone tests the step's condition, and End stores the finished
 * run and stops further updates.
 */
#include "core/first_play_hints.h"

#include <glm/geometric.hpp>

#include "core/play_state.h"
#include "core/progress_store.h"
#include "core/set_active.h"
#include "platform/loop/time.h"

namespace deepreef {

const std::vector<std::pair<std::string, int>>* EnumNames<HintWait>::Get() {
    static const std::vector<std::pair<std::string, int>> names = {
        {"Stick", 0}, {"Look", 1}, {"Key", 2}, {"Coins", 3}, {"Seconds", 4}};
    return &names;
}

void HintStep::Reflect(RecordBuilder<HintStep>& r) {
    r.name("HintStep");
    r.field("text", &HintStep::text);
    r.field("wait", &HintStep::wait);
    r.field("key", &HintStep::key);
    r.field("seconds", &HintStep::seconds);
}

void FirstPlayHints::Reflect(TypeBuilder<FirstPlayHints>& t) {
    t.field("doneKey", &FirstPlayHints::doneKey);
    t.field("steps", &FirstPlayHints::steps);
    t.field("panel", &FirstPlayHints::panel);
    t.field("label", &FirstPlayHints::label);
    t.field("minSeconds", &FirstPlayHints::minSeconds);
    t.op("Skip", &FirstPlayHints::Skip);
}

// An empty list counts as ended, which keeps OnUpdate from indexing into it. With an empty doneKey
// the run is never remembered.
void FirstPlayHints::OnStart() {
    ended_ = steps.empty() || (!doneKey.empty() && ProgressStore::GetInt(doneKey) != 0);
    Show(false);
}

int FirstPlayHints::shownStep() const {
    return shown_ ? step_ : -1;
}

void FirstPlayHints::Skip() {
    End();
}

void FirstPlayHints::End() {
    if (!ended_ && !doneKey.empty()) ProgressStore::SetInt(doneKey, 1);
    ended_ = true;
    Show(false);
}

void FirstPlayHints::Show(bool on) {
    // OnUpdate asks for the same state every frame, so only a real change may reset the timer and
    // the coin count. A pause is such a change: the step starts its time again afterwards.
    if (on == shown_) return;
    shown_ = on;
    SetActive(panel, on);
    if (!on) return;
    shownFor_ = 0;
    actionSeen_ = false;
    coinsAtStep_ = ProgressStore::GetInt(keys::TotalCoins);
    if (Text* text = label.get()) text->SetText(steps[static_cast<std::size_t>(step_)].text);
}

void FirstPlayHints::OnUpdate() {
    if (ended_) return;
    if (!PlayState::GameStart) {
        Show(false);
        return;
    }
    Show(true);
    shownFor_ += Time::deltaTime();
    // An action done while the hint is still being read counts once its time is up.
    actionSeen_ = actionSeen_ || StepDone(steps[static_cast<std::size_t>(step_)]);
    if (shownFor_ < minSeconds || !actionSeen_) return;
    // After the last step step_ lies one past the end, and ended_ keeps it from being used as an
    // index.
    if (++step_ == static_cast<int>(steps.size())) {
        End();
        return;
    }
    // Hiding first is what makes Show(true) load the next step's text; otherwise it would return
    // early.
    Show(false);
    Show(true);
}

bool FirstPlayHints::StepDone(const HintStep& step) const {
    switch (step.wait) {
        case HintWait::Stick:
            return glm::length(Input::Stick()) > 0.3f;
        case HintWait::Look:
            return glm::length(Input::Look()) > 0.5f;
        case HintWait::Key:
            return Input::GetKey(step.key);
        case HintWait::Coins:
            return ProgressStore::GetInt(keys::TotalCoins) > coinsAtStep_;
        case HintWait::Seconds:
            // The longer of the two times wins: with seconds at 0.5 and minSeconds at 1, the hint
            // stays for 1 second.
            return shownFor_ >= step.seconds;
    }
    return true;
}

}  // namespace deepreef
