#pragma once

// The player's guns, on "Player"/"FPS Weapons". Position 10 is the grenade.
//
//   auto* list = GameObject::Find("Player/FPS Weapons")->GetComponent<rl::fps::WeaponList>();
//   list->weapons[7].owned = true;  list->weapons[7].spareAmmo = 90;
//   list->firstWeapon = 7;                     // drawn when the level starts
//   rl::fps::Weapon* inHand = list->Current(); // position list->currentWeapon
//
// Input: left button fires (held: automatic weapons, while autoFire is on),
// R reloads (also on its own when the magazine runs dry), right button raises
// and lowers the sights of any gun (through the scope, for a gun with a
// zoomFov), G throws a grenade. 1 takes the primary gun, 2 the secondary, 3 the
// grenade; the wheel switches between the two guns, and while scoped it zooms.
// A key that can do nothing (G without grenades) clicks dry and says why in a
// toast. The scope's state is mirrored in rl::fps::ShowSliderFlag.
//
// A held trigger fires at the gun's rate whatever the frame rate: a long frame
// fires every shot that fell due in it. Recoil and a scope's sway turn the
// view itself (the MouseLook), so the crosshair always shows where the next
// shot goes; once the trigger rests the view comes back down.
//
//   list->primarySlot = 7;  list->secondarySlot = 2;  // the loadout; -1 -1: carried guns in order

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "kits/fps/Weapon.h"
#include "kits/fps/WeaponPositions.h"

namespace rl::fps {

class GridMap;

// How long a blast stays on screen, growing and fading.
inline constexpr float kBlastSeconds = 0.55f;

// A grenade in flight or a blast still on screen, for the view. The
// position's y is the height above the floor.
struct Effect {
  enum class Kind { Grenade, Blast } kind = Kind::Grenade;
  Vec3 position;
  Vec2 velocity;
  float timeLeft = 0.0f;
  float verticalSpeed = 0.0f;  // grenades fly in an arc and bounce
};

// The last shot or blast of the player, which enemies may hear.
struct ShotNoise {
  double time = -1e9;
  Vec3 position;
  int sequence = 0;  // grows with every noise, so each is heard once
};
const ShotNoise& LastShotNoise();

class WeaponList : public Behaviour<WeaponList> {
 public:
  static constexpr const char* kTypeName = "WeaponList";

  std::vector<Weapon> weapons;
  int firstWeapon = 7;     // position drawn when the level starts
  int currentWeapon = -1;  // position in hand; -1 before the first draw
  float grenadeFuse = 1.4f;
  float grenadeSpeed = 9.0f;
  // Positions of the loadout's two guns; with no primary set, the carried guns in position order.
  int primarySlot = -1;
  int secondarySlot = -1;
  // The wheel's zoom: degrees of field of view per step, within these bounds.
  float zoomWheelStep = 5.0f;
  float zoomFovMin = 15.0f;
  float zoomFovMax = 55.0f;
  // Whether a held button keeps an automatic weapon firing; the game sets it
  // from its settings, so a change while playing acts on the next frame.
  bool autoFire = true;
  // Open sights narrow the view's field of view to this share of it.
  float openSightsFov = 0.8f;

  // What the view reads, written by the kit every frame: how far the sights
  // are up (0 from the hip, 1 fully aimed) and the share of its own field of
  // view to use (the scope's zoomFov replaces it while zoomed()).
  float aimAmount = 0.0f;
  float fovScale = 1.0f;

  void Reflect(FieldVisitor& v) override;
  void OnEnable() override;
  void Start() override;
  void Update() override;

  static WeaponList* Active();

  // Null when the position in hand is out of range.
  Weapon* Current();
  const Weapon* Current() const;
  Weapon* At(int position);
  const Weapon* At(int position) const;
  // Carried positions in order (the grenade included).
  std::vector<int> CarriedPositions() const;
  // Takes the weapon at `position` in hand; false when it is not carried.
  bool Select(int position);
  // Next / previous carried weapon.
  void Cycle(int steps);
  // The position of gun slot 0 (primary) or 1 (secondary); -1 when the slot is empty.
  int SlotPosition(int slot) const;
  // The slot (0 or 1) of a carried gun other than the one in hand that still has bullets; -1 when none has.
  int OtherLoadedSlot() const;
  // The wheel: from one gun to the other (from the grenade back to the primary).
  void SwitchGun();
  bool HasGrenades() const;
  // Bullets picked up, for the gun in hand (the primary, else the secondary,
  // while a grenade is in hand); an empty magazine starts loading. False
  // when the player carries no gun.
  bool TakeAmmo(int amount);

  // Fires once as soon as the weapon is ready (scripts).
  void RequestShot() { shotRequested_ = true; }
  bool ShotPending() const { return shotRequested_; }
  // One shot now, if the weapon in hand can fire; true when it fired.
  bool Fire();
  // Attempts a reload of the weapon in hand (clears the scope either way).
  void TryReload();
  // Presses the aim (zoom) input once.
  void PressZoom();
  // The sights up and settled at once and the spread rested, as a player who
  // has held them on a target for a while (scripts); false when the gun in
  // hand has none.
  bool RaiseSights();
  void ThrowGrenade();

  // State the view draws.
  // Sights raised (or being raised), whatever the gun.
  bool aiming() const { return aiming_; }
  // Looking through a scope: a gun with a zoomFov aimed.
  bool zoomed() const { return zoomed_; }
  bool reloading() const { return reloadLeft_ > 0.0f; }
  bool raised() const { return drawLeft_ <= 0.0f; }
  float drawFraction() const;    // 1 while lowered, 0 once raised
  float reloadFraction() const;  // 0..1 through a reload
  float muzzleFlash() const { return muzzleLeft_; }
  // Kick of the last shot, 0 at rest; heavier guns kick harder (above 1).
  float recoil() const { return recoil_; }
  const std::vector<Effect>& effects() const { return effects_; }
  // Seconds until the weapon in hand can fire again.
  float cooldown() const { return std::max(0.0f, cooldown_); }
  // The cone in degrees the next shot of the gun in hand would have.
  float CurrentCone() const;
  // Share of the player's pace the gun in hand allows (aimed guns walk slower).
  float PaceScale() const;
  // Shots fired since the start (bullets counted once a shot), for tests and feedback.
  int shotsFired() const { return shotsFired_; }

 private:
  void HandleInput();
  void HandleWheel(float wheel);
  void TakeGrenade();
  // A press that can do nothing: a dry click and a short line on the toast.
  void Refuse(const std::string& why);
  void FireBullets(Weapon& weapon);
  void UpdateTimers(float dt);
  void UpdateEffects(float dt);
  void Explode(Vec3 at, const Weapon& grenade);
  void AfterThrow();
  void SetZoom(bool on);
  void SetAim(bool on);
  void DrawWeapon(int position);
  void Kick(const Weapon& weapon);
  void UpdateAim(float dt);
  void Settle(float dt);
  // The view turned by the kit itself (recoil, sway), as the player would see it.
  void TurnView(float yaw, float pitch);

  bool shotRequested_ = false;
  bool zoomed_ = false;
  bool aiming_ = false;
  // Below zero by the time a shot is overdue, so a long frame fires all it owes.
  float cooldown_ = 0.0f;
  float sinceShot_ = 1e3f;
  int burstShots_ = 0;
  int shotsFired_ = 0;
  // The climb and drift the recoil put on the view, which it gives back.
  float kickPitch_ = 0.0f;
  float kickYaw_ = 0.0f;
  // Where the kit left the view's pitch last frame, to tell the player's own pull from it.
  float pitchLeft_ = 0.0f;
  float swayClock_ = 0.0f;
  float boltLeft_ = 0.0f;  // until the bolt is worked, heard
  Vec2 swayShown_;
  float reloadLeft_ = 0.0f;
  float reloadTotal_ = 0.0f;
  float drawLeft_ = 0.0f;
  float muzzleLeft_ = 0.0f;
  float recoil_ = 0.0f;
  float bloom_ = 0.0f;
  float throwCooldown_ = 0.0f;
  double startTime_ = 0.0;
  std::vector<Effect> effects_;
};

}  // namespace rl::fps
