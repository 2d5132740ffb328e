/*
 * Shows banners and interstitials from ad network B. A banner appears from its loaded callback and
 * is placed again when the screen's orientation changes. An interstitial must be requested first;
 * its loaded callback raises isLoaded, which the next show uses up. A show without a loaded
 * interstitial goes to the video front instead.
 */
#include "ads/my_face_book_ad_mannager.h"

#include "ads/ads_manager.h"
#include "ads/single_front.h"
#include "platform/log/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/services/service_call_log.h"

namespace deepreef {

void MyFaceBookAdMannager::Reflect(TypeBuilder<MyFaceBookAdMannager>& t) {
    t.field("MyFaceBookBannerId", &MyFaceBookAdMannager::MyFaceBookBannerId);
    t.field("MyFaceBookIntitialsId", &MyFaceBookAdMannager::MyFaceBookIntitialsId);
    t.field("currentAdViewPosition", &MyFaceBookAdMannager::currentAdViewPosition);
    t.field("currentScreenOrientation", &MyFaceBookAdMannager::currentScreenOrientation);
    t.field("isLoaded", &MyFaceBookAdMannager::isLoaded);
    t.field("didClose", &MyFaceBookAdMannager::didClose);
    t.op("ShowFacebookBannerFunction", &MyFaceBookAdMannager::ShowFacebookBannerFunction);
    t.op("HideFaceBookBannerFunction", &MyFaceBookAdMannager::HideFaceBookBannerFunction);
    t.op("RequestFacebookInterstitial", &MyFaceBookAdMannager::RequestFacebookInterstitial);
    t.op("ShowFacebookInterstitial", &MyFaceBookAdMannager::ShowFacebookInterstitial);
}

void MyFaceBookAdMannager::OnCreate() {
    Screen::SetSleepTimeout(kNeverSleep);
    ClaimSingleFront(Instance, *this);
    // Also for a duplicate: initialising the network again is harmless.
    AdNetworkB::Network().Initialize();
}

void MyFaceBookAdMannager::ShowFacebookBannerFunction() {
    ServiceCalls::Record("MyFaceBookAdMannager.ShowFacebookBannerFunction");
    if (adView) adView->Release();
    adView = AdNetworkB::Network().CreateBanner(MyFaceBookBannerId, NetworkBBannerSize::Height50);
    adView->Register(object());
    currentAdViewPosition = NetworkBPosition::Bottom;
    // The callbacks hold this reference instead of a bare this, so one that arrives after the
    // front is gone can find that out.
    const Ref<MyFaceBookAdMannager> self(this);
    // The callbacks belong to this view: a later show's new view has callbacks of its own.
    adView->SetCallbacks({
        .loaded =
            [self, view = std::weak_ptr<NetworkBBanner>(adView)] {
                MyFaceBookAdMannager* front = self.get();
                // The view is held weakly because it keeps these callbacks: a shared pointer here
                // would make it own itself and never be freed.
                const std::shared_ptr<NetworkBBanner> banner = view.lock();
                if (front == nullptr || banner == nullptr) return;
                // Remembers the orientation the banner is shown in, so OnScreenRectChanged acts
                // only on a real change.
                front->currentScreenOrientation = Screen::orientation();
                banner->Show(NetworkBPosition::Bottom);
            },
        .failed = [](const std::string&) {},
        .impression = [] {},
        .clicked = [] {},
    });
    adView->Load();
}

void MyFaceBookAdMannager::HideFaceBookBannerFunction() {
    ServiceCalls::Record("MyFaceBookAdMannager.HideFaceBookBannerFunction");
    if (adView) adView->Release();
}

void MyFaceBookAdMannager::OnScreenRectChanged() {
    // A change of size alone, with the orientation kept, does not move the banner. After portrait
    // to landscape it is shown again once, and the new orientation becomes the one to compare
    // with.
    if (!adView || Screen::orientation() == currentScreenOrientation) return;
    SetAdViewPosition(currentAdViewPosition);
    currentScreenOrientation = Screen::orientation();
}

// Needs a live adView, which OnScreenRectChanged checks before calling. A position outside the
// three cases changes neither the view nor the field.
void MyFaceBookAdMannager::SetAdViewPosition(NetworkBPosition position) {
    switch (position) {
        case NetworkBPosition::Custom:
            adView->Show(kCustomOffset);
            currentAdViewPosition = NetworkBPosition::Custom;
            break;
        case NetworkBPosition::Top:
        case NetworkBPosition::Bottom:
            adView->Show(position);
            currentAdViewPosition = position;
            break;
        default:
            break;
    }
}

void MyFaceBookAdMannager::RequestFacebookInterstitial() {
    ServiceCalls::Record("MyFaceBookAdMannager.RequestFacebookInterstitial");
    interstitialAd = AdNetworkB::Network().CreateInterstitial(MyFaceBookIntitialsId);
    interstitialAd->Register(object());
    const Ref<MyFaceBookAdMannager> self(this);
    interstitialAd->SetCallbacks({
        .loaded =
            [self] {
                Log::Info("Interstitial ad loaded.");
                if (MyFaceBookAdMannager* front = self.get()) {
                    // The two flags change together: a new advert is ready to show and has not
                    // been closed yet.
                    front->isLoaded = true;
                    front->didClose = false;
                }
            },
        .failed =
            [](const std::string& error) {
                // Changes no state, so a failed first request leaves isLoaded false and the next
                // show goes to the video front.
                Log::Info("Interstitial ad failed to load with error: " + error);
            },
        .impression = [] { Log::Info("Interstitial ad logged impression."); },
        .clicked = [] { Log::Info("Interstitial ad clicked."); },
        .closed =
            [self] {
                Log::Info("Interstitial ad did close.");
                MyFaceBookAdMannager* front = self.get();
                if (front == nullptr) return;
                // Recorded so that the screenDestroyed callback stays silent after a normal close.
                // No successor is requested here; another interstitial takes a new
                // RequestFacebookInterstitial.
                front->didClose = true;
                if (front->interstitialAd) front->interstitialAd->Release();
            },
        .screenDestroyed =
            [self] {
                const MyFaceBookAdMannager* front = self.get();
                // Only a screen destroyed without a close is reported, and only to the log.
                if (front == nullptr || front->didClose) return;
                Log::Info("Interstitial activity destroyed without being closed first.");
                Log::Info("Game should resume.");
            },
    });
    interstitialAd->Load();
}

void MyFaceBookAdMannager::ShowFacebookInterstitial() {
    ServiceCalls::Record("MyFaceBookAdMannager.ShowFacebookInterstitial");
    if (isLoaded) {
        interstitialAd->Show();
        // One load pays for one show: after request, load and show, a second show without another
        // load takes the branch below.
        isLoaded = false;
    } else if (Ads_Manager* video = Ads_Manager::Instance.get()) {
        // This may in turn end in ad network A's interstitial, when no skippable video is ready.
        video->Show_Video_Admob();
    }
}

}  // namespace deepreef
