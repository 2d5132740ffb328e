// An image: a rectangle of colour, optionally showing a sprite (tinted by the colour), and
// optionally filled only in part (a bar showing a fraction: the air gauge).
//   fillMethod  None: the whole rectangle; Horizontal / Vertical: the fillAmount fraction of it
//   fillOrigin  where the fill starts: Start is the left (horizontal) or bottom (vertical) edge
//   raycastTarget  touches on it stop here, and go to the control it belongs to (if any)
#pragma once

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/ui/screen_rect.h"
#include "platform/ui/sprite.h"

namespace deepreef {

enum class ImageFillMethod { None = 0, Horizontal = 1, Vertical = 2 };
enum class ImageFillOrigin { Start = 0, End = 1 };

template <>
struct EnumNames<ImageFillMethod> {
    static const std::vector<std::pair<std::string, int>>* Get();
};
template <>
struct EnumNames<ImageFillOrigin> {
    static const std::vector<std::pair<std::string, int>>* Get();
};

class Image : public Component {
public:
    Color color{1, 1, 1, 1};
    AssetRef<Sprite> sprite;
    ImageFillMethod fillMethod = ImageFillMethod::None;
    ImageFillOrigin fillOrigin = ImageFillOrigin::Start;
    bool raycastTarget = true;

    // The filled fraction, 0..1 (values outside are clamped).
    float fillAmount() const;
    void SetFillAmount(float amount);
    // The part of `rect` that shows: all of it without a fill method, else the filled fraction
    // from the fill origin. The renderer maps the same fraction of the sprite onto it.
    ScreenRect FilledRect(const ScreenRect& rect) const;
    // Whether it takes touches now: a raycast target on a running component.
    bool blocksTouches() const { return raycastTarget && isActiveAndEnabled(); }

    static void Reflect(TypeBuilder<Image>& t);

private:
    float fillAmount_ = 1;
};

}  // namespace deepreef
