// The screens' call to ad network A's front (core/service_fronts.h), carried out by its live
// instance.
#include "ads/my_admob_ads_manager.h"
#include "core/service_fronts.h"

namespace deepreef::fronts {

void ShowNetworkAInterstitial() {
    if (MyAdmobAds_Manager* a = MyAdmobAds_Manager::Instance.get()) a->ShowInterstitial();
}

}  // namespace deepreef::fronts
