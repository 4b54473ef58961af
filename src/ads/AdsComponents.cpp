/*
 * Makes the ad components known to the registry and lists the methods that can be run by name. The
 * strings are what callers look up, so they must keep their exact spelling, "GDPR_Cancle"
 * included. The rewarded-video methods of AdsManager are not listed as actions.
 */
#include "ads/AdsComponents.h"

#include "ads/AdsManager.h"
#include "ads/CrossGamePromotion.h"
#include "ads/IconAd.h"
#include "engine/core/ComponentRegistry.h"

void RegisterAdsComponents(rl::ComponentRegistry& registry) {
  registry.Register<AdsManager>()
      .Action("Personal", &AdsManager::Personal)
      .Action("Random", &AdsManager::Random)
      .Action("GDPR_Cancle", &AdsManager::GDPR_Cancle)
      .Action("Privacy_Policy", &AdsManager::Privacy_Policy)
      .Action("ShowBanner", &AdsManager::ShowBanner)
      .Action("HideBanner", &AdsManager::HideBanner)
      .Action("ShowInterstitial", &AdsManager::ShowInterstitial);

  registry.Register<CrossGamePromotion>()
      .Action("ShowCrossPromoAd", &CrossGamePromotion::ShowCrossPromoAd)
      .Action("FGAdClick", &CrossGamePromotion::FGAdClick)
      .Action("CloseFGAd", &CrossGamePromotion::CloseFGAd);

  // Its click listener is added at run time only, so it is not offered to scene files.
  registry.Register<IconAd>();
}
