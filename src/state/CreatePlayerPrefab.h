#pragma once

#include "engine/core/Component.h"

// Gives a fresh install its starting balance, loadout and zeroed career
// statistics, once. Belongs in the first scene, ahead of anything that reads
// the seeded keys.
class CreatePlayerPrefab : public rl::Behaviour<CreatePlayerPrefab> {
 public:
  static constexpr const char* kTypeName = "CreatePlayerPrefab";

  void Start() override;

 private:
  void SeedStore();
};
