/*
 * Holds the current advert together with the owner that answers its touches; Put sets both and
 * Remove clears both, so Touch needs to test only the advert.
 */
#include "platform/services/advert_screen.h"

#include <algorithm>

namespace deepreef {

float AdvertScreen::CountdownLeft(double now) const {
    if (!current_) return 0;
    // Shown at 10 with a 5 second countdown, 3 seconds are left at 12; at 20 the result would be
    // -5 and is raised to 0.
    const double left = current_->shownAt + current_->countdownSeconds - now;
    return static_cast<float>(std::max(0.0, left));
}

bool AdvertScreen::Touch(AdvertTouch touch) {
    if (!current_) return false;
    owner_->OnAdvertTouch(touch);
    return true;
}

void AdvertScreen::Put(AdvertOnScreen advert, AdvertOwner& owner) {
    current_ = std::move(advert);
    owner_ = &owner;
}

void AdvertScreen::Remove() {
    current_.reset();
    owner_ = nullptr;
}

}  // namespace deepreef
