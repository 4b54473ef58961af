/*
 * Checks the story catalog in two ways. The first tests build small catalogs in memory, break them
 * and compare the problems `Validate` lists, then try lookups outside the catalog and a second
 * catalog object in the scene. The fixture below loads the shipped catalog once through the scene
 * loader, and its tests read that shared copy for its structure, pictures, texts and limits. The
 * hand-built catalogs start valid, so a reported problem comes from the value a test changed.
 */
#include "progress/GameData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scenefile/SceneFileSource.h"
#include "progress/ProgressComponents.h"

namespace {

Level::LevelInformation GoodLevel() {
  Level::LevelInformation level;
  level.levelTitle = "Dockside";
  level.PrimaryWeaponAmo = 60;
  level.SecondaryWeaponAmo = 24;
  level.timeToCompleteLevel = 120.0f;
  level.levelCashReward = 200;
  level.levelMedalReward = 1;
  return level;
}

// The levels are identical copies, titles included, and the good catalog still passes, so
// `Validate` does not demand unique titles; the shipped catalog is checked for that separately.
Story::StoryInformation GoodStory(int levels) {
  Story::StoryInformation story;
  story.storyName = "Harbor";
  story.storySceneName = "StoryHarbor";
  story.stroySatuts = true;
  story.allLevelInformation.assign(static_cast<std::size_t>(levels), GoodLevel());
  return story;
}

// Two good stories; each case breaks one thing in the second.
GameData GoodCatalog() {
  GameData data;
  data.allStoryInformation = {GoodStory(2), GoodStory(4)};
  data.allStoryInformation[1].storyName = "Desert";
  data.allStoryInformation[1].storySceneName = "StoryDesert";
  return data;
}

// `Validate` reports through the list it is given, so an empty result means a good catalog.
std::vector<std::string> ProblemsOf(const GameData& data) {
  std::vector<std::string> problems;
  data.Validate(problems);
  return problems;
}

TEST(GameDataTest, AGoodCatalogAndAComingSoonStoryHaveNoProblems) {
  GameData data = GoodCatalog();
  Story::StoryInformation comingSoon;
  comingSoon.storyName = "Frontier";
  // Only the name is set: the missing scene and levels would be problems in a playable story.
  data.allStoryInformation.push_back(comingSoon);

  EXPECT_TRUE(ProblemsOf(data).empty());
}

TEST(GameDataTest, EachContentFaultIsReportedAtItsPlace) {
  struct Case {
    // A plain function pointer is enough because the lambdas capture nothing.
    void (*breakIt)(Story::StoryInformation&);
    const char* problem;
  };
  // Story 1 has four levels, so index 3 is the last one; a check that stopped early would miss the
  // fault.
  constexpr const char* kLevel = "allStoryInformation/1/allLevelInformation/3/";
  // NaN is among the times because every ordered comparison with it is false, so a test for `<= 0`
  // alone would let it through.
  const Case cases[] = {
      {[](auto& s) { s.allLevelInformation[3].timeToCompleteLevel = 0.0f; },
       "timeToCompleteLevel: must be more than 0"},
      {[](auto& s) { s.allLevelInformation[3].timeToCompleteLevel = -5.0f; },
       "timeToCompleteLevel: must be more than 0"},
      {[](auto& s) { s.allLevelInformation[3].timeToCompleteLevel = std::numeric_limits<float>::quiet_NaN(); },
       "timeToCompleteLevel: must be more than 0"},
      {[](auto& s) { s.allLevelInformation[3].levelCashReward = -1; }, "levelCashReward: must not be negative"},
      {[](auto& s) { s.allLevelInformation[3].levelMedalReward = -1; }, "levelMedalReward: must not be negative"},
      {[](auto& s) { s.allLevelInformation[3].PrimaryWeaponAmo = -1; }, "PrimaryWeaponAmo: must not be negative"},
      {[](auto& s) { s.allLevelInformation[3].SecondaryWeaponAmo = -30; }, "SecondaryWeaponAmo: must not be negative"},
      {[](auto& s) { s.allLevelInformation[3].GrenadeAmo = -2; }, "GrenadeAmo: must not be negative"},
      {[](auto& s) { s.allLevelInformation[3].levelTitle.clear(); }, "levelTitle: must not be empty"},
      {[](auto& s) { s.allLevelInformation[3].levelTitle = "   "; }, "levelTitle: must not be empty"},
      {[](auto& s) { s.storySceneName.clear(); },
       "allStoryInformation/1/storySceneName: must name the story's level scene while stroySatuts "
       "is true"},
      {[](auto& s) { s.allLevelInformation.clear(); },
       "allStoryInformation/1/allLevelInformation: a playable story needs at least one level"},
      // A story copied by mistake would shift the stored index of every story after it.
      {[](auto& s) { s.storyName = "Harbor"; },
       "allStoryInformation/1/storyName: \"Harbor\" is already the name of story 0; each story needs a name of its "
       "own"},
  };
  for (const auto& c : cases) {
    // A new catalog for each case keeps earlier faults out, and comparing the whole list also
    // catches an extra message.
    GameData data = GoodCatalog();
    c.breakIt(data.allStoryInformation[1]);
    // Level faults are written short and get the prefix, so "levelCashReward: ..." becomes
    // "allStoryInformation/1/allLevelInformation/3/levelCashReward: ..."; story faults already
    // carry their full path.
    const std::string expected =
        std::string(c.problem).starts_with("allStoryInformation") ? c.problem : kLevel + std::string(c.problem);

    EXPECT_EQ(ProblemsOf(data), std::vector<std::string>{expected});
  }
}

TEST(GameDataTest, AnEmptyCatalogIsAProblemAndEveryFaultIsListed) {
  EXPECT_EQ(ProblemsOf(GameData{}), std::vector<std::string>{"allStoryInformation: must hold at least one story"});

  GameData data = GoodCatalog();
  // The two faults sit in different stories, so stopping at the first one would give 1 instead of
  // 2.
  data.allStoryInformation[0].allLevelInformation[1].levelCashReward = -10;
  data.allStoryInformation[1].allLevelInformation[0].timeToCompleteLevel = 0.0f;
  EXPECT_EQ(ProblemsOf(data).size(), 2u);
}

TEST(GameDataTest, AStoryOutsideTheCatalogIsLoggedAndReadsAsAnEmptyUnplayableStory) {
  rl::Log::SetEcho(nullptr);
  // The log is shared by the whole process; clearing it ties the later `Contains` check to this
  // test's own lookups.
  rl::Log::Clear();
  GameData data = GoodCatalog();

  // Addresses are compared to show that the catalog's own entry comes back, not a copy.
  EXPECT_EQ(&data.getSelectedStoryInformation(1), &data.allStoryInformation[1]);
  // With two stories, 2 is the first index past the end.
  for (int outside : {2, -1, 1000}) {
    const Story::StoryInformation& story = data.getSelectedStoryInformation(outside);
    EXPECT_FALSE(story.stroySatuts);
    EXPECT_TRUE(story.allLevelInformation.empty());
    EXPECT_TRUE(story.storySceneName.empty());
  }
  EXPECT_TRUE(rl::Log::Contains("story 1000 is not in the catalog (2 stories)"));
  EXPECT_EQ(data.FindLevel(1, 3), &data.allStoryInformation[1].allLevelInformation[3]);
  // Level 3 is the last of four, so 4 is the first that must give null.
  EXPECT_EQ(data.FindLevel(1, 4), nullptr);
  EXPECT_EQ(data.FindLevel(0, -1), nullptr);
  EXPECT_EQ(data.FindLevel(2, 0), nullptr);
  rl::Log::SetEcho(stderr);
}

TEST(GameDataTest, TheFirstCatalogStaysReachableAcrossSceneLoads) {
  rl::Engine engine;
  auto* first = engine.activeScene().AddRoot(std::make_unique<rl::GameObject>("GameData"));
  first->AddComponent<GameData>()->allStoryInformation = {GoodStory(1)};
  auto* second = engine.activeScene().AddRoot(std::make_unique<rl::GameObject>("Another GameData"));
  second->AddComponent<GameData>();
  // The second catalog is in place before the frame runs, so the checks below see which of the two
  // survived it.
  engine.Frame(1.0f / 60);

  ASSERT_TRUE(GameData::instance);
  EXPECT_EQ(GameData::instance->gameObject(), first);
  EXPECT_TRUE(first->IsKeptAcrossLoads());
  // The whole second object is gone, not just its component.
  EXPECT_EQ(rl::GameObject::Find("Another GameData"), nullptr);
}

// The catalog the game ships with, read through the scene loader.
class ShippedCatalogTest : public ::testing::Test {
 protected:
  // Runs once for the suite, so its tests share one loaded catalog and must not change it.
  static void SetUpTestSuite() {
    RegisterProgressComponents(rl::ComponentRegistry::Instance());
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's directory.
    const fs::path dir = fs::temp_directory_path() / ("ridgeline-catalog-" + std::to_string(::getpid()));
    fs::create_directories(dir / "scenes");
    fs::create_directories(dir / "prefabs");
    fs::copy_file(fs::path(RIDGELINE_SOURCE_DIR) / "content/prefabs/GameData.json", dir / "prefabs/GameData.json",
                  fs::copy_options::overwrite_existing);
    // The temporary stream closes at the end of this statement, so the scene is fully written
    // before the loader reads it.
    std::ofstream(dir / "scenes/Catalog.json") << R"({ "objects": [ { "name": "GameData", "include": "GameData" } ] })";
    roots_ = rl::LoadSceneFile(dir.string(), "Catalog", errors_);
    fs::remove_all(dir);
  }
  // Destroys the objects here rather than during static destruction at exit, where the order
  // against other globals is hard to control.
  static void TearDownTestSuite() { roots_.clear(); }

  // Null when nothing was loaded, so each test asserts it before reading on.
  const GameData* Catalog() const { return roots_.empty() ? nullptr : roots_.front()->GetComponent<GameData>(); }

  static inline std::vector<std::unique_ptr<rl::GameObject>> roots_;
  static inline std::vector<std::string> errors_;
};

TEST_F(ShippedCatalogTest, LoadsWithoutProblems) {
  // The streamed message is evaluated only on failure, so front() is not called on an empty list.
  EXPECT_TRUE(errors_.empty()) << errors_.front();
  ASSERT_NE(Catalog(), nullptr);
}

TEST_F(ShippedCatalogTest, HoldsThreePlayableStoriesAndOneComingSoon) {
  ASSERT_NE(Catalog(), nullptr);
  const auto& stories = Catalog()->allStoryInformation;
  struct Expected {
    const char* name;
    const char* scene;
    std::size_t levels;
    bool playable;
  };
  const Expected expected[] = {
      {"Harbor", "StoryHarbor", 10, true},
      {"Desert", "StoryDesert", 12, true},
      {"Summit", "StorySummit", 13, true},
      {"Frontier", "", 0, false},
  };
  // An assertion rather than an expectation: with more stories than rows the loop would read past
  // `expected`.
  ASSERT_EQ(stories.size(), std::size(expected));
  for (std::size_t s = 0; s < stories.size(); ++s) {
    SCOPED_TRACE(expected[s].name);
    EXPECT_EQ(stories[s].storyName, expected[s].name);
    EXPECT_EQ(stories[s].storySceneName, expected[s].scene);
    EXPECT_EQ(stories[s].allLevelInformation.size(), expected[s].levels);
    EXPECT_EQ(stories[s].stroySatuts, expected[s].playable);
    EXPECT_EQ(stories[s].stroryImage.name, "stories/story" + std::to_string(s));
  }
}

TEST_F(ShippedCatalogTest, EveryLevelHasItsOwnPictureAndTextsAndRisingRewards) {
  ASSERT_NE(Catalog(), nullptr);
  std::vector<std::string> titles;
  for (std::size_t s = 0; s < Catalog()->allStoryInformation.size(); ++s) {
    const auto& levels = Catalog()->allStoryInformation[s].allLevelInformation;
    for (std::size_t l = 0; l < levels.size(); ++l) {
      const Level::LevelInformation& level = levels[l];
      SCOPED_TRACE("story " + std::to_string(s) + " level " + std::to_string(l));
      // Padded to two digits: level 3 of story 0 expects "levels/story0_level03", level 12 of
      // story 2 "levels/story2_level12".
      const std::string number = (l < 10 ? "0" : "") + std::to_string(l);
      EXPECT_EQ(level.levelSprite.name, "levels/story" + std::to_string(s) + "_level" + number);
      EXPECT_GE(level.levelDescription.size(), 40u);
      EXPECT_GE(level.PrimaryWeaponAmo, 60);
      EXPECT_LE(level.PrimaryWeaponAmo, 240);
      EXPECT_GE(level.SecondaryWeaponAmo, 24);
      EXPECT_LE(level.SecondaryWeaponAmo, 90);
      EXPECT_GE(level.timeToCompleteLevel, 90.0f);
      EXPECT_LE(level.timeToCompleteLevel, 300.0f);
      // The first level has no predecessor to compare with, and each story starts again here.
      if (l == 0) {
        EXPECT_EQ(level.GrenadeAmo, 0);
      } else {
        const Level::LevelInformation& before = levels[l - 1];
        // Cash must rise at every step, while medals, ammunition and time may stay equal but not
        // fall.
        EXPECT_GT(level.levelCashReward, before.levelCashReward);
        EXPECT_GE(level.levelMedalReward, before.levelMedalReward);
        EXPECT_GE(level.PrimaryWeaponAmo, before.PrimaryWeaponAmo);
        EXPECT_GE(level.timeToCompleteLevel, before.timeToCompleteLevel);
      }
      titles.push_back(level.levelTitle);
    }
  }
  // 10 + 12 + 13 levels, with none from the coming-soon story.
  EXPECT_EQ(titles.size(), 35u);
  // adjacent_find compares neighbours only, so equal titles from different stories have to be
  // sorted together first.
  std::sort(titles.begin(), titles.end());
  EXPECT_EQ(std::adjacent_find(titles.begin(), titles.end()), titles.end()) << "two levels share a title";
}

}  // namespace
