#pragma once

#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Reflect.h"

namespace CrossGames {

// One of the studio's other games, as authored for the cross-promotion.
struct Games_Information {
  int gameNumber = 0;
  std::string gameLink;  // its store page
  rl::Sprite gameSprite;
  rl::Sprite gameIconSprite;

  void Reflect(rl::FieldVisitor& v) {
    rl::Field(v, "gameNumber", gameNumber);
    rl::Field(v, "gameLink", gameLink);
    rl::Field(v, "gameSprite", gameSprite);
    rl::Field(v, "gameIconSprite", gameIconSprite);
  }
};

}  // namespace CrossGames
