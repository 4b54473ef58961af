#pragma once

// A squad soldier's hit points. Damage arrives through its HitBox children
// (one is named "NeckHead").
//
// Every damage first records the kill report it would give: a player's
// weapon hit records (struck hit box, distance weapon-to-soldier, "Player"),
// an explosion records ("", 0, "Explosion"), anything else keeps the previous
// record. When the hit points reach zero the soldier reports its last record
// to "GameController" once, shows its dead sprite and disables itself.

#include <string>

#include "engine/core/Component.h"
#include "kits/fps/Damage.h"

namespace rl::squad {

class Health : public Behaviour<Health>, public fps::Target {
 public:
  static constexpr const char* kTypeName = "Health";

  float hitPoints = 100.0f;
  float maximumHitPoints = 100.0f;

  void Reflect(FieldVisitor& v) override;
  void TakeDamage(const fps::Damage& damage) override;
  bool IsDead() const override { return hitPoints <= 0.0f; }
  float HitPointsLeft() const override { return hitPoints; }

  // Whether this death has been reported already.
  bool reported() const { return reported_; }
  // Where the last blow came from (the shooter, or a blast's thrower); false before any blow that says.
  bool LastBlowFrom(Vec3& from) const {
    from = blowFrom_;
    return blowKnown_;
  }

 private:
  void Record(const fps::Damage& damage);
  std::string hitBody_;
  float distance_ = 0.0f;
  std::string killBy_;
  bool reported_ = false;
  Vec3 blowFrom_;
  bool blowKnown_ = false;
};

}  // namespace rl::squad
