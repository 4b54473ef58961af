#pragma once

// One weapon position of the player's WeaponList: what the player carries and
// how the gun behaves. The level set-up writes `owned` and `spareAmmo`; the
// HUD reads `spareAmmo` and `loadedBullets`; the scope slider writes `zoomFov`.
//
//   { "name": "Rifle AR-7", "family": "rifle", "owned": false, "spareAmmo": 0,
//     "loadedBullets": 30, "magazineSize": 30, "damage": 34, "fireRate": 8.0,
//     "automatic": true, "spread": 2.6, "aimSpread": 0.3, "range": 70, "falloffStart": 30,
//     "falloffMin": 0.7, "reloadTime": 2.2, "zoomFov": 0, "aimTime": 0.22, "aimWalk": 0.6,
//     "movePenalty": 2.5, "bloom": 0.35, "recoil": 0.45, "recoilSide": 0.25 }
//
// Every gun aims down its sights (the right button): the cone narrows from
// `spread` to `aimSpread` over `aimTime`, the player walks at `aimWalk` of his
// pace, and a gun with a `zoomFov` looks through its scope instead. The cone
// is that of a still player's first shot; each shot adds `bloom` (held fire
// spreads) and moving adds up to `movePenalty`, both settling within
// `settleTime`. Each shot climbs the view by `recoil` degrees and pushes it
// `recoilSide` degrees along a fixed left-right pattern, which the view
// recovers once the trigger rests. A bolt-action gun (`boltAction`) drops its
// sights after every shot, and a scope sways by `sway` degrees while aimed.
// Damage falls from full at `falloffStart` to `falloffMin` of it at `range`;
// nothing reaches past `range`.
//
// For the grenade (family "grenade") `spareAmmo` is the number of grenades,
// `damage` the damage at the centre of the blast and `range` its radius.

#include <string>

#include "engine/core/Reflect.h"

namespace rl::fps {

enum class WeaponFamily { pistol, smg, rifle, shotgun, sniper, grenade };

const char* FamilyName(WeaponFamily family);

struct Weapon {
  std::string name;
  WeaponFamily family = WeaponFamily::rifle;
  bool owned = false;     // carried by the player
  int spareAmmo = 0;      // bullets (or grenades) not in the magazine
  int loadedBullets = 0;  // bullets in the magazine
  int magazineSize = 30;
  float damage = 25.0f;     // per bullet (per pellet for shotguns)
  float fireRate = 5.0f;    // shots per second
  bool automatic = false;   // keeps firing while the trigger is held
  float spread = 2.0f;      // cone in degrees from the hip, still, first shot
  float range = 60.0f;      // world units; no damage beyond
  float reloadTime = 2.0f;  // seconds
  float zoomFov = 0.0f;     // field of view in degrees while scoped; 0 = open sights
  int pellets = 1;          // bullets per shot
  std::string model;        // first-person model; empty: "models/fps_<family>"
  // Handling.
  float aimSpread = -1.0f;    // cone aimed down the sights; below 0: a fifth of `spread`
  float aimTime = 0.2f;       // seconds to raise the sights
  float aimWalk = 0.6f;       // share of the walking pace while aimed
  float movePenalty = 2.5f;   // degrees added to the cone at a run (a third of it aimed)
  float bloom = 0.35f;        // degrees each shot adds to the cone while the trigger is held
  float settleTime = 0.45f;   // seconds for bloom and recoil to settle
  float recoil = 0.4f;        // degrees the view climbs a shot (two thirds of it aimed)
  float recoilSide = 0.2f;    // degrees of the sideways pattern a shot
  float sway = 0.0f;          // degrees the scope wanders while aimed
  bool boltAction = false;    // the sights come down after every shot
  float falloffStart = 1e6f;  // world units of full damage
  float falloffMin = 1.0f;    // share of the damage left at `range`

  bool CanZoom() const { return zoomFov > 0.0f; }
  // The cone a still player's first shot has, from the hip (0) to aimed (1).
  float ConeAt(float aimed) const;
  // One bullet's damage at `distance` (before the body part's multiplier).
  float DamageAt(float distance) const;
  // Shots with every bullet on a body part of `multiplier` that a target of
  // `hitPoints` takes at `distance`; 0 when the gun does not reach.
  int ShotsToKill(float distance, float hitPoints, float multiplier = 1.0f) const;
  bool IsGrenade() const { return family == WeaponFamily::grenade; }
  // A gun with nothing left to load: no bullets in the magazine or spare.
  bool Dry() const { return !IsGrenade() && loadedBullets <= 0 && spareAmmo <= 0; }

  void Reflect(FieldVisitor& v) {
    Field(v, "name", name);
    Field(v, "family", family);
    Field(v, "owned", owned);
    Field(v, "spareAmmo", spareAmmo);
    Field(v, "loadedBullets", loadedBullets);
    Field(v, "magazineSize", magazineSize);
    Field(v, "damage", damage);
    Field(v, "fireRate", fireRate);
    Field(v, "automatic", automatic);
    Field(v, "spread", spread);
    Field(v, "range", range);
    Field(v, "reloadTime", reloadTime);
    Field(v, "zoomFov", zoomFov);
    Field(v, "pellets", pellets);
    Field(v, "model", model);
    Field(v, "aimSpread", aimSpread);
    Field(v, "aimTime", aimTime);
    Field(v, "aimWalk", aimWalk);
    Field(v, "movePenalty", movePenalty);
    Field(v, "bloom", bloom);
    Field(v, "settleTime", settleTime);
    Field(v, "recoil", recoil);
    Field(v, "recoilSide", recoilSide);
    Field(v, "sway", sway);
    Field(v, "boltAction", boltAction);
    Field(v, "falloffStart", falloffStart);
    Field(v, "falloffMin", falloffMin);
  }
};

}  // namespace rl::fps

namespace rl {
template <>
struct EnumNames<fps::WeaponFamily> {
  static constexpr const char* values[] = {"pistol", "smg", "rifle", "shotgun", "sniper", "grenade"};
};
}  // namespace rl
