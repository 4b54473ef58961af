#pragma once

// The line of controls on the HUD, built from what the player carries and the
// keys as they are bound (with the names the keyboard's layout prints on them):
// aim (scope, with a gun that zooms) with a gun in hand, the gun keys only with two
// guns, the grenade only with grenades; `pause` ends it with the pause keys,
// `extra` with a text of the level's own. Once a finger has touched the
// screen it explains the touch controls instead. With the gun in hand empty
// it says how to fight on: switch to the other gun, or pick ammunition up,
// larger and in `warningColor` so it is read.
//
//   { "type": "ControlsHint", "label": "HUD/ControlsHint", "pause": true }

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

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
  bool pause = false;
  Color warningColor{1.0f, 0.72f, 0.25f, 1.0f};

  // Whether the line for `weapons` is the empty gun's.
  static bool IsWarning(const WeaponList* weapons);

  void Reflect(FieldVisitor& v) override;
  void Update() override;

  // The line for `weapons` (null: no weapons at all).
  static std::string LineFor(const WeaponList* weapons, const std::string& extra, bool withPause = false);

 private:
  bool warned_ = false;
  Color plainColor_;  // the label's own look, back once there are bullets again
  int plainSize_ = 0;
};

}  // namespace rl::fps
