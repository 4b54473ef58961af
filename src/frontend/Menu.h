#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Live.h"
#include "platform/engine/Routine.h"

namespace rl {
class Image;
class Text;
}  // namespace rl

// The main menu: its screens, the handlers of its buttons, the outgoing links
// and the play button that loads the chosen level behind a progress bar.
class Menu : public rl::Behaviour<Menu> {
 public:
  static constexpr const char* kTypeName = "Menu";

  static inline rl::Live<Menu> instance;

  rl::GameObject* menuScreen = nullptr;
  rl::GameObject* medalScreen = nullptr;
  rl::GameObject* scoreScreen = nullptr;
  rl::GameObject* inventoryScreen = nullptr;
  rl::GameObject* storyAndLevelScreen = nullptr;
  rl::GameObject* settingScreen = nullptr;
  rl::GameObject* loadingScreen = nullptr;
  rl::GameObject* exitScreen = nullptr;
  rl::GameObject* popUpSuccessfulScreen = nullptr;
  rl::GameObject* popUpFaildScreen = nullptr;
  rl::Image* loadingTopImage = nullptr;
  rl::Text* loadingScreenProgress = nullptr;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void Reflect(rl::FieldVisitor& v) override;
  void Validate(std::vector<std::string>& problems) const override;

  void GoToMenuScreen();
  void GoToMissionScreen();
  void GoToMedalScreen();
  void GoToScoreScreen();
  void GoToInventoryScreen();
  void GoToStoryAndLevelScreen();
  void GoToSettingScreen();
  void GoToExitScreen();
  void BackToMenuScreen();
  void _Yes_ExitGame();  // NOLINT(bugprone-reserved-identifier): scene files bind to this name
  void _No_ExitGame();   // NOLINT(bugprone-reserved-identifier): scene files bind to this name
  void RateUs();
  void MoreGames();
  void PrivacyPolicy();
  void GoToPopUpSuccessfulScreen();
  void GoToPopUpFaildScreen();
  void BackFromPopUpScreen();
  void ShowRewardedVideCash();
  void ShowRewardedVideMedal();
  void ItemBuyFromInventory();
  void ItemUseFromInventory();
  void NextInventoryWeapon();
  void PreviousInventoryWeapon();
  void GamePlayButtonClicked();

  // Settings.
  void SoundOnButtonClicked();
  void SoundOffButtonClicked();
  void MusicOnButtonClicked();
  void MusicOffButtonClicked();
  void AutoFireOnButtonClicked();
  void AutoFireOffButtonClicked();
  void GraphicHighButtonClicked();
  void GraphicLowButtonClicked();
  void AIMSensitivityButtonClicked(float val);

  // The bar's fill and the label for a load's progress (0 to 0.9 while building):
  // the label runs from "0 %" to "99 %" and never reads 100.
  static float LoadingFill(float progress);
  static std::string LoadingLabel(float progress);
  // Outgoing links, from the build's settings; the app's own page gets its identifier appended.
  static std::string RateUsAddress();
  static std::string MoreGamesAddress();
  static std::string PrivacyPolicyAddress();
  // The app's store page: the address with the identifier appended, made safe for a link.
  static std::string StorePageAddress(const std::string& address, const std::string& identifier);

 private:
  void DisableAllScreen();
  void ShowOnly(rl::GameObject* screen);
  void SetSound(bool on);
  void SetMusic(bool on);
  void SetSwitch(std::string_view key, bool on);
  void ShowLoadProgress(float progress);
  rl::Routine LoadAsynchronously(std::string sceneName);

  int foregroundListener_ = 0;
};
