#pragma once

#include "engine/core/Component.h"
#include "engine/core/Live.h"

// The story and level screen's buttons: builds one button per story and
// stores the player's choice of story and level.
class GameStoryAndLevel : public rl::Behaviour<GameStoryAndLevel> {
 public:
  static constexpr const char* kTypeName = "GameStoryAndLevel";

  static inline rl::Live<GameStoryAndLevel> instance;

  void Awake() override;
  void Start() override;

  void StoryButtonClicked();
  void LevelButtonClicked();

 private:
  void CreatGameStoryButton();
};
