#pragma once

// Red arcs round the middle of the screen toward whoever hit the player,
// fading over the moments after each hit and turning as the player turns, so
// he knows where to look. On a stretched overlay object of the player rig.
//
//   { "type": "DamageArcs", "sprite": "fps/damage_arc", "diameter": 440, "arc": 0.14 }

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace rl {
class Image;
}

namespace rl::fps {

class DamageArcs : public Behaviour<DamageArcs> {
 public:
  static constexpr const char* kTypeName = "DamageArcs";

  std::string sprite = "fps/damage_arc";
  float diameter = 440.0f;  // reference pixels
  float arc = 0.14f;        // share of the full circle one arc covers
  int most = 4;             // arcs on screen at once

  void Reflect(FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  // Clockwise degrees from straight ahead to `from`, seen by a player at `at` looking along `yaw`.
  static float BearingTo(Vec3 at, float yaw, Vec3 from);
  // How many arcs are on screen now (tests).
  int shown() const { return shown_; }

 private:
  std::vector<Image*> arcs_;
  int shown_ = 0;
};

}  // namespace rl::fps
