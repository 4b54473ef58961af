#pragma once

#include "engine/core/Component.h"

// Marks the career statistics screen; the screen is filled by the menu's
// refresher each time it opens, so this holds nothing and does nothing.
class GameScore : public rl::Behaviour<GameScore> {
 public:
  static constexpr const char* kTypeName = "GameScore";
};
