// What the advert services put on the screen, for the window to draw and for touches to answer.
//
// At most one full-screen advert shows at a time (a video or an interstitial of network A or B).
// A window draws it as an overlay covering the game:
//   - a video shows a countdown of `countdownSeconds` from `shownAt`; a skippable one ("video")
//     offers a skip control from the start; once the countdown has run out a close control
//     appears, and closing then counts as watched to the end;
//   - an interstitial offers a close control at once; a touch on the advert itself follows it
//     out of the game (network A) or counts as a click (network B).
// The window answers a touch with Touch(AdvertTouch::Close | Skip | Advert); the service that
// owns the advert decides what the touch means and reports to the game on the main loop.
// Headless runs answer a scripted touch the same way, and can also answer by script (`video
// finish|skip|fail`, `net-a close|leave`, `net-b close|click|destroyed`).
//
// Banners are drawn over the game without blocking it; Services::VisibleBanners lists them.
#pragma once

#include <optional>
#include <string>

namespace deepreef {

enum class AdvertSource { RewardedVideo = 0, NetworkA = 1, NetworkB = 2 };

enum class AdvertTouch { Close, Skip, Advert };

struct AdvertOnScreen {
    AdvertSource source = AdvertSource::RewardedVideo;
    std::string placement;       // video placement, or the network's unit / placement identifier
    double shownAt = 0;          // game time
    float countdownSeconds = 0;  // videos: until the close control appears; interstitials: 0
    bool skippable = false;
};

// Where a banner sits: one of seven anchors, or `yOffset` density-independent units from the top.
enum class BannerAnchor { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center, Offset };

struct BannerOnScreen {
    AdvertSource network = AdvertSource::NetworkA;
    BannerAnchor anchor = BannerAnchor::Bottom;
    float yOffset = 0;
    int width = 0;  // density-independent units; 0: the full width of the screen
    int height = 50;
};

// The service that put the current advert on screen answers touches on it.
class AdvertOwner {
public:
    virtual ~AdvertOwner() = default;
    virtual void OnAdvertTouch(AdvertTouch touch) = 0;
};

class AdvertScreen {
public:
    const AdvertOnScreen* current() const { return current_ ? &*current_ : nullptr; }
    bool showing() const { return current_.has_value(); }
    bool Shows(AdvertSource source) const { return current_ && current_->source == source; }
    // Seconds left of the countdown at game time `now` (0 once it has run out).
    float CountdownLeft(double now) const;
    // A touch on the overlay; false when no advert is on screen.
    bool Touch(AdvertTouch touch);

    // For the services.
    void Put(AdvertOnScreen advert, AdvertOwner& owner);
    void Remove();

private:
    std::optional<AdvertOnScreen> current_;
    AdvertOwner* owner_ = nullptr;
};

}  // namespace deepreef
