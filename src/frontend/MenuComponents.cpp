/*
 * Registers the menu and its display updater, with the handler names that scene files use. Menu's
 * entries are what buttons normally call, and they may click, switch screens or store settings;
 * UpdateUI's entries are the refreshes that Menu's own handlers also call.
 */
#include "frontend/MenuComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "frontend/Menu.h"
#include "state/UpdateUI.h"

// Must run before a scene that uses these components is read, as the names are looked up in the
// registry.
void RegisterMenuComponents(rl::ComponentRegistry& registry) {
  // The strings are a contract with the scene files, spelling included: "Faild" and "Vide" have to
  // match on both sides, so renaming a method in C++ should leave its string alone. A new public
  // handler needs an entry here before a scene can bind to it. The sensitivity slider is the one
  // value action, since its method takes a float.
  registry.Register<Menu>()
      .Action("GoToMenuScreen", &Menu::GoToMenuScreen)
      .Action("GoToMissionScreen", &Menu::GoToMissionScreen)
      .Action("GoToMedalScreen", &Menu::GoToMedalScreen)
      .Action("GoToScoreScreen", &Menu::GoToScoreScreen)
      .Action("GoToInventoryScreen", &Menu::GoToInventoryScreen)
      .Action("GoToStoryAndLevelScreen", &Menu::GoToStoryAndLevelScreen)
      .Action("GoToSettingScreen", &Menu::GoToSettingScreen)
      .Action("GoToExitScreen", &Menu::GoToExitScreen)
      .Action("BackToMenuScreen", &Menu::BackToMenuScreen)
      .Action("_Yes_ExitGame", &Menu::_Yes_ExitGame)
      .Action("_No_ExitGame", &Menu::_No_ExitGame)
      .Action("RateUs", &Menu::RateUs)
      .Action("MoreGames", &Menu::MoreGames)
      .Action("PrivacyPolicy", &Menu::PrivacyPolicy)
      .Action("GoToPopUpSuccessfulScreen", &Menu::GoToPopUpSuccessfulScreen)
      .Action("GoToPopUpFaildScreen", &Menu::GoToPopUpFaildScreen)
      .Action("BackFromPopUpScreen", &Menu::BackFromPopUpScreen)
      .Action("ShowRewardedVideCash", &Menu::ShowRewardedVideCash)
      .Action("ShowRewardedVideMedal", &Menu::ShowRewardedVideMedal)
      .Action("ItemBuyFromInventory", &Menu::ItemBuyFromInventory)
      .Action("ItemUseFromInventory", &Menu::ItemUseFromInventory)
      .Action("NextInventoryWeapon", &Menu::NextInventoryWeapon)
      .Action("PreviousInventoryWeapon", &Menu::PreviousInventoryWeapon)
      .Action("GamePlayButtonClicked", &Menu::GamePlayButtonClicked)
      .Action("SoundOnButtonClicked", &Menu::SoundOnButtonClicked)
      .Action("SoundOffButtonClicked", &Menu::SoundOffButtonClicked)
      .Action("MusicOnButtonClicked", &Menu::MusicOnButtonClicked)
      .Action("MusicOffButtonClicked", &Menu::MusicOffButtonClicked)
      .Action("AutoFireOnButtonClicked", &Menu::AutoFireOnButtonClicked)
      .Action("AutoFireOffButtonClicked", &Menu::AutoFireOffButtonClicked)
      .Action("GraphicHighButtonClicked", &Menu::GraphicHighButtonClicked)
      .Action("GraphicLowButtonClicked", &Menu::GraphicLowButtonClicked)
      .ValueAction("AIMSensitivityButtonClicked", &Menu::AIMSensitivityButtonClicked);

  // Bound directly, these refresh the figures without the click or the change of screen that
  // Menu's handlers add.
  registry.Register<UpdateUI>()
      .Action("GameMenuScreenUI", &UpdateUI::GameMenuScreenUI)
      .Action("GameMissionScreenUI", &UpdateUI::GameMissionScreenUI)
      .Action("GameLevelScreenUI", &UpdateUI::GameLevelScreenUI)
      .Action("GameStoryAndLevleScreenUI", &UpdateUI::GameStoryAndLevleScreenUI)
      .Action("GameQuestScreenUI", &UpdateUI::GameQuestScreenUI)
      .Action("GameScoreScreenUI", &UpdateUI::GameScoreScreenUI)
      .Action("GameInventoryScreenUI", &UpdateUI::GameInventoryScreenUI)
      .Action("GameSettingScreenUI", &UpdateUI::GameSettingScreenUI);
}
