/*
 * Describes each shop gun as a GunLook, chosen by index. Entries name only what sets a gun apart;
 * fields left out keep the defaults of GunLook.
 */
#include "WeaponArt.h"

#include "Palette.h"

namespace rl::assetgen {
namespace {
const Rgba kPolymer = Hex(0x2a2e35);
}  // namespace

GunLook ShopGun(int index) {
  // Guns of one family stand next to each other and differ in furniture, length or attachments.
  // The position is the gun's identity, so reordering the cases changes which look an index gets.
  switch (index) {
    case 0:
      return {.family = GunFamily::Pistol, .furniture = kPolymer};
    case 1:
      return {.family = GunFamily::Pistol, .furniture = pal::kWood, .length = 1.15f};
    case 2:
      return {.family = GunFamily::Smg, .furniture = kPolymer, .wireStock = true};
    case 3:
      return {.family = GunFamily::Smg, .furniture = pal::kTan, .suppressor = true};
    case 4:
      return {.family = GunFamily::Rifle, .furniture = kPolymer, .carryHandle = true};
    case 5:
      return {.family = GunFamily::Rifle, .furniture = pal::kOlive, .length = 0.75f};
    case 6:
      return {.family = GunFamily::Rifle, .furniture = pal::kWood, .length = 1.2f, .boxMagazine = true};
    case 7:
      return {.family = GunFamily::Shotgun, .furniture = pal::kWood};
    case 8:
      return {.family = GunFamily::Shotgun, .furniture = kPolymer, .length = 0.85f};
    case 9:
      return {.family = GunFamily::Sniper, .furniture = pal::kOlive, .scope = true};
    case 10:
      return {.family = GunFamily::Sniper, .furniture = pal::kTan, .length = 0.85f, .scope = true};
    // Serves index 11 and also any index out of range, so the function always returns a usable
    // look.
    default:
      return {.family = GunFamily::Sniper, .furniture = kPolymer, .length = 1.1f, .scope = true, .bipod = true};
  }
}

}  // namespace rl::assetgen
