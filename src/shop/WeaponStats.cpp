/*
 * Turns a kit weapon's numbers into bars from 0 to 1 and its family into a display name. Bars runs
 * Figures over the sold weapons to find the best value of each stat, then divides the shown
 * weapon's figures by them; both sides use the same order of stats.
 */
#include "shop/WeaponStats.h"

#include <algorithm>

#include "engine/core/Texts.h"

namespace {

// The view's own field of view; a scope's power is how much narrower it sees.
constexpr float kViewFov = 75.0f;

}  // namespace

std::array<float, WeaponStats::kCount> WeaponStats::Figures(const rl::fps::Weapon& weapon) {
  // A zoomed view of 25 degrees gives 75 / 25 = 3. A weapon that cannot zoom gets 0, and its
  // zoomFov is never used as a divisor.
  const float zoom = weapon.CanZoom() ? kViewFov / weapon.zoomFov : 0.0f;
  // Damage counts a whole shot: 8 pellets of 12 make 96, while a pellet count of 0 is taken as 1.
  return {weapon.damage * static_cast<float>(std::max(1, weapon.pellets)), weapon.fireRate,
          static_cast<float>(weapon.magazineSize), weapon.range, zoom};
}

std::array<float, WeaponStats::kCount> WeaponStats::Bars(const rl::fps::Weapon& weapon,
                                                         const std::vector<const rl::fps::Weapon*>& sold) {
  // A stat that no sold weapon has stays 0 here, and the test below then gives an empty bar
  // instead of dividing by zero. With a best damage of 96, a gun of 48 fills half.
  std::array<float, kCount> best{};
  for (const rl::fps::Weapon* other : sold) {
    if (other == nullptr) continue;
    const auto figures = Figures(*other);
    for (std::size_t i = 0; i < kCount; ++i) best[i] = std::max(best[i], figures[i]);
  }
  const auto figures = Figures(weapon);
  std::array<float, kCount> bars{};
  for (std::size_t i = 0; i < kCount; ++i) {
    // A weapon the list does not hold still fills its bar no further than full.
    bars[i] = best[i] > 0.0f ? std::clamp(figures[i] / best[i], 0.0f, 1.0f) : 0.0f;
  }
  return bars;
}

std::string WeaponStats::KindName(rl::fps::WeaponFamily family) {
  switch (family) {
    case rl::fps::WeaponFamily::pistol:
      return rl::Texts::Get("weapon.pistol", "Pistol");
    case rl::fps::WeaponFamily::smg:
      return rl::Texts::Get("weapon.smg", "SMG");
    case rl::fps::WeaponFamily::rifle:
      return rl::Texts::Get("weapon.rifle", "Rifle");
    case rl::fps::WeaponFamily::shotgun:
      return rl::Texts::Get("weapon.shotgun", "Shotgun");
    case rl::fps::WeaponFamily::sniper:
      return rl::Texts::Get("weapon.sniper", "Sniper rifle");
    case rl::fps::WeaponFamily::grenade:
      return rl::Texts::Get("weapon.grenade", "Grenade");
  }
  // Reached for a family value that matches no case above.
  return rl::Texts::Get("weapon.other", "Weapon");
}
