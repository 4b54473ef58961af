/*
 * Holds the game still until the consent question is settled, then passes banner, interstitial and
 * rewarded-video requests to the ads package. Start either goes straight to ConsentSettled or
 * opens the dialog, whose answers end there too. A rewarded video runs from ShowRewardedVideo
 * through a callback to onRewardedVideoFinished, which pays according to currentRewardType, the
 * one piece of state that links request and payout.
 */
#include "ads/AdsManager.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/LongLived.h"
#include "engine/core/Texts.h"
#include "engine/ui/Toast.h"
#include "engine/ui/Widgets.h"
#include "kits/fps/FpsPlayer.h"
#include "services/adnet/AdsPackage.h"
#include "state/GameEconomy.h"
#include "state/LinkAddress.h"

namespace {

rl::ads::AdsPackage& Ads() {
  return rl::ads::AdsPackage::Instance();
}

}  // namespace

void AdsManager::Awake() {
  rl::KeepFirstInstance(instance, *this);
}

void AdsManager::Reflect(rl::FieldVisitor& v) {
  rl::Field(v, "rewardAmount", rewardAmount);
  rl::Field(v, "dontShowBannerInGamePlay", dontShowBannerInGamePlay);
  rl::Field(v, "currentRewardType", currentRewardType);
  rl::Field(v, "GDPR", GDPR);
}

void AdsManager::Validate(std::vector<std::string>& problems) const {
  if (GDPR == nullptr) problems.push_back("GDPR: must name the consent dialog");
  if (rewardAmount < 0) problems.push_back("rewardAmount: must not be negative");
}

// Game time stands still until the consent question is settled.
void AdsManager::Start() {
  if (instance.Get() != this) return;  // a second copy, on its way out
  // Each way on from here must reach ConsentSettled, directly or through a dialog answer, because
  // that is where this class sets the scale back to 1.
  rl::Time::SetTimeScale(0.0f);
  if (Ads().IsConsentStored()) {
    ConsentSettled();
    return;
  }
  if (GDPR == nullptr) {
    // Without a dialog nobody could answer; start as if it had been closed.
    rl::Log::Write("AdsManager: no consent dialog, asking again next start");
    ConsentSettled();
    return;
  }
  GDPR->SetActive(true);
}

// Shared end of all the consent paths. An answer is stored before this runs, so the package is
// initialized with the choice already in place. The check keeps a package that is already running
// from being initialized again.
void AdsManager::ConsentSettled() {
  if (!Ads().IsInitialized()) Ads().Initialize();
  rl::Time::SetTimeScale(1.0f);
  rl::Widgets::SetActive(GDPR, false);
}

void AdsManager::Personal() {
  Ads().StoreConsent(true);
  ConsentSettled();
}

// A refusal is stored as an answer too, so the next start finds it and does not ask again. Ads are
// still initialized.
void AdsManager::Random() {
  Ads().StoreConsent(false);
  ConsentSettled();
}

// Stores nothing, so the game goes on but the question comes back at the next start.
void AdsManager::GDPR_Cancle() {
  ConsentSettled();
}

// Leaves the dialog open and time stopped: reading the policy is not an answer.
void AdsManager::Privacy_Policy() {
  rl::Application::OpenURL(LinkAddress(Link::PrivacyPolicy));
}

void AdsManager::ShowBanner() {
  Ads().ShowBanner(rl::ads::BannerPosition::Bottom, rl::ads::BannerSize::Smart);
}

void AdsManager::HideBanner() {
  Ads().HideBanner();
}

void AdsManager::ShowInterstitial() {
  // The callback may come after this object is gone, so it holds a Live handle and checks it
  // instead of capturing a bare pointer.
  Ads().ShowInterstitial([self = rl::Live<AdsManager>(this)] {
    if (AdsManager* manager = self.Get()) manager->InterstitialClosed();
  });
}

void AdsManager::InterstitialClosed() {
  rl::Log::Write("Interstitial closed -> Resume Game ");
}

void AdsManager::ShowRewardedVideo(RewardType rType) {
  // The callback reports only whether the video was completed, so the kind of reward has to be
  // kept here. It is set before the readiness check and therefore changes even when no video is
  // shown.
  currentRewardType = rType;
  if (!Ads().IsRewardedVideoReady()) return;
  Ads().ShowRewardedVideo([self = rl::Live<AdsManager>(this)](bool completed) {
    if (AdsManager* manager = self.Get()) manager->onRewardedVideoFinished(completed);
  });
}

bool AdsManager::CheckRewardedVideoAvaliable() {
  return Ads().IsRewardedVideoReady();
}

void AdsManager::onRewardedVideoFinished(bool completed) {
  if (!completed) return;
  // The amount comes from the registered instance, with this object's own value as the fallback.
  // With the default of 25, a completed Cash video adds 25 cash; a health pack ignores the amount
  // and heals by kHealthPackHitPoints.
  const AdsManager* live = instance.Get();
  const int amount = live != nullptr ? live->rewardAmount : rewardAmount;
  switch (currentRewardType) {
    case RewardType::HealthPack:
      PayHealthPack();
      break;
    case RewardType::Cash:
      PayCash(amount);
      break;
    case RewardType::Medal:
      PayMedal(amount);
      break;
    // These kinds pay nothing here and show no message.
    case RewardType::NoReward:
    case RewardType::Free:
    case RewardType::Gun:
    case RewardType::Level:
      break;
  }
}

// Finds the player by object names at the moment of payment. If the rig, its child or the
// component is missing, there is neither healing nor a toast.
void AdsManager::PayHealthPack() {
  rl::GameObject* rig = rl::GameObject::Find("Player");
  rl::GameObject* body = rig != nullptr ? rig->FindChild("FPS Player") : nullptr;
  if (auto* player = body != nullptr ? body->GetComponent<rl::fps::FpsPlayer>() : nullptr) {
    player->Heal(kHealthPackHitPoints);
    rl::Toast::Post(rl::Texts::Format("toast.health", "+{amount} health",
                                      {{"amount", std::to_string(static_cast<int>(kHealthPackHitPoints))}}));
  }
}

// A paid reward says so: the balance alone changes where the player may not be looking.
void AdsManager::PayCash(int amount) {
  GameEconomy* economy = GameEconomy::instance.Get();
  if (economy == nullptr) return;
  economy->AddCash(amount);
  // Raised after the balance has changed, so a listener that reads it sees the new amount.
  rewardPaid.Raise();
  rl::Toast::Post(rl::Texts::Format("toast.cash", "+{amount} cash", {{"amount", std::to_string(amount)}}));
}

// The medals show on the header at once too: a player who watched for them looks there.
void AdsManager::PayMedal(int amount) {
  GameEconomy* economy = GameEconomy::instance.Get();
  if (economy == nullptr) return;
  economy->AddMedal(amount);
  rewardPaid.Raise();
  const std::string count = std::to_string(amount);
  // Only exactly 1 takes the singular text: 1 gives "+1 medal", 25 gives "+25 medals" and 0 gives
  // "+0 medals".
  rl::Toast::Post(amount == 1 ? rl::Texts::Format("toast.medal", "+{amount} medal", {{"amount", count}})
                              : rl::Texts::Format("toast.medals", "+{amount} medals", {{"amount", count}}));
}
