/*
 * Registers the level's components together with the methods that can be called on them by name,
 * and adds the level scene check.
 */
#include "level/LevelComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "level/GameController.h"
#include "level/HitAnalyser.h"
#include "level/HitControler.h"
#include "level/LevelSceneCheck.h"

void RegisterLevelComponents(rl::ComponentRegistry& registry) {
  // UpdateLevelTimer goes through ValueAction because it takes a float; the other actions take no
  // argument.
  registry.Register<GameController>()
      .Action("PauseGame", &GameController::PauseGame)
      .Action("ResumeGame", &GameController::ResumeGame)
      .Action("GoToMenu", &GameController::GoToMenu)
      .Action("RestartLevel", &GameController::RestartLevel)
      .Action("NextLevel", &GameController::NextLevel)
      .Action("LevelComplete", &GameController::LevelComplete)
      .Action("LevelFaild", &GameController::LevelFaild)
      .Action("ZoomSlider", &GameController::ZoomSlider)
      .ValueAction("UpdateLevelTimer", &GameController::UpdateLevelTimer);
  registry.Register<HitAnalyser>().Action("DeactiveObj", &HitAnalyser::DeactiveObj);
  // Forwards to the HitAnalyser's method of the same name, and does nothing while hitAna is null.
  registry.Register<HitControler>().Action("DeactiveObj", &HitControler::DeactiveObj);
  rl::SceneChecks::Add("level scene", &CheckLevelScene);
}
