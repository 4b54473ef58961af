#pragma once

// The line of controls on the HUD, built from what the player carries: the
// scope only with a gun that zooms in hand, the gun keys only with two guns,
// the grenade only with grenades. `extra` ends the line (the level's own keys).
//
//   { "type": "ControlsHint", "label": "HUD/ControlsHint", "extra": "Esc or P pause" }

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace rl {
class Text;
}

namespace rl::fps {

class WeaponList;

class ControlsHint : public Behaviour<ControlsHint> {
 public:
  static constexpr const char* kTypeName = "ControlsHint";

  rl::Ref<Text> label;
  std::string extra;

  void Reflect(FieldVisitor& v) override;
  void Update() override;

  // The line for `weapons` (null: no weapons at all).
  static std::string LineFor(const WeaponList* weapons, const std::string& extra);
};

}  // namespace rl::fps
