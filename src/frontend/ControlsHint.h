#pragma once

// A label that tells the player the level's keys as they are bound, with the
// names the keyboard's layout prints on them ("ZQSD move" on a French one),
// or the touch controls once a finger has touched the screen.
//
//   { "type": "ControlsHint" }   // beside a Text on the same object

#include <string>

#include "platform/engine/Component.h"

class ControlsHint : public rl::Behaviour<ControlsHint> {
 public:
  static constexpr const char* kTypeName = "ControlsHint";

  void OnEnable() override;

  static std::string Describe();
};
