/*
 * Plays a level by feeding keys, mouse motion, clicks and wheel notches into Input and reading the
 * result back from the active game components. Step settles the outcome first, lets Count update
 * the tallies, and then gives the frame to HandleDryGun, Fight or Walk, in that order of priority.
 * target_ decides between fighting and walking: Spot fills it, and it is cleared when the enemy
 * dies, stays hidden too long or the gun runs dry. Fight and Walk both turn through TurnToward,
 * which sends mouse motion and leaves the angles to MouseLook. Once the outcome is no longer
 * Playing, Step does nothing.
 */
#include "kits/fps/NewPlayerBot.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "kits/fps/AmmoPickup.h"
#include "kits/fps/Billboard.h"
#include "kits/fps/Damage.h"
#include "kits/fps/FpsPlayer.h"
#include "kits/fps/GridMap.h"
#include "kits/fps/MouseLook.h"
#include "kits/fps/ShotTrace.h"
#include "kits/fps/WeaponList.h"

namespace rl::fps {
namespace {

// What a new player takes in: a narrow cone ahead, not far through the haze.
constexpr float kViewHalfAngle = 35.0f;
// Holds even when the bot has just been hit: Spot then drops the cone but not the range.
constexpr float kViewRange = 30.0f;
// Turning: a hand on a mouse eases onto a target and cannot spin.
constexpr float kTurnRate = 150.0f;  // degrees per second at most
// The kTurnRate cap rules while more than 25 degrees remain (150 / 6); below that the turn slows
// as it closes in.
constexpr float kTurnEase = 6.0f;    // share of the remaining angle per second
// Degrees left on the worse axis before a burst may start, measured to the aim with its error
// added, not to the enemy's true position.
constexpr float kAimedWithin = 3.0f;
constexpr float kAimErrorYaw = 2.2f;  // degrees, one standard deviation
constexpr float kAimErrorPitch = 1.2f;
// Seconds without a line of sight before the target is given up.
constexpr float kLoseTargetAfter = 1.5f;
constexpr float kClickInterval = 0.18f;  // a burst from a gun that fires one shot per click
constexpr float kBodyHeight = 0.5f;      // aims at the chest, not the head
constexpr float kWalkWithin = 35.0f;     // degrees off the way it still walks forward
constexpr float kReplanSeconds = 0.75f;
constexpr float kSwitchSeconds = 0.8f;  // a wheel turn, then the new gun comes up

// Brings an angle into -180 up to 180, so a difference of 190 becomes -170 and the turn takes the
// short way round.
float WrapDegrees(float d) {
  d = std::fmod(d + 180.0f, 360.0f);
  if (d < 0.0f) d += 360.0f;
  return d - 180.0f;
}

bool Living(const GameObject* o) {
  const auto* target = o->GetComponent<Target>();
  return o->activeInHierarchy() && target != nullptr && !target->IsDead();
}

std::vector<GameObject*> LivingEnemies() {
  std::vector<GameObject*> out;
  for (Billboard* b : Billboard::All()) {
    if (Living(b->gameObject())) out.push_back(b->gameObject());
  }
  return out;
}

// Distance on the x/z plane; height plays no part.
float Flat(Vec3 a, Vec3 b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

// Checks three parallel lines, the middle one and one 0.32 to either side, for a strip 0.64 wide.
// The side vector is the heading turned a quarter: going 4 along +z gives (0.32, 0, 0). Points
// closer than 1e-3 return early because the division needs a real length.
bool WideOpen(const GridMap& map, Vec3 from, Vec3 to) {
  const float d = Flat(from, to);
  if (d < 1e-3f) return true;
  const Vec3 side{(to.z - from.z) / d * 0.32f, 0.0f, -(to.x - from.x) / d * 0.32f};
  return map.LineOfSight(from, to) && map.LineOfSight(from + side, to + side) &&
         map.LineOfSight(from - side, to - side);
}

}  // namespace

// The multiplication wraps as unsigned arithmetic and spreads neighbouring seeds far apart; the
// added 1 keeps seed 0 from giving a zero state seed.
NewPlayerBot::NewPlayerBot(std::uint64_t seed, float secondsAllowed)
    : rng_(seed * 0x9E3779B97F4A7C15ull + 1), secondsAllowed_(secondsAllowed) {
  // The pointer off every button, so a click is for the gun.
  Input::SetPointer({-100.0f, -100.0f}, false);
}

float NewPlayerBot::Uniform(float lo, float hi) {
  return std::uniform_real_distribution<float>(lo, hi)(rng_);
}

// The distribution is built for each call, so no spare value is carried over and the draw depends
// on rng_ alone.
float NewPlayerBot::Normal(float sigma) {
  return std::normal_distribution<float>(0.0f, sigma)(rng_);
}

void NewPlayerBot::Release() {
  Input::SetKey(KeyCode::W, false);
  Input::SetKey(KeyCode::A, false);
  Input::SetKey(KeyCode::D, false);
  Input::SetKey(KeyCode::R, false);
  Input::SetMouseButton(0, false);
  trigger_ = false;
}

// The outcome is settled before the check on dt, so a death or a win is recorded even in a paused
// step. Death is tested first: dying in the same step as the last enemy counts as Lost.
void NewPlayerBot::Step(float dt) {
  if (outcome_ != Outcome::Playing) return;
  const FpsPlayer* player = FpsPlayer::Active();
  if (player == nullptr || player->IsDead()) {
    hitPointsLeft_ = 0.0f;
    outcome_ = Outcome::Lost;
    Release();
    return;
  }
  hitPointsLeft_ = player->hitPoints;
  const std::vector<GameObject*> living = LivingEnemies();
  if (living.empty()) {
    outcome_ = Outcome::Won;
    Release();
    return;
  }
  if (dt <= 0.0f) return;  // paused
  seconds_ += dt;
  if (seconds_ >= secondsAllowed_) {
    outcome_ = Outcome::OutOfTime;
    Release();
    return;
  }
  // lastHitPoints_ starts at -1, so the first step cannot read as a hit. A gain in hit points does
  // not count either.
  const bool hurt = lastHitPoints_ >= 0.0f && player->hitPoints < lastHitPoints_;
  lastHitPoints_ = player->hitPoints;
  // Has to come before HandleDryGun, which can end the step: the shot that emptied the gun still
  // needs counting.
  Count(hurt);

  if (HandleDryGun(dt)) return;
  if (target_ != nullptr && !Living(target_)) {
    target_ = nullptr;
    bursting_ = false;
    // pauseLeft_ runs down only in Fight, after the reaction time, so it delays the first burst at
    // the next enemy and not the search for one.
    pauseLeft_ = Uniform(0.3f, 0.6f);  // a breath before looking for the next one
  }
  if (target_ == nullptr) {
    target_ = Spot(living, hurt);
    // Reaction time and aim error are drawn once per sighting, not on every step the enemy stays
    // in view.
    if (target_ != nullptr) {
      reactionLeft_ = Uniform(kReactionMin, kReactionMax);
      unseenFor_ = 0.0f;
      aimErrorYaw_ = Normal(kAimErrorYaw);
      aimErrorPitch_ = Normal(kAimErrorPitch);
    }
  }
  if (target_ != nullptr) {
    // The bot stands still to fight, so keys left down by Walk are let go on each fighting step.
    Input::SetKey(KeyCode::W, false);
    Input::SetKey(KeyCode::A, false);
    Input::SetKey(KeyCode::D, false);
    Fight(dt);
  } else {
    Input::SetMouseButton(0, false);
    trigger_ = false;
    bursting_ = false;
    // The list cannot be empty here, since that ended the step as Won, so min_element has
    // something to point at.
    const Vec3 me = player->Position();
    // Toward the nearest enemy it has heard about: the one closest as the crow flies.
    const GameObject* nearest = *std::min_element(living.begin(), living.end(), [&](const auto* x, const auto* y) {
      return Flat(me, x->WorldPosition()) < Flat(me, y->WorldPosition());
    });
    Walk(dt, nearest->WorldPosition());
  }
}

// Compares this step with the last: a drop in the magazine is shots fired, and a drop in the
// enemies' summed hit points in that same step is a hit. Going from 8 rounds to 6 adds two shots
// and at most one hit.
void NewPlayerBot::Count(bool hurt) {
  if (hurt) ++hitsTaken_;
  float enemyHitPoints = 0.0f;
  for (Billboard* b : Billboard::All()) {
    if (const auto* target = b->gameObject()->GetComponent<Target>()) enemyHitPoints += target->HitPointsLeft();
  }
  const WeaponList* weapons = WeaponList::Active();
  const Weapon* gun = weapons != nullptr ? weapons->Current() : nullptr;
  // The slot must be the same as last step, or switching from a gun with 30 rounds to one with 8
  // would read as 22 shots. A reload raises the count and so adds nothing.
  if (gun != nullptr && !gun->IsGrenade() && weapons->currentWeapon == lastWeapon_ &&
      gun->loadedBullets < lastLoaded_) {
    shotsFired_ += lastLoaded_ - gun->loadedBullets;
    // Several pellets or shots in one frame still make one hit at most.
    if (enemyHitPoints < enemyHitPoints_) ++shotsHit_;
  }
  lastWeapon_ = weapons != nullptr ? weapons->currentWeapon : -1;
  lastLoaded_ = gun != nullptr ? gun->loadedBullets : 0;
  enemyHitPoints_ = enemyHitPoints;
}

bool NewPlayerBot::HandleDryGun(float dt) {
  const WeaponList* weapons = WeaponList::Active();
  const FpsPlayer* player = FpsPlayer::Active();
  const Weapon* gun = weapons != nullptr ? weapons->Current() : nullptr;
  // Runs down on every call, whatever gun is in hand, so the spacing between wheel notches holds.
  switchLeft_ -= dt;
  if (gun == nullptr || player == nullptr || !gun->Dry()) return false;
  Input::SetMouseButton(0, false);
  trigger_ = false;
  bursting_ = false;
  // Forgetting the target means the bot has to spot it again and react afresh once it has a loaded
  // gun.
  target_ = nullptr;
  if (weapons->OtherLoadedSlot() >= 0) {
    // One notch, then a wait for the switch to take effect; turning the wheel on every step could
    // run past the loaded gun. Returning true keeps the bot from fighting meanwhile.
    if (switchLeft_ <= 0.0f) {
      Input::AddMouseWheel(-1.0f);
      switchLeft_ = kSwitchSeconds;
    }
    return true;
  }
  const Vec3 me = player->Position();
  const AmmoPickup* nearest = nullptr;
  // Nearest in a straight line, walls ignored; the route round them is left to Walk.
  for (const AmmoPickup* p : AmmoPickup::All()) {
    if (p->taken() || !p->gameObject()->activeInHierarchy()) continue;
    if (nearest == nullptr ||
        Flat(me, p->gameObject()->WorldPosition()) < Flat(me, nearest->gameObject()->WorldPosition())) {
      nearest = p;
    }
  }
  if (nearest == nullptr) return false;  // nothing to do but look for a fight it cannot win
  Walk(dt, nearest->gameObject()->WorldPosition());
  return true;
}

GameObject* NewPlayerBot::Spot(const std::vector<GameObject*>& living, bool hurt) {
  const MouseLook* look = MouseLook::Active();
  const GridMap* map = GridMap::Active();
  if (look == nullptr) return nullptr;
  const Vec3 eye = look->EyePosition();
  const Vec2 ahead = YawForward(look->yaw());
  GameObject* best = nullptr;
  // Starts at the view range and shrinks with each find, so one comparison covers both the range
  // and the nearest so far.
  float bestDistance = kViewRange;
  for (GameObject* enemy : living) {
    const Vec3 at = enemy->WorldPosition();
    const float d = Flat(eye, at);
    if (d > bestDistance) continue;
    // Shot at, it looks round for whoever did it; otherwise it sees what is in front.
    if (!hurt && d > 1.0f) {
      // ahead has unit length, so the dot product over d is the cosine of the angle off the view.
      // An enemy 3 ahead and 4 to the side gives 0.6, below cos 35 (about 0.82), and is missed.
      // Within 1 unit the cone is skipped, which also keeps d away from zero.
      const float cosine = ((at.x - eye.x) * ahead.x + (at.z - eye.z) * ahead.y) / d;
      if (cosine < std::cos(kViewHalfAngle * kDegToRad)) continue;
    }
    if (map != nullptr && !map->LineOfSight(eye, at)) continue;
    best = enemy;
    bestDistance = d;
  }
  return best;
}

float NewPlayerBot::TurnToward(float yaw, float pitch, float dt) {
  MouseLook* look = MouseLook::Active();
  // Reported as far off, so it cannot pass for being on target.
  if (look == nullptr) return 180.0f;
  const float dy = WrapDegrees(yaw - look->yaw());
  const float dp = pitch - look->pitch();
  // Capped at 1 so a long step cannot overshoot. With dt 0.02 the share is 0.12 and the limit 3
  // degrees: 10 degrees off turns 1.2, while 50 off would turn 6 and is held to 3.
  const float ease = std::min(1.0f, kTurnEase * dt);
  const float limit = kTurnRate * dt;
  const float stepYaw = std::clamp(dy * ease, -limit, limit);
  const float stepPitch = std::clamp(dp * ease, -limit, limit);
  // Through the mouse, as a hand would move it.
  const float factor = std::max(1e-4f, look->sensitivity * MouseLook::kDegreesPerPixel);
  // Dividing by the factor MouseLook multiplies by makes the turn independent of sensitivity: at
  // 5, 3 degrees is 20 pixels. Pitch is negated because screen y grows downward.
  Input::AddMouseDelta({stepYaw / factor, -stepPitch / factor});
  return std::max(std::fabs(dy - stepYaw), std::fabs(dp - stepPitch));
}

// Needs a target_ that is set. Each early return below leaves the later stages for another step:
// sight, reaction, turning, reloading, then the burst.
void NewPlayerBot::Fight(float dt) {
  const MouseLook* look = MouseLook::Active();
  const GridMap* map = GridMap::Active();
  WeaponList* weapons = WeaponList::Active();
  if (look == nullptr) return;
  const Vec3 eye = look->EyePosition();
  const Vec3 at = target_->WorldPosition();
  // For the first 1.5 seconds out of sight the bot goes on aiming and firing at the enemy's
  // current position.
  if (map != nullptr && !map->LineOfSight(eye, at)) {
    unseenFor_ += dt;
    if (unseenFor_ > kLoseTargetAfter) {
      target_ = nullptr;
      Input::SetMouseButton(0, false);
      trigger_ = false;
      return;
    }
  } else {
    unseenFor_ = 0.0f;
  }
  if (reactionLeft_ > 0.0f) {
    reactionLeft_ -= dt;
    return;
  }
  float yaw = 0.0f;
  float pitch = 0.0f;
  AimAt(eye, at, kBodyHeight, yaw, pitch);
  // The error stays fixed during a burst, so the aim settles beside the target instead of
  // jittering.
  const float off = TurnToward(yaw + aimErrorYaw_, pitch + aimErrorPitch_, dt);

  // Empty: reload (a press of R), and let the trigger go meanwhile.
  const Weapon* gun = weapons != nullptr ? weapons->Current() : nullptr;
  if (gun != nullptr && gun->loadedBullets <= 0 && !weapons->reloading()) {
    // Flips on each step, so R is pressed and let go in turn until the reload begins; a key simply
    // held down would give only one press.
    reloadKey_ = !reloadKey_;
    Input::SetKey(KeyCode::R, reloadKey_);
    Input::SetMouseButton(0, false);
    trigger_ = false;
    bursting_ = false;
    return;
  }
  if (reloadKey_) {
    reloadKey_ = false;
    Input::SetKey(KeyCode::R, false);
  }

  pauseLeft_ -= dt;
  // clickLeft_ is zeroed so that the first click of a burst comes at once.
  if (!bursting_ && pauseLeft_ <= 0.0f && off < kAimedWithin) {
    bursting_ = true;
    burstLeft_ = Uniform(0.25f, 0.5f);
    clickLeft_ = 0.0f;
  }
  if (!bursting_) {
    Input::SetMouseButton(0, false);
    trigger_ = false;
    return;
  }
  burstLeft_ -= dt;
  if (burstLeft_ <= 0.0f) {
    bursting_ = false;
    pauseLeft_ = Uniform(0.4f, 0.8f);
    // Each burst is aimed afresh, and misses its own way.
    aimErrorYaw_ = Normal(kAimErrorYaw);
    aimErrorPitch_ = Normal(kAimErrorPitch);
    Input::SetMouseButton(0, false);
    trigger_ = false;
    return;
  }
  if (gun != nullptr && gun->automatic) {
    trigger_ = true;
  } else {
    // One shot a click: press, let go, press again.
    clickLeft_ -= dt;
    // A press lasts one step, and clickLeft_ counts from the press, not the release. At 0.18 s
    // between presses, a burst of 0.25 to 0.5 s has room for two or three clicks when steps are
    // short.
    if (trigger_) {
      trigger_ = false;
    } else if (clickLeft_ <= 0.0f) {
      trigger_ = true;
      clickLeft_ = kClickInterval;
    }
  }
  Input::SetMouseButton(0, trigger_);
}

// Breadth-first search in four directions, so the path found has the fewest cells. When both ends
// share a cell the start is already marked as visited, the goal is never met, and the result is
// false with an empty path.
bool NewPlayerBot::PlanPath(const GridMap& map, Vec3 from, Vec3 to) {
  const Vec2 a = map.ToMap(from);
  const Vec2 b = map.ToMap(to);
  const int ac = static_cast<int>(std::floor(a.x));
  const int ar = static_cast<int>(std::floor(a.y));
  const int bc = static_cast<int>(std::floor(b.x));
  const int br = static_cast<int>(std::floor(b.y));
  const int w = map.width();
  std::map<int, int> came;
  std::deque<int> todo;
  // Cells are numbered row * width + column: with width 10, column 3 of row 2 is 23. came holds
  // the cell each one was reached from, and -1 marks the start.
  came[ar * w + ac] = -1;
  todo.push_back(ar * w + ac);
  bool found = false;
  while (!todo.empty() && !found) {
    const int cell = todo.front();
    todo.pop_front();
    const int c = cell % w;
    const int r = cell / w;
    static constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& s : kSteps) {
      const int nc = c + s[0];
      const int nr = r + s[1];
      // Must come before the cell is numbered, or a column past the edge would pass for a cell in
      // the next row.
      if (nc < 0 || nr < 0 || nc >= w || nr >= map.height()) continue;
      const int next = nr * w + nc;
      // The enemy's own cell counts as reachable even if the map marks it.
      const bool goal = nc == bc && nr == br;
      if ((!goal && map.IsWall(nc, nr)) || came.count(next) != 0) continue;
      came[next] = cell;
      if (goal) {
        found = true;
        break;
      }
      todo.push_back(next);
    }
  }
  // Cleared on failure too, so Walk then heads straight for the destination instead of along an
  // old route.
  path_.clear();
  if (!found) return false;
  // Follows the links from goal to start, hence the reverse below. Waypoints are cell centres, and
  // the first is the cell the bot stands in.
  for (int cell = br * w + bc; cell != -1; cell = came[cell]) {
    const int column = cell % w;
    const int row = cell / w;
    path_.push_back(map.ToWorld({static_cast<float>(column) + 0.5f, static_cast<float>(row) + 0.5f}, from.y));
  }
  std::reverse(path_.begin(), path_.end());
  return true;
}

void NewPlayerBot::Walk(float dt, Vec3 destination) {
  const MouseLook* look = MouseLook::Active();
  const GridMap* map = GridMap::Active();
  const FpsPlayer* player = FpsPlayer::Active();
  if (look == nullptr || player == nullptr) return;
  const Vec3 me = player->Position();
  replanLeft_ -= dt;
  // An empty path is planned again at once, without waiting for the timer.
  if (map != nullptr && (replanLeft_ <= 0.0f || path_.empty())) {
    replanLeft_ = kReplanSeconds;
    PlanPath(*map, me, destination);
  }
  // Head for the farthest of the next few steps with a body's width of open floor to it,
  // so it does not walk into the corner of a doorway.
  if (path_.size() > 1 && Flat(me, path_.front()) < 0.6f) path_.erase(path_.begin());
  Vec3 goal = path_.empty() ? destination : path_.front();
  const std::size_t lookAhead = std::min<std::size_t>(path_.size(), 6);
  // Does not stop at a blocked waypoint: a later one in the open still wins.
  for (std::size_t i = 1; i < lookAhead; ++i) {
    if (map == nullptr || WideOpen(*map, me, path_[i])) goal = path_[i];
  }

  float yaw = 0.0f;
  float pitch = 0.0f;
  AimAt(look->EyePosition(), goal, look->EyePosition().y - me.y, yaw, pitch);
  const float off = std::fabs(WrapDegrees(yaw - look->yaw()));
  // Only the yaw from AimAt is used; a pitch of 0 levels the view while walking.
  TurnToward(yaw, 0.0f, dt);

  const float moved = Flat(me, lastPosition_);
  lastPosition_ = me;
  // Beyond 35 degrees off it turns on the spot, and that time does not count as being stuck.
  const bool walking = off < kWalkWithin;
  // Less than a fifth of the expected distance counts as blocked: at walkSpeed 4 and dt 0.02,
  // under 0.016 instead of 0.08.
  if (walking && moved < 0.2f * player->walkSpeed * dt) {
    stuckFor_ += dt;
  } else {
    stuckFor_ = 0.0f;
  }
  // After 0.6 s blocked it strafes to a random side for half a second, with W still down if it
  // faces the goal.
  if (stuckFor_ > 0.6f && sidestepLeft_ <= 0.0f) {
    sidestepLeft_ = 0.5f;
    sidestepLeftKey_ = Uniform(0.0f, 1.0f) < 0.5f;
    stuckFor_ = 0.0f;
  }
  sidestepLeft_ -= dt;
  const bool sidestep = sidestepLeft_ > 0.0f;
  Input::SetKey(KeyCode::A, sidestep && sidestepLeftKey_);
  Input::SetKey(KeyCode::D, sidestep && !sidestepLeftKey_);
  Input::SetKey(KeyCode::W, walking);
}

}  // namespace rl::fps
