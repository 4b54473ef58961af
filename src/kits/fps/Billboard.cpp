/*
 * Tracks an enemy's pose with its short timers and turns them into the picture name to draw.
 * SetPose holds a pose for a time or for good, Update counts the timers down and brings back the
 * rest pose, and Flash restarts the hit flash. OnEnable and OnDisable keep the list behind All
 * free of duplicates.
 */
#include "kits/fps/Billboard.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace rl::fps {
namespace {

std::vector<Billboard*>& Enabled() {
  static std::vector<Billboard*> all;
  return all;
}

constexpr float kFlashSeconds = 0.12f;

}  // namespace

void Billboard::Reflect(FieldVisitor& v) {
  Field(v, "sprite", sprite);
  Field(v, "height", height);
  Field(v, "width", width);
  Field(v, "radius", radius);
}

void Billboard::OnEnable() {
  auto& all = Enabled();
  if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void Billboard::OnDisable() {
  auto& all = Enabled();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::vector<Billboard*>& Billboard::All() {
  return Enabled();
}

void Billboard::Update() {
  const float dt = Time::deltaTime();
  if (flashLeft_ > 0.0f) flashLeft_ = std::max(0.0f, flashLeft_ - dt);
  if (fallLeft_ > 0.0f) fallLeft_ = std::max(0.0f, fallLeft_ - dt);
  if (poseLeft_ > 0.0f) {
    poseLeft_ -= dt;
    if (poseLeft_ <= 0.0f && pose_ != Pose::Dead) pose_ = restPose_;
  }
}

void Billboard::SetPose(Pose pose, float seconds) {
  if (pose_ == Pose::Dead) return;  // the dead stay down
  if (pose == Pose::Fire) firedAt_ = Time::time();
  if (seconds > 0.0f && pose != Pose::Dead) {
    // Saved only when no timed pose is running, so Aim followed by a timed Fire and an overlapping
    // timed Hit still ends in Aim.
    if (poseLeft_ <= 0.0f) restPose_ = pose_;
    pose_ = pose;
    poseLeft_ = seconds;
    return;
  }
  if (poseLeft_ > 0.0f && pose != Pose::Dead) {
    restPose_ = pose;  // the held pose ends into this one
    return;
  }
  if (pose == Pose::Dead) {
    fallLeft_ = kFallSeconds;
    // A flash already running is kept, so a red head flash is not turned white by the death.
    if (flashLeft_ <= 0.0f) Flash(false);
  }
  pose_ = pose;
  restPose_ = pose;
  poseLeft_ = 0.0f;
}

Pose Billboard::pose() const {
  return pose_;
}

void Billboard::Flash(bool head) {
  flashLeft_ = kFlashSeconds;
  flashHead_ = head;
}

const std::string& Billboard::PictureName() const {
  const int shown = static_cast<int>(falling() ? Pose::Hit : pose_);
  // The cached name is keyed by the picture shown, not by pose_, because a falling body changes
  // from hit to dead while pose_ stays Dead.
  if (pictureShown_ != shown || pictureBase_ != sprite) {
    static constexpr const char* kSuffix[] = {"", "_aim", "_fire", "_hit", "_dead"};
    picture_ = sprite + kSuffix[shown];
    pictureShown_ = shown;
    pictureBase_ = sprite;
  }
  return picture_;
}

}  // namespace rl::fps
