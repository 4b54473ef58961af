#include "kits/squad/SoldierAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "kits/fps/Damage.h"
#include "kits/squad/Soldier.h"
#include "model/ModelAnimator.h"
#include "model/ModelRenderer.h"

namespace rl::squad {
namespace {

constexpr float kFireSeconds = 0.3f;
constexpr float kHitSeconds = 0.45f;
constexpr float kMuzzleFlashSeconds = 0.06f;
constexpr float kStillBelow = 0.08f;  // world units a second

float FlatDistance(Vec3 a, Vec3 b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z));
}

}  // namespace

void SoldierAnimation::Reflect(FieldVisitor& v) {
  Field(v, "walkSpeed", walkSpeed);
  Field(v, "runSpeed", runSpeed);
  Field(v, "runAbove", runAbove);
}

void SoldierAnimation::Awake() {
  animator_ = GetComponent<model::ModelAnimator>();
  renderer_ = GetComponent<model::ModelRenderer>();
}

void SoldierAnimation::Start() {
  lastPosition_ = gameObject()->WorldPosition();
}

void SoldierAnimation::Fired() {
  if (dead_) return;
  fireLeft_ = kFireSeconds;
  if (animator_ != nullptr) animator_->PlayUpper("fire", false, true);
  if (renderer_ != nullptr) renderer_->FlashMuzzle(kMuzzleFlashSeconds);
}

void SoldierAnimation::Hurt() {
  if (dead_) return;
  hitLeft_ = kHitSeconds;
  if (animator_ != nullptr) animator_->Play("hit", false, 0.05f, true);
}

const std::string& SoldierAnimation::baseClip() const {
  static const std::string none;
  return animator_ != nullptr ? animator_->current() : none;
}

const std::string& SoldierAnimation::upperClip() const {
  static const std::string none;
  return animator_ != nullptr ? animator_->currentUpper() : none;
}

void SoldierAnimation::Update() {
  const float dt = Time::deltaTime();
  if (animator_ == nullptr || dt <= 0.0f) return;
  const Vec3 now = gameObject()->WorldPosition();
  const float instant = FlatDistance(now, lastPosition_) / dt;
  lastPosition_ = now;
  speed_ += (instant - speed_) * std::min(1.0f, dt * 10.0f);
  fireLeft_ = std::max(0.0f, fireLeft_ - dt);
  hitLeft_ = std::max(0.0f, hitLeft_ - dt);
  PickClips(dt);
}

void SoldierAnimation::PickClips(float /*dt*/) {
  const auto* target = GetComponent<fps::Target>();
  if (target != nullptr && target->IsDead()) {
    if (!dead_) {
      dead_ = true;
      animator_->PlayUpper("");
      animator_->SetSpeed(1.0f);
      animator_->Play("death", false, 0.1f, true);
    }
    return;
  }
  if (hitLeft_ > 0.0f) return;  // the flinch plays out whole
  const auto* brain = GetComponent<Soldier>();
  const bool alerted = brain != nullptr && brain->state() != Soldier::State::Idle;
  const bool moving = speed_ > kStillBelow;
  if (moving) {
    const bool run = speed_ > runAbove;
    animator_->Play(run ? "run" : "walk", true);
    animator_->SetSpeed(std::clamp(speed_ / (run ? runSpeed : walkSpeed), 0.6f, 1.6f));
  } else {
    animator_->Play(alerted ? "aim" : "idle", true);
    animator_->SetSpeed(1.0f);
  }
  // The rifle stays up over moving legs; a shot kicks it.
  if (fireLeft_ > 0.0f) return;
  animator_->PlayUpper(alerted && moving ? "aim" : "");
}

}  // namespace rl::squad
