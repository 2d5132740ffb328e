/*
 * Simulates an ad network whose adverts are numbered entries in one table, with handles that only
 * forward their id. Loading or closing an advert does not call handlers directly: it schedules an
 * event, and DeliverDue later takes the due events one by one and has them raised, either on the
 * network's own thread or in place. The mutex guards the table, the pending events and the request
 * passed between the two threads. Calls that change or query an advert are accepted on the main
 * loop only.
 */
#include "platform/services/simulated_network_a.h"

#include <stdexcept>

#include "platform/content/config.h"

namespace deepreef {
namespace {

const char* EventName(AdEventKind kind) {
    switch (kind) {
        case AdEventKind::Loaded:
            return "loaded";
        case AdEventKind::Closed:
            return "closed";
        case AdEventKind::LeftApplication:
            return "left-application";
    }
    return "?";
}

const char* SizeName(NetworkABannerSize size) {
    return size == NetworkABannerSize::SmartBanner ? "smart-banner" : "medium-rectangle";
}

// Maps by name rather than by casting, so the two enumerations need not share their numbering.
BannerAnchor AnchorOf(NetworkAPosition position) {
    switch (position) {
        case NetworkAPosition::Top:
            return BannerAnchor::Top;
        case NetworkAPosition::Bottom:
            return BannerAnchor::Bottom;
        case NetworkAPosition::TopLeft:
            return BannerAnchor::TopLeft;
        case NetworkAPosition::TopRight:
            return BannerAnchor::TopRight;
        case NetworkAPosition::BottomLeft:
            return BannerAnchor::BottomLeft;
        case NetworkAPosition::BottomRight:
            return BannerAnchor::BottomRight;
        case NetworkAPosition::Center:
            return BannerAnchor::Center;
    }
    return BannerAnchor::Top;
}

std::string Tag(std::uint32_t id) {
    return "netA#" + std::to_string(id);
}

}  // namespace

const std::vector<std::pair<std::string, int>>* EnumNames<NetworkAPosition>::Get() {
    // Static because callers get a pointer to it. The numbers are written by hand and have to stay
    // in step with the enumeration.
    static const std::vector<std::pair<std::string, int>> names{
        {"Top", 0},        {"Bottom", 1},      {"TopLeft", 2}, {"TopRight", 3},
        {"BottomLeft", 4}, {"BottomRight", 5}, {"Center", 6}};
    return &names;
}

NetworkASettings NetworkASettings::FromConfig(const Config& config) {
    NetworkASettings s;
    s.bannerUnit = config.GetString("services.networkA.bannerUnit");
    s.interstitialUnit = config.GetString("services.networkA.interstitialUnit");
    s.testBannerUnit = config.GetString("services.networkA.testBannerUnit");
    s.testInterstitialUnit = config.GetString("services.networkA.testInterstitialUnit");
    s.testMode = config.GetBool("services.networkA.testMode", false);
    s.fillRate = config.GetNumber("services.networkA.fillRate", 1.0);
    s.loadDelay = static_cast<float>(config.GetNumber("services.networkA.loadDelay", 1.5));
    // A text here makes each attempt to create an advert throw an exception with that text; empty
    // lets creation succeed.
    s.requestError = config.GetString("services.networkA.requestError");
    return s;
}

// --- The handles the front holds -----------------------------------------------------------------

class SimulatedNetworkA::Interstitial final : public NetworkAInterstitial {
public:
    // Holds a plain reference, so the network must outlive its handles. Dropping the last handle
    // leaves the advert's entry, its subscriptions and its pending events in place.
    Interstitial(SimulatedNetworkA& network, std::uint32_t id) : network_(network), id_(id) {}
    std::uint32_t id() const override { return id_; }
    void Subscribe(AdEventKind e, std::string_view name, AdEventHandler h) override {
        network_.Subscribe(id_, e, name, std::move(h));
    }
    void Unsubscribe(AdEventKind e, std::string_view name) override {
        network_.Unsubscribe(id_, e, name);
    }
    // The request's contents are ignored; only the id decides what is loaded.
    void Load(const AdRequest&) override { network_.Load(id_); }
    bool IsLoaded() const override { return network_.IsLoaded(id_); }
    void Show() override { network_.ShowInterstitial(id_); }

private:
    SimulatedNetworkA& network_;
    std::uint32_t id_;
};

class SimulatedNetworkA::Banner final : public NetworkABanner {
public:
    // As with interstitials, letting go of the handle changes nothing in the network: a loaded
    // banner stays visible until Hide or Destroy is called.
    Banner(SimulatedNetworkA& network, std::uint32_t id) : network_(network), id_(id) {}
    std::uint32_t id() const override { return id_; }
    void Subscribe(AdEventKind e, std::string_view name, AdEventHandler h) override {
        network_.Subscribe(id_, e, name, std::move(h));
    }
    void Unsubscribe(AdEventKind e, std::string_view name) override {
        network_.Unsubscribe(id_, e, name);
    }
    void Load(const AdRequest&) override { network_.Load(id_); }
    void Show() override { network_.SetBannerHidden(id_, false); }
    void Hide() override { network_.SetBannerHidden(id_, true); }
    void Destroy() override { network_.DestroyBanner(id_); }

private:
    SimulatedNetworkA& network_;
    std::uint32_t id_;
};

// --- The network ---------------------------------------------------------------------------------

SimulatedNetworkA::SimulatedNetworkA(NetworkASettings settings, const Clock& clock,
                                     const DeviceState& device, AdvertScreen& screen,
                                     ServiceCallLog& calls)
    : SimulatedService("", settings.fillRate, 16, clock, device, screen, calls),
      settings_(std::move(settings)) {
    // A starting capacity, not a limit: the list is reused for each event, so it seldom needs to
    // allocate.
    raising_.reserve(8);
}

SimulatedNetworkA::~SimulatedNetworkA() {
    {
        // The flag is set under the mutex so that the thread cannot miss it between testing its
        // wait condition and going to sleep.
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // Not joinable when no advert was ever created, since the thread starts with the first one. A
    // running thread must be joined, as destroying a joinable std::thread ends the program.
    if (thread_.joinable()) thread_.join();
}

// Callers give up with null, false or no effect when this returns false. A handler running on the
// network's own thread that calls Load directly is therefore only counted here; it has to post the
// work to the main loop.
bool SimulatedNetworkA::OnMainLoop() const {
    if (std::this_thread::get_id() == mainLoop_) return true;
    ++offMainLoopCalls_;
    return false;
}

void SimulatedNetworkA::StartThreadOnce() {
    // Being joinable marks the thread as already started, so later adverts reuse it.
    if (kOwnThread && !thread_.joinable()) thread_ = std::thread([this] { RunThread(); });
}

std::uint32_t SimulatedNetworkA::AddAdvert(Advert advert) {
    // Ids are the index plus one, which leaves 0 free to mean no advert: the third advert gets id
    // 3 and sits at index 2. Entries are never erased, or the lookups by id - 1 would hit the
    // wrong advert. The caller holds the mutex.
    advert.id = static_cast<std::uint32_t>(adverts_.size() + 1);
    adverts_.push_back(std::move(advert));
    StartThreadOnce();
    return adverts_.back().id;
}

std::shared_ptr<NetworkAInterstitial> SimulatedNetworkA::CreateInterstitial(
    std::string_view unitId) {
    if (!OnMainLoop()) return nullptr;
    if (!settings_.requestError.empty()) {
        Record("netA.CreateInterstitial(" + std::string(unitId) +
               ") fails: " + settings_.requestError);
        // Thrown before an entry is added, so a failed creation uses up no id.
        throw std::runtime_error(settings_.requestError);
    }
    std::uint32_t id;
    {
        const std::lock_guard lock(mutex_);
        Advert a;
        a.unit = unitId;
        id = AddAdvert(std::move(a));
    }
    Record("netA.CreateInterstitial(" + std::string(unitId) + ") -> " + Tag(id));
    return std::make_shared<Interstitial>(*this, id);
}

std::shared_ptr<NetworkABanner> SimulatedNetworkA::CreateBanner(std::string_view unitId,
                                                                NetworkABannerSize size,
                                                                NetworkAPosition position) {
    if (!OnMainLoop()) return nullptr;
    if (!settings_.requestError.empty()) {
        Record("netA.CreateBanner(" + std::string(unitId) + ") fails: " + settings_.requestError);
        throw std::runtime_error(settings_.requestError);
    }
    std::uint32_t id;
    {
        const std::lock_guard lock(mutex_);
        Advert a;
        a.banner = true;
        a.unit = unitId;
        a.size = size;
        a.position = position;
        id = AddAdvert(std::move(a));
    }
    Record("netA.CreateBanner(" + std::string(unitId) + ", " + SizeName(size) + ", " +
           std::to_string(static_cast<int>(position)) + ") -> " + Tag(id));
    return std::make_shared<Banner>(*this, id);
}

void SimulatedNetworkA::Subscribe(std::uint32_t id, AdEventKind event, std::string_view name,
                                  AdEventHandler handler) {
    if (!OnMainLoop()) return;
    {
        const std::lock_guard lock(mutex_);
        // The same name may be added twice for an event; both handlers are then raised, in the
        // order they were subscribed.
        adverts_[id - 1].subscriptions.push_back({event, std::string(name), std::move(handler)});
    }
    Record(Tag(id) + ".Subscribe(" + EventName(event) + ", " + std::string(name) + ")");
}

void SimulatedNetworkA::Unsubscribe(std::uint32_t id, AdEventKind event, std::string_view name) {
    if (!OnMainLoop()) return;
    {
        const std::lock_guard lock(mutex_);
        // Event and name must both match, and duplicates go together. A pair that was never
        // subscribed changes nothing but is still recorded.
        std::erase_if(adverts_[id - 1].subscriptions,
                      [&](const Subscription& s) { return s.event == event && s.name == name; });
    }
    Record(Tag(id) + ".Unsubscribe(" + EventName(event) + ", " + std::string(name) + ")");
}

void SimulatedNetworkA::Schedule(std::uint32_t id, AdEventKind kind, double due) {
    // Does not lock by itself: callers already hold the mutex, which cannot be taken twice by one
    // thread.
    pending().Put(due, {id, kind});
}

void SimulatedNetworkA::Load(std::uint32_t id) {
    if (!OnMainLoop()) return;
    // Whether this load finds an advert is decided now, in game time.
    const bool reachable = online();
    // The short circuit means an offline load does not ask for a fill decision.
    const bool found = reachable && fill().NextLoadFills();
    {
        const std::lock_guard lock(mutex_);
        // A load at game time 10 with a delay of 1.5 is due at 11.5. A load that finds nothing
        // schedules no event, so the front hears of neither a missing fill nor being offline.
        if (found) Schedule(id, AdEventKind::Loaded, now() + settings_.loadDelay);
    }
    Record(Tag(id) + ".Load" + (found ? "" : reachable ? ": no fill" : ": offline"));
}

bool SimulatedNetworkA::IsLoaded(std::uint32_t id) const {
    if (!OnMainLoop()) return false;
    bool loaded;
    {
        const std::lock_guard lock(mutex_);
        // Set when the Loaded event is raised, not when the load starts, so this stays false
        // during the load delay.
        loaded = adverts_[id - 1].loaded;
    }
    Record(Tag(id) + ".IsLoaded -> " + (loaded ? "true" : "false"));
    return loaded;
}

void SimulatedNetworkA::ShowInterstitial(std::uint32_t id) {
    if (!OnMainLoop()) return;
    bool shows = false;
    std::string unit;
    {
        const std::lock_guard lock(mutex_);
        Advert& a = adverts_[id - 1];
        // A refused show leaves the loaded flag alone, so the same interstitial can be shown once
        // the screen is free.
        shows = a.loaded && !screen().showing();
        if (shows) {
            a.loaded = false;  // an interstitial shows once per load
            unit = a.unit;
        }
    }
    if (!shows) {
        Record(Tag(id) + ".Show ignored: " +
               (screen().showing() ? "another advert is on screen" : "nothing loaded"));
        return;
    }
    Record(Tag(id) + ".Show");
    onScreen_ = id;
    screen().Put({AdvertSource::NetworkA, unit, now(), 0, false}, *this);
}

void SimulatedNetworkA::SetBannerHidden(std::uint32_t id, bool hidden) {
    if (!OnMainLoop()) return;
    {
        const std::lock_guard lock(mutex_);
        // Kept apart from the loaded flag, so a banner hidden while it is still loading stays
        // invisible when its Loaded event arrives.
        adverts_[id - 1].hidden = hidden;
    }
    Record(Tag(id) + (hidden ? ".Hide" : ".Show"));
}

void SimulatedNetworkA::DestroyBanner(std::uint32_t id) {
    if (!OnMainLoop()) return;
    {
        const std::lock_guard lock(mutex_);
        // The entry is only marked, which keeps the ids of later adverts valid. Events still
        // pending for it are taken as they fall due but raise nothing.
        adverts_[id - 1].destroyed = true;
        adverts_[id - 1].subscriptions.clear();
    }
    Record(Tag(id) + ".Destroy");
}

void SimulatedNetworkA::OnAdvertTouch(AdvertTouch touch) {
    // A Skip touch matches neither case and is ignored.
    if (touch == AdvertTouch::Close) CloseInterstitial();
    if (touch == AdvertTouch::Advert) LeaveThroughInterstitial();
}

bool SimulatedNetworkA::CloseInterstitial() {
    // Both tests are needed: the id tells which interstitial was shown, the screen whether a
    // network A advert is still there.
    if (onScreen_ == 0 || !screen().Shows(AdvertSource::NetworkA)) return false;
    Record(Tag(onScreen_) + " closed by the player");
    screen().Remove();
    const std::lock_guard lock(mutex_);
    // Only scheduled here; the handlers run when DeliverDue next reaches this time.
    Schedule(onScreen_, AdEventKind::Closed, now());
    onScreen_ = 0;
    return true;
}

bool SimulatedNetworkA::LeaveThroughInterstitial() {
    if (onScreen_ == 0 || !screen().Shows(AdvertSource::NetworkA)) return false;
    Record(Tag(onScreen_) + " followed out of the game");
    screen().Remove();
    const std::lock_guard lock(mutex_);
    // Both events get the same due time, so raising the departure before the closing rests on the
    // queue keeping equal times in the order they were put.
    Schedule(onScreen_, AdEventKind::LeftApplication, now());
    Schedule(onScreen_, AdEventKind::Closed, now());
    onScreen_ = 0;
    return true;
}

bool SimulatedNetworkA::LeaveThroughBanner(NetworkABannerSize size) {
    std::uint32_t id = 0;
    {
        const std::lock_guard lock(mutex_);
        for (const Advert& a : adverts_) {
            // The last match wins: with visible banners 2 and 5 of the same size, 5 is the one
            // followed.
            if (a.banner && a.size == size && a.loaded && !a.hidden && !a.destroyed) id = a.id;
        }
        if (id != 0) Schedule(id, AdEventKind::LeftApplication, now());
    }
    if (id != 0) Record(Tag(id) + " followed out of the game");
    return id != 0;
}

int SimulatedNetworkA::CompletePendingLoads() {
    const std::lock_guard lock(mutex_);
    // Moves only Loaded events; closings and departures keep their times. Raising them is still
    // left to DeliverDue.
    return pending().BringForward(
        now(), [](const NetworkAEvent& e) { return e.kind == AdEventKind::Loaded; });
}

void SimulatedNetworkA::DeliverDue(double at, const std::function<void()>& afterEach) {
    for (;;) {
        std::unique_lock lock(mutex_);
        // Asked afresh on each round, so an event that a handler or the posted work schedules for
        // a time already due is raised in this same call.
        request_ = pending().TakeDue(at);
        if (!request_) return;
        if constexpr (kOwnThread) {
            wake_.notify_one();
            // Waiting releases the mutex so that the thread can take the request. The emptied
            // request is the sign of completion, which makes the main loop stand still while the
            // handlers run.
            done_.wait(lock, [&] { return !request_; });
        } else {
            // Without the thread the handlers run on the main loop, so they may call the network
            // directly.
            RaiseRequest(lock);
        }
        // Released before the callback because the posted work may call Load or Show, which lock
        // the same mutex.
        lock.unlock();
        afterEach();
    }
}

void SimulatedNetworkA::RunThread() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // Testing the request as well as being notified covers a request placed before this thread
        // first got to wait.
        wake_.wait(lock, [&] { return stopping_ || request_; });
        // Stopping wins over a request that is still waiting, which is then not raised.
        if (stopping_) return;
        RaiseRequest(lock);
        done_.notify_all();
    }
}

// Entered with the mutex held and a request set; returns with the mutex held again and the request
// empty. The mutex is free only while the handlers run.
void SimulatedNetworkA::RaiseRequest(std::unique_lock<std::mutex>& lock) {
    const PendingEvent e = *request_;
    const NetworkAEvent& event = e.work;
    // Valid only up to the unlock below: a handler on the main loop may create an advert, which
    // can move the table's entries.
    Advert& a = adverts_[event.adId - 1];
    if (!a.destroyed) {
        // Set before the handlers run, so work they start already sees the advert as loaded.
        if (event.kind == AdEventKind::Loaded) a.loaded = true;
        for (const Subscription& s : a.subscriptions) {
            // Handlers are copied out so that one which subscribes or unsubscribes cannot disturb
            // the list being run. The change takes effect from the next event.
            if (s.event == event.kind) raising_.push_back(s.handler);
        }
        // Recorded with the due time, not the frame's: an event due at 11.5 and delivered in a
        // frame at 11.52 is noted at 11.5.
        RecordAt(e.due, Tag(event.adId) + " raises " + EventName(event.kind) + " (" +
                            std::to_string(raising_.size()) + " handlers)");
    }
    // Handlers may call methods that lock this mutex, which would deadlock if it were still held.
    lock.unlock();
    for (const AdEventHandler& handler : raising_) {
        handler(AdSender{event.adId}, AdEventArgs{});
    }
    lock.lock();
    raising_.clear();
    // Comes last because the waiting main loop takes an empty request to mean that all handlers
    // have finished.
    request_.reset();
}

void SimulatedNetworkA::VisibleBanners(std::vector<BannerOnScreen>& out) const {
    const std::lock_guard lock(mutex_);
    for (const Advert& a : adverts_) {
        // The same conditions as in LeaveThroughBanner, apart from the size, so a banner that can
        // be followed is one listed here.
        if (!a.banner || !a.loaded || a.hidden || a.destroyed) continue;
        const bool smart = a.size == NetworkABannerSize::SmartBanner;
        // Smart banners are listed with width 0 and height 50, medium rectangles with 300 by 250,
        // so users of the width must cope with 0.
        out.push_back(
            {AdvertSource::NetworkA, AnchorOf(a.position), 0, smart ? 0 : 300, smart ? 50 : 250});
    }
}

std::vector<std::string> SimulatedNetworkA::CreatedUnits() const {
    const std::lock_guard lock(mutex_);
    std::vector<std::string> units;
    // One entry per advert in order of creation, with repeated units and destroyed banners
    // included.
    for (const Advert& a : adverts_) units.push_back(a.unit);
    return units;
}

}  // namespace deepreef
