#pragma once

// The first-person kit's own enemies: hit points, `BodyPart` children (the head
// is the child named "NeckHead") and a Billboard for the view.
//
// When a damage takes the hit points to zero or below it lays the body down
// and reports once to "GameController": NPCDie(struck part's name or "",
// distance from the attacker position to the enemy, "Player"). Later damage
// is ignored.

#include "engine/core/Component.h"
#include "kits/fps/Damage.h"

namespace rl::fps {

class CharacterDamage : public Behaviour<CharacterDamage>, public Target {
 public:
  static constexpr const char* kTypeName = "CharacterDamage";

  float hitPoints = 100.0f;

  void Reflect(FieldVisitor& v) override;
  void TakeDamage(const Damage& damage) override;
  bool IsDead() const override { return hitPoints <= 0.0f; }
  float HitPointsLeft() const override { return hitPoints; }
};

}  // namespace rl::fps
