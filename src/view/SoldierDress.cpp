#include "view/SoldierDress.h"

namespace rl::view {

// The soldier model's named parts in the dress's colours, the headgear not worn and a missing vest left
// out. Without a dress he wears the default one (helmet and vest), never a cap over his helmet.
std::vector<MaterialLook> DressLooks(const SoldierDress* dress) {
  const Color32 uniform32 = dress != nullptr ? dress->uniform : Color32{77, 92, 56, 255};
  const Color32 gear32 = dress != nullptr ? dress->gear : Color32{56, 69, 43, 255};
  const std::string headgear = dress != nullptr ? dress->headgear : "helmet";
  const bool vest = dress == nullptr || dress->vest;
  const Color u = uniform32.ToColor();
  const Color g = gear32.ToColor();
  const glm::vec4 uniform(u.r, u.g, u.b, 1.0f);
  const glm::vec4 gear(g.r, g.g, g.b, 1.0f);
  return {{"uniform", uniform, false},
          {"gear", gear, false},
          {"vest", gear, !vest},
          {"helmet", gear, headgear == "cap" || headgear == "none"},
          {"cap", uniform, headgear != "cap"}};
}

}  // namespace rl::view
