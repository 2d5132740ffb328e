// Timer: the countdown clock of the treasure-hunt level. Each frame in which PlayState.GameStart
// and PlayState.Timmer are both true it counts the time in PlayState down: `miliSec` runs from
// 100 to 0 over each second of frame time; when it has run out a new second begins (a minute
// borrowed when `seconds` is at 0) and gets 100 more hundredths, less what the frame that ended
// the last one ran past it, so a level of m:30 lasts m * 60 + 30 seconds at any frame rate
// (frames up to a second long). It then writes minutes and seconds as "05:29" to `timertext`.
// When all three reach 0 the time is up: both flags clear and the controller is told
// (TimeRanOut: its run ends, its extra-time button and "Time's up" cue show, its play HUD hides,
// and its GameoverFunction follows 2 seconds later).
// With the flags down the clock and its text stand still. A time-out with no live controller
// only clears the flags.
#pragma once

#include <string_view>

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/ui/text.h"

namespace deepreef {

class Timer : public Component {
public:
    Ref<Text> timertext;

    static constexpr float kHundredthsPerSecond = 100;
    static constexpr float kGameoverDelay = 2.0f;

    void OnUpdate() override;

    static void Reflect(TypeBuilder<Timer>& t);
};

// The clock text: each value as a whole number of at least two digits, "mm:ss" ("-01" for -1).
// Written into `buffer`; the result views it.
std::string_view FormatClock(float minutes, float seconds, char (&buffer)[32]);

}  // namespace deepreef
