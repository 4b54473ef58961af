#pragma once

#include <array>
#include <string>
#include <vector>

#include "kits/fps/Weapon.h"

// What the shop's bars show of a weapon, from the kit's own weapon data:
// damage a shot, shots a second, magazine, range and zoom, each 0 to 1
// against the best of the weapons the shop sells.
struct WeaponStats {
  static constexpr std::size_t kCount = 5;
  static constexpr std::array<const char*, kCount> kNames = {"Damage", "Fire rate", "Magazine", "Range", "Zoom"};

  // The figures behind the bars; a gun without a scope has no zoom.
  static std::array<float, kCount> Figures(const rl::fps::Weapon& weapon);
  static std::array<float, kCount> Bars(const rl::fps::Weapon& weapon, const std::vector<const rl::fps::Weapon*>& sold);
  // "Rifle", "SMG"... for the panel's second line.
  static std::string KindName(rl::fps::WeaponFamily family);
};
