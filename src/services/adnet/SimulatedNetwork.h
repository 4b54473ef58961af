#pragma once

#include <functional>
#include <optional>
#include <random>

#include "services/adnet/AdOverlay.h"
#include "services/adnet/AdSlot.h"
#include "services/adnet/AdsPackage.h"
#include "services/adnet/NetworkSettings.h"

namespace rl::ads {

// The embedded ad network: fills by a seeded draw, draws its ads as game UI
// on its own canvas and keeps its own clock in unscaled time, so it runs on
// while the game is paused.
//
// While an interstitial or a video is up, game time stands still (as when a
// phone puts a full-screen ad over the app) and the pointer reaches nothing
// beneath; closing it gives the game back the time scale it last asked for.
// The back key closes an interstitial once its close button shows.
//
// Like a real network it declines interstitials asked for too often: none in
// the first minute after it starts and none within the interval after the last
// one closed (settings "ads.firstInterstitialAfter", "ads.interstitialInterval").
class SimulatedNetwork final : public AdsPackage {
 public:
  SimulatedNetwork() = default;
  SimulatedNetwork(const SimulatedNetwork&) = delete;
  SimulatedNetwork& operator=(const SimulatedNetwork&) = delete;
  ~SimulatedNetwork() override;

  void Initialize() override;
  bool IsInitialized() const override { return initialized_; }
  void ShowBanner(BannerPosition position, BannerSize size) override;
  void HideBanner() override;
  void ShowInterstitial(std::function<void()> onClosed) override;
  bool IsRewardedVideoReady() const override;
  void ShowRewardedVideo(std::function<void(bool completed)> onFinished) override;

  // What is up now.
  bool IsBannerShown() const;
  bool IsInterstitialShown() const;
  bool IsVideoShown() const;
  bool IsInterstitialReady() const;
  bool IsCloseButtonShown() const;
  // Whether the spacing rules hold back an interstitial now.
  bool IsInterstitialHeldBack() const;
  int initializeCount() const { return initializeCount_; }
  const NetworkSettings& settings() const { return settings_; }
  GameObject* OverlayRoot() const { return overlay_.root.Get(); }

  // Ending what is up, as the player would; the callback runs in the next
  // frame's update. False when there is no such ad up.
  bool CloseInterstitial();
  bool FinishVideo();
  bool SkipVideo();
  // Forces interstitials and videos to be (or never be) available; nullopt
  // goes back to the fill rate.
  void ForceReady(std::optional<bool> ready) { forcedReady_ = ready; }
  // Scripts that check where interstitials are asked for lift the spacing rules.
  void SetCapped(bool capped) { capped_ = capped; }
  // The back key over an ad: closes an interstitial whose close button shows.
  void BackPressed();

 private:
  enum class Showing { Nothing, Interstitial, Video };

  bool EnsureOverlay();
  void Tick(float unscaledSeconds);
  void OpenFullScreen(Showing what);
  void CloseFullScreen();
  void HoldGameTime();
  void UpdateInterstitialClose();
  void UpdateVideo(float unscaledSeconds);
  void AnimateVideo();
  void EndVideo(bool completed);
  void RunPending();
  bool SlotReady(const AdSlot& slot) const;

  NetworkSettings settings_;
  std::mt19937 rng_;
  bool initialized_ = false;
  int initializeCount_ = 0;
  double clock_ = 0.0;  // unscaled seconds since initialisation
  AdSlot interstitialSlot_;
  AdSlot videoSlot_;
  std::optional<bool> forcedReady_;
  bool capped_ = true;
  double lastInterstitialClosedAt_ = -1.0;  // below zero: none closed yet
  AdOverlay overlay_;

  bool bannerWanted_ = false;
  Showing showing_ = Showing::Nothing;
  double shownAt_ = 0.0;
  float videoLeft_ = 0.0f;
  float resumeTimeScale_ = 1.0f;
  std::function<void()> onInterstitialClosed_;
  std::function<void(bool)> onVideoFinished_;
  std::function<void()> pending_;  // a callback due on the next frame
};

}  // namespace rl::ads
