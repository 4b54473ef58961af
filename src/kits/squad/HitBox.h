#pragma once

// A part of a squad soldier that shots strike, as a child of the soldier.
// Same bands as the first-person kit's BodyPart; the head is named "NeckHead".
//
//   { "name": "NeckHead", "components": [ { "type": "HitBox", "top": 0, "bottom": 0.22,
//                                           "halfWidth": 0.12, "damageMultiplier": 2.5 } ] }

#include "kits/fps/Damage.h"

namespace rl::squad {

class HitBox : public Behaviour<HitBox, fps::BodyPart> {
 public:
  static constexpr const char* kTypeName = "HitBox";
};

}  // namespace rl::squad
