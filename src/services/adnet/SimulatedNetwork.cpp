/*
 * Plays the part of an ad network: two slots load ads on a clock that counts unscaled time, and
 * the overlay shows them. Tick, called by the overlay's driver, moves the clock, the slots and the
 * ad on screen, then runs waiting callbacks. Opening an ad stops game time and closing it gives
 * the time back. Closing does not call the game directly; it leaves the callback in pending_ for
 * the end of a tick, once the ad is down. Show calls go through EnsureOverlay first, since the
 * objects can vanish with their engine.
 */
#include "services/adnet/SimulatedNetwork.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Texts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PopUp.h"
#include "engine/ui/Text.h"

namespace rl::ads {
namespace {

constexpr Vec2 kStandardBanner{728.0f, 90.0f};
constexpr float kSmartBannerHeight = 90.0f;

// Rounds up, so 1.2 reads as 2 and 0 appears only when no time is left.
std::string WholeSeconds(double seconds) {
  return std::to_string(static_cast<int>(std::ceil(seconds > 0.0 ? seconds : 0.0)));
}

}  // namespace

SimulatedNetwork::~SimulatedNetwork() {
  // Without a live overlay the pointers below must not be touched.
  if (!overlay_.IsBuilt() || !Engine::Exists()) return;
  // The objects outlive this network by a frame; nothing may call back into it.
  overlay_.driver->onFrame = nullptr;
  overlay_.closeButton->onClick.RemoveAllListeners();
  overlay_.skipButton->onClick.RemoveAllListeners();
  overlay_.interstitialPopUp->onBack.RemoveAllListeners();
  GameObject::Destroy(overlay_.root.Get());
}

void SimulatedNetwork::Initialize() {
  if (initialized_) return;
  initialized_ = true;
  ++initializeCount_;
  settings_ = NetworkSettings::FromBuildSettings();
  rng_.seed(settings_.seed);
  clock_ = 0.0;
  interstitialSlot_.Load(clock_, settings_.loadSeconds);
  videoSlot_.Load(clock_, settings_.loadSeconds);
  // Builds nothing if no engine exists yet; the Show calls try again.
  EnsureOverlay();
}

bool SimulatedNetwork::EnsureOverlay() {
  if (overlay_.IsBuilt()) return true;
  if (!Engine::Exists()) return false;
  // The objects went with their engine: whatever was up is gone, and so are its callbacks.
  showing_ = Showing::Nothing;
  onInterstitialClosed_ = nullptr;
  onVideoFinished_ = nullptr;
  pending_ = nullptr;
  overlay_ = AdOverlay::Build(Engine::Get());
  overlay_.driver->onFrame = [this](float seconds) { Tick(seconds); };
  overlay_.closeButton->onClick.AddListener([this] { CloseInterstitial(); });
  overlay_.skipButton->onClick.AddListener([this] { SkipVideo(); });
  overlay_.interstitialPopUp->onBack.AddListener([this] { BackPressed(); });
  // A banner asked for earlier comes back with the new objects.
  overlay_.banner->SetActive(bannerWanted_ && settings_.bannerReady);
  return true;
}

void SimulatedNetwork::Tick(float unscaledSeconds) {
  clock_ += unscaledSeconds;
  // Both slots draw from one generator, so this order is part of what makes a seed repeatable.
  interstitialSlot_.Advance(clock_, settings_.loadSeconds, settings_.fillRate, rng_);
  videoSlot_.Advance(clock_, settings_.loadSeconds, settings_.fillRate, rng_);
  if (showing_ == Showing::Interstitial) UpdateInterstitialClose();
  if (showing_ == Showing::Video) UpdateVideo(unscaledSeconds);
  // Tested afresh because UpdateVideo may just have ended the ad; holding time now would undo the
  // restored scale.
  if (showing_ != Showing::Nothing) HoldGameTime();
  RunPending();
}

void SimulatedNetwork::RunPending() {
  // Taken out before the call: a callback that ends another ad fills pending_ anew, and that entry
  // waits for the next tick.
  std::function<void()> due = std::move(pending_);
  pending_ = nullptr;
  if (due) due();
}

// A forced value replaces the state of both slots, but the other checks in the callers still
// apply.
bool SimulatedNetwork::SlotReady(const AdSlot& slot) const {
  return forcedReady_.has_value() ? *forcedReady_ : slot.ready();
}

void SimulatedNetwork::ShowBanner(BannerPosition position, BannerSize size) {
  if (!initialized_ || !EnsureOverlay()) return;
  bannerWanted_ = true;
  RectTransform& rect = overlay_.banner->rect;
  rect.anchor = {0.5f, position == BannerPosition::Bottom ? 1.0f : 0.0f};
  rect.size = size == BannerSize::Smart ? Vec2{Canvas::kReferenceWidth, kSmartBannerHeight} : kStandardBanner;
  overlay_.banner->SetActive(settings_.bannerReady);
}

void SimulatedNetwork::HideBanner() {
  bannerWanted_ = false;
  if (overlay_.IsBuilt()) overlay_.banner->SetActive(false);
}

bool SimulatedNetwork::IsInterstitialHeldBack() const {
  if (!capped_) return false;
  if (clock_ < settings_.firstInterstitialAfter) return true;
  // A negative time means none has closed yet. With the default 180 s, one closed at 100 holds the
  // next back until 280.
  return lastInterstitialClosedAt_ >= 0.0 && clock_ - lastInterstitialClosedAt_ < settings_.interstitialInterval;
}

bool SimulatedNetwork::IsInterstitialReady() const {
  return initialized_ && showing_ == Showing::Nothing && SlotReady(interstitialSlot_) && !IsInterstitialHeldBack();
}

bool SimulatedNetwork::IsRewardedVideoReady() const {
  return initialized_ && showing_ == Showing::Nothing && SlotReady(videoSlot_);
}

void SimulatedNetwork::ShowInterstitial(std::function<void()> onClosed) {
  // EnsureOverlay comes before the readiness check because a rebuild resets showing_, which could
  // still name an ad that went with its engine. A refused request drops onClosed without calling
  // it.
  if (!initialized_ || !EnsureOverlay() || !IsInterstitialReady()) return;
  onInterstitialClosed_ = std::move(onClosed);
  OpenFullScreen(Showing::Interstitial);
}

void SimulatedNetwork::ShowRewardedVideo(std::function<void(bool completed)> onFinished) {
  if (!initialized_ || !EnsureOverlay() || !IsRewardedVideoReady()) return;
  onVideoFinished_ = std::move(onFinished);
  OpenFullScreen(Showing::Video);
}

void SimulatedNetwork::OpenFullScreen(Showing what) {
  showing_ = what;
  shownAt_ = clock_;
  Engine& engine = Engine::Get();
  // Saved before the scale is set to 0, or closing would leave the game stopped.
  resumeTimeScale_ = engine.timeScale();
  engine.SetTimeScale(0.0f);
  if (what == Showing::Interstitial) {
    overlay_.close->SetActive(false);
    overlay_.closeWait->SetActive(true);
    overlay_.interstitial->SetActive(true);
    // Run once at opening so the first frame is right: with a delay of 1.5 the text says 2, with 0
    // the button shows at once.
    UpdateInterstitialClose();
  } else {
    videoLeft_ = settings_.videoSeconds;
    overlay_.video->SetActive(true);
    UpdateVideo(0.0f);
  }
}

void SimulatedNetwork::CloseFullScreen() {
  showing_ = Showing::Nothing;
  if (!overlay_.IsBuilt()) return;
  overlay_.interstitial->SetActive(false);
  overlay_.video->SetActive(false);
  Engine::Get().SetTimeScale(resumeTimeScale_);
}

// The game may set the time scale while an ad is up (a level that finished
// loading starts its player); it gets that scale back when the ad closes.
void SimulatedNetwork::HoldGameTime() {
  Engine& engine = Engine::Get();
  if (engine.timeScale() == 0.0f) return;
  resumeTimeScale_ = engine.timeScale();
  engine.SetTimeScale(0.0f);
}

void SimulatedNetwork::UpdateInterstitialClose() {
  const double left = settings_.interstitialCloseDelay - (clock_ - shownAt_);
  const bool closable = left <= 0.0;
  overlay_.close->SetActive(closable);
  overlay_.closeWait->SetActive(!closable);
  if (!closable) {
    overlay_.closeWaitText->text =
        Texts::Format("ad.closeIn", "Close in {seconds} s", {{"seconds", WholeSeconds(left)}});
  }
}

void SimulatedNetwork::UpdateVideo(float unscaledSeconds) {
  videoLeft_ -= unscaledSeconds;
  // Frame times do not add up to the length exactly; a sliver left is the end.
  if (videoLeft_ <= 1e-4f) {
    EndVideo(true);
    return;
  }
  overlay_.countdown->text =
      Texts::Format("ad.rewardIn", "Reward in {seconds} s", {{"seconds", WholeSeconds(videoLeft_)}});
  AnimateVideo();
}

// A slow drift and breath of the picture, and the bar along the bottom, so
// the video plays rather than stands.
void SimulatedNetwork::AnimateVideo() {
  // The floor keeps the division below from dividing by zero. After 2 of 5 seconds the bar stands
  // at 0.4.
  const float length = std::max(settings_.videoSeconds, 1e-3f);
  const float played = length - videoLeft_;
  overlay_.progressFill->SetFillAmount(played / length);
  RectTransform& picture = overlay_.videoPicture->rect;
  picture.position = {24.0f * std::sin(played * 0.9f), 12.0f * std::sin(played * 0.6f + 1.0f)};
  // Stays between 1.04 and 1.08, so the picture remains larger than the reference size while it
  // drifts.
  const float breath = 1.06f + 0.02f * std::sin(played * 1.3f);
  picture.size = {Canvas::kReferenceWidth * breath, Canvas::kReferenceHeight * breath};
}

// The callback is set aside until the ad is closed and the slot has begun its next load. When
// UpdateVideo ends the video, it runs at the end of the same tick; after a click on skip, on the
// next.
void SimulatedNetwork::EndVideo(bool completed) {
  std::function<void(bool)> finished = std::move(onVideoFinished_);
  onVideoFinished_ = nullptr;
  CloseFullScreen();
  videoSlot_.Consume(clock_, settings_.loadSeconds);
  // Two ads may end before a tick runs; chaining keeps both callbacks, oldest first.
  std::function<void()> earlier = std::move(pending_);
  pending_ = [earlier = std::move(earlier), finished = std::move(finished), completed] {
    if (earlier) earlier();
    if (finished) finished(completed);
  };
}

void SimulatedNetwork::BackPressed() {
  // Back works only once the close button shows; CloseInterstitial itself does not check the
  // delay.
  if (IsCloseButtonShown()) CloseInterstitial();
}

bool SimulatedNetwork::CloseInterstitial() {
  if (showing_ != Showing::Interstitial) return false;
  std::function<void()> closed = std::move(onInterstitialClosed_);
  onInterstitialClosed_ = nullptr;
  CloseFullScreen();
  lastInterstitialClosedAt_ = clock_;
  interstitialSlot_.Consume(clock_, settings_.loadSeconds);
  std::function<void()> earlier = std::move(pending_);
  pending_ = [earlier = std::move(earlier), closed = std::move(closed)] {
    if (earlier) earlier();
    if (closed) closed();
  };
  return true;
}

bool SimulatedNetwork::FinishVideo() {
  if (showing_ != Showing::Video) return false;
  EndVideo(true);
  return true;
}

bool SimulatedNetwork::SkipVideo() {
  // A click that arrives after the video ended finds nothing to do, so the callback cannot run
  // twice.
  if (showing_ != Showing::Video) return false;
  EndVideo(false);
  return true;
}

bool SimulatedNetwork::IsBannerShown() const {
  return overlay_.IsBuilt() && overlay_.banner->activeSelf();
}
bool SimulatedNetwork::IsInterstitialShown() const {
  // showing_ can outlast the objects, so both are tested.
  return showing_ == Showing::Interstitial && overlay_.IsBuilt();
}
bool SimulatedNetwork::IsVideoShown() const {
  return showing_ == Showing::Video && overlay_.IsBuilt();
}
bool SimulatedNetwork::IsCloseButtonShown() const {
  return IsInterstitialShown() && overlay_.close->activeSelf();
}

}  // namespace rl::ads
