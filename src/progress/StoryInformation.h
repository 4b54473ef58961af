#pragma once

#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Reflect.h"
#include "progress/LevelInformation.h"

namespace Story {

// One story as authored: its button, its level scene and its levels in play order.
struct StoryInformation {
  std::string storyNo;
  std::string storyName;
  std::string storySceneName;
  rl::Sprite stroryImage;
  // Whether the story can be chosen; false shows it as coming soon.
  bool stroySatuts = false;
  std::vector<Level::LevelInformation> allLevelInformation;

  void Reflect(rl::FieldVisitor& v) {
    rl::Field(v, "storyNo", storyNo);
    rl::Field(v, "storyName", storyName);
    rl::Field(v, "storySceneName", storySceneName);
    rl::Field(v, "stroryImage", stroryImage);
    rl::Field(v, "stroySatuts", stroySatuts);
    rl::Field(v, "allLevelInformation", allLevelInformation);
  }
};

}  // namespace Story
