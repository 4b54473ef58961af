#pragma once

// What a soldier wears, so enemies read clearly against their place: put one
// beside the soldier's Billboard.
//
//   { "type": "SoldierDress", "uniform": "#E8ECF0", "gear": "#5A6470", "headgear": "cap", "vest": false }
//
// `headgear` is "helmet", "cap" or "none"; without a vest the chest shows the uniform.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rl::gfx {

class SoldierDress : public Behaviour<SoldierDress> {
 public:
  static constexpr const char* kTypeName = "SoldierDress";

  Color32 uniform{77, 92, 56, 255};
  Color32 gear{56, 69, 43, 255};  // vest and helmet
  std::string headgear = "helmet";
  bool vest = true;

  void Reflect(FieldVisitor& v) override {
    Field(v, "uniform", uniform);
    Field(v, "gear", gear);
    Field(v, "headgear", headgear);
    Field(v, "vest", vest);
  }
};

}  // namespace rl::gfx
