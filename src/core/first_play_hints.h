// The hints of a mode's first play: a short run of steps, each a line of text that waits for the
// action it asks for — moving the stick, looking round, holding a key, earning coins (the first
// checkpoint), or only a few seconds for a hint that asks nothing — and then gives way to the
// next. Each step stays at least `minSeconds` so that it can be read. The hints show only while
// play runs (not before Play, not while paused); `Skip` (the hint's own control) ends the run at
// once. When the run ends, finished or skipped, `doneKey` is set to 1 in the progress store and
// the hints never show again; a run that has not ended starts over next time.
#pragma once

#include <string>
#include <vector>

#include "platform/input/input_state.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/ui/text.h"

namespace deepreef {

enum class HintWait { Stick = 0, Look = 1, Key = 2, Coins = 3, Seconds = 4 };

template <>
struct EnumNames<HintWait> {
    static const std::vector<std::pair<std::string, int>>* Get();
};

struct HintStep {
    std::string text;
    HintWait wait = HintWait::Seconds;
    VirtualKey key = VirtualKey::Fire;  // for Key: the key to hold
    float seconds = 4;                  // for Seconds: how long it shows

    static void Reflect(RecordBuilder<HintStep>& r);
};

class FirstPlayHints : public Component {
public:
    std::string doneKey;  // the progress-store key that remembers the run has ended
    std::vector<HintStep> steps;
    ObjectRef panel;  // the hint's card, shown while a step waits
    Ref<Text> label;
    float minSeconds = 1.0f;

    // Ends the run now and remembers it.
    void Skip();
    // The step shown now, or -1 when none is (ended, or play stopped).
    int shownStep() const;

    void OnStart() override;
    void OnUpdate() override;

    static void Reflect(TypeBuilder<FirstPlayHints>& t);

private:
    bool StepDone(const HintStep& step) const;
    void Show(bool on);
    void End();

    int step_ = 0;
    bool ended_ = false;
    bool shown_ = false;
    float shownFor_ = 0;
    bool actionSeen_ = false;
    int coinsAtStep_ = 0;
};

}  // namespace deepreef
