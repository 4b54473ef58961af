#pragma once

#include <memory>
#include <vector>

#include "engine/scenefile/SceneChecks.h"

namespace rl {
class GameObject;
}

// What makes a level scene playable at all, checked when its file loads so a
// designer hears of it at once: each level's player start stands on a floor
// cell of the level's map, and each entry under "LevelEnemy" is a soldier
// (anything else is never reported dead, and the level can never be won).
void CheckLevelScene(const std::vector<std::unique_ptr<rl::GameObject>>& roots, const rl::SceneChecks::Report& report);
