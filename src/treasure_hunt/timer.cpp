#include "treasure_hunt/timer.h"

#include <cmath>
#include <cstdio>

#include "core/play_state.h"
#include "platform/loop/time.h"
#include "treasure_hunt/canvas_mannager.h"

namespace deepreef {
namespace {

// Appends `value` rounded to a whole number, at least two digits, a sign when negative.
int AppendTwoDigits(char* out, std::size_t room, float value) {
    const double rounded = std::isfinite(value) ? std::round(value) : 0.0;
    const long long whole = static_cast<long long>(std::fabs(rounded));
    return std::snprintf(out, room, "%s%02lld", rounded < 0 ? "-" : "", whole);
}

}  // namespace

void Timer::Reflect(TypeBuilder<Timer>& t) {
    t.field("timertext", &Timer::timertext);
}

std::string_view FormatClock(float minutes, float seconds, char (&buffer)[32]) {
    int length = AppendTwoDigits(buffer, sizeof buffer, minutes);
    buffer[length++] = ':';
    length += AppendTwoDigits(buffer + length, sizeof buffer - length, seconds);
    return {buffer, static_cast<std::size_t>(length)};
}

void Timer::OnUpdate() {
    if (!PlayState::GameStart || !PlayState::Timmer) return;
    if (PlayState::miliSec <= 0) {
        if (PlayState::seconds <= 0) {
            PlayState::minutes -= 1;
            PlayState::seconds = 59;
        } else {
            PlayState::seconds -= 1;
        }
        // What the last frame ran past the end of its second counts against this one, so the
        // clock keeps time at any frame rate.
        PlayState::miliSec += kHundredthsPerSecond;
    }
    PlayState::miliSec -= kHundredthsPerSecond * Time::deltaTime();
    if (Text* text = timertext.get()) {
        char buffer[32];
        text->SetText(FormatClock(PlayState::minutes, PlayState::seconds, buffer));
    }
    if (PlayState::miliSec <= 0 && PlayState::seconds <= 0 && PlayState::minutes <= 0) {
        PlayState::Timmer = false;
        PlayState::GameStart = false;
        if (CanvasMannager* controller = CanvasMannager::Instance.get()) {
            controller->TimeRanOut(kGameoverDelay);
        }
    }
}

}  // namespace deepreef
