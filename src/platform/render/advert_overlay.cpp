/*
 * Lays out, hit-tests and paints a full-screen advert card, and places and paints banners.
 * LayOutAdvert turns the advert, the time left and the screen size into a layout that both
 * AdvertTouchAt and PaintAdvert read, so touches match the picture when both get the same layout.
 * An empty close or skip rectangle means that the control is neither drawn nor touchable. No state
 * is kept between calls.
 */
#include "platform/render/advert_overlay.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace deepreef {
namespace {

constexpr Color kBackdrop{0.02f, 0.03f, 0.06f, 0.96f};
constexpr Color kControl{0.12f, 0.12f, 0.14f, 0.9f};
constexpr Color kWhite{1, 1, 1, 1};

Color CardColor(AdvertSource source) {
    switch (source) {
        case AdvertSource::RewardedVideo:
            return {0.05f, 0.45f, 0.5f, 1};
        case AdvertSource::NetworkA:
            return {0.85f, 0.45f, 0.1f, 1};
        case AdvertSource::NetworkB:
            return {0.2f, 0.35f, 0.8f, 1};
    }
    return kWhite;
}

const char* SourceTitle(const AdvertOnScreen& advert) {
    if (advert.source == AdvertSource::NetworkA) return "Network A interstitial";
    if (advert.source == AdvertSource::NetworkB) return "Network B interstitial";
    return advert.skippable ? "Video advert" : "Rewarded video";
}

void DrawControl(UiDrawList& out, const ScreenRect& rect, std::string_view label) {
    out.AddRect(rect, kControl);
    out.AddText(
        label,
        {rect, rect.size.y * 0.55f, TextAlignment::Center, TextVerticalAlignment::Middle, false},
        kWhite);
}

}  // namespace

// Scales by the shorter side, never below 1: 1080x1920 gives 3, while 320x480 stays at 1.
float DensityScale(vec2 screenSize) {
    return std::max(1.0f, std::min(screenSize.x, screenSize.y) / 360.0f);
}

// On a 1080x1920 screen the unit is 3, so the card is the smaller of 864x1536 and 1680x960 on each
// axis: 864x960, placed at (108, 480).
AdvertLayout LayOutAdvert(const AdvertOnScreen& advert, float countdownLeft, vec2 screenSize) {
    AdvertLayout layout;
    layout.screen = {vec2(0), screenSize};
    const float unit = DensityScale(screenSize);
    const vec2 cardSize = glm::min(screenSize * 0.8f, vec2(560, 320) * unit);
    layout.card = {0.5f * (screenSize - cardSize), cardSize};
    const float margin = 12 * unit;
    const vec2 badge(44 * unit);
    const bool video = advert.source == AdvertSource::RewardedVideo;
    const bool counting = video && countdownLeft > 0;
    // Rounds up, so 4.2 seconds show as 5 and the number stays at 1 or more until the countdown
    // ends.
    layout.secondsLeft = counting ? static_cast<int>(std::ceil(countdownLeft)) : 0;
    // A rewarded video can be closed at any time (early, it counts as skipped); a skippable one
    // offers its skip control instead until its countdown ends.
    const vec2 corner(screenSize.x - margin - badge.x, margin);
    // Close is withheld just while a skippable video counts down, which is exactly when skip is
    // set below, so one of the two is always offered.
    const bool closable = !counting || !advert.skippable;
    if (closable) layout.close = ScreenRect{corner, badge};
    // The countdown sits to the left of the close control, or takes the corner itself when there
    // is none.
    if (counting)
        layout.countdown = {closable ? corner - vec2(badge.x + margin, 0) : corner, badge};
    if (video && advert.skippable && counting) {
        const vec2 size = vec2(110, 40) * unit;
        layout.skip = ScreenRect{screenSize - vec2(margin) - size, size};
    }
    return layout;
}

// Close is tested before skip, so it would win an overlap. Other points count as the advert,
// including the countdown and the backdrop around the card.
AdvertTouch AdvertTouchAt(const AdvertLayout& layout, vec2 point) {
    if (layout.close && layout.close->Contains(point)) return AdvertTouch::Close;
    if (layout.skip && layout.skip->Contains(point)) return AdvertTouch::Skip;
    return AdvertTouch::Advert;
}

void PaintAdvert(const AdvertOnScreen& advert, const AdvertLayout& layout, UiDrawList& out) {
    out.AddRect(layout.screen, kBackdrop);
    const ScreenRect& card = layout.card;
    out.AddRect(card, CardColor(advert.source));
    // Positions inside the card are in eighths of its height. For a card 960 high, line is 120:
    // the title spans 60 to 228, the picture 276 to 708 and the caption 768 to 888.
    const float line = card.size.y / 8;
    const ScreenRect title{card.min + vec2(0, line * 0.5f), {card.size.x, line * 1.4f}};
    out.AddText(SourceTitle(advert),
                {title, line * 1.1f, TextAlignment::Center, TextVerticalAlignment::Middle, false},
                kWhite);
    // The picture is optional: without the sprite or its atlas region the card is painted without
    // it.
    if (const Sprite* picture = Sprite::FindAsset("promo_game_one")) {
        if (const AtlasRegion* region = out.atlas().Find(picture)) {
            const vec2 size(card.size.y * 0.9f, card.size.y * 0.45f);
            const ScreenRect pic{card.center() - 0.5f * size + vec2(0, 0.1f * line), size};
            out.AddSprite(pic, *region, kWhite, 1, pic);
        }
    }
    const ScreenRect caption{{card.min.x, card.max().y - line * 1.6f}, {card.size.x, line}};
    out.AddText(advert.placement,
                {caption, line * 0.7f, TextAlignment::Center, TextVerticalAlignment::Middle, false},
                {1, 1, 1, 0.8f});
    // layout.countdown is set only while counting, so a zero here also keeps an unset rectangle
    // from being drawn.
    if (layout.secondsLeft > 0) {
        std::array<char, 16> digits{};
        std::snprintf(digits.data(), digits.size(), "%d", layout.secondsLeft);
        DrawControl(out, layout.countdown, digits.data());
    }
    if (layout.skip) DrawControl(out, *layout.skip, "Skip >");
    if (layout.close) DrawControl(out, *layout.close, "\xC3\x97");  // the multiplication sign
}

// A width of 0 or less means the full screen width. On 1080x1920 a 320x50 banner becomes 960x150,
// so centreX is 60 and bottom is 1770.
ScreenRect BannerRect(const BannerOnScreen& banner, vec2 screen) {
    const float unit = DensityScale(screen);
    const vec2 size(
        banner.width > 0 ? std::min(screen.x, static_cast<float>(banner.width) * unit) : screen.x,
        std::min(screen.y, static_cast<float>(banner.height) * unit));
    const float left = 0, centreX = 0.5f * (screen.x - size.x), right = screen.x - size.x;
    const float top = 0, centreY = 0.5f * (screen.y - size.y), bottom = screen.y - size.y;
    switch (banner.anchor) {
        case BannerAnchor::Top:
            return {{centreX, top}, size};
        case BannerAnchor::Bottom:
            return {{centreX, bottom}, size};
        case BannerAnchor::TopLeft:
            return {{left, top}, size};
        case BannerAnchor::TopRight:
            return {{right, top}, size};
        case BannerAnchor::BottomLeft:
            return {{left, bottom}, size};
        case BannerAnchor::BottomRight:
            return {{right, bottom}, size};
        case BannerAnchor::Center:
            return {{centreX, centreY}, size};
        case BannerAnchor::Offset:
            // A yOffset of 100 at unit 3 gives 300. The clamp keeps the banner on the screen, and
            // its upper limit cannot be negative because the height was cut to the screen's.
            return {{centreX, std::clamp(banner.yOffset * unit, 0.0f, bottom)}, size};
    }
    // A value outside the enumerators is placed like Bottom.
    return {{centreX, bottom}, size};
}

void PaintBanners(std::span<const BannerOnScreen> banners, vec2 screen, UiDrawList& out) {
    for (const BannerOnScreen& b : banners) {
        const ScreenRect rect = BannerRect(b, screen);
        out.AddRect(rect, {0.97f, 0.97f, 0.95f, 1});
        const ScreenRect stripe{rect.min, {rect.size.y * 0.25f, rect.size.y}};
        out.AddRect(stripe, CardColor(b.network));
        out.AddText(
            b.network == AdvertSource::NetworkA ? "Ad \xC2\xB7 Network A banner"
                                                : "Ad \xC2\xB7 Network B banner",
            {rect, rect.size.y * 0.4f, TextAlignment::Center, TextVerticalAlignment::Middle, false},
            {0.15f, 0.15f, 0.2f, 1});
    }
}

}  // namespace deepreef
