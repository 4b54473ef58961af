#include "render/DynamicResolution.h"

#include <algorithm>

namespace rl::gfx {
namespace {

// The render scale at each step: multisampling off first, then fewer pixels.
constexpr float kScales[DynamicResolution::kSteps] = {1.0f, 1.0f, 0.85f, 0.72f, 0.6f, 0.5f};
// Frames a step waits before judging again, so the new size shows in the average.
constexpr int kSettleFrames = 8;
// Longer than this is a stall (a load, a pause), not a slow picture.
constexpr float kStall = 0.5f;
// Frames this far inside the budget for this long earn the step back.
constexpr float kCalmShare = 0.6f;
constexpr float kCalmSeconds = 3.0f;

}  // namespace

void DynamicResolution::FrameTook(float seconds) {
  if (!enabled || seconds <= 0.0f || seconds > kStall) return;
  average_ = counted_ == 0 ? seconds : average_ + (seconds - average_) * 0.2f;
  if (++counted_ < kSettleFrames) return;
  if (average_ > kBudget && step_ + 1 < kSteps) {
    ++step_;
    counted_ = 0;
    calm_ = 0.0f;
    return;
  }
  calm_ = average_ < kBudget * kCalmShare ? calm_ + seconds : 0.0f;
  if (calm_ >= kCalmSeconds && step_ > 0) {
    --step_;
    counted_ = 0;
    calm_ = 0.0f;
  }
}

void DynamicResolution::Reset() {
  step_ = 0;
  average_ = 0.0f;
  counted_ = 0;
  calm_ = 0.0f;
}

float DynamicResolution::scale() const {
  return kScales[std::clamp(step(), 0, kSteps - 1)];
}

}  // namespace rl::gfx
