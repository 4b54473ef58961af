#pragma once

// What a soldier wears, so enemies read clearly against their place: put one
// beside the soldier's Billboard.
//
//   { "type": "SoldierDress", "uniform": "#E8ECF0", "gear": "#5A6470", "headgear": "cap", "vest": false,
//     "rank": "officer" }
//
// `headgear` is "helmet", "cap" or "none"; without a vest the chest shows the uniform.
// `rank` is "officer", "rifleman" or "" (the squad decides: see DressForStory).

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
  std::string rank;

  void Reflect(FieldVisitor& v) override {
    Field(v, "uniform", uniform);
    Field(v, "gear", gear);
    Field(v, "headgear", headgear);
    Field(v, "vest", vest);
    Field(v, "rank", rank);
  }
  void Validate(std::vector<std::string>& problems) const override;
};

// The soldier model every soldier is authored with; a story's cut is this with "_" and the story.
inline constexpr const char* kSoldierModel = "models/soldier";
inline constexpr const char* kOfficerModel = "models/soldier_officer";

// Puts every soldier dressed by a SoldierDress into the cut of `story` ("harbor": models/soldier_harbor),
// and the officers into the officer's. A soldier without a rank is an officer when he leads a squad: the
// first in a cap among four or more soldiers under one parent. A cut the assets lack, or one that does not
// share the soldier's bones and clips, leaves him as he is. Returns how many changed their model.
int DressForStory(const std::string& story);

// The model for a soldier of `story`, officer or not (before the checks above).
std::string CutOf(const std::string& story, bool officer);

// The soldier model's named parts in the dress's colours, the headgear not worn and a missing vest left
// out. Without a dress he wears the default one (helmet and vest), never a cap over his helmet.
std::vector<MaterialLook> DressLooks(const SoldierDress* dress);

}  // namespace rl::view
