/*
 * Checks how a level sets itself up from the preference store: which story, level and weapons it
 * picks, where the player starts and which settings reach the kits. Tests write the store first
 * and then start the level, since the choice is read at the start; the graphics, auto-fire and
 * controller settings are also read again during play. Damaged or outdated values must lead to a
 * playable level and a log line, and the story, level and weapon choice in the store stays as it
 * was. Tests that loop over cases start the level afresh in each pass.
 */
#include <cmath>
#include <limits>

#include "LevelFixture.h"
#include "engine/core/WorldView.h"
#include "view/LevelView.h"

namespace leveltest {
namespace {

using SetUpTest = LevelFixture;

TEST_F(SetUpTest, EmptyStorePlaysTheFirstLevelOfTheFirstStoryWithThePrimaryWeaponOnly) {
  GameController::ShowSlider = true;  // the level before was left while scoped
  StartLevel();
  GameController& c = *w.controller;
  EXPECT_EQ(c.LevelToPlay, 1);
  EXPECT_EQ(c.lastStoryIndex, 0);
  EXPECT_EQ(c.lastLevelIndex, 0);
  rl::GameObject* all = rl::GameObject::Find("AllLevels");
  // Levels are picked by child position, with the level number as the index. Child 0 is therefore
  // never a level to play and must be off as well.
  for (int n = 0; n < all->childCount(); ++n) EXPECT_EQ(all->GetChild(n)->activeSelf(), n == 1) << n;

  EXPECT_TRUE(rl::Log::Contains("weapon-7"));
  EXPECT_TRUE(w.weapons->weapons[7].owned);
  EXPECT_EQ(w.weapons->weapons[7].spareAmmo, 90);
  EXPECT_FALSE(w.weapons->weapons[2].owned);
  // The first level hands out no grenades, so the kit's own stay as they were.
  EXPECT_FALSE(w.weapons->weapons[10].owned);
  EXPECT_EQ(w.weapons->weapons[10].spareAmmo, 1);
  EXPECT_EQ(w.weapons->firstWeapon, 15);
  EXPECT_FLOAT_EQ(w.look->sensitivity, 5.0f);
  EXPECT_TRUE(w.gunSound->enabled());
  // 90 spare and 30 loaded bullets. This is the amount that the accuracy at the end of a level is
  // measured against.
  EXPECT_FLOAT_EQ(c.totalBullets, 90.0f + 30.0f);

  // The rig takes its place from the chosen level's own marker, so a wrong level would also put
  // the player in the wrong spot.
  const rl::Vec3 start = all->GetChild(1)->FindChild("PlayerPosition")->WorldPosition();
  EXPECT_EQ(w.rig->WorldPosition(), start);
  EXPECT_FLOAT_EQ(w.rig->WorldEulerAngles().y, 90.0f);

  Frames(1);
  EXPECT_FALSE(GameController::ShowSlider);
  EXPECT_FALSE(w.scope->activeSelf());
  EXPECT_EQ(c.TotalEnemy, 3);
  EXPECT_EQ(c.TotalEnemyCount, 3);
  // The default of -1 tells a counter that was written as 0 from one that was never written.
  EXPECT_EQ(store().GetInt("LevelKillShot", -1), 0);
  EXPECT_EQ(store().GetInt("LevelHeadShot", -1), 0);
  EXPECT_EQ(store().GetInt("MiniMapSize"), 1);
  // One frame has already been taken off the clock, about 0.017 s, hence the tolerance.
  EXPECT_NEAR(c.levelTime, 120.0f, 0.05f);
  EXPECT_FALSE(w.slider->gameObject()->activeSelf());
}

TEST_F(SetUpTest, StoredChoiceWithASecondaryWeapon) {
  store().SetInt("LastStoryIndex", 1);
  store().SetInt("1LastLevelIndex", 2);
  store().SetInt("LevelToPlay", 3);
  store().SetInt("VexoPrimaryWeapon", 12);
  store().SetInt("VexoSecondaryWeapon", 2);
  store().SetFloat("AIMSensitivity", 0.1f);
  store().SetFloat("GlobalSoundsVolume", 0.0f);
  StartLevel();
  Frames(1);
  GameController& c = *w.controller;
  EXPECT_EQ(c.LevelToPlay, 3);
  EXPECT_TRUE(rl::GameObject::Find("AllLevels")->GetChild(3)->activeSelf());
  EXPECT_EQ(c.levelRecord().PrimaryWeaponAmo, 92);  // Desert, level index 2
  EXPECT_TRUE(w.weapons->weapons[12].owned);
  EXPECT_EQ(w.weapons->weapons[12].spareAmmo, 92);
  EXPECT_TRUE(w.weapons->weapons[2].owned);
  EXPECT_EQ(w.weapons->weapons[2].spareAmmo, 26);
  EXPECT_TRUE(w.weapons->weapons[10].owned);
  EXPECT_EQ(w.weapons->weapons[10].spareAmmo, 2);
  EXPECT_EQ(w.weapons->firstWeapon, 12);
  EXPECT_EQ(w.weapons->primarySlot, 12) << "key 1";
  EXPECT_EQ(w.weapons->secondarySlot, 2) << "key 2";
  // The look's sensitivity is ten times the stored value, so 0.1 gives 1; with nothing stored it
  // is 5.
  EXPECT_NEAR(w.look->sensitivity, 1.0f, 1e-5f);
  EXPECT_FALSE(w.gunSound->enabled());
  // Spare and loaded bullets of both guns, 92 + 5 and 26 + 12, make 135. The two grenades are not
  // counted, so throwing them does not affect accuracy.
  EXPECT_FLOAT_EQ(c.totalBullets, 92.0f + 5.0f + 26.0f + 12.0f);
  EXPECT_EQ(c.TotalEnemy, 12);
  EXPECT_NEAR(c.levelTime, 140.0f, 0.05f);
}

// The kits know no setting key: the controller hands the graphics and auto-fire
// settings to their fields, at set-up and again on every frame.
void StoreSettings(rl::PreferenceStore& store, int stored) {
  store.SetInt("GraphicHighLow", stored);
  store.SetInt("AutoFireOnOff", stored);
  // The controller's look too: it can change on the Controls screen of the pause screen.
  store.SetInt("PadInvertY", stored);
  // The two values lie on either side of the middle. The look holds ten times the stored value, so
  // they arrive as 8 and 2.
  store.SetFloat("PadLookSensitivity", stored != 0 ? 0.8f : 0.2f);
}

// The level's picture, as a level scene carries one.
rl::view::LevelView* AddView(rl::Engine& engine) {
  auto object = std::make_unique<rl::GameObject>("View");
  auto* view = object->AddComponent<rl::view::LevelView>();
  view->drawWeapon = false;
  // The scene takes ownership here. The raw view pointer returned below is good only as long as
  // that scene keeps the object, so the level has to be started before this is called.
  rl::GameObject* added = engine.activeScene().AddRoot(std::move(object));
  rl::Engine::DeliverActivation(*added, true);
  return view;
}

TEST_F(SetUpTest, SettingsReachTheKitsAtSetUp) {
  // The case with nothing stored must come first: the store is kept between passes, and once a
  // later case has written the keys they stay. It also shows that both settings are on by default.
  const std::pair<int, bool> cases[] = {{-1, true}, {1, true}, {0, false}};  // -1: never stored
  for (const auto& [stored, on] : cases) {
    SCOPED_TRACE(stored);
    if (stored >= 0) StoreSettings(store(), stored);
    StartLevel();
    EXPECT_EQ(GameController::StoredGraphics(store()).high, on);
    EXPECT_EQ(w.weapons->autoFire, on);
  }
}

// A stored aim sensitivity the slider could not have written (a damaged or
// hand-edited store) is clamped with one log line, never handed to the look as
// NaN or infinity, which left the level with no world and no gun.
TEST_F(SetUpTest, AStoredAimSensitivityOutOfRangeIsClampedWithALogLine) {
  struct Case {
    float stored;
    float look;       // the look sensitivity set up
    const char* log;  // the line, "" for none
  };
  const float inf = std::numeric_limits<float>::infinity();
  // A value that is not finite has no nearest end, so it falls back to the middle, 0.5, while a
  // finite one goes to the closer end of 0.1 to 0.9. The look gets ten times the result, so 0.95
  // becomes 0.9 and then 9. The ends belong to the range, so 0.9 itself logs nothing.
  const Case cases[] = {
      {std::numeric_limits<float>::quiet_NaN(), 5.0f, "stored AIMSensitivity nan is outside 0.1 to 0.9; using 0.5"},
      {inf, 5.0f, "stored AIMSensitivity inf is outside 0.1 to 0.9; using 0.5"},
      {-inf, 5.0f, "stored AIMSensitivity -inf is outside 0.1 to 0.9; using 0.5"},
      {3.4e38f, 9.0f, "stored AIMSensitivity 3.4e+38 is outside 0.1 to 0.9; using 0.9"},
      {-3.4e38f, 1.0f, "stored AIMSensitivity -3.4e+38 is outside 0.1 to 0.9; using 0.1"},
      {0.95f, 9.0f, "using 0.9"},
      {0.9f, 9.0f, ""},
      {0.3f, 3.0f, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    store().SetFloat("AIMSensitivity", c.stored);
    // Emptied for each case, so a line logged by an earlier value cannot pass for this one's.
    rl::Log::Clear();
    StartLevel();
    EXPECT_NEAR(w.look->sensitivity, c.look, 1e-5f);
    EXPECT_EQ(rl::Log::Contains("stored AIMSensitivity"), c.log[0] != '\0');
    EXPECT_TRUE(rl::Log::Contains(c.log));  // "" is in any log
    Frames(2);
    // A sensitivity of NaN would spread into the rig's angles within a frame or two, so the yaw is
    // checked after the look has run.
    EXPECT_TRUE(std::isfinite(w.rig->WorldEulerAngles().y));
  }
}

TEST_F(SetUpTest, SettingsChangedMidLevelActOnTheNextFrame) {
  StartLevel();
  rl::view::LevelView* view = AddView(engine);
  // Set against the default, so that finding it on after one frame shows that the controller wrote
  // it.
  view->quality.high = false;
  Frames(1);
  ASSERT_TRUE(view->quality.high);
  ASSERT_TRUE(w.weapons->autoFire);
  // Goes off, on and off again, so both directions are covered. Nothing announces the change: only
  // the next frame stands between the store and the kits.
  for (const int stored : {0, 1, 0}) {
    StoreSettings(store(), stored);
    Frames(1);
    EXPECT_EQ(view->quality.high, stored != 0) << stored;
    EXPECT_EQ(w.weapons->autoFire, stored != 0) << stored;
    EXPECT_EQ(w.look->padInvertY, stored != 0) << stored;
    EXPECT_FLOAT_EQ(w.look->padSensitivity, stored != 0 ? 8.0f : 2.0f) << stored;
  }
}

struct StoredChoice {
  const char* what;
  int story, levelIndex, levelNumber, primary, secondary;
};

class StoredChoiceFallbackTest : public LevelFixture, public ::testing::WithParamInterface<StoredChoice> {};

// Whatever is stored, the level must start with a valid story, a level that has a record and a
// scene object that is switched on. The bullet total must not be NaN either, since accuracy is
// worked out from it.
TEST_P(StoredChoiceFallbackTest, PlaysTheFirstFittingEntryAndKeepsTheStoredChoice) {
  const StoredChoice& k = GetParam();
  store().SetInt("LastStoryIndex", k.story);
  store().SetInt(std::to_string(k.story) + "LastLevelIndex", k.levelIndex);
  store().SetInt("LevelToPlay", k.levelNumber);
  store().SetInt("VexoPrimaryWeapon", k.primary);
  store().SetInt("VexoSecondaryWeapon", k.secondary);
  StartLevel();
  Frames(3);
  const GameController& c = *w.controller;
  EXPECT_TRUE(c.lastStoryIndex >= 0 && c.lastStoryIndex < 2);
  EXPECT_EQ(c.levelRecord().levelTitle.empty(), false);
  // The scene has children 0 to 4 under AllLevels, and child 0 is not a level, so the valid
  // numbers are 1 to 4.
  EXPECT_TRUE(c.LevelToPlay >= 1 && c.LevelToPlay < 5);
  EXPECT_TRUE(rl::GameObject::Find("AllLevels")->GetChild(c.LevelToPlay)->activeSelf());
  EXPECT_FALSE(std::isnan(c.totalBullets));
  EXPECT_GE(rl::Log::Lines().size(), 2u) << "the weapon line and at least one fallback line";
  // The fallback is for this run only. The stored choice is not overwritten, so it can count again
  // once it fits.
  EXPECT_EQ(store().GetInt("LevelToPlay"), k.levelNumber);
  EXPECT_EQ(store().GetInt("LastStoryIndex"), k.story);
}

// The first five cases each spoil one part of the choice, past the end or below the start, so each
// fallback is tried by itself. The last spoils them all together, including level number 0.
INSTANTIATE_TEST_SUITE_P(Level, StoredChoiceFallbackTest,
                         ::testing::Values(StoredChoice{"StoryGone", 9, 0, 1, 7, -1},
                                           StoredChoice{"LevelIndexPastStory", 0, 40, 1, 7, -1},
                                           StoredChoice{"LevelNumberPastScene", 0, 0, 99, 7, -1},
                                           StoredChoice{"NegativeLevelNumber", 0, 0, -2, 7, -1},
                                           StoredChoice{"WeaponsPastList", 0, 0, 1, 40, 77},
                                           StoredChoice{"AllNegative", -1, -5, 0, -3, -9}),
                         [](const auto& info) { return std::string(info.param.what); });

// A stored story the level cannot play (gone from the catalog, or shown as
// coming soon with no levels): the level plays the first story with levels,
// and its level index, record, map and written keys all belong to that story.
TEST_F(SetUpTest, AStoryWithoutLevelsFallsBackAsOneStoryThroughToTheKeysWritten) {
  Story::StoryInformation comingSoon;
  comingSoon.storyName = "Soon";
  catalog.insert(catalog.begin(), comingSoon);  // story 0 has no levels: Harbor is story 1
  struct Case {
    const char* what;
    int storedStory;
  };
  for (const Case& k : {Case{"outside the catalog", 7}, Case{"coming soon", 0}}) {
    SCOPED_TRACE(k.what);
    // A new, empty store for each case, made active before the level starts. Keys written in the
    // first pass would otherwise meet the checks of the second.
    prefs = rl::PreferenceStore::OpenInMemory();
    rl::PreferenceStore::SetActive(prefs.get());
    rl::Log::Clear();
    store().SetInt("LastStoryIndex", k.storedStory);
    // Stored under story 1, the one fallen back to. The level index has to be read after the story
    // is settled, or this 2 would be missed.
    store().SetInt("1LastLevelIndex", 2);
    store().SetInt("LevelToPlay", 1);
    StartLevel();
    Frames(1);
    GameController& c = *w.controller;
    EXPECT_EQ(c.lastStoryIndex, 1);
    EXPECT_EQ(c.lastLevelIndex, 2);
    EXPECT_EQ(c.levelRecord().levelTitle, "Harbor");
    EXPECT_EQ(c.levelRecord().levelCashReward, 700);
    // The stored number 1 does not match index 2 of the story now played, so the number follows
    // the index: 2 + 1 = 3.
    EXPECT_EQ(c.LevelToPlay, 3);
    EXPECT_TRUE(rl::GameObject::Find("AllLevels")->GetChild(3)->activeSelf());
    EXPECT_EQ(c.TotalEnemy, 12);
    EXPECT_NEAR(c.levelTime, 140.0f, 0.05f);
    // Counts the lines, since a fallback worked out again on each read would log the same message
    // over and over.
    int lines = 0;
    for (const std::string& line : rl::Log::Lines()) lines += line.find("stored story") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(
        rl::Log::Contains("stored story " + std::to_string(k.storedStory) + " has no levels to play; playing story 1"));

    // Kills all 12 enemies, so the win and the step to the next level write their keys under the
    // story really played.
    KillByPlayer(12);
    Seconds(2.2f);
    EXPECT_EQ(store().GetInt("1StoryLevelCompleted"), 3);
    EXPECT_GE(store().GetInt("1StoryLevelStars2"), 1);
    c.NextLevel();
    EXPECT_EQ(store().GetInt("1LastLevelIndex"), 3);
    EXPECT_EQ(store().GetInt("LevelToPlay"), 4);
    const std::string stored = std::to_string(k.storedStory);
    for (const char* key : {"StoryLevelCompleted", "LastLevelIndex", "StoryLevelStars2"}) {
      if (k.storedStory == 1) continue;
      // The default of -1 shows that the key is missing altogether, not merely 0: nothing may be
      // filed under the story that could not be played.
      EXPECT_EQ(store().GetInt(stored + key, -1), -1) << stored + key;
    }
    // Lets the load begun by NextLevel finish before the next pass replaces the store.
    Frames(3);
  }
}

// Level 4 has no enemies in the layout, so both counts must be plain zeros and not left over from
// another level.
TEST_F(SetUpTest, LevelWithoutEnemiesCountsNone) {
  store().SetInt("LevelToPlay", 4);
  StartLevel();
  Frames(1);
  EXPECT_EQ(w.controller->TotalEnemy, 0);
  EXPECT_EQ(w.controller->TotalEnemyCount, 0);
}

}  // namespace
}  // namespace leveltest
