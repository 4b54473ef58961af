/*
 * Poses the model of the ModelRenderer on the same object from up to three clips. Play and
 * PlayUpper only change the tracks and fade state; Advance moves the clocks and then calls
 * Refresh, which samples the tracks into two scratch poses, mixes them and composes the result
 * into the renderer's own Pose. The base cross-fade is mixed first and the upper-body clip is laid
 * over its result.
 */
#include "model/ModelAnimator.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "model/ModelRenderer.h"

namespace rl::model {
namespace {

constexpr float kUpperFadeSeconds = 0.2f;

}  // namespace

void ModelAnimator::Reflect(FieldVisitor& v) {
  Field(v, "clip", clip);
  Field(v, "loop", loop);
  Field(v, "speed", speed);
  Field(v, "upperBone", upperBone);
}

void ModelAnimator::Awake() {
  renderer_ = GetComponent<ModelRenderer>();
  // The renderer reads this flag only at the moment it loads the model, so it is set before
  // anything here asks for the data.
  if (renderer_ != nullptr) renderer_->needsSkin = true;
}

void ModelAnimator::Start() {
  // A Play made before Start is kept instead of being replaced by the default clip.
  if (current_.name.empty()) Play(clip, loop, 0.0f);
  Advance(0.0f);
}

void ModelAnimator::Update() {
  Advance(Time::deltaTime());
}

void ModelAnimator::Play(std::string_view name, bool looping, float fadeSeconds, bool restart) {
  if (!restart && name == current_.name && looping == current_.loop) return;
  // The old track keeps its time, so it goes on moving while it fades out.
  previous_ = current_;
  current_ = {std::string(name), renderer_ != nullptr ? renderer_->data().FindClip(name) : -1, 0.0f, looping};
  fadeTotal_ = previous_.name.empty() ? 0.0f : std::max(0.0f, fadeSeconds);
  fade_ = fadeTotal_;
}

void ModelAnimator::PlayUpper(std::string_view name, bool looping, bool restart) {
  if (name.empty()) {
    // Index and time stay, since Refresh still samples this track until the weight reaches 0.
    upper_.name.clear();  // fades out through upperWeight_
    return;
  }
  if (upperBone != maskedBone_) MarkUpper(upperBone);
  if (!restart && name == upper_.name && looping == upper_.loop) return;
  upper_ = {std::string(name), renderer_ != nullptr ? renderer_->data().FindClip(name) : -1, 0.0f, looping};
}

void ModelAnimator::MarkUpper(std::string_view bone) {
  maskedBone_ = std::string(bone);
  upperMask_.clear();
  if (renderer_ == nullptr) return;
  const Model& m = renderer_->data();
  upperMask_.assign(m.nodes.size(), false);
  const int root = m.FindNode(bone);
  // Up the parent chain, so the nodes may come in any order in the file.
  for (std::size_t i = 0; i < m.nodes.size(); ++i) {
    // The step limit ends the walk even if parents form a loop. If the bone is absent, root is -1,
    // which n never equals inside the loop, so no node is marked.
    for (int n = static_cast<int>(i), steps = 0; n >= 0 && steps <= static_cast<int>(m.nodes.size()); ++steps) {
      if (n == root) {
        upperMask_[i] = true;
        break;
      }
      n = m.nodes[static_cast<std::size_t>(n)].parent;
    }
  }
}

bool ModelAnimator::Finished() const {
  // With no renderer or an unknown clip, a track that does not loop counts as finished at once, so
  // a caller waiting for its end does not hang.
  if (current_.loop || renderer_ == nullptr || current_.index < 0) return !current_.loop;
  return current_.time >= renderer_->data().clips[static_cast<std::size_t>(current_.index)].duration;
}

void ModelAnimator::Sample(const Track& t, LocalPose& out) const {
  SampleLocal(renderer_->data(), t.index, t.time, t.loop, out);
}

void ModelAnimator::Advance(float seconds) {
  if (renderer_ == nullptr) return;
  // A negative speed holds the base clips still; it does not play them backwards.
  const float step = std::max(0.0f, seconds * speed);
  current_.time += step;
  previous_.time += step;
  upper_.time += seconds;  // the upper body keeps its own pace when the legs speed up
  fade_ = std::max(0.0f, fade_ - seconds);
  const float upperGoal = upper_.name.empty() ? 0.0f : 1.0f;
  // The weight moves linearly: a frame of 0.02 s changes it by 0.1, so a full fade takes ten such
  // frames.
  const float upperStep = seconds / kUpperFadeSeconds;
  upperWeight_ = upperGoal > upperWeight_ ? std::min(upperGoal, upperWeight_ + upperStep)
                                          : std::max(upperGoal, upperWeight_ - upperStep);
  Refresh();
}

void ModelAnimator::Refresh() {
  const Model& m = renderer_->data();
  if (m.placeholder) return;
  Sample(current_, a_);
  if (fade_ > 0.0f && fadeTotal_ > 0.0f) {
    Sample(previous_, b_);
    // With 0.05 s left of a 0.15 s fade, the new clip has a weight of about 0.67. The swap then
    // puts the mix in a_, where the steps below expect the base pose.
    Blend(b_, a_, 1.0f - fade_ / fadeTotal_);
    std::swap(a_, b_);
  }
  if (upperWeight_ > 0.0f && upper_.index >= 0 && upperMask_.size() == m.nodes.size()) {
    Sample(upper_, b_);
    for (std::size_t i = 0; i < upperMask_.size(); ++i) {
      if (upperMask_[i]) continue;
      // Nodes outside the mask get the base pose on both sides, so the blend leaves them as they
      // were.
      b_.translation[i] = a_.translation[i];
      b_.rotation[i] = a_.rotation[i];
      b_.scale[i] = a_.scale[i];
    }
    Blend(a_, b_, upperWeight_);
  }
  Compose(m, a_, renderer_->MutablePose());
}

}  // namespace rl::model
