/*
 * Opening writes the message, zeroes the elapsed time and switches the object on. Updates then add
 * up frame time, blink the flash groups and switch the object off at `duration`.
 */
#include "platform/ui/notice.h"

#include <cmath>

#include "platform/loop/time.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_group.h"

namespace deepreef {

void Notice::Show() {
    Open(format);
}

void Notice::ShowNumber(long long number) {
    std::string message = format;
    // Only the first "{}" is replaced; without one, the format shows unchanged.
    if (const std::size_t at = message.find("{}"); at != std::string::npos) {
        message.replace(at, 2, std::to_string(number));
    }
    Open(message);
}

bool Notice::showing() const {
    return isActiveAndEnabled();
}

void Notice::Open(const std::string& message) {
    if (Text* text = label.get()) text->SetText(message);
    shown_ = 0;
    object().SetActive(true);
}

void Notice::OnUpdate() {
    shown_ += Time::deltaTime();
    if (shown_ >= duration) {
        object().SetActive(false);
        return;
    }
    // One blink per period: 0 -> 1 -> 0.
    const float phase = flashPeriod > 0 ? std::fmod(shown_ / flashPeriod, 1.0f) : 0.0f;
    // With flashPeriod 0.3 and shown_ 0.15, phase is 0.5 and the pulse peaks at 1.
    SetFlash(std::sin(phase * 3.14159265f));
}

void Notice::OnDisable() {
    // The groups keep the last pulse written, so a blink cut short has to be zeroed here.
    SetFlash(0);
}

void Notice::SetFlash(float pulse) const {
    for (const Ref<UiGroup>& group : flash) {
        if (UiGroup* g = group.get()) g->pulse = pulse;
    }
}

void Notice::Reflect(TypeBuilder<Notice>& t) {
    t.field("label", &Notice::label);
    t.field("format", &Notice::format);
    t.field("duration", &Notice::duration);
    t.field("flash", &Notice::flash);
    t.field("flashPeriod", &Notice::flashPeriod);
}

}  // namespace deepreef
