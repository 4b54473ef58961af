#pragma once

#include <functional>
#include <memory>

namespace rl::ads {

enum class BannerPosition { Bottom, Top };
// Smart: as wide as the screen, of the network's height.
enum class BannerSize { Smart, Standard };

// What the game asks of an ads package. The simulated network serves it
// today; a real network's adapter can take its place behind the same calls.
//
// Nothing shows before Initialize. Callbacks run on the frame loop, never
// inside the call that asked for the ad.
class AdsPackage {
 public:
  virtual ~AdsPackage() = default;

  // The package for the whole run, made on first use (the simulated network
  // unless another was installed).
  static AdsPackage& Instance();
  // Puts `package` in place of the shared one (nullptr: the next use makes a
  // fresh default one, as at the start of a run).
  static void Install(std::unique_ptr<AdsPackage> package);

  // True once the player's choice is kept ("UserConsent" or "CcpaConsent" in
  // the preference store; the value does not matter).
  virtual bool IsConsentStored() const;
  // Keeps the choice across runs: "UserConsent" 1 for personalised ads, 2 for not.
  virtual void StoreConsent(bool personalised);

  // Starts the ad networks; later calls do nothing.
  virtual void Initialize() = 0;
  virtual bool IsInitialized() const = 0;

  virtual void ShowBanner(BannerPosition position, BannerSize size) = 0;
  virtual void HideBanner() = 0;
  // Shows one if one is available; `onClosed` runs when the player closes it.
  virtual void ShowInterstitial(std::function<void()> onClosed) = 0;
  virtual bool IsRewardedVideoReady() const = 0;
  // `onFinished(true)` only when the video was watched to its end.
  virtual void ShowRewardedVideo(std::function<void(bool completed)> onFinished) = 0;
};

}  // namespace rl::ads
