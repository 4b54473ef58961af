/*
 * Runs a soldier as a state machine: Update handles death, then hands the frame to Think, which
 * looks for the player, advances a throw or reload, notices damage and shots, and runs the current
 * state. While Engaging, a second machine over tactic_ takes over: ChooseTactic picks cover, a
 * flank or the open, and FollowPath walks path_ there. lastSeen_ ties the parts together: sight,
 * noises and squad calls write it, while turning, searching and throwing read it. Enabled soldiers
 * share one list, used to alert each other and to keep off cover a mate holds.
 */
#include "kits/squad/Soldier.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "kits/fps/Billboard.h"
#include "kits/fps/Damage.h"
#include "kits/fps/FpsPlayer.h"
#include "kits/fps/GridMap.h"
#include "kits/fps/KitSound.h"
#include "kits/fps/MouseLook.h"
#include "kits/fps/WeaponList.h"
#include "kits/squad/SoldierAnimation.h"
#include "kits/squad/SquadDifficulty.h"
#include "kits/squad/SquadGrenade.h"
#include "kits/squad/SquadGround.h"
#include "kits/squad/SquadVoice.h"

namespace rl::squad {
namespace {

// The map of the level this soldier stands in: the nearest GridMap above it.
const fps::GridMap* MapOf(const GameObject* object) {
  for (const GameObject* o = object; o != nullptr; o = o->parent()) {
    if (auto* map = o->GetComponent<fps::GridMap>()) return map;
  }
  // With no map among the ancestors it falls back to the active one, which can be null, so callers
  // test the result.
  return fps::GridMap::Active();
}

// Height is ignored, so ranges, arrival and hearing are measured on the ground plane.
float FlatDistance(Vec3 a, Vec3 b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

// Raw pointers to the enabled soldiers, not owned. OnEnable adds and OnDisable removes, and the
// list must stay in step with them or the loops over it would touch dead objects.
std::vector<Soldier*>& Living() {
  static std::vector<Soldier*> all;
  return all;
}

// At rest a soldier strolls at this share of its fighting pace.
constexpr float kPatrolPace = 0.4f;
constexpr float kScanSpeed = 0.6f;  // radians of the scan cycle per second
// Running to cover or round the player's side is quicker than the fighting pace.
constexpr float kDashPace = 1.3f;
// Out of sight this long while fighting in the open or leaning out, it goes looking.
constexpr float kLoseSightAfter = 1.2f;
constexpr float kCallOutEvery = 2.5f;
constexpr int kCoverSteps = 6;
constexpr int kFlankSteps = 12;
constexpr int kSearchSteps = 80;
// A throw: the whole of it, and how long before its end the grenade leaves the hand.
constexpr float kThrowSeconds = 1.0f;
// Compared with the time left, not the time gone: of a 1.0 s throw, the grenade leaves after about
// 0.45 s.
constexpr float kReleaseBeforeEnd = 0.55f;
constexpr float kThrowNearest = 3.0f;
constexpr float kThrowFarthest = 10.0f;
constexpr float kBoldCarriesGrenade = 0.45f;

}  // namespace

const std::vector<Soldier*>& Soldier::All() {
  return Living();
}

void Soldier::OnEnable() {
  auto& all = Living();
  // The search keeps a soldier from being listed twice, which would have it alerted twice for one
  // event.
  if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void Soldier::OnDisable() {
  auto& all = Living();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void Soldier::AlertNear(Vec3 at, const Soldier* except) {
  // Copy: nothing here should change the set, but stay safe if it does.
  const std::vector<Soldier*> all = Living();
  for (Soldier* s : all) {
    if (s == except || !s->isActiveAndEnabled()) continue;
    // The listener's own hearingRange decides, not the range of whoever raises the alarm.
    if (FlatDistance(s->gameObject()->WorldPosition(), at) < s->hearingRange) s->Alert();
  }
}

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
  Field(v, "patrolRadius", patrolRadius);
  Field(v, "lookAroundAngle", lookAroundAngle);
  Field(v, "aggression", aggression);
  Field(v, "coverUse", coverUse);
  Field(v, "flanking", flanking);
  Field(v, "callOutRange", callOutRange);
  Field(v, "magazine", magazine);
  Field(v, "reloadSeconds", reloadSeconds);
  Field(v, "grenades", grenades);
  Field(v, "grenadeDamage", grenadeDamage);
  Field(v, "grenadeRadius", grenadeRadius);
}

void Soldier::Start() {
  // Must come first: the difficulty can change the fields that the lines below copy into running
  // counters, such as magazine, grenades and aggression.
  if (const SquadDifficulty* difficulty = SquadDifficulty::Above(gameObject())) difficulty->ApplyTo(*this);
  if (const auto* target = GetComponent<fps::Target>()) lastHitPoints_ = target->HitPointsLeft();
  strafeSign_ = Random::Range(0, 2) == 0 ? -1.0f : 1.0f;
  roundsLeft_ = magazine;
  reloadLeft_ = 0.0f;
  // Zero or more is taken as given. A negative count is settled by aggression: 0.45 gives one
  // grenade, 0.44 gives none.
  grenadesLeft_ = grenades >= 0 ? grenades : (aggression >= kBoldCarriesGrenade ? 1 : 0);
  throwLeft_ = 0.0f;
  heardNoise_ = fps::LastShotNoise().sequence;  // what was shot before it arrived is old news
  post_ = gameObject()->WorldPosition();
  restYaw_ = gameObject()->WorldEulerAngles().y;
  restLeft_ = Random::Range(1.5f, 3.5f);
  scanPhase_ = 0.0f;
}

// With viewRange 14 and accuracy 0.75, a still player 7 units off gives near = 1 - 7/16.8 = 0.58,
// squared 0.34, so the chance is 0.75 * (0.15 + 0.29) = 0.33. Above speed 4 that drops to 0.13.
// From 16.8 units on, near is 0 and the 0.15 floor leaves 0.11.
float Soldier::HitChance(float distance, float playerSpeed) const {
  // Falls off quickly with range so a soldier across the room is a threat, not a sniper.
  const float near = Clamp01(1.0f - distance / (viewRange * 1.2f));
  const float moving = playerSpeed > 4.0f ? 0.4f : playerSpeed > 0.5f ? 0.55f : 1.0f;
  return Clamp01(accuracy * (0.15f + 0.85f * near * near) * moving);
}

// With preferredDistance 6 this gives 7.8 at aggression 0, 6 at 0.5 and 4.2 at 1. ChooseTactic
// also scales its cover search by it.
float Soldier::FightingDistance() const {
  return preferredDistance * (1.3f - 0.6f * Clamp01(aggression));
}

// From 3 s at aggression 0 to 9 s at 1. HearCallOut adds walking time on top.
float Soldier::SearchSeconds() const {
  return 3.0f + 6.0f * Clamp01(aggression);
}

void Soldier::Alert() {
  if (const fps::FpsPlayer* player = fps::FpsPlayer::Active()) Alert(player->Position());
}

void Soldier::Alert(Vec3 where) {
  if (state_ == State::Dead) return;
  lastSeen_ = where;
  FaceToward(lastSeen_);
  patrolling_ = false;
  // A soldier already reacting or fighting only gets the new position and heading. Its reaction
  // timer is not restarted, so repeated hits or shots can't hold it in Reacting.
  if (state_ == State::Idle || state_ == State::Searching) {
    state_ = State::Reacting;
    reactionLeft_ = Random::Range(reactionMin, reactionMax);
  }
}

void Soldier::HearCallOut(Vec3 where) {
  // Those three states ignore the call; a fighting or reacting soldier keeps its own knowledge of
  // where the player is.
  if (state_ == State::Dead || state_ == State::Engaging || state_ == State::Reacting) return;
  lastSeen_ = where;
  patrolling_ = false;
  // An empty path and a zero timer make Search plan toward the new place on its next run instead
  // of finishing the old walk.
  path_.clear();
  replanLeft_ = 0.0f;
  state_ = State::Searching;
  // Long enough to get there from across the level.
  searchLeft_ = SearchSeconds() + 6.0f;
}

void Soldier::CallOut() {
  const Vec3 me = gameObject()->WorldPosition();
  // Walks the shared list directly, which works because HearCallOut changes the listener's own
  // state and not the list. It doesn't pass the call on either, so one call can't spread in a
  // chain.
  for (Soldier* s : Living()) {
    if (s == this || !s->isActiveAndEnabled()) continue;
    if (FlatDistance(s->gameObject()->WorldPosition(), me) < callOutRange) s->HearCallOut(lastSeen_);
  }
}

bool Soldier::HoldsCover(Vec3& hide) const {
  // The way to cover counts as holding it, so two soldiers don't run for the same spot.
  // ChooseTactic collects these spots from the mates.
  if (state_ != State::Engaging || tactic_ == Tactic::Open) return false;
  hide = hide_;
  return true;
}

bool Soldier::CanSeePlayer() const {
  const fps::FpsPlayer* player = fps::FpsPlayer::Active();
  if (player == nullptr || player->IsDead()) return false;
  const Vec3 me = gameObject()->WorldPosition();
  const Vec3 them = player->Position();
  const float distance = FlatDistance(me, them);
  // The cheap tests come first and the walk through the map last.
  if (distance > viewRange) return false;
  // Once fighting, a soldier keeps track of the player all around.
  if (state_ != State::Engaging && distance > 1.5f) {
    const Vec2 facing = fps::YawForward(gameObject()->WorldEulerAngles().y);
    // The dot product of the unit direction to the player and the facing is the cosine of the
    // angle between them. A viewAngle of 120 allows 60 degrees either side, so anything below 0.5
    // is outside the cone. Within 1.5 units the cone is skipped and the player is noticed even
    // from behind.
    const float cosine = ((them.x - me.x) * facing.x + (them.z - me.z) * facing.y) / std::max(distance, 1e-4f);
    if (cosine < std::cos(viewAngle * 0.5f * kDegToRad)) return false;
  }
  const fps::GridMap* map = MapOf(gameObject());
  // Without a map there are no walls to block the view, so range and cone alone decide.
  return map == nullptr || map->LineOfSight(me, them);
}

void Soldier::SetYaw(float degrees) {
  gameObject()->SetWorldEulerAngles({0.0f, degrees, 0.0f});
}

void Soldier::FaceToward(Vec3 point) {
  const Vec3 me = gameObject()->WorldPosition();
  // Too close to give a direction: the soldier keeps its heading instead of snapping to an
  // arbitrary one.
  if (FlatDistance(me, point) < 1e-3f) return;
  // Yaw is measured from +z toward +x: a point straight along +z gives 0 degrees, one along +x
  // gives 90.
  SetYaw(std::atan2(point.x - me.x, point.z - me.z) / kDegToRad);
}

bool Soldier::PickPatrolGoal() {
  const fps::GridMap* map = MapOf(gameObject());
  if (map == nullptr || patrolRadius <= 0) return false;
  const Vec3 me = gameObject()->WorldPosition();
  // Cells are picked around post_, not around where the soldier stands, so repeated strolls don't
  // drift away from the post.
  const Vec2 home = map->ToMap(post_);
  const int hc = static_cast<int>(std::floor(home.x));
  const int hr = static_cast<int>(std::floor(home.y));
  // A few tries for a free cell it can walk to in a straight line.
  for (int attempt = 0; attempt < 6; ++attempt) {
    const int c = hc + Random::Range(-patrolRadius, patrolRadius + 1);
    const int r = hr + Random::Range(-patrolRadius, patrolRadius + 1);
    if (map->IsWall(c, r)) continue;
    const Vec3 goal = map->ToWorld({static_cast<float>(c) + 0.5f, static_cast<float>(r) + 0.5f}, me.y);
    // Goals under 0.8 units off aren't worth a walk. The clear line matters because Rest walks
    // straight at the goal with no path planning.
    if (FlatDistance(goal, me) < 0.8f || !map->LineOfSight(me, goal)) continue;
    patrolGoal_ = goal;
    return true;
  }
  return false;
}

void Soldier::Rest(float dt) {
  if (patrolling_) {
    const Vec3 before = gameObject()->WorldPosition();
    FaceToward(patrolGoal_);
    MoveToward(patrolGoal_, dt * kPatrolPace);
    // Time budget for the walk, so a soldier sliding along an obstacle gives up even though it
    // still moves a little.
    walkLeft_ -= dt;
    const Vec3 now = gameObject()->WorldPosition();
    // Arrived, or stuck on someone: stand and look around again.
    if (FlatDistance(now, patrolGoal_) < 0.06f || walkLeft_ <= 0.0f || FlatDistance(now, before) < 1e-5f) {
      patrolling_ = false;
      restLeft_ = Random::Range(2.0f, 4.0f);
      // The sweep swings about this heading, and a zero phase starts it there, so the soldier
      // doesn't jerk round when it stops.
      restYaw_ = gameObject()->WorldEulerAngles().y;
      scanPhase_ = 0.0f;
    }
    return;
  }
  if (lookAroundAngle > 0.0f) {
    scanPhase_ += dt * kScanSpeed;
    SetYaw(restYaw_ + lookAroundAngle * std::sin(scanPhase_));
  }
  restLeft_ -= dt;
  if (restLeft_ > 0.0f) return;
  // Set before the pick, so when no goal is found the soldier keeps looking around and tries again
  // in 2 to 4 s.
  restLeft_ = Random::Range(2.0f, 4.0f);
  if (PickPatrolGoal()) {
    patrolling_ = true;
    // The expected walking time plus a second of slack: at moveSpeed 1.7 the patrol pace is 0.68,
    // so 3.4 units get 1 + 5 = 6 s.
    walkLeft_ =
        1.0f + FlatDistance(gameObject()->WorldPosition(), patrolGoal_) / std::max(0.1f, moveSpeed * kPatrolPace);
  }
}

// Callers set the pace by scaling dt: Rest passes dt * 0.4, a dash dt * 1.3.
void Soldier::MoveToward(Vec3 goal, float dt) {
  const Vec3 me = gameObject()->WorldPosition();
  const float d = FlatDistance(me, goal);
  if (d < 0.05f) return;
  // Capped at the distance left, so a long frame can't carry the soldier past its goal and back
  // again.
  const float step = std::min(d, moveSpeed * dt);
  const Vec2 delta{(goal.x - me.x) / d * step, (goal.z - me.z) / d * step};
  const fps::GridMap* map = MapOf(gameObject());
  Vec3 to = map != nullptr ? map->MoveCircle(me, delta, radius) : me + Vec3{delta.x, 0.0f, delta.y};
  // Keep out of the player's way.
  if (const fps::FpsPlayer* player = fps::FpsPlayer::Active()) {
    // The whole step is dropped rather than shortened, so the soldier stands still. FollowPath and
    // Rest both see that as being stuck.
    if (FlatDistance(to, player->Position()) < radius + player->radius + 0.05f) to = me;
  }
  gameObject()->SetWorldPosition(to);
  fps::KitFootstep(gameObject(), me, to);
}

void Soldier::Shoot(float distance) {
  fps::FpsPlayer* player = fps::FpsPlayer::Active();
  if (player == nullptr) return;
  if (auto* look = GetComponent<fps::Billboard>()) look->SetPose(fps::Pose::Fire, 0.12f);
  if (auto* body = GetComponent<SoldierAnimation>()) body->Fired();
  fps::PlayKitSound(gameObject(), "audio/shot_enemy");
  if (Random::Range(0.0f, 1.0f) < HitChance(distance, player->speed())) {
    player->TakeDamage(Random::Range(damageMin, damageMax), gameObject()->WorldPosition());
  } else {
    fps::KitNearMiss(gameObject(), gameObject()->WorldPosition());
  }
  // A magazine of 0 stops the test before the count is touched, so such a soldier doesn't reload.
  // Otherwise the shot that empties the gun starts the reload at once.
  if (magazine > 0 && --roundsLeft_ <= 0) StartReload();
}

bool Soldier::TryThrow() {
  const float distance = FlatDistance(gameObject()->WorldPosition(), lastSeen_);
  // Too near, the blast would be at its own feet; too far is out of reach. It also needs free
  // hands, so a throw doesn't start during a reload or another throw.
  if (grenadesLeft_ <= 0 || reloading() || throwing() || distance < kThrowNearest || distance > kThrowFarthest)
    return false;
  --grenadesLeft_;
  throwLeft_ = kThrowSeconds;
  released_ = false;
  // The target is fixed here. Seeing the player again during the wind-up updates lastSeen_ but
  // doesn't bend the throw.
  throwAt_ = lastSeen_;
  FaceToward(throwAt_);
  SayCallout(*this, Callout::Grenade);
  if (auto* body = GetComponent<SoldierAnimation>()) body->Threw();
  return true;
}

void Soldier::StartReload() {
  // At least 0.1 s, so reloading() turns true and Think's countdown gets to refill the magazine
  // even when reloadSeconds is 0.
  reloadLeft_ = std::max(0.1f, reloadSeconds);
  SayCallout(*this, Callout::Reloading);
  // Leaning out with an empty gun is no place to be: back behind the cover.
  if (state_ == State::Engaging && tactic_ == Tactic::Peeking && !flanked_) {
    tactic_ = Tactic::ToCover;
    path_ = {hide_};
    tacticLeft_ = 3.0f;
  }
}

// Engage has checked that the player exists. At a fighting distance of 6 it closes in beyond 7.5,
// backs off under 4 and strafes in between; the wide band keeps it from jittering between the two
// moves.
void Soldier::FightInTheOpen(float dt, float distance) {
  const fps::FpsPlayer* player = fps::FpsPlayer::Active();
  const Vec3 me = gameObject()->WorldPosition();
  const Vec3 them = player->Position();
  // Close in or back off to the preferred range, else slide sideways.
  const float keep = FightingDistance();
  if (distance > keep + 1.5f) {
    MoveToward(them, dt);
  } else if (distance < keep - 2.0f) {
    // Aims about one unit further out on the line away from the player.
    MoveToward(me + (me - them) * (1.0f / std::max(distance, 0.1f)), dt);
  } else {
    strafeLeft_ -= dt;
    if (strafeLeft_ <= 0.0f) {
      strafeLeft_ = Random::Range(1.2f, 2.6f);
      strafeSign_ = -strafeSign_;
    }
    // The direction to the player turned by a right angle, (x, z) to (z, -x), so strafing roughly
    // keeps the range.
    const Vec2 side{(them.z - me.z) / std::max(distance, 0.1f), -(them.x - me.x) / std::max(distance, 0.1f)};
    MoveToward(me + Vec3{side.x * strafeSign_, 0.0f, side.y * strafeSign_}, dt * 0.6f);
  }
}

void Soldier::ChooseTactic(float distance) {
  const fps::GridMap* map = MapOf(gameObject());
  const fps::FpsPlayer* player = fps::FpsPlayer::Active();
  flanked_ = false;
  // Open is set first, with 2 to 4 s until the next choice, so each early return below leaves a
  // complete, usable tactic.
  tactic_ = Tactic::Open;
  tacticLeft_ = Random::Range(2.0f, 4.0f);
  if (map == nullptr || player == nullptr) return;
  const Vec3 me = gameObject()->WorldPosition();
  CoverQuery query;
  query.threat = player->Position();
  const float keep = FightingDistance();
  // For a fighting distance of 6, cover is sought from 3.6 to 12.8 units. The outer limit stays at
  // least 3 units past the inner one, so a short viewRange can't leave an empty band.
  query.nearest = std::max(2.5f, keep * 0.6f);
  query.farthest = std::max(query.nearest + 3.0f, std::min(viewRange, keep * 1.8f + 2.0f));
  for (const Soldier* s : Living()) {
    Vec3 held;
    if (s != this && s->HoldsCover(held)) query.taken.push_back(held);
  }
  CoverSpot spot;
  bool found = false;
  // Flanking is rolled first, and not within 4 units. When the roll fails or no spot is found,
  // plain cover gets its own roll below.
  if (distance > 4.0f && Random::Range(0.0f, 1.0f) < flanking) {
    query.flankDegrees = 55.0f;
    query.steps = kFlankSteps;
    found = FindCover(*map, me, query, spot);
    if (found) tactic_ = Tactic::Flanking;
  }
  if (!found && Random::Range(0.0f, 1.0f) < coverUse) {
    // The same query is used again, so the flanking settings have to be replaced.
    query.flankDegrees = 0.0f;
    query.steps = kCoverSteps;
    found = FindCover(*map, me, query, spot);
    if (found) tactic_ = Tactic::ToCover;
  }
  if (!found) return;
  hide_ = spot.hide;
  peek_ = spot.peek;
  path_ = std::move(spot.path);
  stuckFor_ = 0.0f;
  tacticLeft_ = 8.0f;  // time to get there before it gives the spot up
}

bool Soldier::FollowPath(float dt, float pace) {
  const fps::GridMap* map = MapOf(gameObject());
  const Vec3 me = gameObject()->WorldPosition();
  if (path_.empty()) return true;
  // Arrival counts only at the last point left; being near an earlier one doesn't end the walk.
  if (path_.size() == 1 && FlatDistance(me, path_.front()) < 0.1f) {
    path_.clear();
    return true;
  }
  const Vec3 goal = map != nullptr ? NextWaypoint(*map, me, path_) : path_.back();
  MoveToward(goal, dt * pace);
  const float moved = FlatDistance(gameObject()->WorldPosition(), me);
  // Under 5% of a normal step counts as no progress: at speed 1.7 and 0.02 s that is 0.0017 units.
  // One good step resets the count, and past 1 s Engage chooses again.
  stuckFor_ = moved < 0.05f * moveSpeed * dt ? stuckFor_ + dt : 0.0f;
  return false;
}

// distance is measured to lastSeen_, while them is the player's real position; the two agree as
// long as sees_ is true.
void Soldier::Engage(float dt, float distance) {
  const fps::FpsPlayer* player = fps::FpsPlayer::Active();
  if (player == nullptr) return;
  const Vec3 them = player->Position();
  const bool sees = sees_;
  const fps::GridMap* map = MapOf(gameObject());
  unseenFor_ = sees ? 0.0f : unseenFor_ + dt;
  callOutLeft_ -= dt;
  if (sees && callOutLeft_ <= 0.0f) {
    callOutLeft_ = kCallOutEvery;
    CallOut();
  }
  tacticLeft_ -= dt;
  switch (tactic_) {
    case Tactic::Open:
      FaceToward(them);
      FightInTheOpen(dt, distance);
      if (tacticLeft_ <= 0.0f) ChooseTactic(distance);
      break;
    case Tactic::ToCover:
    case Tactic::Flanking: {
      const bool there = FollowPath(dt, kDashPace);
      if (sees) {
        FaceToward(them);
      } else if (!path_.empty()) {
        FaceToward(path_.front());
      }
      if (there) {
        // At aggression 0.5 the wait below comes to 0.54 to 1.62 s.
        tactic_ = Tactic::Hidden;
        // The bolder, the sooner it leans out again.
        tacticLeft_ = Random::Range(0.6f, 1.8f) * (1.4f - Clamp01(aggression));
        // Of 8 rounds, 4 or fewer trigger this and 5 don't. tactic_ is already Hidden, so
        // StartReload won't send it back along a path.
        if (magazine > 0 && !reloading() && roundsLeft_ * 2 <= magazine) StartReload();
      } else if (tacticLeft_ <= 0.0f || stuckFor_ > 1.0f) {
        ChooseTactic(distance);
      }
      break;
    }
    case Tactic::Hidden:
      FaceToward(lastSeen_);
      // The player came round: this cover hides nothing, so fire now and move on after.
      if (map != nullptr && map->LineOfSight(gameObject()->WorldPosition(), them)) flanked_ = true;
      // Being flanked ends hiding even in the middle of a reload; the check after the switch still
      // holds its fire until the magazine is in.
      if (flanked_ || (tacticLeft_ <= 0.0f && !reloading())) {
        tactic_ = Tactic::Peeking;
        tacticLeft_ = Random::Range(1.2f, 2.4f);
        fireCooldown_ = std::max(fireCooldown_, Random::Range(0.15f, 0.35f));  // finds the target again
      }
      break;
    case Tactic::Peeking:
      if (!flanked_) MoveToward(peek_, dt);
      FaceToward(sees ? them : lastSeen_);
      if (tacticLeft_ <= 0.0f) {
        // Before ducking back it tests the hiding place itself. If the player has moved to where
        // he can see it, new cover is chosen instead.
        if (flanked_ || (map != nullptr && map->LineOfSight(hide_, them))) {
          ChooseTactic(distance);
        } else {
          tactic_ = Tactic::ToCover;
          path_ = {hide_};
          tacticLeft_ = 3.0f;
        }
      }
      break;
  }
  // The cooldown runs down only with the player in view and the gun loaded. This sits after the
  // switch, so a soldier also fires while dashing to cover.
  if (!sees || reloading()) return;
  fireCooldown_ -= dt;
  if (fireCooldown_ <= 0.0f) {
    // A fireRate of 1.1 gives 0.91 s, spread to between 0.73 and 1.14 s, so a squad doesn't fire
    // in step. The floor of 0.05 avoids dividing by zero.
    fireCooldown_ = 1.0f / std::max(0.05f, fireRate) * Random::Range(0.8f, 1.25f);
    Shoot(distance);
  }
}

void Soldier::Search(float dt) {
  const fps::GridMap* map = MapOf(gameObject());
  const Vec3 me = gameObject()->WorldPosition();
  replanLeft_ -= dt;
  // Plans again each second because lastSeen_ can move during the walk, when a mate calls or a
  // shot is heard.
  if (map != nullptr && (replanLeft_ <= 0.0f || path_.empty())) {
    replanLeft_ = 1.0f;
    PlanWalk(*map, me, lastSeen_, kSearchSteps, path_);
  }
  // An empty path after planning means there is no way to walk, so it looks round from where it
  // stands.
  if (FlatDistance(me, lastSeen_) < 0.5f || path_.empty()) {
    // There, and nobody: look round the spot.
    scanPhase_ += dt * kScanSpeed * 2.0f;
    SetYaw(restYaw_ + 70.0f * std::sin(scanPhase_));
  } else {
    const Vec3 goal = map != nullptr ? NextWaypoint(*map, me, path_) : lastSeen_;
    FaceToward(goal);
    MoveToward(goal, dt);
    // Remembers the last heading walked, so the look round swings 70 degrees either side of the
    // way it came in.
    restYaw_ = gameObject()->WorldEulerAngles().y;
  }
}

void Soldier::Think(float dt) {
  const fps::FpsPlayer* player = fps::FpsPlayer::Active();
  const bool sees = CanSeePlayer();
  sees_ = sees;
  if (sees) lastSeen_ = player->Position();
  if (throwing()) {
    // Stands through the throw; the grenade leaves the hand part way.
    throwLeft_ -= dt;
    FaceToward(throwAt_);
    if (!released_ && throwLeft_ <= kReleaseBeforeEnd) {
      released_ = true;
      const Vec3 me = gameObject()->WorldPosition();
      const Vec2 facing = fps::YawForward(gameObject()->WorldEulerAngles().y);
      ThrowSquadGrenade({me.x + facing.x * 0.15f, me.y + 0.8f, me.z + facing.y * 0.15f}, throwAt_, grenadeDamage,
                        grenadeRadius);
    }
    // Until the throw ends nothing below runs. Damage and noise are not lost: lastHitPoints_ and
    // heardNoise_ keep their old values, so the first frame after the throw notices the change.
    if (throwing()) return;
    throwLeft_ = 0.0f;
  }
  if (reloadLeft_ > 0.0f) {
    // Counts down in any living state, so a soldier that lost the player still finishes its reload
    // while searching.
    reloadLeft_ -= dt;
    if (reloadLeft_ <= 0.0f) {
      reloadLeft_ = 0.0f;
      roundsLeft_ = magazine;
    }
  }
  auto* look = GetComponent<fps::Billboard>();

  // Hurt or within earshot of a shot: turn and react, and the squad mates who hear it too.
  if (const auto* target = GetComponent<fps::Target>()) {
    // Compares with the last reading, so the hit points themselves carry the news and no damage
    // callback is needed. A negative value means there is no reading yet.
    if (lastHitPoints_ >= 0.0f && target->HitPointsLeft() < lastHitPoints_) {
      Alert();
      AlertNear(gameObject()->WorldPosition(), this);
    }
    lastHitPoints_ = target->HitPointsLeft();
  }
  const fps::ShotNoise& noise = fps::LastShotNoise();
  if (noise.sequence != heardNoise_) {
    // Marked as heard even when out of range, so walking closer later doesn't make an old shot
    // audible.
    heardNoise_ = noise.sequence;
    if (FlatDistance(gameObject()->WorldPosition(), noise.position) < hearingRange) Alert(noise.position);
  }

  switch (state_) {
    case State::Idle:
      if (sees) {
        SayCallout(*this, Callout::Spotted);
        state_ = State::Reacting;
        reactionLeft_ = Random::Range(reactionMin, reactionMax);
        patrolling_ = false;
        FaceToward(lastSeen_);
        CallOut();
      } else {
        Rest(dt);
      }
      break;
    case State::Reacting:
      if (sees) FaceToward(lastSeen_);
      reactionLeft_ -= dt;
      if (reactionLeft_ <= 0.0f) {
        state_ = State::Engaging;
        fireCooldown_ = Random::Range(0.1f, 0.4f);
        unseenFor_ = 0.0f;
        // Mates were told, if at all, before the fight began, so the next call waits the full
        // interval.
        callOutLeft_ = kCallOutEvery;
        ChooseTactic(FlatDistance(gameObject()->WorldPosition(), lastSeen_));
      }
      break;
    case State::Engaging: {
      // Hidden or on its way to cover it expects not to see the player; elsewhere it lost him.
      const bool lost = tactic_ == Tactic::Open || tactic_ == Tactic::Peeking;
      // unseenFor_ grows only in Engage. After a throw it is still over the limit, so if the
      // player stays hidden this branch runs again: another grenade if one is left and in reach,
      // otherwise the search.
      if (!sees && lost && unseenFor_ > kLoseSightAfter) {
        // Gone behind something near: a grenade there first, then the search.
        if (TryThrow()) break;
        state_ = State::Searching;
        searchLeft_ = SearchSeconds();
        path_.clear();
        replanLeft_ = 0.0f;
        break;
      }
      Engage(dt, FlatDistance(gameObject()->WorldPosition(), lastSeen_));
      break;
    }
    case State::Searching:
      if (sees) {
        state_ = State::Reacting;
        // Already on the hunt, it reacts in half the time: 0.2 to 0.4 s with the default values.
        reactionLeft_ = Random::Range(reactionMin, reactionMax) * 0.5f;
        break;
      }
      Search(dt);
      searchLeft_ -= dt;
      if (searchLeft_ <= 0.0f) {
        // Gives up and guards the spot where it lost the player.
        state_ = State::Idle;
        // The post moves here, so later strolls centre on this spot and not on where the soldier
        // started.
        post_ = gameObject()->WorldPosition();
        restYaw_ = gameObject()->WorldEulerAngles().y;
        restLeft_ = Random::Range(2.0f, 4.0f);
        scanPhase_ = 0.0f;
      }
      break;
    case State::Dead:
      break;
  }
  if (look != nullptr && state_ != State::Dead) {
    // The gun comes up as soon as it knows where the player is.
    const bool aiming = state_ != State::Idle;
    look->SetPose(aiming ? fps::Pose::Aim : fps::Pose::Idle);
  }
}

void Soldier::Update() {
  const float dt = Time::deltaTime();
  // With no time passing, as in a pause, nothing may advance, and FollowPath would take the lack
  // of movement for being stuck.
  if (dt <= 0.0f) return;
  StepSquadGrenades(dt);
  const auto* target = GetComponent<fps::Target>();
  if (target != nullptr && target->IsDead()) {
    state_ = State::Dead;
    // A mate going down within earshot brings the others.
    AlertNear(gameObject()->WorldPosition(), this);
    CallManDown(*this);
    // Comes last, after the squad has been told. Once disabled, the soldier no longer updates, so
    // the death is announced once.
    SetEnabled(false);
    return;
  }
  Think(dt);
}

}  // namespace rl::squad
