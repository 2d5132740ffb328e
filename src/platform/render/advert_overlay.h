// How the advert services' screen looks and where its controls are (services/advert_screen.h):
// a full-screen advert covers the game with a card, a countdown badge while a video's countdown
// runs, a skip control on skippable videos while it runs, and a close control (at once on
// interstitials and rewarded videos, which closed early count as skipped; on skippable videos
// once the countdown has run out). A touch on a control answers with it; anywhere else on the
// screen is a touch on the advert itself. Banners sit over the game at their anchors, sized in
// density-independent units (one unit is max(1, shorter screen side / 360) pixels).
// Drawing and touches use the same layout, so what shows is what answers.
#pragma once

#include <optional>
#include <span>

#include "platform/render/ui_draw_list.h"
#include "platform/services/advert_screen.h"

namespace deepreef {

struct AdvertLayout {
    ScreenRect screen;
    ScreenRect card;
    ScreenRect countdown;  // empty once the countdown has run out
    std::optional<ScreenRect> skip;
    std::optional<ScreenRect> close;
    int secondsLeft = 0;  // rounded up
};

AdvertLayout LayOutAdvert(const AdvertOnScreen& advert, float countdownLeft, vec2 screenSize);
AdvertTouch AdvertTouchAt(const AdvertLayout& layout, vec2 point);
void PaintAdvert(const AdvertOnScreen& advert, const AdvertLayout& layout, UiDrawList& out);

float DensityScale(vec2 screenSize);
ScreenRect BannerRect(const BannerOnScreen& banner, vec2 screenSize);
void PaintBanners(std::span<const BannerOnScreen> banners, vec2 screenSize, UiDrawList& out);

}  // namespace deepreef
