#pragma once

// Leaves ammunition where its soldier falls: once the Target on the same
// object is dead and the body is down (its death clip, either fall, played out, or the
// sprite's fall over; `fallSeconds` at most), an fps::AmmoPickup lies beside
// the body on the side the player sees, under the object of the active GridMap
// (the level) so that it goes with the level; with no map, beside the soldier.
//
//   { "type": "AmmoDrop", "amount": 30 }

#include "engine/core/Component.h"

namespace rl::squad {

class AmmoDrop : public Behaviour<AmmoDrop> {
 public:
  static constexpr const char* kTypeName = "AmmoDrop";

  int amount = 30;
  float fallSeconds = 2.0f;  // the longest a fall is waited for

  void Reflect(FieldVisitor& v) override;
  void Update() override;

  bool dropped() const { return dropped_; }

 private:
  bool BodyIsDown() const;
  void Drop();

  bool dropped_ = false;
  float deadFor_ = -1.0f;
};

}  // namespace rl::squad
