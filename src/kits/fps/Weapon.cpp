/*
 * Works out a weapon's cone, its damage over distance and the shots a kill takes, without changing
 * the weapon.
 */
#include "kits/fps/Weapon.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace rl::fps {

const char* FamilyName(WeaponFamily family) {
  const auto index = static_cast<std::size_t>(family);
  return index < std::size(EnumNames<WeaponFamily>::values) ? EnumNames<WeaponFamily>::values[index] : "rifle";
}

float Weapon::ConeAt(float aimed) const {
  const float hip = std::max(0.0f, spread);
  const float sights = aimSpread >= 0.0f ? aimSpread : hip * 0.2f;
  return hip + (sights - hip) * Clamp01(aimed);
}

float Weapon::DamageAt(float distance) const {
  // Written as a negated test so that a NaN distance does no damage either.
  if (!(distance <= range)) return 0.0f;
  const float start = std::min(falloffStart, range);
  if (distance <= start || range <= start) return damage;
  const float t = (distance - start) / (range - start);
  // Damage 34, start 30, range 70 and falloffMin 0.7 give t 0.5 at distance 50, so 28.9.
  return damage * (1.0f + (Clamp01(falloffMin) - 1.0f) * t);
}

int Weapon::ShotsToKill(float distance, float hitPoints, float multiplier) const {
  const float shot = DamageAt(distance) * multiplier * static_cast<float>(std::max(1, pellets));
  if (shot <= 0.0f || hitPoints <= 0.0f) return 0;
  // The slack keeps rounding from turning an exact 4 shots into 5.
  return static_cast<int>(std::ceil(hitPoints / shot - 1e-4f));
}

}  // namespace rl::fps
