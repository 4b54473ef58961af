/*
 * Runs an enemy soldier as a state machine driven once per frame. Update checks for death, then
 * Think tests sight, damage and gunfire before advancing the state: Idle goes to Reacting, then
 * Engaging, then Searching when the player is lost, and from there back to Reacting or Idle. The
 * spot in lastSeen_ links these steps: sight and alerts write it, searching walks to it. Engage
 * picks the footwork and times the shots, while MoveToward and FaceToward make the changes to the
 * transform.
 */
#include "platform/squadkit/Soldier.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/fpskit/Billboard.h"
#include "platform/fpskit/Damage.h"
#include "platform/fpskit/FpsPlayer.h"
#include "platform/fpskit/GridMap.h"
#include "platform/fpskit/KitSound.h"
#include "platform/fpskit/MouseLook.h"
#include "platform/fpskit/WeaponList.h"

namespace rl::squad {
namespace {

// The map of the level this soldier stands in: the nearest GridMap above it.
const fps::GridMap* MapOf(const GameObject* object) {
  // The search starts at the object itself, so a map on the same object wins over one on a parent.
  // With none up the chain, the active map serves.
  for (const GameObject* o = object; o != nullptr; o = o->parent()) {
    if (auto* map = o->GetComponent<fps::GridMap>()) return map;
  }
  return fps::GridMap::Active();
}

float FlatDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace

void Soldier::Reflect(FieldVisitor& v) {
  Field(v, "viewRange", viewRange);
  Field(v, "viewAngle", viewAngle);
  Field(v, "reactionMin", reactionMin);
  Field(v, "reactionMax", reactionMax);
  Field(v, "preferredDistance", preferredDistance);
  Field(v, "moveSpeed", moveSpeed);
  Field(v, "fireRate", fireRate);
  Field(v, "damageMin", damageMin);
  Field(v, "damageMax", damageMax);
  Field(v, "accuracy", accuracy);
  Field(v, "hearingRange", hearingRange);
  Field(v, "radius", radius);
}

void Soldier::Start() {
  // Takes the starting hit points as the baseline, so that Think reacts to losses only.
  if (const auto* target = GetComponent<fps::Target>()) lastHitPoints_ = target->HitPointsLeft();
  strafeSign_ = Random::Range(0, 2) == 0 ? -1.0f : 1.0f;
}

// With viewRange 20, accuracy 0.6 and distance 10, falloff is 1 - 10/25 = 0.6 and the chance is
// 0.6 * (0.25 + 0.45) = 0.42. A player moving faster than 0.5 cuts that to 0.231. The 0.25 floor
// keeps distant shots from becoming hopeless.
float Soldier::HitChance(float distance, float playerSpeed) const {
  const float falloff = Clamp01(1.0f - distance / (viewRange * 1.25f));
  const float moving = playerSpeed > 0.5f ? 0.55f : 1.0f;
  return Clamp01(accuracy * (0.25f + 0.75f * falloff) * moving);
}

// Records the player's position even without a line of sight, so a later search has somewhere to
// go. A soldier already reacting keeps its running countdown, so repeated hits cannot postpone its
// attack, and an engaging one only turns.
void Soldier::Alert() {
  if (state_ == State::Dead) return;
  if (const fps::FpsPlayer* player = fps::FpsPlayer::Active()) {
    lastSeen_ = player->Position();
    FaceToward(lastSeen_);
  }
  if (state_ == State::Idle || state_ == State::Searching) {
    state_ = State::Reacting;
    reactionLeft_ = Random::Range(reactionMin, reactionMax);
  }
}

bool Soldier::CanSeePlayer() const {
  const fps::FpsPlayer* player = fps::FpsPlayer::Active();
  if (player == nullptr || player->IsDead()) return false;
  const Vec3 me = gameObject()->WorldPosition();
  const Vec3 them = player->Position();
  const float distance = FlatDistance(me, them);
  // Range and angle are tested before the map's line of sight, and either one failing settles the
  // answer.
  if (distance > viewRange) return false;
  // Once fighting, a soldier keeps track of the player all around.
  if (state_ != State::Engaging && distance > 1.5f) {
    const Vec2 facing = fps::YawForward(gameObject()->WorldEulerAngles().y);
    // Dot product of the facing and the direction to the player, giving the cosine of the angle
    // between them. viewAngle is the full cone in degrees: 90 allows 45 to either side, a cosine
    // of at least about 0.707.
    const float cosine = ((them.x - me.x) * facing.x + (them.z - me.z) * facing.y) / std::max(distance, 1e-4f);
    if (cosine < std::cos(viewAngle * 0.5f * kDegToRad)) return false;
  }
  const fps::GridMap* map = MapOf(gameObject());
  return map == nullptr || map->LineOfSight(me, them);
}

void Soldier::FaceToward(Vec3 point) {
  const Vec3 me = gameObject()->WorldPosition();
  // Standing on the point gives no direction, so the present heading is kept.
  if (FlatDistance(me, point) < 1e-3f) return;
  // Yaw is in degrees from +z toward +x: a point straight along +x gives 90.
  const float yaw = std::atan2(point.x - me.x, point.z - me.z) / kDegToRad;
  gameObject()->SetWorldEulerAngles({0.0f, yaw, 0.0f});
}

void Soldier::MoveToward(Vec3 goal, float dt) {
  const Vec3 me = gameObject()->WorldPosition();
  const float d = FlatDistance(me, goal);
  if (d < 0.05f) return;
  // Capping the step at the remaining distance prevents overshooting the goal and jittering around
  // it.
  const float step = std::min(d, moveSpeed * dt);
  const Vec2 delta{(goal.x - me.x) / d * step, (goal.z - me.z) / d * step};
  const fps::GridMap* map = MapOf(gameObject());
  Vec3 to = map != nullptr ? map->MoveCircle(me, delta, radius) : me + Vec3{delta.x, 0.0f, delta.y};
  // Keep out of the player's way.
  if (const fps::FpsPlayer* player = fps::FpsPlayer::Active()) {
    // The step is dropped whole, not shortened, when it would end within both radii plus a 0.05
    // gap.
    if (FlatDistance(to, player->Position()) < radius + player->radius + 0.05f) to = me;
  }
  gameObject()->SetWorldPosition(to);
}

void Soldier::Shoot(float distance) {
  fps::FpsPlayer* player = fps::FpsPlayer::Active();
  if (player == nullptr) return;
  if (auto* look = GetComponent<fps::Billboard>()) look->SetPose(fps::Pose::Fire, 0.12f);
  fps::PlayKitSound(gameObject(), "audio/shot_enemy");
  // A hit is decided by chance alone, with no ray traced; the pose and sound above play for misses
  // too.
  if (Random::Range(0.0f, 1.0f) < HitChance(distance, player->speed())) {
    player->TakeDamage(Random::Range(damageMin, damageMax), gameObject()->WorldPosition());
  }
}

// With preferredDistance 8 the soldier advances beyond 9.5, retreats below 6 and sidesteps in
// between. The wide middle band stops it from flipping between advance and retreat.
void Soldier::Engage(float dt, float distance) {
  const fps::FpsPlayer* player = fps::FpsPlayer::Active();
  if (player == nullptr) return;
  const Vec3 me = gameObject()->WorldPosition();
  const Vec3 them = player->Position();
  FaceToward(them);
  // Close in or back off to the preferred range, else slide sideways toward cover.
  if (distance > preferredDistance + 1.5f) {
    MoveToward(them, dt);
  } else if (distance < preferredDistance - 2.0f) {
    // The goal lies one unit behind the soldier, directly away from the player; MoveToward still
    // limits the step by speed.
    MoveToward(me + (me - them) * (1.0f / std::max(distance, 0.1f)), dt);
  } else {
    strafeLeft_ -= dt;
    // The cover search runs only when this timer expires, and its result is reused until the next
    // expiry. coverGoal_ counts only while hasCover_ is true.
    if (strafeLeft_ <= 0.0f) {
      strafeLeft_ = Random::Range(1.2f, 2.6f);
      strafeSign_ = -strafeSign_;
      const fps::GridMap* map = MapOf(gameObject());
      hasCover_ = map != nullptr && map->FindCoverNear(me, 2, coverGoal_);
    }
    if (hasCover_ && FlatDistance(me, coverGoal_) > 0.1f) {
      MoveToward(coverGoal_, dt * 0.8f);
    } else {
      // The direction to the player turned a quarter: a player straight along +z gives (1, 0), and
      // strafeSign_ picks the side.
      const Vec2 side{(them.z - me.z) / std::max(distance, 0.1f), -(them.x - me.x) / std::max(distance, 0.1f)};
      MoveToward(me + Vec3{side.x * strafeSign_, 0.0f, side.y * strafeSign_}, dt * 0.6f);
    }
  }
  fireCooldown_ -= dt;
  if (fireCooldown_ <= 0.0f) {
    // fireRate is in shots per second: 2 gives 0.5 s, varied to between 0.4 and 0.625 s. The 0.05
    // floor avoids dividing by zero.
    fireCooldown_ = 1.0f / std::max(0.05f, fireRate) * Random::Range(0.8f, 1.25f);
    Shoot(distance);
  }
}

void Soldier::Think(float dt) {
  const fps::FpsPlayer* player = fps::FpsPlayer::Active();
  const bool sees = CanSeePlayer();
  // Reading player is allowed here because CanSeePlayer returns false when there is none.
  if (sees) lastSeen_ = player->Position();
  auto* look = GetComponent<fps::Billboard>();

  // Hurt or within earshot of a shot: turn and react.
  if (const auto* target = GetComponent<fps::Target>()) {
    // Compared before the new value is stored, or no loss would ever show. A negative
    // lastHitPoints_ means there is no baseline yet.
    if (lastHitPoints_ >= 0.0f && target->HitPointsLeft() < lastHitPoints_) Alert();
    lastHitPoints_ = target->HitPointsLeft();
  }
  const fps::ShotNoise& noise = fps::LastShotNoise();
  if (state_ == State::Idle && Time::time() - noise.time < 0.1 &&
      FlatDistance(gameObject()->WorldPosition(), noise.position) < hearingRange) {
    Alert();
  }

  switch (state_) {
    case State::Idle:
      if (sees) {
        state_ = State::Reacting;
        reactionLeft_ = Random::Range(reactionMin, reactionMax);
      }
      break;
    case State::Reacting:
      reactionLeft_ -= dt;
      if (reactionLeft_ <= 0.0f) {
        state_ = State::Engaging;
        fireCooldown_ = Random::Range(0.1f, 0.4f);
      }
      break;
    case State::Engaging:
      if (!sees) {
        state_ = State::Searching;
        searchLeft_ = 6.0f;
        break;
      }
      // Sight was confirmed this frame, so lastSeen_ is the player's current position.
      Engage(dt, FlatDistance(gameObject()->WorldPosition(), lastSeen_));
      break;
    case State::Searching:
      if (sees) {
        state_ = State::Reacting;
        // A soldier that finds the player again reacts in half the usual time.
        reactionLeft_ = Random::Range(reactionMin, reactionMax) * 0.5f;
        break;
      }
      FaceToward(lastSeen_);
      MoveToward(lastSeen_, dt);
      searchLeft_ -= dt;
      if (searchLeft_ <= 0.0f) state_ = State::Idle;
      break;
    case State::Dead:
      break;
  }
  if (look != nullptr && state_ != State::Dead) {
    look->SetPose(state_ == State::Engaging ? fps::Pose::Aim : fps::Pose::Idle);
  }
}

void Soldier::Update() {
  const float dt = Time::deltaTime();
  // Without elapsed time, nothing is decided and no timer moves.
  if (dt <= 0.0f) return;
  const auto* target = GetComponent<fps::Target>();
  if (target != nullptr && target->IsDead()) {
    state_ = State::Dead;
    SetEnabled(false);
    return;
  }
  Think(dt);
}

}  // namespace rl::squad
