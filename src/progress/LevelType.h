#pragma once

#include "engine/core/Reflect.h"

namespace Level {

// The kind of a level, as authored; stored as its int value.
enum class levelType : int { KillEnemy = 0, KillEnemyHeadShot = 1, Escape = 2, SuicideBomber = 3 };

}  // namespace Level

template <>
struct rl::EnumNames<Level::levelType> {
  static constexpr const char* values[] = {"KillEnemy", "KillEnemyHeadShot", "Escape", "SuicideBomber"};
};
