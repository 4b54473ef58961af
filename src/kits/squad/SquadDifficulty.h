#pragma once

// How hard a level's squad fights, set once on the object the soldiers stand
// under (a level's "LevelEnemy"). Each soldier copies the fields that are set
// (zero or more) over its own at its Start, so one prefab serves every level
// and a level's line in the generator says how sharp its squad is.
//
//   { "type": "SquadDifficulty", "accuracy": 0.4, "reactionMin": 0.9, "reactionMax": 1.4,
//     "aggression": 0.2, "fireRate": 0.8, "viewRange": 6, "coverUse": 0.3, "flanking": 0.1,
//     "callOutRange": 10 }

#include "engine/core/Component.h"

namespace rl::squad {

class Soldier;

class SquadDifficulty : public Behaviour<SquadDifficulty> {
 public:
  static constexpr const char* kTypeName = "SquadDifficulty";

  // Negative: as the soldier's prefab says.
  float accuracy = -1.0f;
  float reactionMin = -1.0f;
  float reactionMax = -1.0f;
  float aggression = -1.0f;
  float fireRate = -1.0f;
  float viewRange = -1.0f;
  float coverUse = -1.0f;
  float flanking = -1.0f;
  float callOutRange = -1.0f;

  void Reflect(FieldVisitor& v) override;

  void ApplyTo(Soldier& soldier) const;
  // The nearest one on `object` or above it, if any.
  static const SquadDifficulty* Above(const GameObject* object);
};

}  // namespace rl::squad
