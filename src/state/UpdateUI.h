#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Live.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace rl {
class Button;
class Image;
class Slider;
class Text;
}  // namespace rl

// The menu's screen refresher: owns the widgets of every menu screen and fills
// each screen from the store just before it is shown. Keeps no copy of any
// stored value. Each screen's refresher lives with the subsystem that owns the
// screen: the score screen in state/, story and quests in progress/, the shop
// in shop/, the header and settings with the menu in frontend/. The class is
// declared here, in the lowest game folder, so that every owner can include it
// without an include pointing up.
class UpdateUI : public rl::Behaviour<UpdateUI> {
 public:
  static constexpr const char* kTypeName = "UpdateUI";

  static inline rl::Live<UpdateUI> instance;

  // Menu header.
  rl::Ref<rl::Text> menuMedalText;
  rl::Ref<rl::Text> menuCashText;
  rl::Ref<rl::Text> menuStarsText;
  rl::Ref<rl::GameObject> menuClaimReward;
  rl::Ref<rl::Text> menuClaimRewardText;

  // Score screen.
  rl::Ref<rl::Text> scoreMedalText;
  rl::Ref<rl::Text> scoreCashText;
  rl::Ref<rl::Text> scoreTotalKillsText;
  rl::Ref<rl::Text> scoreTotalHeadShotsText;
  rl::Ref<rl::Text> scoreOverallAccuracyText;
  rl::Ref<rl::Text> scoreLongestShotDistanceText;
  rl::Ref<rl::Text> scoreTotalTimePlayedText;
  rl::Ref<rl::Text> scoreTotalMedalsText;

  // Quest screen.
  rl::Ref<rl::GameObject> questContent;
  rl::Ref<rl::GameObject> questRef;
  rl::Ref<rl::Text> questMedalText;
  rl::Ref<rl::Text> questCashText;

  // Weapon shop screen.
  rl::Ref<rl::GameObject> inventoryContent;
  rl::Ref<rl::GameObject> inventoryRef;
  rl::Ref<rl::Text> invMedalText;
  rl::Ref<rl::Text> invCashText;
  rl::Ref<rl::Text> invGernadeText;
  rl::Ref<rl::Text> invArmorText;
  rl::Ref<rl::Image> mainGunImage;
  rl::Ref<rl::Text> gunHeading;
  rl::Ref<rl::Text> gunTitle;
  rl::Ref<rl::Text> gunDescription;
  rl::Ref<rl::Image> gunPriceCashIcon;
  rl::Ref<rl::Image> gunPriceMedalIcon;
  rl::Ref<rl::Text> gunPriceValue;
  rl::Ref<rl::GameObject> gunBuyButton;
  rl::Ref<rl::GameObject> gunUseButton;
  rl::Ref<rl::GameObject> gunTypeInfo;
  // The object with the kit's weapon list the stat bars read, and the bars:
  // damage, fire rate, magazine, range, zoom.
  rl::Ref<rl::GameObject> kitWeapons;
  std::vector<rl::Ref<rl::Image>> gunStatBars;

  // Story and level screen.
  rl::Ref<rl::GameObject> storyContent;
  rl::Ref<rl::GameObject> storyRef;
  rl::Color buttonActiveColor{1.0f, 0.78f, 0.25f, 1.0f};
  rl::Color buttonDeactiveColor{0.55f, 0.6f, 0.7f, 1.0f};
  rl::Ref<rl::GameObject> levelContent;
  rl::Ref<rl::GameObject> levelRef;
  rl::Color32 starColor{255, 200, 40, 255};
  rl::Ref<rl::Text> levelName;
  rl::Ref<rl::Text> levelDescription;
  rl::Ref<rl::Image> levelImage;
  rl::Ref<rl::Button> levelPlayButton;
  rl::Ref<rl::GameObject> missionScreen;
  rl::Ref<rl::GameObject> levelsScreen;

  // Settings screen.
  rl::Ref<rl::Button> soundOn;
  rl::Ref<rl::Button> soundOff;
  rl::Ref<rl::Button> musicOn;
  rl::Ref<rl::Button> musicOff;
  rl::Ref<rl::Button> graphicHigh;
  rl::Ref<rl::Button> graphicLow;
  // Shown under the graphics switch once the high setting has lowered its resolution to keep up.
  rl::Ref<rl::GameObject> graphicKeepUpNote;
  rl::Ref<rl::Button> autoFireOn;
  rl::Ref<rl::Button> autoFireOff;
  rl::Ref<rl::Slider> aimSensitivity;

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

  // The stored story choice, by the rule the level plays by: a story outside the
  // catalog or without levels reads as the first story that has some (logged).
  static int ChosenStoryIndex();

  // Score screen texts.
  static std::string AccuracyText(float accuracy);
  static std::string LongestShotText(float distance);
  // Hours (of the day), minutes and seconds as 00:00:00.
  static std::string PlayTimeText(int seconds);

 private:
  rl::Routine UpdatingPendingReward();
  std::string PendingRewardText() const;

  void BuildLevelRow(int storyIndex, int levelIndex, int completed);
  void ShowSelectedLevel(int storyIndex, int levelIndex, int completed);
};
