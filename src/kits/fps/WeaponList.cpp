/*
 * Runs the player's guns and grenades frame by frame. Update lets the timers run down first, then
 * takes input, then moves the aim and the thrown grenades, so a shot that fell due in this frame
 * can go in this frame. A shot goes from Fire to FireBullets, which traces it and deals the
 * damage, and on to Kick, which turns the shared MouseLook; Settle later gives that turn back.
 * DrawWeapon resets the draw, reload, bolt and aim state whenever another weapon comes to hand.
 * Grenades fly on in effects_ whatever is in hand, until UpdateEffects passes them to Explode.
 */
#include "kits/fps/WeaponList.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Texts.h"
#include "engine/input/Bindings.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "engine/input/Touch.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Toast.h"
#include "kits/fps/Billboard.h"
#include "kits/fps/Damage.h"
#include "kits/fps/FpsPlayer.h"
#include "kits/fps/GridMap.h"
#include "kits/fps/KitSound.h"
#include "kits/fps/LevelListener.h"
#include "kits/fps/MouseLook.h"
#include "kits/fps/ShotTrace.h"

namespace rl::fps {
namespace {

constexpr float kDrawSeconds = 0.35f;
constexpr float kMuzzleSeconds = 0.06f;
constexpr float kBloomShots = 6.0f;  // held fire spreads no further than this many shots' bloom
// Counted from Start: within it TryReload still drops the sights but begins no reload.
constexpr float kReloadGraceSeconds = 2.0f;
// A rested first shot goes this much tighter than the rest of a burst.
constexpr float kFirstShotCone = 0.5f;
// Aimed, the recoil climbs less and moving opens the cone less.
constexpr float kAimedRecoil = 0.66f;
constexpr float kAimedMove = 1.0f / 3.0f;
// Share of a shot's bloom that is added when fully aimed; aimAmount blends between this and the
// whole.
constexpr float kAimedBloom = 0.4f;
// The most shots one frame fires, however long it ran.
constexpr int kShotsPerFrame = 8;
// The left-right pattern of a burst's recoil, one step a shot, repeating.
constexpr float kSidePattern[] = {0.3f, 0.6f, 0.2f, -0.5f, -0.9f, -0.3f, 0.4f, 0.8f, 0.1f, -0.6f};
constexpr float kGravity = 12.0f;
// Keeps a grenade's centre this far above the floor at height 0 and below the ceiling at height 1.
constexpr float kGrenadeRadius = 0.08f;

// How hard each family kicks the view and the gun.
float KickOf(WeaponFamily family) {
  switch (family) {
    case WeaponFamily::pistol:
      return 0.7f;
    case WeaponFamily::smg:
      return 0.45f;
    case WeaponFamily::rifle:
      return 0.65f;
    case WeaponFamily::shotgun:
      return 1.4f;
    case WeaponFamily::sniper:
      return 1.5f;
    case WeaponFamily::grenade:
      break;
  }
  return 0.0f;
}

// A static inside a function is built on first use, so it does not depend on the order in which
// files set up their globals.
Live<WeaponList>& ActiveList() {
  static Live<WeaponList> current;
  return current;
}

ShotNoise& Noise() {
  static ShotNoise noise;
  return noise;
}

// Shots and explosions share one record and the newest overwrites the last. The sequence number
// goes up each time, which tells two noises apart even when time and place are equal.
void MakeNoise(Vec3 at) {
  Noise().time = Time::time();
  Noise().position = at;
  ++Noise().sequence;
}

}  // namespace

// This refers to the live record, which the next noise changes; to notice a new one, keep a copy
// of the sequence number and compare.
const ShotNoise& LastShotNoise() {
  return Noise();
}

void WeaponList::Reflect(FieldVisitor& v) {
  Field(v, "weapons", weapons);
  Field(v, "firstWeapon", firstWeapon);
  Field(v, "grenadeFuse", grenadeFuse);
  Field(v, "grenadeSpeed", grenadeSpeed);
  Field(v, "zoomWheelStep", zoomWheelStep);
  Field(v, "zoomFovMin", zoomFovMin);
  Field(v, "zoomFovMax", zoomFovMax);
}

// The list enabled last becomes the active one; Active checks on each call whether it still is
// enabled.
void WeaponList::OnEnable() {
  ActiveList() = this;
}

WeaponList* WeaponList::Active() {
  WeaponList* list = ActiveList().Get();
  return list != nullptr && list->isActiveAndEnabled() ? list : nullptr;
}

Weapon* WeaponList::At(int position) {
  if (position < 0 || position >= static_cast<int>(weapons.size())) return nullptr;
  return &weapons[static_cast<std::size_t>(position)];
}

// Shares the range check of the version above, which writes nothing, so casting the const away
// changes no object.
const Weapon* WeaponList::At(int position) const {
  return const_cast<WeaponList*>(this)->At(position);
}

Weapon* WeaponList::Current() {
  return At(currentWeapon);
}

// The answer is a slot, 0 or 1, and not a position in `weapons`. The gun in hand is left out, and
// so is the grenade, which SlotPosition does not return. It is -1 when no other gun has a bullet
// left, loaded or spare.
int WeaponList::OtherLoadedSlot() const {
  for (const int slot : {0, 1}) {
    const Weapon* gun = At(SlotPosition(slot));
    if (gun != nullptr && gun != Current() && !gun->Dry()) return slot;
  }
  return -1;
}

const Weapon* WeaponList::Current() const {
  return const_cast<WeaponList*>(this)->At(currentWeapon);
}

// Positions come in rising order; Cycle steps through them in it, and SlotPosition counts guns by
// it.
std::vector<int> WeaponList::CarriedPositions() const {
  std::vector<int> carried;
  for (std::size_t i = 0; i < weapons.size(); ++i) {
    if (weapons[i].owned) carried.push_back(static_cast<int>(i));
  }
  return carried;
}

void WeaponList::Start() {
  startTime_ = Time::time();
  if (static_cast<int>(weapons.size()) < kWeaponPositions) {
    Log::Write("WeaponList: " + std::to_string(weapons.size()) + " weapon positions, expected at least " +
               std::to_string(kWeaponPositions) + "; the missing positions are empty");
    // The list grows before any pointer into it is taken below, because push_back may move the
    // elements.
    while (static_cast<int>(weapons.size()) < kWeaponPositions) {
      Weapon empty;
      empty.name = "(empty)";
      // The family lets a position filled in here pass the IsGrenade test below and receive
      // grenades.
      if (static_cast<int>(weapons.size()) == kGrenadePosition) empty.family = WeaponFamily::grenade;
      weapons.push_back(empty);
    }
  }
  // A rig that nobody armed (a kit demo) still gets its first weapon and a few grenades.
  if (CarriedPositions().empty()) {
    if (Weapon* first = At(firstWeapon); first != nullptr && !first->IsGrenade()) {
      first->owned = true;
      // A magazine of 30 gets 90 spare bullets; a count the set-up already gave is kept.
      if (first->spareAmmo <= 0) first->spareAmmo = first->magazineSize * 3;
    }
    if (Weapon* grenade = At(kGrenadePosition); grenade != nullptr && grenade->IsGrenade()) {
      grenade->owned = true;
      if (grenade->spareAmmo <= 0) grenade->spareAmmo = 3;
    }
  }
  // The choice goes from the first weapon, if owned, to the first carried gun, then to whatever is
  // carried, such as a lone grenade. It stays -1 when nothing is, and Current then returns null.
  int draw = -1;
  if (At(firstWeapon) == nullptr) {
    Log::Write("WeaponList: first weapon position " + std::to_string(firstWeapon) + " is out of range 0-" +
               std::to_string(weapons.size() - 1) + "; drawing the first carried weapon");
  } else if (At(firstWeapon)->owned) {
    draw = firstWeapon;
  }
  if (draw < 0) {
    for (int p : CarriedPositions()) {
      if (!weapons[static_cast<std::size_t>(p)].IsGrenade()) {
        draw = p;
        break;
      }
    }
  }
  if (draw < 0 && !CarriedPositions().empty()) draw = CarriedPositions().front();
  currentWeapon = draw;
  if (draw >= 0) DrawWeapon(draw);
}

// Does not check the position; Select tests range and ownership before it calls. A reload under
// way is lost without moving a bullet, since bullets move only when its timer ends. The throw
// cooldown is left running, so changing weapons does not speed up grenades.
void WeaponList::DrawWeapon(int position) {
  currentWeapon = position;
  drawLeft_ = kDrawSeconds;
  reloadLeft_ = 0.0f;
  boltLeft_ = 0.0f;
  cooldown_ = 0.0f;
  aiming_ = false;
  aimAmount = 0.0f;
  bloom_ = 0.0f;
  burstShots_ = 0;
}

float WeaponList::drawFraction() const {
  return Clamp01(drawLeft_ / kDrawSeconds);
}

// Runs from 0 to 1 and is 0 when no reload is on: with 2.2 seconds in all and 0.55 left it is
// 0.75.
float WeaponList::reloadFraction() const {
  return reloadTotal_ > 0.0f && reloadLeft_ > 0.0f ? 1.0f - reloadLeft_ / reloadTotal_ : 0.0f;
}

// True means the weapon is in hand afterwards. Choosing the one already there also succeeds,
// without restarting its draw or ending a reload.
bool WeaponList::Select(int position) {
  const Weapon* w = At(position);
  if (w == nullptr || !w->owned) return false;
  if (position == currentWeapon) return true;
  // Putting the gun away takes the eye off the scope.
  if (zoomed_) SetZoom(false);
  aiming_ = false;
  DrawWeapon(position);
  return true;
}

void WeaponList::Cycle(int steps) {
  const std::vector<int> carried = CarriedPositions();
  if (carried.empty() || steps == 0) return;
  const int n = static_cast<int>(carried.size());
  auto it = std::find(carried.begin(), carried.end(), currentWeapon);
  // If the weapon in hand is not carried, one step forward lands on the first carried weapon and
  // one step back on the last.
  int index = it != carried.end() ? static_cast<int>(it - carried.begin()) : (steps > 0 ? -1 : 0);
  // The remainder of a negative number is negative in C++, hence the added n: with three weapons,
  // one step back from 0 gives -1, then 2.
  index = ((index + steps) % n + n) % n;
  Select(carried[static_cast<std::size_t>(index)]);
}

int WeaponList::SlotPosition(int slot) const {
  const auto isGun = [this](int p) {
    return p >= 0 && p < static_cast<int>(weapons.size()) && weapons[static_cast<std::size_t>(p)].owned &&
           !weapons[static_cast<std::size_t>(p)].IsGrenade();
  };
  // A set primarySlot turns the counting below off altogether. Slot 1 is then empty unless
  // secondarySlot names an owned gun, even if other guns are carried.
  if (primarySlot >= 0) {
    const int p = slot == 0 ? primarySlot : (slot == 1 ? secondarySlot : -1);
    return isGun(p) ? p : -1;
  }
  // Without set slots, slot 0 is the first owned gun by position and slot 1 the second; grenades
  // are not counted.
  int seen = 0;
  for (int p : CarriedPositions()) {
    if (!isGun(p)) continue;
    if (seen == slot) return p;
    ++seen;
  }
  return -1;
}

void WeaponList::SwitchGun() {
  const int primary = SlotPosition(0);
  const int secondary = SlotPosition(1);
  // From the primary to the secondary; from anything else (the secondary, the grenade) to the primary.
  const bool toSecondary = primary < 0 || (currentWeapon == primary && secondary >= 0);
  // With neither slot filled this is -1 and the hand stays as it is. With only a primary, Select
  // finds it already in hand or brings it back from the grenade.
  const int next = toSecondary ? secondary : primary;
  if (next >= 0) Select(next);
}

bool WeaponList::HasGrenades() const {
  const int p = kGrenadePosition;
  if (p >= static_cast<int>(weapons.size())) return false;
  const Weapon& grenade = weapons[static_cast<std::size_t>(p)];
  return grenade.IsGrenade() && grenade.owned && grenade.spareAmmo > 0;
}

// The gun in hand gets the bullets. With a grenade or nothing in hand they go to the primary, or
// to the secondary if there is no primary. False means that nothing was added.
bool WeaponList::TakeAmmo(int amount) {
  Weapon* gun = Current();
  if (gun == nullptr || gun->IsGrenade() || !gun->owned)
    gun = At(SlotPosition(0) >= 0 ? SlotPosition(0) : SlotPosition(1));
  if (gun == nullptr || gun->IsGrenade() || amount <= 0) return false;
  // Comparing with the room left avoids a signed overflow, which is undefined; the count stops at
  // the largest int.
  gun->spareAmmo = amount > std::numeric_limits<int>::max() - gun->spareAmmo ? std::numeric_limits<int>::max()
                                                                             : gun->spareAmmo + amount;
  // Only the gun in hand can reload, so one that is put away just keeps the spare bullets.
  if (gun == Current() && gun->loadedBullets <= 0) TryReload();
  return true;
}

void WeaponList::Refuse(const std::string& why) {
  PlayKitSound(gameObject(), "audio/empty");
  Toast::Post(why);
}

void WeaponList::TakeGrenade() {
  if (!HasGrenades()) {
    Refuse(Texts::Get("toast.noGrenades", "No grenades"));
    return;
  }
  Select(kGrenadePosition);
}

// Scoped, the wheel zooms (up is closer); otherwise it changes guns.
void WeaponList::HandleWheel(float wheel) {
  if (wheel == 0.0f) return;
  if (zoomed_) {
    if (Weapon* w = Current()) {
      // Sorted here so that limits entered the wrong way round still make a valid range.
      const float lo = std::min(zoomFovMin, zoomFovMax);
      const float hi = std::max(zoomFovMin, zoomFovMax);
      // At 30 degrees with a step of 5, a wheel value of 1 gives 25. The result is kept in the
      // weapon itself, so its scope opens at the same zoom next time.
      w->zoomFov = Clamp(w->zoomFov - wheel * zoomWheelStep, lo, hi);
    }
    return;
  }
  // With two gun slots the wheel's direction makes no difference.
  SwitchGun();
}

void WeaponList::SetZoom(bool on) {
  zoomed_ = on;
  ShowSliderFlag = on;
}

// A gun without a zoomFov is aimed over open sights: aiming_ changes but the scope stays off.
void WeaponList::SetAim(bool on) {
  aiming_ = on;
  const Weapon* w = Current();
  if (w != nullptr && w->CanZoom()) SetZoom(on);
}

// Each press toggles the aim. It is ignored with a grenade in hand, during a reload, while the
// weapon is not raised and when the player is dead.
void WeaponList::PressZoom() {
  const Weapon* w = Current();
  const FpsPlayer* player = FpsPlayer::Active();
  if (w == nullptr || w->IsGrenade() || reloading() || !raised()) return;
  if (player != nullptr && player->IsDead()) return;
  SetAim(!aiming_);
}

// Brings the sights up at once instead of over aimTime. Clearing the bloom and the burst makes the
// next shot a rested first one, with its tighter cone. False means there is no gun to aim, or it
// is reloading.
bool WeaponList::RaiseSights() {
  const Weapon* w = Current();
  if (w == nullptr || w->IsGrenade() || reloading()) return false;
  if (!aiming_) SetAim(true);
  aimAmount = 1.0f;
  bloom_ = 0.0f;
  burstShots_ = 0;
  // The value UpdateAim would reach at full aim, set now so that it holds before the next Update.
  fovScale = Clamp(openSightsFov, 0.2f, 1.0f);
  return true;
}

void WeaponList::TryReload() {
  Weapon* w = Current();
  if (w == nullptr || w->IsGrenade() || !raised()) return;
  // Any reload attempt drops the sights and the scope, also one that cannot happen.
  aiming_ = false;
  zoomed_ = false;
  ShowSliderFlag = false;
  if (reloading() || w->spareAmmo <= 0 || w->loadedBullets >= w->magazineSize) return;
  if (Time::time() - startTime_ < kReloadGraceSeconds) return;
  // The minimum matters: UpdateTimers fills the magazine when a running timer ends, so a reload of
  // zero seconds would never finish.
  reloadTotal_ = std::max(0.05f, w->reloadTime);
  reloadLeft_ = reloadTotal_;
  PlayKitSound(gameObject(), "audio/reload");
}

// True only when a bullet or a grenade left. Cooldown, draw and reload are checked first, so
// HandleInput can call this again and again within a frame and stop at the first false.
bool WeaponList::Fire() {
  Weapon* w = Current();
  if (w == nullptr || !raised() || reloading() || cooldown_ > 0.0f) return false;
  const FpsPlayer* player = FpsPlayer::Active();
  if (player != nullptr && player->IsDead()) return false;
  if (w->IsGrenade()) {
    if (w->spareAmmo <= 0 || throwCooldown_ > 0.0f) return false;
    ThrowGrenade();
    return true;
  }
  if (w->loadedBullets <= 0) {
    PlayKitSound(gameObject(), "audio/empty");
    // Spaces out the clicks of an empty gun.
    cooldown_ = 0.25f;
    TryReload();
    return false;
  }
  --w->loadedBullets;
  // Due from when the last one was due, not from this frame: the rate holds at any frame rate.
  cooldown_ = std::min(cooldown_, 0.0f) + 1.0f / std::max(0.1f, w->fireRate);
  muzzleLeft_ = kMuzzleSeconds;
  recoil_ = KickOf(w->family);
  // Runs before the bloom and the burst count go up, so a shot flies with the cone from before it
  // and a first shot still gets kFirstShotCone.
  FireBullets(*w);
  ++shotsFired_;
  ++burstShots_;
  sinceShot_ = 0.0f;
  // Aimed, held fire spreads less.
  const float bloom = std::max(0.0f, w->bloom) * (1.0f + (kAimedBloom - 1.0f) * aimAmount);
  // With a bloom of 0.35 the total stops at 2.1 degrees. From the hip six shots reach it, while
  // each fully aimed shot adds only 0.14.
  bloom_ = std::min(std::max(0.0f, w->bloom) * kBloomShots, bloom_ + bloom);
  // Needs the burst count already raised and aimAmount not yet dropped by the bolt below.
  Kick(*w);
  // Working the bolt takes the eye off the target: the sights settle again.
  if (w->boltAction) {
    aimAmount = 0.0f;
    // At one shot a second this is 0.3 seconds, at two it is 0.25. UpdateTimers plays the bolt's
    // sound when it runs out.
    boltLeft_ = std::min(0.3f, 0.5f / std::max(0.1f, w->fireRate));
  }
  PlayKitSound(gameObject(), std::string("audio/shot_") + FamilyName(w->family));
  MakeNoise(gameObject()->WorldPosition());
  // The last bullet starts the reload by itself, which also drops the sights.
  if (w->loadedBullets == 0 && w->spareAmmo > 0) TryReload();
  return true;
}

void WeaponList::FireBullets(Weapon& weapon) {
  const MouseLook* look = MouseLook::Active();
  FpsPlayer* player = FpsPlayer::Active();
  // Without a MouseLook the shot leaves level from the object's own position and heading.
  const Vec3 eye = look != nullptr ? look->EyePosition() : gameObject()->WorldPosition();
  const float yaw = look != nullptr ? look->yaw() : gameObject()->WorldEulerAngles().y;
  const float pitch = look != nullptr ? look->pitch() : 0.0f;
  // Read once, so the pellets of one shot all start from the same cone.
  const float cone = CurrentCone();
  const int pellets = std::max(1, weapon.pellets);
  bool struck = false;
  bool headShot = false;
  for (int i = 0; i < pellets; ++i) {
    // Anywhere in a round cone, more often near its middle; shotgun pellets
    // always fan out around the centre one.
    const float c = i == 0 || pellets == 1 ? cone : std::max(cone, weapon.ConeAt(0.0f) * 0.8f);
    // The cone is its full width, so half of it is the furthest a bullet strays: 1.3 degrees for a
    // cone of 2.6. An evenly drawn radius crowds the shots towards the middle.
    const float r = c * 0.5f * Random::Range(0.0f, 1.0f);
    const float a = Random::Range(0.0f, 6.2831853f);
    const float dy = r * std::cos(a);
    const float dp = r * std::sin(a);
    ShotHit hit;
    if (!TraceShot(eye, yaw + dy, pitch + dp, weapon.range, hit)) continue;
    Damage d;
    // Distance and body part are weighed for each pellet by itself, so one shotgun blast can mix
    // head and body damage.
    d.amount = weapon.DamageAt(hit.distance) * hit.damageMultiplier;
    d.attackerPosition = gameObject()->WorldPosition();
    d.part = hit.part;
    d.kind = DamageKind::Weapon;
    d.byPlayer = true;
    const bool head = hit.part != nullptr && hit.part->name() == "NeckHead";
    // The flash comes before the damage, which may kill the target and change the set of
    // billboards.
    hit.billboard->Flash(head);
    hit.target->TakeDamage(d);
    struck = true;
    headShot = headShot || head;
  }
  // One marker and one sound for the whole shot, however many pellets struck; a single pellet in
  // the head makes it a head shot.
  if (!struck) return;
  if (player != nullptr) player->ShowHitMarker(headShot);
  PlayKitSound(gameObject(), headShot ? "audio/headshot" : "audio/hit");
}

// Takes the grenade from its own position in the list rather than from the hand, so it can be
// thrown while a gun is held. Its separate cooldown leaves the gun's rate of fire alone.
void WeaponList::ThrowGrenade() {
  Weapon* grenade = At(kGrenadePosition);
  const FpsPlayer* player = FpsPlayer::Active();
  if (grenade == nullptr || !grenade->owned || grenade->spareAmmo <= 0 || throwCooldown_ > 0.0f) return;
  if (player != nullptr && player->IsDead()) return;
  const MouseLook* look = MouseLook::Active();
  const Vec3 eye = look != nullptr ? look->EyePosition() : gameObject()->WorldPosition();
  const Vec2 forward = YawForward(look != nullptr ? look->yaw() : gameObject()->WorldEulerAngles().y);
  const float pitch = (look != nullptr ? look->pitch() : 0.0f) * kDegToRad;
  --grenade->spareAmmo;
  throwCooldown_ = 1.0f / std::max(0.1f, grenade->fireRate);
  Effect e;
  e.kind = Effect::Kind::Grenade;
  // `forward` is a flat vector: its y is the world's z, here and in the effect's velocity.
  e.position = eye + Vec3{forward.x * 0.3f, 0.0f, forward.y * 0.3f};
  // The height of release is fixed, whatever the height of the eye.
  e.position.y = kEyeHeight - 0.1f;
  // Lobbed a little upward, so a level throw lands a few metres off.
  e.velocity = forward * (grenadeSpeed * std::cos(pitch));
  // The pitch splits grenadeSpeed into a flat and an upward part. A level throw has only the 2.5
  // upward; looking down far enough makes the sum negative.
  e.verticalSpeed = 2.5f + grenadeSpeed * std::sin(pitch);
  e.timeLeft = grenadeFuse;
  effects_.push_back(e);
  PlayKitSound(gameObject(), "audio/throw");
  // Must follow the count going down, since it acts only when no grenade is left.
  AfterThrow();
}

void WeaponList::AfterThrow() {
  // Out of grenades with one in hand: back to a gun.
  const Weapon* w = Current();
  if (w == nullptr || !w->IsGrenade() || w->spareAmmo > 0) return;
  for (int p : CarriedPositions()) {
    if (!weapons[static_cast<std::size_t>(p)].IsGrenade()) {
      Select(p);
      return;
    }
  }
}

void WeaponList::Explode(Vec3 at, const Weapon& grenade) {
  // The floor of 0.5 also keeps the divisions by the radius below from meeting zero.
  const float radius = std::max(0.5f, grenade.range);
  const GridMap* map = GridMap::Active();
  const Vec3 thrower = gameObject()->WorldPosition();
  // Copy: a death may change the set of billboards.
  const std::vector<Billboard*> all = Billboard::All();
  bool struck = false;
  for (Billboard* b : all) {
    auto* target = b->gameObject()->GetComponent<Target>();
    // Billboards without a Target take no blast, nor do targets already dead, including those
    // killed earlier in this loop.
    if (target == nullptr || target->IsDead()) continue;
    const Vec3 p = b->gameObject()->WorldPosition();
    // Measured on the ground; height does not count.
    const float d = std::hypot(p.x - at.x, p.z - at.z);
    if (d >= radius || (map != nullptr && !map->LineOfSight(at, p))) continue;
    Damage damage;
    // Falls evenly to nothing at the edge: 150 damage with a radius of 4 leaves 112.5 at a
    // distance of 1.
    damage.amount = grenade.damage * (1.0f - d / radius);
    damage.attackerPosition = thrower;
    damage.kind = DamageKind::Explosion;
    damage.byPlayer = true;
    b->Flash(false);
    target->TakeDamage(damage);
    struck = true;
  }
  if (FpsPlayer* player = FpsPlayer::Active()) {
    if (struck) player->ShowHitMarker(false);
    const Vec3 p = player->Position();
    const float d = std::hypot(p.x - at.x, p.z - at.z);
    if (d < radius && (map == nullptr || map->LineOfSight(at, p))) {
      // The player's own grenade hurts him at 0.4 of its strength: 45 where an enemy would take
      // 112.5.
      player->TakeDamage(grenade.damage * 0.4f * (1.0f - d / radius), at);
    }
  }
  Effect blast;
  blast.kind = Effect::Kind::Blast;
  blast.position = at;
  blast.position.y = 0.0f;
  blast.timeLeft = kBlastSeconds;
  // Adding to effects_ here may move its elements, so Explode must not be called from inside a
  // loop over them.
  effects_.push_back(blast);
  PlayKitSoundAt(gameObject(), "audio/explosion", at);
  MakeNoise(at);
}

void WeaponList::UpdateEffects(float dt) {
  const GridMap* map = GridMap::Active();
  // Blasts are gathered during the loop and set off after it, because Explode adds to effects_.
  std::vector<Vec3> blasts;
  for (Effect& e : effects_) {
    e.timeLeft -= dt;
    // A blast only ages; the rest of the loop is a grenade's flight.
    if (e.kind != Effect::Kind::Grenade) continue;
    Vec3 next = e.position + Vec3{e.velocity.x * dt, 0.0f, e.velocity.y * dt};
    // Up and down between floor and ceiling, losing speed at each bounce.
    e.verticalSpeed -= kGravity * dt;
    next.y = e.position.y + e.verticalSpeed * dt;
    if (next.y < kGrenadeRadius) {
      next.y = kGrenadeRadius;
      // A landing faster than 0.8 bounces: falling at 4 it rises again at 1.4 and keeps 0.6 of its
      // flat speed. A slower one stays down and rolls.
      if (e.verticalSpeed < -0.8f) {
        PlayKitSoundAt(gameObject(), "audio/grenade_bounce", next, -e.verticalSpeed / 6.0f);
        e.verticalSpeed = -e.verticalSpeed * 0.35f;
        e.velocity = e.velocity * 0.6f;
      } else {
        e.verticalSpeed = 0.0f;
        e.velocity = e.velocity * std::max(0.0f, 1.0f - 5.0f * dt);  // rolling to a stop
      }
    } else if (next.y > 1.0f - kGrenadeRadius) {
      next.y = 1.0f - kGrenadeRadius;
      // Sent downwards whatever the sign was, so it cannot stick to the ceiling.
      e.verticalSpeed = -std::fabs(e.verticalSpeed) * 0.35f;
    }
    if (map != nullptr) {
      // Bounce off walls, losing half the speed.
      if (map->IsWallAt(next.x, e.position.z)) {
        PlayKitSoundAt(gameObject(), "audio/grenade_bounce", next, std::fabs(e.velocity.x) / 6.0f);
        e.velocity.x = -e.velocity.x * 0.5f;
        next.x = e.position.x;
      }
      if (map->IsWallAt(next.x, next.z)) {
        PlayKitSoundAt(gameObject(), "audio/grenade_bounce", next, std::fabs(e.velocity.y) / 6.0f);
        e.velocity.y = -e.velocity.y * 0.5f;
        next.z = e.position.z;
      }
    }
    // A grenade that runs into someone drops at their feet.
    for (const Billboard* b : Billboard::All()) {
      if (!b->solid()) continue;
      const Vec3 p = b->gameObject()->WorldPosition();
      if (std::hypot(p.x - next.x, p.z - next.z) < b->radius + 0.1f) {
        // Only the flat motion stops; the vertical speed is kept, so it still falls.
        e.velocity = {};
        next.x = e.position.x;
        next.z = e.position.z;
        break;
      }
    }
    e.position = next;
    // Slows the flight a little each frame; the limit at 0 keeps a very long frame from turning it
    // round.
    e.velocity = e.velocity * std::max(0.0f, 1.0f - 1.4f * dt);
    if (e.timeLeft <= 0.0f) blasts.push_back(e.position);
  }
  // Grenades that went off are removed before Explode adds their blasts, so none goes off twice.
  effects_.erase(std::remove_if(effects_.begin(), effects_.end(), [](const Effect& e) { return e.timeLeft <= 0.0f; }),
                 effects_.end());
  if (blasts.empty()) return;
  // Stands in only when the list has no grenade position at all.
  Weapon fallback;
  fallback.family = WeaponFamily::grenade;
  fallback.damage = 150.0f;
  fallback.range = 4.0f;
  const Weapon* grenade = At(kGrenadePosition);
  for (const Vec3& at : blasts) Explode(at, grenade != nullptr ? *grenade : fallback);
}

// The full width in degrees of the cone for a shot fired now, and 0 for a grenade or an empty
// hand. FireBullets must read it before the shot is counted.
float WeaponList::CurrentCone() const {
  const Weapon* w = Current();
  if (w == nullptr || w->IsGrenade()) return 0.0f;
  const FpsPlayer* player = FpsPlayer::Active();
  // From 0 at rest to 1 at running speed or above; the minimum guards against a runSpeed of zero.
  const float moving = player != nullptr ? Clamp01(player->speed() / std::max(0.1f, player->runSpeed)) : 0.0f;
  const float base = w->ConeAt(aimAmount) * (burstShots_ == 0 ? kFirstShotCone : 1.0f);
  const float move = std::max(0.0f, w->movePenalty) * moving * (1.0f + (kAimedMove - 1.0f) * aimAmount);
  // With spread 2.6 and movePenalty 2.5, a rested first shot from the hip has 1.3 degrees standing
  // and 3.8 at a full run. The tighter first shot applies to the weapon's own cone and not to the
  // part from moving.
  return base + bloom_ + move;
}

float WeaponList::PaceScale() const {
  const Weapon* w = Current();
  if (w == nullptr || w->IsGrenade()) return 1.0f;
  // Half aimed with an aimWalk of 0.6, the player walks at 0.8 of his pace.
  return 1.0f + (Clamp(w->aimWalk, 0.1f, 1.0f) - 1.0f) * aimAmount;
}

void WeaponList::TurnView(float yaw, float pitch) {
  if (yaw == 0.0f && pitch == 0.0f) return;
  if (MouseLook* look = MouseLook::Active()) look->Turn(yaw, pitch);
}

// Turns the view for one shot and adds the turn to kickPitch_ and kickYaw_, the amounts Settle
// still has to give back.
void WeaponList::Kick(const Weapon& weapon) {
  const float scale = 1.0f + (kAimedRecoil - 1.0f) * aimAmount;
  // Fire has already counted this shot, so the first takes step 0 and the eleventh starts the
  // pattern over.
  const std::size_t step = static_cast<std::size_t>(burstShots_ - 1) % std::size(kSidePattern);
  const float climb = std::max(0.0f, weapon.recoil) * scale * Random::Range(0.85f, 1.15f);
  const float side = weapon.recoilSide * scale * kSidePattern[step];
  const MouseLook* look = MouseLook::Active();
  const float before = look != nullptr ? look->pitch() : 0.0f;
  TurnView(side, climb);
  // At the top of the look range the view climbs no further, and gives back only what it climbed.
  kickPitch_ += look != nullptr ? look->pitch() - before : 0.0f;
  // Without a MouseLook nothing was turned, so nothing is owed.
  kickYaw_ += look != nullptr ? side : 0.0f;
}

// Once the trigger rests, the bloom goes and the view comes back down within the gun's settle time.
void WeaponList::Settle(float dt) {
  // A player who pulled the view down against the climb has taken that much back himself.
  if (const MouseLook* look = MouseLook::Active(); look != nullptr && kickPitch_ > 0.0f) {
    // pitchLeft_ is the pitch at the end of the last Update, so the difference came from outside
    // this class. With 2 degrees owed, a pull of 0.5 down leaves 1.5.
    const float pulled = look->pitch() - pitchLeft_;
    if (pulled < 0.0f) kickPitch_ = std::max(0.0f, kickPitch_ + pulled);
  }
  const Weapon* w = Current();
  const float settle = w != nullptr ? std::max(0.05f, w->settleTime) : 0.45f;
  const float interval = w != nullptr ? 1.0f / std::max(0.1f, w->fireRate) : 0.1f;
  sinceShot_ += dt;
  // The trigger counts as resting once a little more than one shot's interval has passed, so
  // nothing settles between the shots of held fire: at 8 shots a second this is 0.145 seconds.
  if (sinceShot_ <= interval + 0.02f) return;
  const float bloomMax = w != nullptr ? std::max(0.0f, w->bloom) * kBloomShots : 0.0f;
  // Falls at a steady rate, so the fullest bloom is gone in one settle time; the 0.5 keeps the
  // rate above zero for guns with little bloom.
  bloom_ = std::max(0.0f, bloom_ - std::max(bloomMax, 0.5f) * dt / settle);
  // The burst ends only here, when the bloom is gone: the next shot is tight again and starts the
  // side pattern afresh.
  if (bloom_ <= 0.0f) burstShots_ = 0;
  // The exponential gives the same path at any frame rate; after one settle time about 2 percent
  // of the kick is left.
  const float back = 1.0f - std::exp(-4.0f * dt / settle);
  const float pitch = kickPitch_ * back;
  const float yaw = kickYaw_ * back;
  kickPitch_ -= pitch;
  kickYaw_ -= yaw;
  TurnView(-yaw, -pitch);
}

void WeaponList::UpdateAim(float dt) {
  const Weapon* w = Current();
  const FpsPlayer* player = FpsPlayer::Active();
  if (w == nullptr || w->IsGrenade() || reloading() || (player != nullptr && player->IsDead())) aiming_ = false;
  const float rise = w != nullptr ? std::max(0.02f, w->aimTime) : 0.2f;
  // A bolt being worked holds the sights down; they settle once it is home.
  const bool cycling = w != nullptr && w->boltAction && cooldown_ > 0.0f;
  // Sights drop twice as fast as they rise: with an aimTime of 0.22 they come down in 0.11
  // seconds. Letting go of the aim lowers them even while the bolt is worked.
  if (!cycling || !aiming_) aimAmount = Clamp01(aimAmount + (aiming_ ? dt : -dt * 2.0f) / rise);
  // With an openSightsFov of 0.7, half aimed gives 0.85.
  fovScale = 1.0f + (Clamp(openSightsFov, 0.2f, 1.0f) - 1.0f) * aimAmount;
  // A scope wanders in a slow loop while aimed, more so on the move.
  Vec2 sway;
  if (w != nullptr && zoomed_ && aiming_ && w->sway > 0.0f) {
    swayClock_ += dt;
    const float moving = player != nullptr ? Clamp01(player->speed() / std::max(0.1f, player->walkSpeed)) : 0.0f;
    // A sway of 1 is 1.75 with the sights half up at rest, and 2 fully aimed at walking speed.
    const float amount = w->sway * (1.0f + 1.5f * (1.0f - aimAmount)) * (1.0f + moving);
    // The vertical wave runs at twice the pace of the sideways one, which makes the path a loop
    // and not a line.
    sway = {amount * std::sin(swayClock_ * 1.1f), amount * 0.6f * std::sin(swayClock_ * 2.2f + 0.7f)};
  }
  // Only the change since the last frame is turned. When the sway ends it becomes zero, and this
  // same step takes the remaining offset back out of the view.
  TurnView(sway.x - swayShown_.x, sway.y - swayShown_.y);
  swayShown_ = sway;
}

// Runs before input, so whatever ends in this frame no longer blocks it. The cooldown may go below
// zero to carry the overshoot: at 8 shots a second and frames of 0.1 seconds, 0.025 falls to
// -0.075, and firing then sets it to 0.05 instead of 0.125.
void WeaponList::UpdateTimers(float dt) {
  // Owed shots are those that fell due within this frame, never a backlog from a reload or a draw.
  cooldown_ = std::max(cooldown_ - dt, -dt);
  throwCooldown_ = std::max(0.0f, throwCooldown_ - dt);
  muzzleLeft_ = std::max(0.0f, muzzleLeft_ - dt);
  recoil_ = std::max(0.0f, recoil_ - dt * 7.0f);
  drawLeft_ = std::max(0.0f, drawLeft_ - dt);
  if (boltLeft_ > 0.0f) {
    boltLeft_ -= dt;
    if (boltLeft_ <= 0.0f) PlayKitSound(gameObject(), "audio/bolt");
  }
  Settle(dt);
  if (reloadLeft_ > 0.0f) {
    reloadLeft_ -= dt;
    if (reloadLeft_ <= 0.0f) {
      reloadLeft_ = 0.0f;
      if (Weapon* w = Current()) {
        // With 12 of 30 loaded and 10 spare, all 10 go in, leaving 22 loaded and none spare.
        const int take = std::min(w->magazineSize - w->loadedBullets, w->spareAmmo);
        if (take > 0) {
          w->loadedBullets += take;
          w->spareAmmo -= take;
        }
      }
    }
  }
}

void WeaponList::HandleInput() {
  // Slots by the player's bindings: 1 primary, 2 secondary, 3 the grenade.
  for (int slot = 0; slot < 2; ++slot) {
    if (!Bindings::Pressed(slot == 0 ? Action::Weapon1 : Action::Weapon2)) continue;
    if (const int p = SlotPosition(slot); p >= 0) Select(p);
  }
  if (Bindings::Pressed(Action::Weapon3)) TakeGrenade();
  HandleWheel(Input::mouseWheel());
  if (Gamepad::ButtonDown(PadButton::Y) || Touch::TakePress(TouchButton::Switch)) SwitchGun();
  if (Bindings::Pressed(Action::Grenade) || Gamepad::ButtonDown(PadButton::RightShoulder) ||
      Touch::TakePress(TouchButton::Grenade)) {
    // Throws straight away without changing the weapon in hand, unlike the third slot's binding,
    // which only takes the grenade out.
    if (HasGrenades()) {
      ThrowGrenade();
    } else {
      Refuse(Texts::Get("toast.noGrenades", "No grenades"));
    }
  }
  if (Bindings::Pressed(Action::Reload) || Gamepad::ButtonDown(PadButton::X) || Touch::TakePress(TouchButton::Reload)) {
    TryReload();
  }
  if (Bindings::Pressed(Action::Zoom) || Gamepad::TriggerDown(Gamepad::Side::Left) ||
      Touch::TakePress(TouchButton::Zoom)) {
    PressZoom();
  }

  // Read after the switches above, so the trigger acts on the weapon that is in hand now.
  const Weapon* w = Current();
  // A click on a HUD button (pause...) is for the button, not the gun.
  // A finger on the screen is the pointer too, but only the on-screen fire button shoots.
  const bool fireOnPointer = Bindings::Get(Action::Fire) == MouseBinding(0);
  const bool touchPointer = fireOnPointer && Input::pointerIsTouch();
  // Applies only while firing is bound to the left mouse button; a key bound to it fires wherever
  // the pointer is.
  const bool onButton =
      fireOnPointer && Input::pointerInside() && EventSystem::SelectableAt(Input::pointerPosition()) != nullptr;
  const bool padFire = Gamepad::TriggerDown(Gamepad::Side::Right) || Touch::TakePress(TouchButton::Fire);
  const bool pressed = (Bindings::Pressed(Action::Fire) && !onButton && !touchPointer) || padFire;
  const bool fireHeld = (Bindings::Held(Action::Fire) && !onButton && !touchPointer) ||
                        Gamepad::TriggerHeld(Gamepad::Side::Right) || Touch::Held(TouchButton::Fire);
  // Only an automatic weapon goes on firing while held; the others need a new press for each shot.
  const bool held = autoFire && w != nullptr && w->automatic && fireHeld;
  if (shotRequested_ || pressed || held) {
    bool fired = Fire();
    // Held, every shot that fell due this frame goes, however long the frame ran.
    for (int more = 1; fired && held && more < kShotsPerFrame && cooldown_ <= 0.0f; ++more) {
      if (!Fire()) break;
    }
    // A scripted shot waits for the weapon unless it can never fire.
    const Weapon* now = Current();
    // Out of bullets in the magazine and spare, or out of grenades. A reload under way still
    // counts as hope, so the request stays until it ends.
    const bool hopeless = now == nullptr ||
                          (!now->IsGrenade() && now->loadedBullets <= 0 && now->spareAmmo <= 0 && !reloading()) ||
                          (now->IsGrenade() && now->spareAmmo <= 0);
    if (fired || hopeless) shotRequested_ = false;
  }
  // A trigger at rest owes no shots: the next press fires at once, not a volley.
  if (!held) cooldown_ = std::max(cooldown_, 0.0f);
}

void WeaponList::Update() {
  const float dt = Time::deltaTime();
  if (dt <= 0.0f) return;  // paused
  UpdateTimers(dt);
  const FpsPlayer* player = FpsPlayer::Active();
  // A dead player gives no input, but timers go on and grenades already thrown still fly and go
  // off.
  if (player == nullptr || !player->IsDead()) HandleInput();
  UpdateAim(dt);
  UpdateEffects(dt);
  // Noted after recoil, settling and sway have all turned the view, so that none of them is taken
  // for the player's own pull in the next Settle.
  if (const MouseLook* look = MouseLook::Active()) pitchLeft_ = look->pitch();
}

}  // namespace rl::fps
