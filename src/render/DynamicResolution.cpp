#include "render/DynamicResolution.h"

#include <algorithm>

namespace rl::gfx {
namespace {

// The render scale at each step: multisampling off first, then fewer pixels.
constexpr float kScales[DynamicResolution::kSteps] = {1.0f, 1.0f, 0.85f, 0.72f, 0.6f, 0.5f, 0.42f};
// The shadow map's side as a share of its full one (it is drawn every frame too).
constexpr int kShadowDivisor[DynamicResolution::kSteps] = {1, 1, 2, 2, 2, 4, 4};
// Frames, and seconds, a step waits before judging again, so the new size shows in the average.
constexpr int kSettleFrames = 3;
constexpr float kSettleSeconds = 0.25f;
// This far over the budget, two steps are taken at once.
constexpr float kFarOver = 2.0f;
// Longer than this is a stall (a load, a pause), not a slow picture.
constexpr float kStall = 0.5f;
// Frames this far inside the budget for this long earn the step back.
constexpr float kCalmShare = 0.6f;
constexpr float kCalmSeconds = 3.0f;

}  // namespace

void DynamicResolution::FrameTook(float seconds) {
  if (!enabled || seconds <= 0.0f || seconds > kStall) return;
  average_ = counted_ == 0 ? seconds : average_ + (seconds - average_) * 0.3f;
  since_ += seconds;
  if (++counted_ < kSettleFrames || since_ < kSettleSeconds) return;
  if (average_ > kBudget && step_ + 1 < kSteps) {
    step_ = std::min(kSteps - 1, step_ + (average_ > kBudget * kFarOver ? 2 : 1));
    counted_ = 0;
    since_ = 0.0f;
    calm_ = 0.0f;
    return;
  }
  calm_ = average_ < kBudget * kCalmShare ? calm_ + seconds : 0.0f;
  if (calm_ >= kCalmSeconds && step_ > 0) {
    --step_;
    counted_ = 0;
    since_ = 0.0f;
    calm_ = 0.0f;
  }
}

void DynamicResolution::Reset() {
  Force(0);
}

void DynamicResolution::Force(int step) {
  step_ = std::clamp(step, 0, kSteps - 1);
  average_ = 0.0f;
  counted_ = 0;
  since_ = 0.0f;
  calm_ = 0.0f;
}

int DynamicResolution::shadowSize(int full) const {
  return std::max(1, full / kShadowDivisor[std::clamp(step(), 0, kSteps - 1)]);
}

float DynamicResolution::scale() const {
  return kScales[std::clamp(step(), 0, kSteps - 1)];
}

}  // namespace rl::gfx
