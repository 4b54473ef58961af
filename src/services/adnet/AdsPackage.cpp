/*
 * Holds the one shared ads package and the default way to remember consent. Instance and Install
 * both go through Shared, so an installed package replaces and destroys the previous one;
 * references from Instance do not survive that. Consent is read from and written to the active
 * preference store on each call.
 */
#include "services/adnet/AdsPackage.h"

#include "services/adnet/ConsentKeys.h"
#include "services/adnet/SimulatedNetwork.h"
#include "services/prefs/PreferenceStore.h"

namespace rl::ads {
namespace {

std::unique_ptr<AdsPackage>& Shared() {
  static std::unique_ptr<AdsPackage> package;
  return package;
}

}  // namespace

AdsPackage& AdsPackage::Instance() {
  std::unique_ptr<AdsPackage>& package = Shared();
  if (package == nullptr) package = std::make_unique<SimulatedNetwork>();
  return *package;
}

void AdsPackage::Install(std::unique_ptr<AdsPackage> package) {
  Shared() = std::move(package);
}

bool AdsPackage::IsConsentStored() const {
  const PreferenceStore& store = PreferenceStore::Active();
  return store.HasKey(kUserConsentKey) || store.HasKey(kCcpaConsentKey);
}

void AdsPackage::StoreConsent(bool personalised) {
  PreferenceStore::Active().SetInt(kUserConsentKey, personalised ? kConsentPersonalised : kConsentNonPersonalised);
}

}  // namespace rl::ads
