#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Live.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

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

  rl::Ref<rl::GameObject> menuScreen;
  rl::Ref<rl::GameObject> medalScreen;
  rl::Ref<rl::GameObject> scoreScreen;
  rl::Ref<rl::GameObject> inventoryScreen;
  rl::Ref<rl::GameObject> storyAndLevelScreen;
  rl::Ref<rl::GameObject> settingScreen;
  rl::Ref<rl::GameObject> loadingScreen;
  rl::Ref<rl::GameObject> exitScreen;
  rl::Ref<rl::GameObject> popUpSuccessfulScreen;
  rl::Ref<rl::GameObject> popUpFaildScreen;
  rl::Ref<rl::Image> loadingTopImage;
  rl::Ref<rl::Text> loadingScreenProgress;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void Reflect(rl::FieldVisitor& v) override;

  void GoToMenuScreen();
  void GoToMissionScreen();
  void GoToMedalScreen();
  void GoToScoreScreen();
  void GoToInventoryScreen();
  void GoToStoryAndLevelScreen();
  void GoToSettingScreen();
  void GoToExitScreen();
  void BackToMenuScreen();
  void _Yes_ExitGame();  // scene files bind to this name
  void _No_ExitGame();   // scene files bind to this name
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
  rl::Routine LoadAsynchronously(const std::string& sceneName);
  rl::Routine OfferCrossPromotion(int clicksBefore);

  int foregroundListener_ = 0;
};
