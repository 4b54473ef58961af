/*
 * Looks the controller up anew for each report and keeps no pointer between calls; without a
 * listener the report becomes a log line.
 */
#include "kits/fps/LevelReport.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "kits/fps/LevelListener.h"

namespace rl::fps {

LevelListener* FindLevelListener() {
  // With no engine this gives null before any scene lookup, so both reports still end in the log.
  if (!Engine::Exists()) return nullptr;
  GameObject* controller = GameObject::Find("GameController");
  return controller != nullptr ? controller->GetComponent<LevelListener>() : nullptr;
}

void ReportEnemyDeath(const std::string& hitBody, float distance, const std::string& killBy) {
  if (LevelListener* listener = FindLevelListener()) {
    listener->NPCDie(hitBody, distance, killBy);
  } else {
    Log::Write("enemy down (no GameController to tell)");
  }
}

void ReportPlayerDeath() {
  if (LevelListener* listener = FindLevelListener()) {
    listener->LevelFaild();
  } else {
    Log::Write("player down (no GameController to tell)");
  }
}

}  // namespace rl::fps
