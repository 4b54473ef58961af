#pragma once

// Leaves ammunition where its soldier falls: once the Target on the same
// object is dead, an fps::AmmoPickup lies beside the body, on the side the
// player sees, under the object of the active GridMap (the level) so that it
// goes with the level; with no map, beside the soldier.
//
//   { "type": "AmmoDrop", "amount": 30 }

#include "engine/core/Component.h"

namespace rl::squad {

class AmmoDrop : public Behaviour<AmmoDrop> {
 public:
  static constexpr const char* kTypeName = "AmmoDrop";

  int amount = 30;

  void Reflect(FieldVisitor& v) override;
  void Update() override;

  bool dropped() const { return dropped_; }

 private:
  void Drop();

  bool dropped_ = false;
};

}  // namespace rl::squad
