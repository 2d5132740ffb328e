// A notice: a short message that shows for `duration` seconds and then hides itself (its object
// is switched off), to tell the player why a control did nothing. The message comes from
// content: `format` as it stands, or with "{}" replaced by a number (e.g. the coins missing).
// While it shows, every group in `flash` blinks (its warning pulse), to point at what the
// message is about, such as the coin balance.
#pragma once

#include <string>
#include <vector>

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"

namespace deepreef {

class Text;
class UiGroup;

class Notice : public Component {
public:
    Ref<Text> label;
    std::string format;  // "{}" stands for the number of ShowNumber
    float duration = 2;  // seconds
    std::vector<Ref<UiGroup>> flash;
    float flashPeriod = 0.3f;  // seconds per blink

    // Shows `format` as it stands, from the start of its time again when it already shows.
    void Show();
    // Shows `format` with its "{}" replaced by `number` in decimal.
    void ShowNumber(long long number);
    // Whether it is on screen now.
    bool showing() const;

    void OnUpdate() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Notice>& t);

private:
    void Open(const std::string& message);
    void SetFlash(float pulse) const;

    float shown_ = 0;  // seconds since it opened
};

}  // namespace deepreef
