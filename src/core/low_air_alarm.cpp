/*
 * Polls an animator flag each frame and plays a clip as soon as the flag and the play state allow
 * it, then again whenever enough frame time has built up.
 */
#include "core/low_air_alarm.h"

#include "core/play_state.h"
#include "platform/loop/time.h"

namespace deepreef {

void LowAirAlarm::OnUpdate() {
    const Animator* bar = warning.get();
    // The null test comes first, so the animator is asked only when the reference resolves.
    const bool low = bar != nullptr && PlayState::GameStart && bar->GetBool(parameter);
    if (!low) {
        // Forgetting the alarm here makes the next warning sound at once, whatever time sinceLast_
        // still holds.
        sounding_ = false;
        return;
    }
    sinceLast_ += Time::deltaTime();
    // With a period of 3, the first low frame passes because sounding_ is false; later frames
    // return until the summed time reaches 3.
    if (sounding_ && sinceLast_ < period) return;
    sounding_ = true;
    // Time beyond the period is dropped, so long frames stretch the spacing slightly and never
    // cause a burst.
    sinceLast_ = 0;
    if (AudioSource* source = sound.get()) source->PlayOneShot(clip.get());
}

void LowAirAlarm::Reflect(TypeBuilder<LowAirAlarm>& t) {
    t.field("warning", &LowAirAlarm::warning);
    t.field("parameter", &LowAirAlarm::parameter);
    t.field("sound", &LowAirAlarm::sound);
    t.field("clip", &LowAirAlarm::clip);
    t.field("period", &LowAirAlarm::period);
}

}  // namespace deepreef
