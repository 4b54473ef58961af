#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Live.h"
#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"

namespace rl {
class Button;
class Image;
class Slider;
class Text;
namespace fps {
struct Weapon;
class WeaponList;
}  // namespace fps
}  // namespace rl

class GameInventory;

// The menu's screen refresher: owns the widgets of every menu screen and fills
// each screen from the store just before it is shown. Keeps no copy of any
// stored value. Each screen's refresher lives with the subsystem that owns the
// screen (header and settings here, story and quests in progress/, the shop in
// shop/, the score screen in state/).
class UpdateUI : public rl::Behaviour<UpdateUI> {
 public:
  static constexpr const char* kTypeName = "UpdateUI";

  static inline rl::Live<UpdateUI> instance;

  // Menu header.
  rl::Text* menuMedalText = nullptr;
  rl::Text* menuCashText = nullptr;
  rl::Text* menuStarsText = nullptr;
  rl::GameObject* menuClaimReward = nullptr;
  rl::Text* menuClaimRewardText = nullptr;

  // Score screen.
  rl::Text* scoreMedalText = nullptr;
  rl::Text* scoreCashText = nullptr;
  rl::Text* scoreTotalKillsText = nullptr;
  rl::Text* scoreTotalHeadShotsText = nullptr;
  rl::Text* scoreOverallAccuracyText = nullptr;
  rl::Text* scoreLongestShotDistanceText = nullptr;
  rl::Text* scoreTotalTimePlayedText = nullptr;
  rl::Text* scoreTotalMedalsText = nullptr;

  // Quest screen.
  rl::GameObject* questContent = nullptr;
  rl::GameObject* questRef = nullptr;
  rl::Text* questMedalText = nullptr;
  rl::Text* questCashText = nullptr;

  // Weapon shop screen.
  rl::GameObject* inventoryContent = nullptr;
  rl::GameObject* inventoryRef = nullptr;
  rl::Text* invMedalText = nullptr;
  rl::Text* invCashText = nullptr;
  rl::Text* invGernadeText = nullptr;
  rl::Text* invArmorText = nullptr;
  rl::Image* mainGunImage = nullptr;
  rl::Text* gunHeading = nullptr;
  rl::Text* gunTitle = nullptr;
  rl::Text* gunDescription = nullptr;
  rl::Image* gunPriceCashIcon = nullptr;
  rl::Image* gunPriceMedalIcon = nullptr;
  rl::Text* gunPriceValue = nullptr;
  rl::GameObject* gunBuyButton = nullptr;
  rl::GameObject* gunUseButton = nullptr;
  rl::GameObject* gunTypeInfo = nullptr;
  // The kit's weapon list the stat bars read, and the bars: damage, fire rate, magazine, range, zoom.
  rl::fps::WeaponList* kitWeapons = nullptr;
  std::vector<rl::Image*> gunStatBars;

  // Story and level screen.
  rl::GameObject* storyContent = nullptr;
  rl::GameObject* storyRef = nullptr;
  rl::Color buttonActiveColor{1.0f, 0.78f, 0.25f, 1.0f};
  rl::Color buttonDeactiveColor{0.55f, 0.6f, 0.7f, 1.0f};
  rl::GameObject* levelContent = nullptr;
  rl::GameObject* levelRef = nullptr;
  rl::Color32 starColor{255, 200, 40, 255};
  rl::Text* levelName = nullptr;
  rl::Text* levelDescription = nullptr;
  rl::Image* levelImage = nullptr;
  rl::Button* levelPlayButton = nullptr;
  rl::GameObject* missionScreen = nullptr;
  rl::GameObject* levelsScreen = nullptr;

  // Settings screen.
  rl::Button* soundOn = nullptr;
  rl::Button* soundOff = nullptr;
  rl::Button* musicOn = nullptr;
  rl::Button* musicOff = nullptr;
  rl::Button* graphicHigh = nullptr;
  rl::Button* graphicLow = nullptr;
  rl::Button* autoFireOn = nullptr;
  rl::Button* autoFireOff = nullptr;
  rl::Slider* aimSensitivity = nullptr;

  void Awake() override;
  void Reflect(rl::FieldVisitor& v) override;
  void Validate(std::vector<std::string>& problems) const override;

  void GameMenuScreenUI();
  void GameMissionScreenUI();
  void GameLevelScreenUI();
  void GameStoryAndLevleScreenUI();
  void GameQuestScreenUI();
  void GameScoreScreenUI();
  void GameInventoryScreenUI();
  void GameSettingScreenUI();

  // The stored story choice; a stored index outside the catalog reads as story 0 (logged).
  static int ChosenStoryIndex();

  // Score screen texts.
  static std::string AccuracyText(float accuracy);
  static std::string LongestShotText(float distance);
  // Hours (of the day), minutes and seconds as 00:00:00.
  static std::string PlayTimeText(int seconds);

  // Small widget helpers shared by the screens; each does nothing for a missing widget.
  static void SetText(rl::Text* label, const std::string& text);
  static void SetText(rl::GameObject* object, const char* childPath, const std::string& text);
  static void SetActive(rl::GameObject* object, bool active);
  static void SetChildActive(rl::GameObject* object, const char* childPath, bool active);
  // Copies an inactive row template under `content`, shows it, names it and
  // places it in the content's grid.
  static rl::GameObject* MakeRow(const rl::GameObject& rowTemplate, rl::GameObject* content, int index);
  // Rows and their buttons are named with their index in decimal digits.
  static bool ParseRowIndex(const std::string& name, int& index);
  // The pressed button's row index, from the interface's selected object.
  static bool PressedRowIndex(int& index);

 private:
  rl::Routine UpdatingPendingReward();
  std::string PendingRewardText() const;

  void BuildLevelRow(int storyIndex, int levelIndex, int completed);
  void ShowSelectedLevel(int storyIndex, int levelIndex, int completed);
  void ShowStatBars(const GameInventory& shop, const rl::fps::Weapon* weapon);
};
