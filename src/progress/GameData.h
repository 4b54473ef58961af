#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Live.h"
#include "progress/LevelInformation.h"
#include "progress/StoryInformation.h"

// The story and level catalog, authored with the first scene and read by the
// menu and the level scenes. Long-lived: one for the whole run.
class GameData : public rl::Behaviour<GameData> {
 public:
  static constexpr const char* kTypeName = "GameData";

  static inline rl::Live<GameData> instance;

  std::vector<Story::StoryInformation> allStoryInformation;

  void Awake() override;
  void Reflect(rl::FieldVisitor& v) override;

  // The story at `_storyNo`. An index outside the catalog (say, stored by a
  // version with more stories) is logged and gives an empty, unplayable story.
  const Story::StoryInformation& getSelectedStoryInformation(int _storyNo) const;
  // The same lookups without the log line; nullptr when outside the catalog.
  const Story::StoryInformation* FindStory(int storyIndex) const;
  const Level::LevelInformation* FindLevel(int storyIndex, int levelIndex) const;

  // The story to play for a stored story index: the stored one when it has
  // levels, else the first story that has (0 when none has); says so in the log.
  // The menu and the level both go by it, so they agree on story, level and map.
  int PlayableStoryIndex(int storedStoryIndex) const;

  // The most a Level quest can measure: completing a story's last level opens
  // nothing more, so each story counts all its levels but the last.
  int ReachableLevelProgress() const;

  // Content faults, one line each: "<field path>: <what is wrong>".
  void Validate(std::vector<std::string>& problems) const override;
};
