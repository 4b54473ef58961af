#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Live.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"

// The game's single entry point to advertising: consent, banner,
// interstitials and rewarded videos. Long-lived: one for the whole run.
class AdsManager : public rl::Behaviour<AdsManager> {
 public:
  static constexpr const char* kTypeName = "AdsManager";
  static constexpr float kHealthPackHitPoints = 40.0f;

  enum class RewardType : int { NoReward = 0, HealthPack = 1, Free = 2, Cash = 3, Medal = 4, Gun = 5, Level = 6 };

  static inline rl::Live<AdsManager> instance;
  // Raised after a rewarded video paid cash or medals, for the menu header to show it.
  static inline rl::Signal rewardPaid;

  int rewardAmount = 25;
  bool dontShowBannerInGamePlay = false;
  RewardType currentRewardType = RewardType::Free;
  rl::Ref<rl::GameObject> GDPR;

  void Awake() override;
  void Start() override;
  void Reflect(rl::FieldVisitor& visitor) override;
  void Validate(std::vector<std::string>& problems) const override;

  void Personal();
  void Random();
  void GDPR_Cancle();
  void Privacy_Policy();
  void ShowBanner();
  void HideBanner();
  void ShowInterstitial();
  void ShowRewardedVideo(RewardType rType);
  bool CheckRewardedVideoAvaliable();
  void onRewardedVideoFinished(bool completed);

 private:
  void InterstitialClosed();
  void ConsentSettled();
  void PayHealthPack();
  void PayCash(int amount);
  void PayMedal(int amount);
};

template <>
struct rl::EnumNames<AdsManager::RewardType> {
  static constexpr const char* values[] = {"NoReward", "HealthPack", "Free", "Cash", "Medal", "Gun", "Level"};
};
