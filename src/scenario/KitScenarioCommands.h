#pragma once

// Scenario commands of the kits: aim, fire, hold, look, kill, player-hp.
//
//   aim Level/LevelEnemy/Soldier 1 part NeckHead
//   fire
//   hold w 1.5
//   look 40 0
//   kill all by Explosion
//   player-hp 0

namespace rl::fps {
void RegisterKitScenarioCommands();
}  // namespace rl::fps

// The app calls it by this name.
void RegisterKitScenarioCommands();
