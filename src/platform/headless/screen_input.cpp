/*
 * Offers a press to the advert on screen before the game sees it. Both entry points lay the advert
 * out afresh from the current clock and screen size, so the press meets the controls as they stand
 * now. On false the caller must pass the press on itself.
 */
#include "platform/headless/screen_input.h"

#include <optional>

#include "platform/render/advert_overlay.h"
#include "platform/runtime/runtime.h"
#include "platform/services/services.h"

namespace deepreef {
namespace {

// Where the advert on screen has its controls now; none when no advert shows.
std::optional<AdvertLayout> AdvertLayoutNow(Runtime& runtime) {
    const AdvertScreen& screen = runtime.services().screen();
    const AdvertOnScreen* advert = screen.current();
    if (advert == nullptr) return std::nullopt;
    const vec2 size(static_cast<float>(runtime.screen().width()),
                    static_cast<float>(runtime.screen().height()));
    return LayOutAdvert(*advert, screen.CountdownLeft(runtime.clock().time()), size);
}

}  // namespace

bool AdvertTakesTouch(Runtime& runtime, vec2 position) {
    const std::optional<AdvertLayout> layout = AdvertLayoutNow(runtime);
    if (!layout) return false;
    runtime.services().screen().Touch(AdvertTouchAt(*layout, position));
    return true;
}

bool AdvertTakesBackKey(Runtime& runtime) {
    const std::optional<AdvertLayout> layout = AdvertLayoutNow(runtime);
    if (!layout) return false;
    AdvertScreen& screen = runtime.services().screen();
    // Skip is tried first, so a layout with both controls is skipped, not closed. No position is
    // needed: the key stands for the control itself.
    if (layout->skip) {
        screen.Touch(AdvertTouch::Skip);
    } else if (layout->close) {
        screen.Touch(AdvertTouch::Close);
    }
    return true;
}

}  // namespace deepreef
