#pragma once

#include <string>

namespace rl::fps {

// What both kits call on the level's controller. The kits find the scene
// object named "GameController" and take the component that implements this.
class LevelListener {
 public:
  virtual ~LevelListener() = default;
  // One call per enemy death: the struck body part ("NeckHead" is the head,
  // may be empty), the shooter-to-enemy distance and who killed ("Player",
  // "Explosion" or empty).
  virtual void NPCDie(const std::string& hitBody, float maximumDistance, const std::string& killBy) = 0;
  // The player's hit points reached zero.
  virtual void LevelFaild() = 0;
};

// True while the scope is up. The kit sets and clears it; the level
// controller reads it as its static ShowSlider.
inline bool ShowSliderFlag = false;

}  // namespace rl::fps
