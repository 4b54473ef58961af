/*
 * Plain data for one level, with a Reflect method that passes its fields to a visitor by name.
 * StoryInformation keeps these in a vector, and the position there is the level index.
 */
#pragma once

#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Reflect.h"
#include "progress/LevelType.h"

namespace Level {

// One level of a story as authored: what the player reads, carries and earns.
struct LevelInformation {
  std::string levelNo;
  std::string levelTitle;
  std::string levelDescription;
  rl::Sprite levelSprite;
  // A Level::levelType despite its name; Quests::questType is a separate enum.
  levelType questType = levelType::KillEnemy;
  int PrimaryWeaponAmo = 0;
  int SecondaryWeaponAmo = 0;
  int GrenadeAmo = 0;
  float timeToCompleteLevel = 0.0f;
  int levelCashReward = 0;
  int levelMedalReward = 0;

  // The names are literals, so a renamed member keeps its old name for the visitor.
  void Reflect(rl::FieldVisitor& v) {
    rl::Field(v, "levelNo", levelNo);
    rl::Field(v, "levelTitle", levelTitle);
    rl::Field(v, "levelDescription", levelDescription);
    rl::Field(v, "levelSprite", levelSprite);
    rl::Field(v, "questType", questType);
    rl::Field(v, "PrimaryWeaponAmo", PrimaryWeaponAmo);
    rl::Field(v, "SecondaryWeaponAmo", SecondaryWeaponAmo);
    rl::Field(v, "GrenadeAmo", GrenadeAmo);
    rl::Field(v, "timeToCompleteLevel", timeToCompleteLevel);
    rl::Field(v, "levelCashReward", levelCashReward);
    rl::Field(v, "levelMedalReward", levelMedalReward);
  }
};

}  // namespace Level
