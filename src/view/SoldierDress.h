#pragma once

// What a soldier wears, so enemies read clearly against their place: put one
// beside the soldier's Billboard.
//
//   { "type": "SoldierDress", "uniform": "#E8ECF0", "gear": "#5A6470", "headgear": "cap", "vest": false }
//
// `headgear` is "helmet", "cap" or "none"; without a vest the chest shows the uniform.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "view/ModelFigures.h"

namespace rl::view {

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

// The soldier model's named parts in the dress's colours, the headgear not worn and a missing vest left
// out. Without a dress he wears the default one (helmet and vest), never a cap over his helmet.
std::vector<MaterialLook> DressLooks(const SoldierDress* dress);

}  // namespace rl::view
