#pragma once

// One weapon position of the player's WeaponList: what the player carries and
// how the gun behaves. The level set-up writes `owned` and `spareAmmo`; the
// HUD reads `spareAmmo` and `loadedBullets`; the scope slider writes `zoomFov`.
//
//   { "name": "Rifle AR-7", "family": "rifle", "owned": false, "spareAmmo": 0,
//     "loadedBullets": 30, "magazineSize": 30, "damage": 32, "fireRate": 7.5,
//     "automatic": true, "spread": 2.0, "range": 70, "reloadTime": 2.2, "zoomFov": 0 }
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
  float spread = 2.0f;      // cone in degrees, grown by movement and sustained fire
  float range = 60.0f;      // world units
  float reloadTime = 2.0f;  // seconds
  float zoomFov = 0.0f;     // field of view in degrees while zoomed; 0 = no zoom
  int pellets = 1;          // bullets per shot
  std::string model;        // first-person model; empty: "models/fps_<family>"

  bool CanZoom() const { return zoomFov > 0.0f; }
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
  }
};

}  // namespace rl::fps

namespace rl {
template <>
struct EnumNames<fps::WeaponFamily> {
  static constexpr const char* values[] = {"pistol", "smg", "rifle", "shotgun", "sniper", "grenade"};
};
}  // namespace rl
