/*
 * Registers the three progress components with the given registry; GameStoryAndLevel also exposes
 * its two click handlers as actions under their method names.
 */
#include "progress/ProgressComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "progress/GameData.h"
#include "progress/GameQuests.h"
#include "progress/GameStoryAndLevel.h"

void RegisterProgressComponents(rl::ComponentRegistry& registry) {
  registry.Register<GameData>();
  registry.Register<GameStoryAndLevel>()
      .Action("StoryButtonClicked", &GameStoryAndLevel::StoryButtonClicked)
      .Action("LevelButtonClicked", &GameStoryAndLevel::LevelButtonClicked);
  registry.Register<GameQuests>();
}
