/*
 * Walks the widgets of each canvas and appends their quads to the draw list. For each object Paint
 * asks LookOf what its ancestors do to it, then hands the rectangle, the canvas scale and that
 * look to the drawing helpers, which pass their colours through ApplyLook. One object may carry
 * several widgets: its image is drawn first, then slider, stick and text, so text lies on top.
 * Paint does not clear the list, so the caller decides when a new frame's list begins.
 */
#include "platform/render/ui_painter.h"

#include <algorithm>

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/touch_key_button.h"
#include "platform/ui/touch_stick.h"
#include "platform/ui/ui_group.h"
#include "platform/ui/ui_layout.h"

namespace deepreef {
namespace {

constexpr Color kWarning{1.0f, 0.18f, 0.12f, 1};
constexpr float kPressedShade = 0.72f;
// The grey that disabled colours are moved towards, by 40 percent of the distance.
constexpr float kDisabledGrey = 0.55f;
constexpr float kSelectedLift = 0.35f;  // share of the way to white

// A sprite missing from the atlas gives nullptr, which DrawSpriteOrRect turns into a plain
// rectangle.
const AtlasRegion* RegionNamed(const UiAtlas& atlas, std::string_view name) {
    return atlas.Find(Sprite::FindAsset(name));
}

void DrawSpriteOrRect(UiDrawList& out, const AtlasRegion* region, const ScreenRect& rect,
                      Color color, float scale, const ScreenRect& clip) {
    if (region != nullptr) {
        out.AddSprite(rect, *region, color, scale, clip);
    } else {
        // AddRect takes no clip, so the cut is made here. Where the two do not overlap the size is
        // zero or negative, and AddQuad drops it.
        const vec2 lo = glm::max(rect.min, clip.min);
        const vec2 hi = glm::min(rect.max(), clip.max());
        out.AddRect({lo, hi - lo}, color);
    }
}

void DrawImage(UiDrawList& out, const Image& image, const ScreenRect& rect, float scale,
               const WidgetLook& look) {
    const AtlasRegion* region = out.atlas().Find(image.sprite.get());
    // The filled part is passed as the clip, not as the rectangle, so a partly filled image is cut
    // off instead of squeezed.
    DrawSpriteOrRect(out, region, rect, ApplyLook(image.color, look), scale,
                     image.FilledRect(rect));
}

void DrawSlider(UiDrawList& out, const Slider& slider, bool ownImage, const ScreenRect& rect,
                float scale, const WidgetLook& look) {
    const UiAtlas& atlas = out.atlas();
    if (!ownImage) {
        DrawSpriteOrRect(out, RegionNamed(atlas, "bar_frame"), rect,
                         ApplyLook({0.08f, 0.16f, 0.22f, 0.85f}, look), scale, rect);
    }
    const float t = slider.normalizedValue();
    const bool vertical = slider.direction == SliderDirection::BottomToTop ||
                          slider.direction == SliderDirection::TopToBottom;
    // The fill starts as the whole track and shrinks along one axis; the knob sits at its moving
    // end. For a track from x = 100 to 300 and t = 0.25, LeftToRight fills 100..150 with the knob
    // at 150, and RightToLeft fills 250..300 with the knob at 250.
    ScreenRect fill = rect;
    vec2 knob = rect.center();
    switch (slider.direction) {
        case SliderDirection::LeftToRight:
            fill.size.x *= t;
            knob.x = rect.min.x + rect.size.x * t;
            break;
        case SliderDirection::RightToLeft:
            fill.size.x *= t;
            fill.min.x = rect.max().x - fill.size.x;
            knob.x = fill.min.x;
            break;
        case SliderDirection::BottomToTop:
            fill.size.y *= t;
            // Screen y grows downwards, so a fill that rises from the bottom has to move its top
            // edge.
            fill.min.y = rect.max().y - fill.size.y;
            knob.y = fill.min.y;
            break;
        case SliderDirection::TopToBottom:
            fill.size.y *= t;
            knob.y = rect.min.y + rect.size.y * t;
            break;
    }
    // Drawn over the full track and clipped to the fill, so the bar's art keeps its scale as the
    // value changes.
    DrawSpriteOrRect(out, RegionNamed(atlas, "bar_fill"), rect,
                     ApplyLook({0.35f, 0.85f, 1.0f, 1}, look), scale, fill);
    // Sized from the track's thickness, which is its width when vertical: a bar 20 pixels thick
    // gets a knob of 36. The knob is its own clip, so it may stick out of the track.
    const float knobSize = 1.8f * (vertical ? rect.size.x : rect.size.y);
    const ScreenRect knobRect{knob - vec2(0.5f * knobSize), vec2(knobSize)};
    DrawSpriteOrRect(out, RegionNamed(atlas, "stick_knob"), knobRect, ApplyLook({1, 1, 1, 1}, look),
                     1, knobRect);
}

void DrawStick(UiDrawList& out, const TouchStick& stick, const ScreenRect& rect, float scale,
               const WidgetLook& look) {
    const float radius = stick.radius * scale;
    const vec2 centre = stick.held() ? stick.centre() : rect.center();
    const ScreenRect base{centre - vec2(radius), vec2(2 * radius)};
    DrawSpriteOrRect(out, RegionNamed(out.atlas(), "stick_base"), base,
                     ApplyLook({1, 1, 1, 0.35f}, look), 1, base);
    // The stick's y axis points up and the screen's down, hence the sign. At full deflection the
    // knob's centre lies on the ring's edge.
    const vec2 offset = vec2(stick.axes().x, -stick.axes().y) * radius;
    const ScreenRect knob{centre + offset - vec2(0.45f * radius), vec2(0.9f * radius)};
    DrawSpriteOrRect(out, RegionNamed(out.atlas(), "stick_knob"), knob,
                     ApplyLook({1, 1, 1, 0.6f}, look), 1, knob);
}

}  // namespace

// Walks from the object up to the canvas's object, both included. Groups add up along the whole
// way, while button state comes from the nearest enabled button or touch key alone.
WidgetLook LookOf(const SceneObject& object, const SceneObject& top) {
    WidgetLook look;
    bool buttonFound = false;
    for (const SceneObject* o = &object; o != nullptr; o = o->parent()) {
        if (const UiGroup* group = o->GetComponent<UiGroup>();
            group != nullptr && group->enabled()) {
            look.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
            // Pulses do not add up, the strongest wins: a group at 0.5 with strength 0.8 gives
            // 0.4, and an outer one giving 0.3 changes nothing.
            look.pulse = std::max(look.pulse, std::clamp(group->pulse, 0.0f, 1.0f) *
                                                  std::clamp(group->pulseStrength, 0.0f, 1.0f));
        }
        // A disabled button does not end the search, so one further up can still set the state. On
        // the same object an enabled Button goes before a TouchKeyButton.
        if (!buttonFound) {
            if (const Button* button = o->GetComponent<Button>();
                button != nullptr && button->enabled()) {
                buttonFound = true;
                look.pressed = button->pressed();
                // A button that cannot be used is either disabled or selected, never both;
                // selectedLook decides.
                look.disabled = !button->interactable && !button->selectedLook;
                look.selected = !button->interactable && button->selectedLook;
            } else if (const TouchKeyButton* key = o->GetComponent<TouchKeyButton>();
                       key != nullptr && key->enabled()) {
                buttonFound = true;
                look.pressed = key->held();
            }
        }
        // Tested after the object has been handled, so a group or button on the canvas's own
        // object counts too.
        if (o == &top) break;
    }
    return look;
}

// At most one button state applies, in the order disabled, selected, pressed. The pulse is blended
// over the result, so even a greyed widget can turn red, and the group alpha is multiplied in
// last.
Color ApplyLook(Color c, const WidgetLook& look) {
    if (look.disabled) {
        // Colour (1, 0.2, 0) has the mean 0.4, which moves to 0.46 in all three channels; opacity
        // 1 becomes 0.55.
        const float grey = (c.r + c.g + c.b) / 3.0f;
        c = {grey + (kDisabledGrey - grey) * 0.4f, grey + (kDisabledGrey - grey) * 0.4f,
             grey + (kDisabledGrey - grey) * 0.4f, c.a * 0.55f};
    } else if (look.selected) {
        // Each channel covers 35 percent of its distance to white: 0.2 becomes 0.48.
        c = {c.r + (1 - c.r) * kSelectedLift, c.g + (1 - c.g) * kSelectedLift,
             c.b + (1 - c.b) * kSelectedLift, c.a};
    } else if (look.pressed) {
        c = {c.r * kPressedShade, c.g * kPressedShade, c.b * kPressedShade, c.a};
    }
    // At 0 the colour stays as it is, at 1 it is the warning colour; the pulse leaves opacity
    // alone.
    const float k = look.pulse;
    c = {c.r + (kWarning.r - c.r) * k, c.g + (kWarning.g - c.g) * k, c.b + (kWarning.b - c.b) * k,
         c.a * look.alpha};
    return c;
}

void UiPainter::Paint(const SceneManager& scenes, UiDrawList& out) {
    CollectCanvases(scenes, canvases_);
    for (const Canvas* canvas : canvases_) {
        const SceneObject& top = canvas->object();
        const float scale = canvas->scaleFactor();
        VisitWidgets(*canvas, [&](SceneObject& o, const ScreenRect& rect) {
            if (const UiGroup* g = o.GetComponent<UiGroup>();
                g != nullptr && g->enabled() && g->hidden())
                return false;
            const WidgetLook look = LookOf(o, top);
            // Group alphas only multiply, so nothing below this object could show either.
            if (look.alpha <= 0) return false;
            const Image* image = o.GetComponent<Image>();
            // An image that is inactive or disabled does not count, and the slider then draws its
            // own track again.
            const bool ownImage = image != nullptr && image->isActiveAndEnabled();
            if (ownImage) DrawImage(out, *image, rect, scale, look);
            if (const Slider* s = o.GetComponent<Slider>();
                s != nullptr && s->isActiveAndEnabled()) {
                DrawSlider(out, *s, ownImage, rect, scale, look);
            }
            if (const TouchStick* s = o.GetComponent<TouchStick>();
                s != nullptr && s->isActiveAndEnabled()) {
                DrawStick(out, *s, rect, scale, look);
            }
            if (const Text* t = o.GetComponent<Text>(); t != nullptr && t->isActiveAndEnabled()) {
                out.AddText(
                    t->text,
                    {rect, t->fontSize * scale, t->alignment, t->verticalAlignment, t->wrap},
                    ApplyLook(t->color, look));
            }
            return true;
        });
    }
}

}  // namespace deepreef
