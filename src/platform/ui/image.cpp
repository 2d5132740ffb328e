/*
 * Computes which part of an image's rectangle shows for its fill method, origin and fraction.
 */
#include "platform/ui/image.h"

#include <algorithm>

namespace deepreef {

const std::vector<std::pair<std::string, int>>* EnumNames<ImageFillMethod>::Get() {
    static const std::vector<std::pair<std::string, int>> names = {
        {"None", 0}, {"Horizontal", 1}, {"Vertical", 2}};
    return &names;
}

const std::vector<std::pair<std::string, int>>* EnumNames<ImageFillOrigin>::Get() {
    static const std::vector<std::pair<std::string, int>> names = {{"Start", 0}, {"End", 1}};
    return &names;
}

float Image::fillAmount() const {
    // Clamped on reading as well, because Reflect registers the raw field and a value set that way
    // does not pass through SetFillAmount.
    return std::clamp(fillAmount_, 0.0f, 1.0f);
}

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

ScreenRect Image::FilledRect(const ScreenRect& rect) const {
    const float f = fillAmount();
    const bool fromEnd = fillOrigin == ImageFillOrigin::End;
    ScreenRect filled = rect;
    switch (fillMethod) {
        case ImageFillMethod::None:
            break;
        case ImageFillMethod::Horizontal:
            filled.size.x = rect.size.x * f;
            // Moves the left edge so the right one stays put: with min.x 100, width 200 and a fill
            // of 0.25, the width becomes 50 and min.x 250.
            if (fromEnd) filled.min.x = rect.max().x - filled.size.x;
            break;
        case ImageFillMethod::Vertical:
            // The screen's y runs down, so filling from the bottom (Start) keeps the bottom edge.
            filled.size.y = rect.size.y * f;
            // For End the top edge is kept, so only the height changes.
            if (!fromEnd) filled.min.y = rect.max().y - filled.size.y;
            break;
    }
    return filled;
}

void Image::Reflect(TypeBuilder<Image>& t) {
    t.field("color", &Image::color);
    t.field("sprite", &Image::sprite);
    t.field("fillMethod", &Image::fillMethod);
    t.field("fillOrigin", &Image::fillOrigin);
    t.field("fillAmount", &Image::fillAmount_);
    t.field("raycastTarget", &Image::raycastTarget);
}

}  // namespace deepreef
