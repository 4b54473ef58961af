#pragma once

#include <string>

namespace rl::fps {

class LevelListener;

// The level controller's hooks on the scene object "GameController"; null
// when the scene has none (kit demos, tests without a level).
LevelListener* FindLevelListener();
void ReportEnemyDeath(const std::string& hitBody, float distance, const std::string& killBy);
void ReportPlayerDeath();

}  // namespace rl::fps
