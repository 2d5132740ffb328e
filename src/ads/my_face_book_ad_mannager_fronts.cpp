// The screens' calls to ad network B's front (core/service_fronts.h), carried out by its live
// instance.
#include "ads/my_face_book_ad_mannager.h"
#include "core/service_fronts.h"

namespace deepreef::fronts {

// Does nothing when no instance is live, so a screen can ask for the banner without checking for
// one; the other calls here follow the same rule.
void ShowBanner() {
    if (MyFaceBookAdMannager* b = MyFaceBookAdMannager::Instance.get())
        b->ShowFacebookBannerFunction();
}

void HideBanner() {
    if (MyFaceBookAdMannager* b = MyFaceBookAdMannager::Instance.get())
        b->HideFaceBookBannerFunction();
}

void RequestInterstitial() {
    if (MyFaceBookAdMannager* b = MyFaceBookAdMannager::Instance.get())
        b->RequestFacebookInterstitial();
}

void ShowInterstitial() {
    if (MyFaceBookAdMannager* b = MyFaceBookAdMannager::Instance.get())
        b->ShowFacebookInterstitial();
}

void ShowInterstitialLater(float seconds) {
    if (MyFaceBookAdMannager* b = MyFaceBookAdMannager::Instance.get()) {
        // The method is named by text, so renaming ShowFacebookInterstitial means changing this
        // string too. The wait is scheduled on the component, and with no instance nothing is
        // scheduled.
        b->Invoke("ShowFacebookInterstitial", seconds);
    }
}

}  // namespace deepreef::fronts
