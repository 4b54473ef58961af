/*
 * Treats each direct child of a root named "AllLevels" as one level and runs two independent
 * checks on it. Findings go only to the caller's report callback, together with the object at
 * fault. A level without a GridMap, a "PlayerPosition" or a "LevelEnemy" child skips the check
 * that needs it, without a report.
 */
#include "level/LevelSceneCheck.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "kits/fps/GridMap.h"
#include "kits/squad/Soldier.h"

namespace {

void CheckStart(rl::GameObject& level, const rl::SceneChecks::Report& report) {
  const rl::fps::GridMap* map = level.GetComponent<rl::fps::GridMap>();
  rl::GameObject* start = level.FindChild("PlayerPosition");
  if (map == nullptr || start == nullptr) return;
  const rl::Vec2 at = map->ToMap(start->WorldPosition());
  // This has to come before the range test below: NaN compares false with 1e6, so it would pass as
  // inside and reach the integer casts.
  if (!std::isfinite(at.x) || !std::isfinite(at.y)) {
    report(*start, "the player's start is not a place on the map");
    return;
  }
  // Floor rather than a plain cast, which rounds toward zero: -0.5 must give cell -1, not cell 0.
  const float column = std::floor(at.x);
  const float row = std::floor(at.y);
  // Keeps the casts to int in range; both uses below test this flag before they convert.
  const bool outside = std::fabs(column) > 1e6f || std::fabs(row) > 1e6f;
  if (!outside && !map->IsWallAuthored(static_cast<int>(column), static_cast<int>(row))) return;
  std::string cell = outside ? std::string("far off the map")
                             : "in cell (" + std::to_string(static_cast<int>(column)) + ", " +
                                   std::to_string(static_cast<int>(row)) + ")";
  report(*start, "the player starts " + cell + " of \"" + level.name() +
                     "\", which is solid (a wall or outside the rows); put PlayerPosition on a floor cell");
}

void CheckEnemies(rl::GameObject& level, const rl::SceneChecks::Report& report) {
  rl::GameObject* enemies = level.FindChild("LevelEnemy");
  if (enemies == nullptr) return;
  for (int i = 0; i < enemies->childCount(); ++i) {
    rl::GameObject& enemy = *enemies->GetChild(i);
    if (enemy.GetComponent<rl::squad::Soldier>() != nullptr) continue;
    report(enemy, "enemy \"" + enemy.name() + "\" of \"" + level.name() +
                      "\" is not a soldier (it carries no Soldier), so it is never reported dead and the level can "
                      "never be won");
  }
}

}  // namespace

void CheckLevelScene(const std::vector<std::unique_ptr<rl::GameObject>>& roots, const rl::SceneChecks::Report& report) {
  for (const auto& root : roots) {
    if (root->name() != "AllLevels") continue;
    for (int i = 0; i < root->childCount(); ++i) {
      rl::GameObject& level = *root->GetChild(i);
      CheckStart(level, report);
      CheckEnemies(level, report);
    }
  }
}
