/*
 * Keeps an interstitial from ad network A at hand for show requests and runs two banner slots
 * beside it. OnStart requests the first interstitial when the device is online; otherwise a later
 * call that reaches CheckInitialization requests it and does nothing more itself. Network events
 * return as tasks on the main loop, where the handlers advance the state: a closed interstitial
 * leads to the next request, and a banner's first load opens its slot to show and hide calls. The
 * banner views and their loaded flags are therefore read and changed on the main loop.
 */
#include "ads/my_admob_ads_manager.h"

#include <exception>
#include <string>
#include <string_view>

#include "ads/single_front.h"
#include "platform/device/device.h"
#include "platform/device/screen.h"
#include "platform/log/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/services/service_call_log.h"
#include "platform/services/services.h"

namespace deepreef {
namespace {

// Runs a request that the network may refuse (it throws): a refusal is logged and leaves the front
// as it was, and the game goes on without that advert.
template <class Request>
void RefusableRequest(std::string_view what, Request request) {
    // Only exceptions derived from std::exception count as a refusal; anything else passes through
    // to the caller.
    try {
        request();
    } catch (const std::exception& e) {
        Log::Error("MyAdmobAds_Manager: ad network A refused " + std::string(what) + ": " +
                   e.what());
    }
}

}  // namespace

// The ad objects themselves are not registered, and neither is RequestInterstitial: by name, the
// interstitial can be shown but not requested.
void MyAdmobAds_Manager::Reflect(TypeBuilder<MyAdmobAds_Manager>& t) {
    t.field("bannerID", &MyAdmobAds_Manager::bannerID);
    t.field("bannerSmallPosition", &MyAdmobAds_Manager::bannerSmallPosition);
    t.field("bannerLargePosition", &MyAdmobAds_Manager::bannerLargePosition);
    t.field("interstitialID", &MyAdmobAds_Manager::interstitialID);
    t.field("enableTestMode", &MyAdmobAds_Manager::enableTestMode);
    t.field("SmallBannerOnceLoaded", &MyAdmobAds_Manager::SmallBannerOnceLoaded);
    t.field("LargeBannerOnceLoaded", &MyAdmobAds_Manager::LargeBannerOnceLoaded);
    t.field("isInternet", &MyAdmobAds_Manager::isInternet);
    t.field("isAdInitialized", &MyAdmobAds_Manager::isAdInitialized);
    t.op("ShowInterstitial", &MyAdmobAds_Manager::ShowInterstitial);
    t.op("ShowSmallAdmobBanner", &MyAdmobAds_Manager::ShowSmallAdmobBanner);
    t.op("HideSmallAdmobBanner", &MyAdmobAds_Manager::HideSmallAdmobBanner);
    t.op("DestroySmallBanner", &MyAdmobAds_Manager::DestroySmallBanner);
    t.op("ShowLargeAdmobBanner", &MyAdmobAds_Manager::ShowLargeAdmobBanner);
    t.op("HideLargeAdmobBanner", &MyAdmobAds_Manager::HideLargeAdmobBanner);
    t.op("DestroyLargeBanner", &MyAdmobAds_Manager::DestroyLargeBanner);
    t.op("RequestBanner", &MyAdmobAds_Manager::RequestBanner);
    t.op("RequestLargeBanner", &MyAdmobAds_Manager::RequestLargeBanner);
}

void MyAdmobAds_Manager::OnCreate() {
    Screen::SetSleepTimeout(kNeverSleep);
    ClaimSingleFront(Instance, *this);
}

void MyAdmobAds_Manager::OnStart() {
    if (object().pendingDestroy()) return;  // a duplicate on its way out does not start
    if (enableTestMode) {
        // The test units must be in place before InitializeAds below, because the first
        // interstitial request reads interstitialID. Values set in these two fields earlier are
        // overwritten.
        NetworkA& network = AdNetworkA::Network();
        bannerID = network.TestBannerUnit();
        interstitialID = network.TestInterstitialUnit();
    }
    SmallBannerOnceLoaded = false;
    LargeBannerOnceLoaded = false;
    if (IsInternetConnection()) {
        InitializeAds();
    } else {
        // Left false so that a later call can still start the initialisation through
        // CheckInitialization.
        isAdInitialized = false;
    }
}

bool MyAdmobAds_Manager::IsInternetConnection() {
    isInternet = Device::internetReachability() != InternetReachability::NotReachable;
    return isInternet;
}

// Answers whether initialisation had been requested before this call. The first call on an
// uninitialised front starts it and returns false, so its caller gives up that once; the next call
// returns true, even if the network refused the request.
bool MyAdmobAds_Manager::CheckInitialization() {
    if (isAdInitialized) return true;
    InitializeAds();
    return false;
}

void MyAdmobAds_Manager::InitializeAds() {
    // Set before the attempt, so a refused request is not repeated by the next
    // CheckInitialization.
    isAdInitialized = true;
    try {
        RequestInterstitial();
    } catch (const std::exception&) {
        // The network refused the first request; the game goes on without its interstitials.
    }
}

AdRequest MyAdmobAds_Manager::CreateAdRequest() const {
    return AdRequest{};
}

// Wraps a member handler for use on the network's thread. The queue is looked up here, while
// subscribing, so the event thread only posts to it. The sender and arguments arrive as references
// that may end with the event, so the posted task carries copies of them.
AdEventHandler MyAdmobAds_Manager::OnMainLoop(Handler handler) const {
    return [queue = &Current<Services>().mainLoop(), self = Ref<MyAdmobAds_Manager>(this), handler](
               const AdSender& sender, const AdEventArgs& args) {
        queue->Post([self, handler, sender, args] {
            // Tested when the task runs, not when it is posted, because the front can be destroyed
            // between the two.
            if (MyAdmobAds_Manager* front = self.get()) (front->*handler)(sender, args);
        });
    };
}

void MyAdmobAds_Manager::RequestInterstitial() {
    // If the creation throws, the assignment does not happen and the previous interstitial stays
    // in the field.
    interstitial = AdNetworkA::Network().CreateInterstitial(interstitialID);
    // The handlers are attached before Load, so that an event raised as soon as loading starts
    // finds them. The names given here are the ones HandleInterstitialLeftApplication uses to
    // detach them.
    interstitial->Subscribe(AdEventKind::Loaded, "HandleInterstitialLoaded",
                            OnMainLoop(&MyAdmobAds_Manager::HandleInterstitialLoaded));
    interstitial->Subscribe(AdEventKind::Closed, "HandleInterstitialClosed",
                            OnMainLoop(&MyAdmobAds_Manager::HandleInterstitialClosed));
    interstitial->Subscribe(AdEventKind::LeftApplication, "HandleInterstitialLeftApplication",
                            OnMainLoop(&MyAdmobAds_Manager::HandleInterstitialLeftApplication));
    interstitial->Load(CreateAdRequest());
}

void MyAdmobAds_Manager::ShowInterstitial() {
    ServiceCalls::Record("MyAdmobAds_Manager.ShowInterstitial");
    // The connection is tested first, so a call made offline does not mark the front as
    // initialised.
    if (!IsInternetConnection()) return;
    if (!CheckInitialization()) return;  // the first interstitial has just been requested
    // An interstitial that is still loading is skipped, not waited for: this call shows nothing,
    // and a later one may succeed.
    if (interstitial && interstitial->IsLoaded()) interstitial->Show();
}

void MyAdmobAds_Manager::HandleInterstitialLoaded(const AdSender&, const AdEventArgs&) {}

void MyAdmobAds_Manager::HandleInterstitialClosed(const AdSender&, const AdEventArgs&) {
    // The next interstitial loads while the player plays. Refused, the spent one stays and no
    // interstitial shows for the rest of the run.
    RefusableRequest("the next interstitial", [this] { RequestInterstitial(); });
}

void MyAdmobAds_Manager::HandleInterstitialLeftApplication(const AdSender&, const AdEventArgs&) {
    // Its close then requests no successor: the interstitial cycle ends for the run.
    interstitial->Unsubscribe(AdEventKind::Loaded, "HandleInterstitialLoaded");
    interstitial->Unsubscribe(AdEventKind::Closed, "HandleInterstitialClosed");
    interstitial->Unsubscribe(AdEventKind::LeftApplication, "HandleInterstitialLeftApplication");
}

void MyAdmobAds_Manager::RequestBanner() {
    ServiceCalls::Record("MyAdmobAds_Manager.RequestBanner");
    // DestroySmallBanner leaves the pointer set, which is why a destroyed view still stops a new
    // request here.
    if (smallbannerView) return;
    RefusableRequest("the small banner", [this] {
        smallbannerView = AdNetworkA::Network().CreateBanner(
            bannerID, NetworkABannerSize::SmartBanner, bannerSmallPosition);
    });
    // After a refused creation the slot is still null, so another RequestBanner may try again.
    if (!smallbannerView) return;
    smallbannerView->Subscribe(AdEventKind::Loaded, "HandleAdLoaded",
                               OnMainLoop(&MyAdmobAds_Manager::HandleAdLoaded));
    smallbannerView->Subscribe(AdEventKind::LeftApplication, "HandleAdLeftApplication",
                               OnMainLoop(&MyAdmobAds_Manager::HandleAdLeftApplication));
    smallbannerView->Load(CreateAdRequest());
}

void MyAdmobAds_Manager::RequestLargeBanner() {
    ServiceCalls::Record("MyAdmobAds_Manager.RequestLargeBanner");
    if (largebannerView) return;
    RefusableRequest("the large banner", [this] {
        largebannerView = AdNetworkA::Network().CreateBanner(
            bannerID, NetworkABannerSize::MediumRectangle, bannerLargePosition);
    });
    if (!largebannerView) return;
    largebannerView->Subscribe(AdEventKind::Loaded, "HandleLargeBannerAdLoaded",
                               OnMainLoop(&MyAdmobAds_Manager::HandleLargeBannerAdLoaded));
    largebannerView->Subscribe(AdEventKind::LeftApplication, "HandleLargeBannerAdLeftApplication",
                               OnMainLoop(&MyAdmobAds_Manager::HandleLargeBannerAdLeftApplication));
    largebannerView->Load(CreateAdRequest());
    // Hidden at once, without waiting for the load; HandleLargeBannerAdLoaded hides the view again
    // when its first advert arrives.
    largebannerView->Hide();
}

void MyAdmobAds_Manager::HandleAdLoaded(const AdSender&, const AdEventArgs&) {
    SmallBannerOnceLoaded = true;
}

void MyAdmobAds_Manager::HandleLargeBannerAdLoaded(const AdSender&, const AdEventArgs&) {
    // Hidden after its first load until ShowLargeAdmobBanner.
    if (!LargeBannerOnceLoaded) largebannerView->Hide();
    // Set after the test above, so only the first load hides the view. A second Loaded event finds
    // the flag true and leaves a banner that is on screen visible.
    LargeBannerOnceLoaded = true;
}

// Detaches both handlers of the view but leaves SmallBannerOnceLoaded as it was, so a banner that
// had loaded can still be shown and hidden.
void MyAdmobAds_Manager::HandleAdLeftApplication(const AdSender&, const AdEventArgs&) {
    smallbannerView->Unsubscribe(AdEventKind::Loaded, "HandleAdLoaded");
    smallbannerView->Unsubscribe(AdEventKind::LeftApplication, "HandleAdLeftApplication");
}

void MyAdmobAds_Manager::HandleLargeBannerAdLeftApplication(const AdSender&, const AdEventArgs&) {
    largebannerView->Unsubscribe(AdEventKind::Loaded, "HandleLargeBannerAdLoaded");
    largebannerView->Unsubscribe(AdEventKind::LeftApplication,
                                 "HandleLargeBannerAdLeftApplication");
}

void MyAdmobAds_Manager::ShowSmallAdmobBanner() {
    ServiceCalls::Record("MyAdmobAds_Manager.ShowSmallAdmobBanner");
    // The order matters: offline, the call ends before it can start the initialisation. In this
    // class the loaded flag is raised only by HandleAdLoaded, after a view was created, so it also
    // stands in for a null test of the view.
    if (!IsInternetConnection() || !CheckInitialization() || !SmallBannerOnceLoaded) return;
    smallbannerView->Show();
}

void MyAdmobAds_Manager::HideSmallAdmobBanner() {
    ServiceCalls::Record("MyAdmobAds_Manager.HideSmallAdmobBanner");
    // The flag comes first here, so hiding a banner that has not loaded does not start the
    // initialisation. The connection is not consulted, so a banner can be hidden offline.
    if (!SmallBannerOnceLoaded || !CheckInitialization()) return;
    smallbannerView->Hide();
}

void MyAdmobAds_Manager::DestroySmallBanner() {
    ServiceCalls::Record("MyAdmobAds_Manager.DestroySmallBanner");
    if (!CheckInitialization()) return;
    // Needs its own null test, because a destroy may come before any banner was requested and does
    // not look at the loaded flag.
    if (smallbannerView) smallbannerView->Destroy();
}

void MyAdmobAds_Manager::ShowLargeAdmobBanner() {
    ServiceCalls::Record("MyAdmobAds_Manager.ShowLargeAdmobBanner");
    // Until the first load has been handled, a show request is dropped, not remembered: the caller
    // has to ask again afterwards.
    if (!IsInternetConnection() || !CheckInitialization() || !LargeBannerOnceLoaded) return;
    largebannerView->Show();
}

void MyAdmobAds_Manager::HideLargeAdmobBanner() {
    ServiceCalls::Record("MyAdmobAds_Manager.HideLargeAdmobBanner");
    if (!LargeBannerOnceLoaded || !CheckInitialization()) return;
    largebannerView->Hide();
}

void MyAdmobAds_Manager::DestroyLargeBanner() {
    ServiceCalls::Record("MyAdmobAds_Manager.DestroyLargeBanner");
    if (!CheckInitialization()) return;
    if (largebannerView) largebannerView->Destroy();
}

}  // namespace deepreef
