/*
 * Picks a soldier model's clips from how far its body really moved and from what its brain is
 * doing. Fired, Threw and Hurt start a clip at once and set a timer; Update then smooths the
 * measured speed, runs the timers down and lets PickClips choose, in the order death, flinch or
 * throw, hiding, walking or standing. The timers keep PickClips from replacing a clip that should
 * still be seen. dead_ is set once and shuts out everything after the fall.
 */
#include "kits/squad/SoldierAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "kits/fps/Damage.h"
#include "kits/fps/MouseLook.h"
#include "kits/squad/Health.h"
#include "kits/squad/Soldier.h"
#include "kits/squad/SquadGrenade.h"
#include "model/ModelAnimator.h"
#include "model/ModelRenderer.h"

namespace rl::squad {
namespace {

constexpr float kFireSeconds = 0.3f;
constexpr float kHitSeconds = 0.45f;
constexpr float kMuzzleFlashSeconds = 0.06f;
constexpr float kStillBelow = 0.08f;  // world units a second
// How much a blow pushes against the way the body was going, in world units a second:
// a walking soldier shot from behind still falls forward, a running one shot from the front too.
constexpr float kBlowPush = 1.5f;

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
  // Either one can be missing. Without a renderer, clip lookups fall back to default names;
  // without an animator, Update does nothing.
  renderer_ = GetComponent<model::ModelRenderer>();
}

void SoldierAnimation::Start() {
  // Without this the first Update would measure the way from the default position and see a huge
  // speed.
  lastPosition_ = gameObject()->WorldPosition();
}

void SoldierAnimation::Fired() {
  if (dead_) return;
  fireLeft_ = kFireSeconds;
  // Goes on the upper body alone, so the legs keep walking while the gun kicks.
  if (animator_ != nullptr) animator_->PlayUpper("fire", false, true);
  if (renderer_ != nullptr) renderer_->FlashMuzzle(kMuzzleFlashSeconds);
}

void SoldierAnimation::Threw() {
  if (dead_ || animator_ == nullptr) return;
  const char* clip = Either("throw", "aim");
  const int index = renderer_ != nullptr ? renderer_->data().FindClip(clip) : -1;
  // The timer follows the clip's own length, at least 0.3 s, or 1 s when the clip can't be found.
  // PickClips stays away that long.
  throwLeft_ = index >= 0 ? std::max(0.3f, renderer_->data().clips[static_cast<std::size_t>(index)].duration) : 1.0f;
  animator_->PlayUpper("");
  // Undoes the rate that PickClips may have set to match the walking speed.
  animator_->SetSpeed(1.0f);
  animator_->Play(clip, false, 0.1f, true);
}

void SoldierAnimation::Hurt() {
  if (dead_) return;
  hitLeft_ = kHitSeconds;
  if (animator_ != nullptr) animator_->Play("hit", false, 0.05f, true);
}

// Adds a 1.5 push away from the blow to the body's velocity and checks the sum against the facing.
// Walking forward at 1.0 and shot from the front gives 1.0 - 1.5 = -0.5, a backward fall; running
// at 2.2 gives 0.7, a forward one. A sum of exactly zero falls backward.
const char* SoldierAnimation::DeathClip(float yawDegrees, Vec3 velocity, Vec3 at, bool fromKnown, Vec3 from) {
  float pushX = velocity.x;
  float pushZ = velocity.z;
  if (fromKnown) {
    const float dx = at.x - from.x;
    const float dz = at.z - from.z;
    const float d = std::sqrt(dx * dx + dz * dz);
    // A blow from the soldier's own spot has no direction, so the movement alone decides.
    if (d > 1e-4f) {
      pushX += dx / d * kBlowPush;
      pushZ += dz / d * kBlowPush;
    }
  }
  const Vec2 facing = fps::YawForward(yawDegrees);
  return pushX * facing.x + pushZ * facing.y > 0.0f ? "death_forward" : "death_backward";
}

const char* SoldierAnimation::Either(const char* clip, const char* fallback) const {
  return renderer_ != nullptr && renderer_->data().FindClip(clip) >= 0 ? clip : fallback;
}

const std::string& SoldierAnimation::baseClip() const {
  // Static, so the returned reference stays valid when there is no animator.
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
  const Vec3 moved{(now.x - lastPosition_.x) / dt, 0.0f, (now.z - lastPosition_.z) / dt};
  lastPosition_ = now;
  // Smooths out uneven frames: at 0.02 s a fifth of the gap closes, so from rest toward 1.7 the
  // speed reads 0.34, then 0.61. The cap at 1 prevents overshoot in frames longer than 0.1 s.
  const float follow = std::min(1.0f, dt * 10.0f);
  speed_ += (instant - speed_) * follow;
  // Kept beside speed_ because it has a direction, which Die needs to choose the fall.
  velocity_ = velocity_ + (moved - velocity_) * follow;
  fireLeft_ = std::max(0.0f, fireLeft_ - dt);
  hitLeft_ = std::max(0.0f, hitLeft_ - dt);
  throwLeft_ = std::max(0.0f, throwLeft_ - dt);
  // A grenade thrown by a soldier since fallen still flies and goes off.
  StepSquadGrenades(dt);
  PickClips(dt);
}

void SoldierAnimation::Die() {
  // Set first and not cleared here, so the fall starts once and isn't restarted in later frames.
  dead_ = true;
  const char* fall = "death";
  if (const auto* health = GetComponent<Health>()) {
    Vec3 from;
    const bool known = health->LastBlowFrom(from);
    fall = Either(DeathClip(gameObject()->WorldEulerAngles().y, velocity_, gameObject()->WorldPosition(), known, from),
                  "death");
  }
  animator_->PlayUpper("");
  animator_->SetSpeed(1.0f);
  animator_->Play(fall, false, 0.1f, true);
}

void SoldierAnimation::PickClips(float /*dt*/) {
  const auto* target = GetComponent<fps::Target>();
  if (target != nullptr && target->IsDead()) {
    if (!dead_) Die();
    return;
  }
  if (hitLeft_ > 0.0f || throwLeft_ > 0.0f) return;  // the flinch and the throw play out whole
  const auto* brain = GetComponent<Soldier>();
  const bool alerted = brain != nullptr && brain->state() != Soldier::State::Idle;
  // Judged by measured movement, so a soldier blocked by a wall stands instead of walking on the
  // spot.
  const bool moving = speed_ > kStillBelow;
  // Behind cover it keeps low: ducked and looking over, or crouched over its rifle while it reloads.
  const bool hidden = brain != nullptr && brain->state() == Soldier::State::Engaging &&
                      brain->tactic() == Soldier::Tactic::Hidden && !moving;
  if (hidden) {
    animator_->Play(brain->reloading() ? Either("crouch", "aim") : Either("cover", "aim"), true, 0.25f);
    animator_->SetSpeed(1.0f);
    animator_->PlayUpper("");
    return;
  }
  if (moving) {
    const bool run = speed_ > runAbove;
    animator_->Play(run ? "run" : "walk", true);
    // Matches the steps to the ground covered: at 1.2 times walkSpeed the clip plays at 1.2. The
    // limits keep it from crawling or racing.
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
