#include "scenario/NewPlayerBot.h"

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
#include "kits/fps/MiniMap.h"
#include "kits/fps/MouseLook.h"
#include "kits/fps/ShotTrace.h"
#include "kits/fps/WeaponList.h"

namespace rl::fps {
namespace {

// What a new player takes in: the picture's field of view, not far through the haze.
constexpr float kViewHalfAngle = 35.0f;
constexpr float kViewRange = 30.0f;
// Heard without a mini-map: a soldier who fired, this near.
constexpr float kHeardWithin = 28.0f;
// How long it goes on walking to where a soldier was last known.
constexpr float kRememberFor = 10.0f;
// The marker shows the last soldier after this long.
constexpr float kMarkerAfter = 4.0f;
constexpr float kLookRoundSeconds = 1.4f;  // turning to the side a hit came from
constexpr float kSeenWithin = 14.0f;       // the floor it counts as looked at
constexpr float kMarkEvery = 0.3f;
constexpr int kHideSteps = 6;            // how far it goes to reload out of sight
constexpr float kThrowReach = 8.0f;      // a throw flies about this far at most
constexpr float kHoldAfterThrow = 1.8f;  // the fuse and a breath
constexpr float kThrowNearest = 6.0f;    // nearer, the blast (4 units) reaches the thrower
// Turning: a hand on a mouse eases onto a target and cannot spin.
constexpr float kTurnRate = 150.0f;  // degrees per second at most
constexpr float kTurnEase = 6.0f;    // share of the remaining angle per second
constexpr float kAimedWithin = 3.0f;
constexpr float kAimErrorYaw = 2.2f;  // degrees, one standard deviation
constexpr float kAimErrorPitch = 1.2f;
// The error shrinks toward this share of itself while a target stays in view.
constexpr float kAimSettledShare = 0.4f;
constexpr float kAimSettleSeconds = 1.5f;
constexpr float kClickInterval = 0.18f;  // a burst from a gun that fires one shot per click
constexpr float kBodyHeight = 0.5f;      // aims at the chest, not the head
constexpr float kWalkWithin = 35.0f;     // degrees off the way it still walks forward
constexpr float kReplanSeconds = 0.75f;
constexpr float kSwitchSeconds = 0.8f;  // a wheel turn, then the new gun comes up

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

// Index of a map cell in a row-major grid `w` wide, and the size of a `w` x `h` grid.
std::size_t Cell(int column, int row, int w) {
  return static_cast<std::size_t>(row) * static_cast<std::size_t>(w) + static_cast<std::size_t>(column);
}
std::size_t Cells(int w, int h) {
  return static_cast<std::size_t>(w) * static_cast<std::size_t>(std::max(0, h));
}

float Flat(Vec3 a, Vec3 b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

bool WideOpen(const GridMap& map, Vec3 from, Vec3 to) {
  const float d = Flat(from, to);
  if (d < 1e-3f) return true;
  const Vec3 side{(to.z - from.z) / d * 0.32f, 0.0f, -(to.x - from.x) / d * 0.32f};
  return map.LineOfSight(from, to) && map.LineOfSight(from + side, to + side) &&
         map.LineOfSight(from - side, to - side);
}

}  // namespace

NewPlayerBot::NewPlayerBot(std::uint64_t seed, float secondsAllowed)
    : rng_(seed * 0x9E3779B97F4A7C15ull + 1), secondsAllowed_(secondsAllowed) {
  // The pointer off every button, so a click is for the gun.
  Input::SetPointer({-100.0f, -100.0f}, false);
}

float NewPlayerBot::Uniform(float lo, float hi) {
  return std::uniform_real_distribution<float>(lo, hi)(rng_);
}

float NewPlayerBot::Normal(float sigma) {
  return std::normal_distribution<float>(0.0f, sigma)(rng_);
}

NewPlayerBot::Range NewPlayerBot::RangeOf(const Weapon& gun) {
  switch (gun.family) {
    case WeaponFamily::shotgun:
      return {0.0f, std::min(gun.range, 7.0f)};
    case WeaponFamily::pistol:
    case WeaponFamily::smg:
      return {0.0f, std::min(gun.range, 14.0f)};
    case WeaponFamily::sniper:
      return {6.0f, std::min(gun.range, 30.0f)};
    case WeaponFamily::rifle:
    case WeaponFamily::grenade:
      break;
  }
  return {0.0f, std::min(gun.range, 22.0f)};
}

void NewPlayerBot::Release() {
  Input::SetKey(KeyCode::W, false);
  Input::SetKey(KeyCode::A, false);
  Input::SetKey(KeyCode::S, false);
  Input::SetKey(KeyCode::D, false);
  Input::SetKey(KeyCode::R, false);
  Input::SetKey(KeyCode::G, false);
  Input::SetMouseButton(0, false);
  Input::SetMouseButton(1, false);
  trigger_ = false;
}

void NewPlayerBot::Trigger(bool down) {
  Input::SetMouseButton(0, down);
  trigger_ = down;
  if (!down) bursting_ = false;
}

void NewPlayerBot::AimDownSights(bool want) {
  // The right button, clicked, raises or lowers the sights of any gun; wait for the gun to answer.
  const WeaponList* weapons = WeaponList::Active();
  const Weapon* gun = weapons != nullptr ? weapons->Current() : nullptr;
  if (zoomKey_) {
    zoomKey_ = false;
    Input::SetMouseButton(1, false);
    return;
  }
  if (gun == nullptr || gun->IsGrenade() || weapons->aiming() == want || zoomWait_ > 0.0f) return;
  zoomKey_ = true;
  zoomWait_ = 0.4f;
  Input::SetMouseButton(1, true);
}

void NewPlayerBot::Step(float dt) {
  if (outcome_ != Outcome::Playing) return;
  const FpsPlayer* player = FpsPlayer::Active();
  if (player == nullptr || player->IsDead()) {
    if (player != nullptr && lastHitPoints_ > 0.0f) ++hitsTaken_;  // the hit that killed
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
  const bool hurt = lastHitPoints_ >= 0.0f && player->hitPoints < lastHitPoints_;
  lastHitPoints_ = player->hitPoints;
  Count(hurt);
  zoomWait_ -= dt;
  grenadeWait_ -= dt;
  if (grenadeKey_) {
    grenadeKey_ = false;
    Input::SetKey(KeyCode::G, false);
  }
  Perceive(living, hurt, dt);

  if (HandleDryGun(dt)) return;
  if (target_ != nullptr && !Living(target_)) {
    target_ = nullptr;
    Trigger(false);
    pauseLeft_ = Uniform(0.3f, 0.6f);  // a breath before looking for the next one
  }
  GameObject* seen = Spot(living);
  if (seen != nullptr && seen != target_) {
    // A new face, or the first: it takes a moment to react.
    const bool fresh = target_ == nullptr;
    target_ = seen;
    reactionLeft_ = fresh ? Uniform(kReactionMin, kReactionMax) : Uniform(0.25f, 0.45f);
    unseenFor_ = 0.0f;
    aimErrorYaw_ = Normal(kAimErrorYaw);
    aimErrorPitch_ = Normal(kAimErrorPitch);
    trackedFor_ = 0.0f;
  }
  if (target_ != nullptr) {
    Fight(dt, hurt);
    return;
  }
  Trigger(false);
  AimDownSights(false);
  retreatLeft_ = 0.0f;
  if (TopUp()) return;
  if (ThrowGrenade(dt, living)) return;
  if (holdLeft_ > 0.0f) {
    holdLeft_ -= dt;
    Input::SetKey(KeyCode::W, false);
    Input::SetKey(KeyCode::A, false);
    Input::SetKey(KeyCode::D, false);
    Input::SetKey(KeyCode::S, true);  // a step back from it, to be safe
    return;
  }
  if (lookRoundLeft_ > 0.0f) {
    // Hit from out of view: turn that way and stop to look.
    lookRoundLeft_ -= dt;
    Input::SetKey(KeyCode::W, false);
    Input::SetKey(KeyCode::S, false);
    Input::SetKey(KeyCode::A, false);
    Input::SetKey(KeyCode::D, false);
    TurnToward(hurtYaw_, 0.0f, dt);
    return;
  }
  // Where a soldier was last seen or heard, the latest first; else new ground.
  const Known* latest = nullptr;
  for (const auto& [enemy, k] : known_) {
    if (!Living(enemy) || seconds_ - k.at > kRememberFor) continue;
    if (latest == nullptr || k.at > latest->at) latest = &k;
  }
  if (latest != nullptr && Flat(player->Position(), latest->position) > 1.0f) {
    exploring_ = false;
    Walk(dt, latest->position);
    return;
  }
  Explore(dt);
}

bool NewPlayerBot::Knows(const GameObject* enemy) const {
  const auto it = known_.find(enemy);
  return it != known_.end() && seconds_ - it->second.at <= kRememberFor;
}

float NewPlayerBot::ViewHalfAngle() {
  // Aimed, the picture narrows: through a scope to its field of view.
  const WeaponList* weapons = WeaponList::Active();
  const Weapon* gun = weapons != nullptr ? weapons->Current() : nullptr;
  if (weapons == nullptr) return kViewHalfAngle;
  if (weapons->zoomed() && gun != nullptr && gun->CanZoom()) return std::min(kViewHalfAngle, gun->zoomFov * 0.5f);
  return kViewHalfAngle * std::clamp(weapons->fovScale, 0.2f, 1.0f);
}

bool NewPlayerBot::InView(const GameObject* enemy) const {
  const MouseLook* look = MouseLook::Active();
  const GridMap* map = GridMap::Active();
  if (look == nullptr) return false;
  const Vec3 eye = look->EyePosition();
  const Vec3 at = enemy->WorldPosition();
  const float d = Flat(eye, at);
  if (d > kViewRange) return false;
  if (d > 1.0f) {
    const Vec2 ahead = YawForward(look->yaw());
    const float cosine = ((at.x - eye.x) * ahead.x + (at.z - eye.z) * ahead.y) / d;
    if (cosine < std::cos(ViewHalfAngle() * kDegToRad)) return false;
  }
  return map == nullptr || map->LineOfSight(eye, at);
}

void NewPlayerBot::Perceive(const std::vector<GameObject*>& living, bool hurt, float dt) {
  const FpsPlayer* player = FpsPlayer::Active();
  const Vec3 me = player->Position();
  const GridMap* map = GridMap::Active();
  // The HUD's mini-map when the level has one: what it shows is what the player knows.
  const MiniMap* miniMap = MiniMap::Active();
  for (GameObject* enemy : living) {
    const Vec3 at = enemy->WorldPosition();
    const auto* look = enemy->GetComponent<Billboard>();
    bool shown = false;
    if (miniMap != nullptr && look != nullptr) {
      shown = miniMap->Shows(*look);
    } else {
      // Without one: heard firing, a few seconds.
      shown = look != nullptr && look->pose() == Pose::Fire && Flat(me, at) < kHeardWithin;
    }
    if (InView(enemy) || shown) known_[enemy] = {at, seconds_};
  }
  for (auto it = known_.begin(); it != known_.end();) {
    it = Living(it->first) ? std::next(it) : known_.erase(it);
  }
  // The last one left: the marker points at him after a while.
  lastOneFor_ = living.size() == 1 ? lastOneFor_ + dt : 0.0f;
  Vec3 marked;
  if (miniMap != nullptr && living.size() == 1 && miniMap->MarkedEnemy(marked)) {
    known_[living.front()] = {marked, seconds_};
  } else if (miniMap == nullptr && living.size() == 1 && lastOneFor_ > kMarkerAfter) {
    known_[living.front()] = {living.front()->WorldPosition(), seconds_};
  }
  // The damage arc: which side the hit came from, not who, and only roughly (an arc is wide).
  if (hurt && target_ == nullptr && !player->recentHurts().empty()) {
    const Vec3 from = player->recentHurts().back().from;
    hurtYaw_ = std::atan2(from.x - me.x, from.z - me.z) / kDegToRad + Normal(12.0f);
    lookRoundLeft_ = kLookRoundSeconds;
  }
  if (map != nullptr) {
    markLeft_ -= dt;
    if (markLeft_ <= 0.0f) {
      markLeft_ = kMarkEvery;
      MarkSeen(*map);
    }
  }
}

GameObject* NewPlayerBot::Spot(const std::vector<GameObject*>& living) {
  const MouseLook* look = MouseLook::Active();
  if (look == nullptr) return nullptr;
  // Keeps to the one it fights while it is still in view.
  if (target_ != nullptr && Living(target_) && InView(target_)) return target_;
  const Vec3 eye = look->EyePosition();
  GameObject* best = nullptr;
  float bestDistance = kViewRange;
  for (GameObject* enemy : living) {
    const float d = Flat(eye, enemy->WorldPosition());
    if (d > bestDistance || !InView(enemy)) continue;
    best = enemy;
    bestDistance = d;
  }
  return best;
}

void NewPlayerBot::MarkSeen(const GridMap& map) {
  const MouseLook* look = MouseLook::Active();
  if (look == nullptr) return;
  const int w = map.width();
  const int h = map.height();
  if (seen_.size() != Cells(w, h)) seen_.assign(Cells(w, h), 0);
  const Vec3 eye = look->EyePosition();
  const Vec2 m = map.ToMap(eye);
  const Vec2 ahead = YawForward(look->yaw());
  const int reach = static_cast<int>(kSeenWithin);
  const int c0 = static_cast<int>(std::floor(m.x));
  const int r0 = static_cast<int>(std::floor(m.y));
  for (int r = std::max(0, r0 - reach); r <= std::min(h - 1, r0 + reach); ++r) {
    for (int c = std::max(0, c0 - reach); c <= std::min(w - 1, c0 + reach); ++c) {
      auto& cell = seen_[Cell(c, r, w)];
      if (cell != 0 || map.IsWall(c, r)) continue;
      const Vec3 at = map.ToWorld({static_cast<float>(c) + 0.5f, static_cast<float>(r) + 0.5f}, eye.y);
      const float d = Flat(eye, at);
      if (d > kSeenWithin) continue;
      // What stood right round it counts as looked at; farther, what lay in view.
      if (d > 2.0f) {
        const float cosine = ((at.x - eye.x) * ahead.x + (at.z - eye.z) * ahead.y) / d;
        if (cosine < std::cos(kViewHalfAngle * kDegToRad)) continue;
      }
      if (map.LineOfSight(eye, at)) cell = 1;
    }
  }
}

void NewPlayerBot::Explore(float dt) {
  const GridMap* map = GridMap::Active();
  const FpsPlayer* player = FpsPlayer::Active();
  if (map == nullptr || player == nullptr) return;
  const Vec3 me = player->Position();
  const int w = map->width();
  if (seen_.size() != Cells(w, map->height())) MarkSeen(*map);
  const auto unseen = [&](Vec3 at) {
    const Vec2 m = map->ToMap(at);
    const int c = static_cast<int>(std::floor(m.x));
    const int r = static_cast<int>(std::floor(m.y));
    return c >= 0 && r >= 0 && c < w && r < map->height() && seen_[Cell(c, r, w)] == 0;
  };
  if (!exploring_ || !unseen(exploreGoal_) || Flat(me, exploreGoal_) < 0.8f) {
    // The nearest floor not looked at yet, by the walk there.
    const Vec2 start = map->ToMap(me);
    const int sc = static_cast<int>(std::floor(start.x));
    const int sr = static_cast<int>(std::floor(start.y));
    std::vector<int> steps(seen_.size(), -1);
    std::deque<int> todo;
    if (sc >= 0 && sr >= 0 && sc < w && sr < map->height()) {
      steps[Cell(sc, sr, w)] = 0;
      todo.push_back(sr * w + sc);
    }
    exploring_ = false;
    while (!todo.empty() && !exploring_) {
      const int cell = todo.front();
      todo.pop_front();
      static constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
      for (const auto& d : kSteps) {
        const int nc = cell % w + d[0];
        const int nr = cell / w + d[1];
        if (nc < 0 || nr < 0 || nc >= w || nr >= map->height() || map->IsWall(nc, nr)) continue;
        const auto i = Cell(nc, nr, w);
        if (steps[i] >= 0) continue;
        steps[i] = steps[static_cast<std::size_t>(cell)] + 1;
        if (seen_[i] == 0 && steps[i] >= 2) {
          exploreGoal_ = map->ToWorld({static_cast<float>(nc) + 0.5f, static_cast<float>(nr) + 0.5f}, me.y);
          exploring_ = true;
          break;
        }
        todo.push_back(nr * w + nc);
      }
    }
    if (!exploring_) {
      // Looked everywhere: look again.
      std::fill(seen_.begin(), seen_.end(), 0);
      return;
    }
  }
  Walk(dt, exploreGoal_);
}

bool NewPlayerBot::TopUp() {
  // Between fights a half-empty magazine is filled again.
  const WeaponList* weapons = WeaponList::Active();
  const Weapon* gun = weapons != nullptr ? weapons->Current() : nullptr;
  if (reloadKey_) {
    reloadKey_ = false;
    Input::SetKey(KeyCode::R, false);
    return false;
  }
  if (gun == nullptr || gun->IsGrenade() || weapons->reloading() || gun->spareAmmo <= 0 ||
      gun->loadedBullets * 2 > gun->magazineSize) {
    return false;
  }
  reloadKey_ = true;
  Input::SetKey(KeyCode::R, true);
  return false;
}

bool NewPlayerBot::ThrowGrenade(float dt, const std::vector<GameObject*>& living) {
  const WeaponList* weapons = WeaponList::Active();
  const MouseLook* look = MouseLook::Active();
  const GridMap* map = GridMap::Active();
  if (weapons == nullptr || look == nullptr || !weapons->HasGrenades() || grenadeWait_ > 0.0f) return false;
  const Vec3 eye = look->EyePosition();
  // A soldier it knows of a moment ago, out of sight behind cover, or two standing together.
  const Vec3* aim = nullptr;
  for (const auto& [enemy, k] : known_) {
    const float d = Flat(eye, k.position);
    if (seconds_ - k.at > 3.0f || d < kThrowNearest || d > kThrowReach) continue;
    // Only where the throw can fly: a grenade that meets a wall or a body on the way drops there.
    const Vec3 landing = eye + (k.position - eye) * ((d - 1.0f) / d);
    if (map != nullptr && !map->LineOfSight(eye, landing)) continue;
    bool blocked = false;
    for (const GameObject* other : living) {
      const Vec3 o = other->WorldPosition();
      const float along = ((o.x - eye.x) * (k.position.x - eye.x) + (o.z - eye.z) * (k.position.z - eye.z)) / d;
      const float aside =
          std::fabs((o.x - eye.x) * (k.position.z - eye.z) - (o.z - eye.z) * (k.position.x - eye.x)) / d;
      blocked = blocked || (along > 0.0f && along < d - 1.5f && aside < 0.6f) || Flat(o, eye) < kThrowNearest;
    }
    if (blocked) continue;
    const bool hidden = map != nullptr && !map->LineOfSight(eye, enemy->WorldPosition());
    int near = 0;
    for (const GameObject* other : living) near += Flat(other->WorldPosition(), k.position) < 2.5f ? 1 : 0;
    if (hidden || near >= 2) {
      aim = &k.position;
      break;
    }
  }
  if (aim == nullptr) return false;
  float yaw = 0.0f;
  float pitch = 0.0f;
  AimAt(eye, *aim, 0.0f, yaw, pitch);
  // A little under the level for the near end of a throw, a little over for the far end:
  // the ceiling of a throw is low, so a higher lob only drops it short.
  const float lob =
      -3.5f + 8.5f * std::clamp((Flat(eye, *aim) - kThrowNearest) / (kThrowReach - kThrowNearest), 0.0f, 1.0f);
  Input::SetKey(KeyCode::W, false);
  Input::SetKey(KeyCode::S, false);
  if (TurnToward(yaw + Normal(3.0f), lob, dt) > 4.0f) return true;
  grenadeKey_ = true;
  Input::SetKey(KeyCode::G, true);
  ++grenadesThrown_;
  grenadeWait_ = Uniform(4.0f, 7.0f);
  // It waits for the bang rather than walk after the grenade into it.
  holdLeft_ = kHoldAfterThrow;
  return true;
}

Vec3 NewPlayerBot::HideFrom(const Vec3& threat) const {
  // A spot a few steps away that the threat cannot see; where it stands when there is none.
  const FpsPlayer* player = FpsPlayer::Active();
  const GridMap* map = GridMap::Active();
  const Vec3 me = player != nullptr ? player->Position() : Vec3{};
  Vec3 hide = me;
  if (map == nullptr || !map->LineOfSight(me, threat)) return hide;
  float best = 1e9f;
  for (int dz = -kHideSteps; dz <= kHideSteps; ++dz) {
    for (int dx = -kHideSteps; dx <= kHideSteps; ++dx) {
      const Vec3 at{me.x + static_cast<float>(dx), me.y, me.z + static_cast<float>(dz)};
      const Vec2 m = map->ToMap(at);
      const int c = static_cast<int>(std::floor(m.x));
      const int r = static_cast<int>(std::floor(m.y));
      if (map->IsWall(c, r)) continue;
      const Vec3 centre = map->ToWorld({static_cast<float>(c) + 0.5f, static_cast<float>(r) + 0.5f}, me.y);
      const float d = Flat(me, centre);
      if (d < best && !map->LineOfSight(centre, threat) && WideOpen(*map, me, centre)) {
        best = d;
        hide = centre;
      }
    }
  }
  return hide;
}

bool NewPlayerBot::Retreat(float dt, const Vec3& threat, bool hurt) {
  const FpsPlayer* player = FpsPlayer::Active();
  if (player == nullptr) return false;
  // Hit again and again and hurt badly, a person backs out of the fight for a breath.
  hurtRecently_ = hurt ? hurtRecently_ + 1.0f : std::max(0.0f, hurtRecently_ - dt * 0.5f);
  if (retreatLeft_ <= 0.0f && hurtRecently_ >= 2.0f && player->hitPoints < 0.6f * player->maximumHitPoints) {
    retreatLeft_ = Uniform(1.5f, 2.5f);
    retreatFrom_ = threat;
    hideAt_ = HideFrom(threat);
    hurtRecently_ = 0.0f;
  }
  if (retreatLeft_ <= 0.0f) return false;
  retreatLeft_ -= dt;
  if (Flat(player->Position(), hideAt_) > 0.4f) {
    Walk(dt, hideAt_, &retreatFrom_);
  } else {
    Input::SetKey(KeyCode::W, false);
    Input::SetKey(KeyCode::S, false);
    Input::SetKey(KeyCode::A, false);
    Input::SetKey(KeyCode::D, false);
  }
  return true;
}

bool NewPlayerBot::Reload(float dt, const Vec3& threat) {
  const WeaponList* weapons = WeaponList::Active();
  const FpsPlayer* player = FpsPlayer::Active();
  const Weapon* gun = weapons != nullptr ? weapons->Current() : nullptr;
  if (gun == nullptr || gun->IsGrenade() || player == nullptr) return false;
  const bool low = gun->loadedBullets <= std::max(1, gun->magazineSize / 6) && gun->spareAmmo > 0;
  if (weapons->reloading()) {
    // Reloading: stay out of sight till it is done.
    if (hiding_ && Flat(player->Position(), hideAt_) > 0.4f) Walk(dt, hideAt_, &threat);
    return true;
  }
  if (!low) {
    hiding_ = false;
    return false;
  }
  if (!hiding_) {
    hiding_ = true;
    hideAt_ = HideFrom(threat);
  }
  const bool there = Flat(player->Position(), hideAt_) < 0.4f;
  if (!there) {
    Walk(dt, hideAt_, &threat);
    // Gone too long without getting there: reload where it stands.
    if (stuckFor_ < 0.5f) return true;
  }
  Input::SetKey(KeyCode::W, false);
  reloadKey_ = !reloadKey_;
  Input::SetKey(KeyCode::R, reloadKey_);
  return true;
}

void NewPlayerBot::Fight(float dt, bool hurt) {
  const MouseLook* look = MouseLook::Active();
  WeaponList* weapons = WeaponList::Active();
  if (look == nullptr) return;
  const Vec3 eye = look->EyePosition();
  const Vec3 at = target_->WorldPosition();
  if (!InView(target_)) {
    unseenFor_ += dt;
    if (unseenFor_ > 1.5f) {
      // Gone behind something: it remembers where.
      target_ = nullptr;
      Trigger(false);
      return;
    }
  } else {
    unseenFor_ = 0.0f;
  }
  if (reloadKey_) {
    reloadKey_ = false;
    Input::SetKey(KeyCode::R, false);
  }
  const Weapon* gun = weapons != nullptr ? weapons->Current() : nullptr;
  if (Retreat(dt, at, hurt) || Reload(dt, at)) {
    Trigger(false);
    AimDownSights(false);
    return;
  }
  Input::SetKey(KeyCode::A, false);
  Input::SetKey(KeyCode::D, false);
  if (reactionLeft_ > 0.0f) {
    reactionLeft_ -= dt;
    Input::SetKey(KeyCode::W, false);
    return;
  }
  float yaw = 0.0f;
  float pitch = 0.0f;
  AimAt(eye, at, kBodyHeight, yaw, pitch);
  // The longer it keeps a soldier in view, the closer its hand settles on him.
  trackedFor_ = unseenFor_ > 0.0f ? 0.0f : trackedFor_ + dt;
  const float settle = kAimSettledShare + (1.0f - kAimSettledShare) * std::exp(-trackedFor_ / kAimSettleSeconds);
  const float off = TurnToward(yaw + aimErrorYaw_ * settle, pitch + aimErrorPitch_ * settle, dt);

  // Its gun's range: closer when too far, back when too near.
  const float d = Flat(eye, at);
  const Range range = gun != nullptr ? RangeOf(*gun) : Range{};
  const bool far = d > range.farthest;
  Input::SetKey(KeyCode::W, far);
  Input::SetKey(KeyCode::S, d < range.nearest);
  AimDownSights(!far && d > 6.0f && unseenFor_ <= 0.0f);
  if (far && d > range.farthest * 1.3f) {
    Trigger(false);
    return;
  }

  pauseLeft_ -= dt;
  if (!bursting_ && pauseLeft_ <= 0.0f && off < kAimedWithin && unseenFor_ <= 0.0f) {
    bursting_ = true;
    // A gun that fires one shot a click is tapped for longer than an automatic is held.
    const bool automatic = gun == nullptr || gun->automatic;
    burstLeft_ = automatic ? Uniform(0.25f, 0.5f) : Uniform(0.6f, 1.1f);
    clickLeft_ = 0.0f;
  }
  if (!bursting_) {
    Trigger(false);
    return;
  }
  burstLeft_ -= dt;
  if (burstLeft_ <= 0.0f) {
    Trigger(false);
    pauseLeft_ = Uniform(0.4f, 0.8f);
    // Each burst is aimed afresh, and misses its own way.
    aimErrorYaw_ = Normal(kAimErrorYaw);
    aimErrorPitch_ = Normal(kAimErrorPitch);
    return;
  }
  if (gun != nullptr && gun->automatic) {
    Trigger(true);
  } else {
    // One shot a click: press, let go, press again.
    clickLeft_ -= dt;
    if (trigger_) {
      Input::SetMouseButton(0, false);
      trigger_ = false;
    } else if (clickLeft_ <= 0.0f) {
      Input::SetMouseButton(0, true);
      trigger_ = true;
      clickLeft_ = std::max(kClickInterval, 1.0f / std::max(0.5f, gun != nullptr ? gun->fireRate : 1.0f));
    }
  }
}

void NewPlayerBot::Walk(float dt, Vec3 destination, const Vec3* facing) {
  const MouseLook* look = MouseLook::Active();
  const GridMap* map = GridMap::Active();
  const FpsPlayer* player = FpsPlayer::Active();
  if (look == nullptr || player == nullptr) return;
  const Vec3 me = player->Position();
  replanLeft_ -= dt;
  if (map != nullptr && (replanLeft_ <= 0.0f || path_.empty() || Flat(pathGoal_, destination) > 1.0f)) {
    replanLeft_ = kReplanSeconds;
    pathGoal_ = destination;
    PlanPath(*map, me, destination);
  }
  // Head for the farthest of the next few steps with a body's width of open floor to it,
  // so it does not walk into the corner of a doorway.
  if (path_.size() > 1 && Flat(me, path_.front()) < 0.6f) path_.erase(path_.begin());
  Vec3 goal = path_.empty() ? destination : path_.front();
  const std::size_t lookAhead = std::min<std::size_t>(path_.size(), 6);
  for (std::size_t i = 1; i < lookAhead; ++i) {
    if (map == nullptr || WideOpen(*map, me, path_[i])) goal = path_[i];
  }

  float yaw = 0.0f;
  float pitch = 0.0f;
  AimAt(look->EyePosition(), goal, look->EyePosition().y - me.y, yaw, pitch);
  const float off = std::fabs(WrapDegrees(yaw - look->yaw()));
  bool walking = off < kWalkWithin;
  bool back = false;
  if (facing != nullptr) {
    // Keeps its eyes on the threat and steps away from it.
    float faceYaw = 0.0f;
    float facePitch = 0.0f;
    AimAt(look->EyePosition(), *facing, kBodyHeight, faceYaw, facePitch);
    TurnToward(faceYaw, 0.0f, dt);
    const float between = std::fabs(WrapDegrees(yaw - look->yaw()));
    walking = between < 60.0f;
    back = between > 120.0f;
    const bool sideLeft = WrapDegrees(yaw - look->yaw()) < 0.0f;
    Input::SetKey(KeyCode::A, !walking && !back && sideLeft);
    Input::SetKey(KeyCode::D, !walking && !back && !sideLeft);
  } else {
    TurnToward(yaw, 0.0f, dt);
  }

  const float moved = Flat(me, lastPosition_);
  lastPosition_ = me;
  const bool moving = walking || back || facing != nullptr;
  if (moving && moved < 0.2f * player->walkSpeed * dt) {
    stuckFor_ += dt;
  } else {
    stuckFor_ = 0.0f;
  }
  Input::SetKey(KeyCode::S, back);
  if (facing != nullptr) {
    Input::SetKey(KeyCode::W, walking);
    return;
  }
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

void NewPlayerBot::Count(bool hurt) {
  if (hurt) ++hitsTaken_;
  float enemyHitPoints = 0.0f;
  for (Billboard* b : Billboard::All()) {
    if (const auto* target = b->gameObject()->GetComponent<Target>()) enemyHitPoints += target->HitPointsLeft();
  }
  const WeaponList* weapons = WeaponList::Active();
  const Weapon* gun = weapons != nullptr ? weapons->Current() : nullptr;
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
  switchLeft_ -= dt;
  if (gun == nullptr || player == nullptr || !gun->Dry()) return false;
  Input::SetMouseButton(0, false);
  trigger_ = false;
  bursting_ = false;
  target_ = nullptr;
  if (weapons->OtherLoadedSlot() >= 0) {
    if (switchLeft_ <= 0.0f) {
      Input::AddMouseWheel(-1.0f);
      switchLeft_ = kSwitchSeconds;
    }
    return true;
  }
  const Vec3 me = player->Position();
  const AmmoPickup* nearest = nullptr;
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
float NewPlayerBot::TurnToward(float yaw, float pitch, float dt) {
  MouseLook* look = MouseLook::Active();
  if (look == nullptr) return 180.0f;
  const float dy = WrapDegrees(yaw - look->yaw());
  const float dp = pitch - look->pitch();
  const float ease = std::min(1.0f, kTurnEase * dt);
  const float limit = kTurnRate * dt;
  const float stepYaw = std::clamp(dy * ease, -limit, limit);
  const float stepPitch = std::clamp(dp * ease, -limit, limit);
  // Through the mouse, as a hand would move it.
  const float factor = std::max(1e-4f, look->sensitivity * MouseLook::kDegreesPerPixel);
  Input::AddMouseDelta({stepYaw / factor, -stepPitch / factor});
  return std::max(std::fabs(dy - stepYaw), std::fabs(dp - stepPitch));
}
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
  path_.clear();
  if (!found) return false;
  for (int cell = br * w + bc; cell != -1; cell = came[cell]) {
    const int column = cell % w;
    const int row = cell / w;
    path_.push_back(map.ToWorld({static_cast<float>(column) + 0.5f, static_cast<float>(row) + 0.5f}, from.y));
  }
  std::reverse(path_.begin(), path_.end());
  return true;
}

}  // namespace rl::fps
