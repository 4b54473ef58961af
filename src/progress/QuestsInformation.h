#pragma once

#include <string>

#include "engine/core/Reflect.h"

namespace Quests {

// What a quest measures; stored as its int value.
enum class questType : int { Kill = 0, HeadShot = 1, Level = 2, Time = 3 };

// One quest as authored with the menu scene.
struct QuestsInformation {
  std::string questsNo;
  std::string questsDescription;
  int target = 0;
  Quests::questType questType = Quests::questType::Kill;
  int reward = 0;

  void Reflect(rl::FieldVisitor& v) {
    rl::Field(v, "questsNo", questsNo);
    rl::Field(v, "questsDescription", questsDescription);
    rl::Field(v, "target", target);
    rl::Field(v, "questType", questType);
    rl::Field(v, "reward", reward);
  }
};

}  // namespace Quests

template <>
struct rl::EnumNames<Quests::questType> {
  static constexpr const char* values[] = {"Kill", "HeadShot", "Level", "Time"};
};
