/*
 * Keeps one record per advert in a vector and promises callbacks through a queue of due times. The
 * handles given to the game carry just an id and pass calls on to the network. Loading, showing,
 * clicking and closing queue callbacks; DeliverDue later takes the due ones, and Deliver drops or
 * raises each. An advert counts as loaded when its Loaded callback is delivered, not when the load
 * is decided. Initialize has to come before Load, and an advert must be registered by the time a
 * callback is delivered, or that callback is dropped.
 */
#include "platform/services/simulated_network_b.h"

#include <algorithm>

#include "platform/content/config.h"
#include "platform/scene/scene_object.h"

namespace deepreef {
namespace {

std::string Tag(std::uint32_t id) {
    return "netB#" + std::to_string(id);
}

int HeightOf(NetworkBBannerSize size) {
    switch (size) {
        case NetworkBBannerSize::Height50:
            return 50;
        case NetworkBBannerSize::Height90:
            return 90;
        case NetworkBBannerSize::Rectangle250:
            return 250;
    }
    return 50;
}

}  // namespace

const std::vector<std::pair<std::string, int>>* EnumNames<NetworkBPosition>::Get() {
    static const std::vector<std::pair<std::string, int>> names{
        {"Custom", 0}, {"Top", 1}, {"Bottom", 2}};
    return &names;
}

NetworkBSettings NetworkBSettings::FromConfig(const Config& config) {
    NetworkBSettings s;
    s.bannerPlacement = config.GetString("services.networkB.bannerPlacement");
    s.interstitialPlacement = config.GetString("services.networkB.interstitialPlacement");
    s.fillRate = config.GetNumber("services.networkB.fillRate", 1.0);
    s.loadDelay = static_cast<float>(config.GetNumber("services.networkB.loadDelay", 1.0));
    return s;
}

// --- The handles the front holds -----------------------------------------------------------------

class SimulatedNetworkB::Banner final : public NetworkBBanner {
public:
    // Holds a reference to the network, not a share in it, so a handle must not be used after the
    // network is destroyed. Dropping the handle does not release the advert; Release does.
    Banner(SimulatedNetworkB& network, std::uint32_t id) : network_(network), id_(id) {}
    std::uint32_t id() const override { return id_; }
    void Register(const SceneObject& object) override { network_.Register(id_, object); }
    // Replaces the whole set. Deliver reads the callbacks when an event falls due, so a set given
    // after Load still receives that load's result.
    void SetCallbacks(NetworkBBannerCallbacks callbacks) override {
        network_.At(id_).bannerCallbacks = std::move(callbacks);
    }
    void Load() override { network_.Load(id_); }
    // Positions other than Top, Custom included, go to the bottom; a banner at a chosen height
    // needs the overload that takes an offset.
    void Show(NetworkBPosition position) override {
        network_.ShowBanner(
            id_, position == NetworkBPosition::Top ? BannerAnchor::Top : BannerAnchor::Bottom, 0);
    }
    void Show(float yOffset) override { network_.ShowBanner(id_, BannerAnchor::Offset, yOffset); }
    void Release() override { network_.Release(id_); }

private:
    SimulatedNetworkB& network_;
    std::uint32_t id_;
};

class SimulatedNetworkB::Interstitial final : public NetworkBInterstitial {
public:
    Interstitial(SimulatedNetworkB& network, std::uint32_t id) : network_(network), id_(id) {}
    std::uint32_t id() const override { return id_; }
    void Register(const SceneObject& object) override { network_.Register(id_, object); }
    void SetCallbacks(NetworkBInterstitialCallbacks callbacks) override {
        network_.At(id_).interstitialCallbacks = std::move(callbacks);
    }
    void Load() override { network_.Load(id_); }
    void Show() override { network_.ShowInterstitial(id_); }
    void Release() override { network_.Release(id_); }

private:
    SimulatedNetworkB& network_;
    std::uint32_t id_;
};

// --- The network ---------------------------------------------------------------------------------

SimulatedNetworkB::SimulatedNetworkB(NetworkBSettings settings, const Clock& clock,
                                     const DeviceState& device, AdvertScreen& screen,
                                     ServiceCallLog& calls)
    : SimulatedService("", settings.fillRate, 16, clock, device, screen, calls),
      settings_(std::move(settings)) {}

void SimulatedNetworkB::Initialize() {
    Record("netB.Initialize");
    initialized_ = true;
}

std::shared_ptr<NetworkBBanner> SimulatedNetworkB::CreateBanner(std::string_view placement,
                                                                NetworkBBannerSize size) {
    Advert a;
    // Ids start at 1 and At looks up index id - 1, so the third advert gets id 3 and sits at index
    // 2. This holds because records are not erased, and it leaves 0 free to mean no interstitial
    // in onScreen_.
    a.id = static_cast<std::uint32_t>(adverts_.size() + 1);
    a.banner = true;
    a.placement = placement;
    a.height = HeightOf(size);
    adverts_.push_back(std::move(a));
    Record("netB.CreateBanner(" + std::string(placement) + ", " +
           std::to_string(static_cast<int>(size)) + ") -> " + Tag(adverts_.back().id));
    return std::make_shared<Banner>(*this, adverts_.back().id);
}

std::shared_ptr<NetworkBInterstitial> SimulatedNetworkB::CreateInterstitial(
    std::string_view placement) {
    Advert a;
    a.id = static_cast<std::uint32_t>(adverts_.size() + 1);
    a.placement = placement;
    adverts_.push_back(std::move(a));
    Record("netB.CreateInterstitial(" + std::string(placement) + ") -> " + Tag(adverts_.back().id));
    return std::make_shared<Interstitial>(*this, adverts_.back().id);
}

void SimulatedNetworkB::Register(std::uint32_t id, const SceneObject& object) {
    Advert& a = At(id);
    a.registered = ObjectRef(&object);
    // Stays true after the object has gone, which lets Deliver log a vanished object apart from an
    // advert that was never registered.
    a.everRegistered = true;
    Record(Tag(id) + ".Register(" + object.Path() + ")");
}

void SimulatedNetworkB::Schedule(std::uint32_t id, Callback kind, double due, std::string error) {
    pending().Put(due, {id, kind, std::move(error)});
}

void SimulatedNetworkB::Load(std::uint32_t id) {
    // Decided now, in game time; reported after the load delay.
    std::string error;
    // The first reason that applies wins. The fill policy is asked last, so a load made before
    // Initialize or while offline takes no decision from it.
    if (!initialized_) {
        error = "Network not initialized";
    } else if (!online()) {
        error = "Network Error";
    } else if (!fill().NextLoadFills()) {
        error = "No Fill";
    }
    Record(Tag(id) + ".Load" + (error.empty() ? "" : ": will fail (" + error + ")"));
    // The delay is read per load: with 1.0 and a load at 12.0 the result is due at 13.0, and a
    // later change to the settings leaves it there.
    const double due = now() + settings_.loadDelay;
    if (error.empty()) {
        Schedule(id, Callback::Loaded, due);
    } else {
        Schedule(id, Callback::Failed, due, std::move(error));
    }
}

// The flag is set when the impression is queued, so a second Show before delivery adds no other.
// Nothing clears it: an advert that is loaded and shown again reports no further impression.
void SimulatedNetworkB::LogImpressionOnce(Advert& a) {
    if (a.impressionLogged) return;
    a.impressionLogged = true;
    Schedule(a.id, Callback::Impression, now());
}

void SimulatedNetworkB::ShowBanner(std::uint32_t id, BannerAnchor anchor, float yOffset) {
    Advert& a = At(id);
    Record(Tag(id) + ".Show(" +
           (anchor == BannerAnchor::Offset ? "y " + std::to_string(yOffset)
            : anchor == BannerAnchor::Top  ? std::string("top")
                                           : std::string("bottom")) +
           ")" + (a.released ? " ignored: released" : ""));
    if (a.released) return;
    // Show may come before the load ends: the place is kept, and VisibleBanners lists the banner
    // once Loaded is delivered. Another Show moves it.
    a.shown = true;
    a.anchor = anchor;
    a.yOffset = yOffset;
    if (a.loaded) LogImpressionOnce(a);
}

void SimulatedNetworkB::ShowInterstitial(std::uint32_t id) {
    Advert& a = At(id);
    // The screen is shared with the other services, so an advert of theirs blocks this one too. A
    // refusal is logged and queues no callback.
    if (a.released || !a.loaded || screen().showing()) {
        Record(Tag(id) + ".Show ignored: " +
               (a.released  ? "released"
                : !a.loaded ? "not loaded"
                            : "another advert is on screen"));
        return;
    }
    Record(Tag(id) + ".Show");
    a.loaded = false;  // an interstitial shows once per load
    onScreen_ = id;
    screen().Put({AdvertSource::NetworkB, a.placement, now(), 0, false}, *this);
    LogImpressionOnce(a);
}

void SimulatedNetworkB::Release(std::uint32_t id) {
    Record(Tag(id) + ".Release");
    // The record stays so that ids keep their places. Callbacks already queued are dropped in
    // Deliver, and an interstitial on screen stays there until it is closed or destroyed.
    At(id).released = true;
}

void SimulatedNetworkB::OnAdvertTouch(AdvertTouch touch) {
    if (touch == AdvertTouch::Close) CloseInterstitial();
    if (touch == AdvertTouch::Advert) ClickInterstitial();
}

bool SimulatedNetworkB::CloseInterstitial() {
    if (onScreen_ == 0 || !screen().Shows(AdvertSource::NetworkB)) return false;
    Record(Tag(onScreen_) + " closed by the player");
    screen().Remove();
    // Must run before onScreen_ is cleared, which holds the id the callback is for.
    Schedule(onScreen_, Callback::Closed, now());
    onScreen_ = 0;
    return true;
}

bool SimulatedNetworkB::ClickInterstitial() {
    if (onScreen_ == 0 || !screen().Shows(AdvertSource::NetworkB)) return false;
    Record(Tag(onScreen_) + " clicked by the player");
    // The advert stays on screen and onScreen_ is kept, so a Closed callback can still follow the
    // click.
    Schedule(onScreen_, Callback::Clicked, now());
    return true;
}

// Ends the show as CloseInterstitial does but queues ScreenDestroyed in place of Closed, so a game
// that waits for Closed alone hears nothing.
bool SimulatedNetworkB::DestroyInterstitialScreen() {
    if (onScreen_ == 0 || !screen().Shows(AdvertSource::NetworkB)) return false;
    Record(Tag(onScreen_) + " screen destroyed by the system");
    screen().Remove();
    Schedule(onScreen_, Callback::ScreenDestroyed, now());
    onScreen_ = 0;
    return true;
}

// The first visible banner in order of creation takes the click. The test matches the one in
// VisibleBanners; change both together.
bool SimulatedNetworkB::ClickBanner() {
    for (Advert& a : adverts_) {
        if (!a.banner || !a.loaded || !a.shown || a.released) continue;
        Record(Tag(a.id) + " clicked by the player");
        Schedule(a.id, Callback::Clicked, now());
        return true;
    }
    return false;
}

int SimulatedNetworkB::CompletePendingLoads() {
    // Moves the due times alone; the callbacks still wait for the next DeliverDue.
    return pending().BringForward(now(), [](const NetworkBCallback& c) {
        return c.kind == Callback::Loaded || c.kind == Callback::Failed;
    });
}

void SimulatedNetworkB::DeliverDue(double at) {
    // Callbacks may schedule more (an impression when a loaded banner shows): those due now are
    // delivered in this pass too, after the ones before them.
    while (const auto due = pending().TakeDue(at)) Deliver(due->work);
}

// Calls the callback of `c`'s kind, when the advert has one; banners have no closed or
// screen-destroyed callbacks.
template <class Callbacks>
void SimulatedNetworkB::Raise(const Callbacks& cb, const NetworkBCallback& c) {
    const auto call = [](const auto& f, auto&&... args) {
        if (f) f(args...);
    };
    switch (c.kind) {
        case Callback::Loaded:
            call(cb.loaded);
            break;
        case Callback::Failed:
            call(cb.failed, c.error);
            break;
        case Callback::Impression:
            call(cb.impression);
            break;
        case Callback::Clicked:
            call(cb.clicked);
            break;
        case Callback::Closed:
            // The member is looked for at compile time, so one template serves both callback
            // structs; a plain use of cb.closed would not compile for banners.
            if constexpr (requires { cb.closed; }) call(cb.closed);
            break;
        case Callback::ScreenDestroyed:
            if constexpr (requires { cb.screenDestroyed; }) call(cb.screenDestroyed);
            break;
    }
}

void SimulatedNetworkB::Deliver(const NetworkBCallback& c) {
    // Indexed by the value of Kind, so the order must follow the enum: Clicked is 3 and gives
    // "clicked".
    static constexpr const char* kNames[] = {"loaded",  "failed", "impression",
                                             "clicked", "closed", "screen-destroyed"};
    // Good only until a callback runs: one that creates an advert can make the vector grow and
    // move its records.
    Advert& a = At(c.adId);
    const std::string what = Tag(c.adId) + " " + kNames[static_cast<int>(c.kind)];
    if (a.released) {
        Record(what + " dropped: released");
        return;
    }
    if (!a.registered) {
        Record(what +
               (a.everRegistered ? " dropped: its object is gone" : " dropped: not registered"));
        return;
    }
    // Set after the drops above, so an advert whose Loaded was dropped stays unloaded, and before
    // the callback, so that it can call Show at once.
    if (c.kind == Callback::Loaded) a.loaded = true;
    Record(what + (c.error.empty() ? "" : " (" + c.error + ")"));
    // Callbacks are copied out: one may release or replace this advert's callbacks.
    if (a.banner) {
        Raise(NetworkBBannerCallbacks(a.bannerCallbacks), c);
    } else {
        Raise(NetworkBInterstitialCallbacks(a.interstitialCallbacks), c);
    }
}

int SimulatedNetworkB::LiveBannerCount() const {
    return static_cast<int>(std::count_if(adverts_.begin(), adverts_.end(),
                                          [](const Advert& a) { return a.banner && !a.released; }));
}

// Adds to `out` without clearing it, so banners already in the list are kept.
void SimulatedNetworkB::VisibleBanners(std::vector<BannerOnScreen>& out) const {
    for (const Advert& a : adverts_) {
        if (!a.banner || !a.loaded || !a.shown || a.released) continue;
        out.push_back({AdvertSource::NetworkB, a.anchor, a.yOffset, 0, a.height});
    }
}

}  // namespace deepreef
