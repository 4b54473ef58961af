#pragma once

namespace rl::fps {

// The layout of the kit's weapon list, which the game's catalog refers to by position.
inline constexpr int kGrenadePosition = 10;
inline constexpr int kWeaponPositions = 16;

}  // namespace rl::fps
