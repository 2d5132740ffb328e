// The low-air alarm of a level's air bar: while the bar's warning is on (the animator parameter
// `parameter`, "Low") and play runs, `clip` sounds on `sound` every `period` seconds, the first
// time at once; it falls silent with the warning, and while play is stopped (paused, ended).
#pragma once

#include <string>

#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"

namespace deepreef {

class LowAirAlarm : public Component {
public:
    Ref<Animator> warning;
    std::string parameter = "Low";
    Ref<AudioSource> sound;
    AssetRef<AudioClip> clip;
    float period = 3;  // seconds between two alarms

    void OnUpdate() override;

    static void Reflect(TypeBuilder<LowAirAlarm>& t);

private:
    float sinceLast_ = 0;
    bool sounding_ = false;
};

}  // namespace deepreef
