#pragma once

// Ammunition lying on the floor of a level (a fallen soldier's magazines, a
// crate the level placed). The player takes it by walking over it: the bullets
// go to the gun in hand (the primary while a grenade is in hand), the HUD toast
// says "+30" and the pickup sound plays. A player without a gun leaves it lying.
//
//   { "type": "AmmoPickup", "amount": 60, "size": 0.45 }
//
// The level view draws every enabled pickup on the floor: a box `size` wide
// (a fallen soldier's magazines, or a crate at the size of one).

#include <vector>

#include "engine/core/Component.h"

namespace rl::fps {

class AmmoPickup : public Behaviour<AmmoPickup> {
 public:
  static constexpr const char* kTypeName = "AmmoPickup";

  int amount = 30;
  float radius = 0.55f;  // how close the player's centre must come
  float size = 0.3f;     // drawn width, world units

  void Reflect(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  static const std::vector<AmmoPickup*>& All();

  bool taken() const { return taken_; }

 private:
  bool taken_ = false;
};

}  // namespace rl::fps
