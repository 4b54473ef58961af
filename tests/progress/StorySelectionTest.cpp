/*
 * Drives the story and level panels of the menu through clicks and checks both what they show and
 * what they store. A test prepares stored progress, brings up the menu, calls OpenStoryScreen and
 * then picks rows with ChooseStory and ChooseLevel. The other helpers read locks, stars and tints
 * back from the scene objects. Tests that need earlier progress write it between StartGame and
 * LoadMenu, so that the menu loads with it in place.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Image.h"
#include "frontend/MenuTestScene.h"
#include "progress/GameData.h"
#include "state/StaticKey.h"

namespace {

// Rows are reached by path: an object named after its index holds a child of the same name, and
// that child is what gets clicked. Level 3 is therefore LevelContent/3/3.
class StorySelectionTest : public MenuTestScene {
 protected:
  static inline const std::string kScreen = "Canvas/StoryAndLevelScreen/";
  static inline const std::string kLevels = kScreen + "LevelsScreen/LevelContent";

  void OpenStoryScreen() {
    Click(kMenu + "PlayButton");
    Frames(1);
  }
  void ChooseStory(int story) {
    // The two panels take turns, so when the levels are showing, Back has to bring up the story
    // list before a story can be clicked.
    if (!Active(kScreen + "MissionScreen")) Click(kScreen + "LevelsScreen/TopBar/BackButton");
    Click(kScreen + "MissionScreen/StoryContent/" + std::to_string(story) + "/" + std::to_string(story));
    Frames(1);  // the previous rows go at the end of the frame
  }
  // Acts on whichever story's rows are listed at the moment, so ChooseStory comes first.
  void ChooseLevel(int level) {
    Click(kLevels + "/" + std::to_string(level) + "/" + std::to_string(level));
    Frames(1);
  }
  // One letter per level row: 'o' open, 'x' locked.
  std::string Locks() {
    std::string locks;
    rl::GameObject* content = At(kLevels);
    for (int i = 0; i < content->childCount(); ++i) {
      rl::GameObject* level = content->GetChild(i)->FindChild(std::to_string(i));
      // A misnamed row ends the scan with a marker in the result, so the caller's comparison fails
      // naming the row and no null pointer is followed.
      if (level == nullptr) return locks + "<row " + std::to_string(i) + " misnamed>";
      const bool locked = level->FindChild("LockIcon")->activeSelf();
      // A row shows either its lock or its stars, so each scan also checks that exactly one of
      // them is active.
      EXPECT_NE(locked, level->FindChild("Stars")->activeSelf()) << "row " << i;
      locks += locked ? 'x' : 'o';
    }
    return locks;
  }
  int ColouredStars(int level) {
    rl::GameObject* stars = At(kLevels + "/" + std::to_string(level) + "/" + std::to_string(level) + "/Stars");
    int coloured = 0;
    for (int j = 0; j < stars->childCount(); ++j) {
      if (stars->GetChild(j)->GetComponent<rl::Image>()->color == ui().starColor.ToColor()) ++coloured;
    }
    return coloured;
  }
  rl::Color StoryTint(int story) {
    return ButtonAt(kScreen + "MissionScreen/StoryContent/" + std::to_string(story) + "/" + std::to_string(story))
        ->colors.normalColor;
  }
  bool PlayPressable() { return ui().levelPlayButton->interactable(); }
};

TEST_F(StorySelectionTest, NothingStoredOpensLevelZeroOfStoryZero) {
  EnterMenu();
  OpenStoryScreen();
  EXPECT_EQ(StoryTint(0), ui().buttonActiveColor);
  EXPECT_EQ(StoryTint(1), ui().buttonDeactiveColor);
  EXPECT_EQ(Locks(), "oxxxxxxxxx");
  EXPECT_EQ(ColouredStars(0), 0);
  EXPECT_EQ(ui().levelName->text, GameData::instance->allStoryInformation[0].allLevelInformation[0].levelTitle);
  EXPECT_TRUE(PlayPressable());
}

TEST_F(StorySelectionTest, CompletingLevelKOpensRowsUpToKWithTheirStars) {
  StartGame();
  store->SetInt("0StoryLevelCompleted", 3);
  store->SetInt("0StoryLevelStars0", 3);
  store->SetInt("0StoryLevelStars2", 1);
  LoadMenu();
  OpenStoryScreen();
  ChooseStory(0);
  // A completed count of 3 opens one row more than the count: rows 0, 1 and 2 plus the next one,
  // row 3. Story 0 has ten rows, which leaves six locked.
  EXPECT_EQ(Locks(), "ooooxxxxxx");
  EXPECT_EQ(ColouredStars(0), 3);
  EXPECT_EQ(ColouredStars(1), 0);
  EXPECT_EQ(ColouredStars(2), 1);
  // The first and the last open row, the two ends of the playable range.
  for (int level : {0, 3}) {
    ChooseLevel(level);
    EXPECT_TRUE(PlayPressable()) << level;
  }
}

TEST_F(StorySelectionTest, ALockedLevelIsShownButCannotBePlayed) {
  EnterMenu();
  OpenStoryScreen();
  ChooseStory(0);
  ChooseLevel(5);
  const Level::LevelInformation& level = GameData::instance->allStoryInformation[0].allLevelInformation[5];
  // Choosing a locked row still stores the index and fills the detail panel; only Play is held
  // back.
  EXPECT_EQ(store->GetInt("0LastLevelIndex"), 5);
  EXPECT_EQ(ui().levelName->text, level.levelTitle);
  EXPECT_EQ(ui().levelDescription->text, level.levelDescription);
  EXPECT_EQ(ui().levelImage->sprite.name, level.levelSprite.name);
  EXPECT_FALSE(PlayPressable());
}

TEST_F(StorySelectionTest, AComingSoonStoryCannotBePressed) {
  EnterMenu();
  OpenStoryScreen();
  ASSERT_FALSE(GameData::instance->allStoryInformation[3].stroySatuts);
  EXPECT_FALSE(ButtonAt(kScreen + "MissionScreen/StoryContent/3/3")->interactable());
  EXPECT_TRUE(Active(kScreen + "MissionScreen/StoryContent/3/3/ComingSoon"));
  EXPECT_TRUE(ButtonAt(kScreen + "MissionScreen/StoryContent/2/2")->interactable());
}

TEST_F(StorySelectionTest, ChoosingAStoryListsItsLevelsOnTheLevelPanel) {
  EnterMenu();
  OpenStoryScreen();
  ChooseStory(1);
  EXPECT_EQ(store->GetInt(StaticKey::LastStoryIndex), 1);
  EXPECT_TRUE(Active(kScreen + "LevelsScreen"));
  EXPECT_FALSE(Active(kScreen + "MissionScreen"));
  // Twelve rows instead of story 0's ten show that the list was rebuilt for story 1.
  EXPECT_EQ(Locks(), "oxxxxxxxxxxx");
  EXPECT_EQ(StoryTint(1), ui().buttonActiveColor);
  EXPECT_EQ(StoryTint(0), ui().buttonDeactiveColor);
}

TEST_F(StorySelectionTest, EachStoryKeepsItsOwnSelectedLevel) {
  StartGame();
  store->SetInt("0StoryLevelCompleted", 5);
  LoadMenu();
  OpenStoryScreen();
  ChooseStory(0);
  ChooseLevel(3);
  ChooseStory(1);
  EXPECT_EQ(ui().levelName->text, GameData::instance->allStoryInformation[1].allLevelInformation[0].levelTitle);
  ChooseStory(0);
  EXPECT_EQ(ui().levelName->text, GameData::instance->allStoryInformation[0].allLevelInformation[3].levelTitle);
  EXPECT_TRUE(Active(kLevels + "/3/3/Selected"));
  EXPECT_EQ(store->GetInt("0LastLevelIndex"), 3);
  // Opening story 1 displayed its level 0 without storing a choice, so the default of -1 comes
  // back.
  EXPECT_EQ(store->GetInt("1LastLevelIndex", -1), -1);
}

// A level chosen in a later story is stored under that story, so its Play
// button starts it and not the same level of the first story.
TEST_F(StorySelectionTest, ALevelChosenInALaterStoryIsStoredUnderThatStory) {
  StartGame();
  store->SetInt("1StoryLevelCompleted", 3);
  LoadMenu();
  OpenStoryScreen();
  ChooseStory(1);
  ChooseLevel(2);
  EXPECT_EQ(store->GetInt("1LastLevelIndex", -1), 2);
  EXPECT_FALSE(store->HasKey("0LastLevelIndex"));
  EXPECT_TRUE(Active(kLevels + "/2/2/Selected"));
  EXPECT_EQ(ui().levelName->text, GameData::instance->allStoryInformation[1].allLevelInformation[2].levelTitle);
}

TEST_F(StorySelectionTest, DamagedStoredChoicesShowStoryZeroAndCannotBePlayed) {
  StartGame();
  // Both stored indexes lie past the end of their lists. The story falls back to 0 with a log
  // line, but story 0's own stored level, 99, matches no row, so Play stays off although row 0 is
  // open.
  store->SetInt(StaticKey::LastStoryIndex, 40);
  store->SetInt("0LastLevelIndex", 99);
  LoadMenu();
  OpenStoryScreen();
  EXPECT_TRUE(rl::Log::Contains("stored story 40 has no levels to play; playing story 0"));
  EXPECT_EQ(Locks(), "oxxxxxxxxx");
  EXPECT_FALSE(PlayPressable());
}

}  // namespace
