/*
 * Runs the start-up flow, from splash through loading to the menu, frame by frame inside a test.
 * StartupTest builds each situation by hand on an engine whose scenes are all empty, so timing and
 * motion can be checked alone. StartupScenesTest loads the shipped Splash and Loading files and
 * checks what they hold and what outlives the splash. Both fixtures give each test a fresh engine
 * and in-memory preference store, but the active store is process-wide and has to be set before
 * components run and cleared before the store goes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ads/AdsManager.h"
#include "ads/CrossGamePromotion.h"
#include "apps/ridgeline/GameRegistration.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scenefile/SceneFileSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiComponents.h"
#include "frontend/AudioClipFiles.h"
#include "frontend/FrontendComponents.h"
#include "frontend/Loading.h"
#include "frontend/RotateThis.h"
#include "frontend/Splash.h"
#include "frontend/StartupComponents.h"
#include "progress/GameData.h"
#include "services/prefs/PreferenceStore.h"
#include "state/GameEconomy.h"
#include "state/GamePlayTime.h"
#include "state/StateComponents.h"

namespace {

// Scenes made in code; every name is an empty scene.
class EmptyScenes : public rl::SceneSource {
 public:
  // Accepts any name, so a scene change requested by a component cannot fail here and the active
  // scene's name shows where the flow went.
  bool HasScene(const std::string&) const override { return true; }
  std::unique_ptr<rl::SceneBuild> BeginBuild(const std::string&, std::string&) override {
    return std::make_unique<Build>();
  }

 private:
  struct Build : rl::SceneBuild {
    bool Step(int) override { return true; }
    float Progress() const override { return 1.0f; }
    bool Failed() const override { return false; }
    const std::string& Error() const override { return error; }
    // With no objects in a loaded scene nothing runs there, so the flow stops at the first scene
    // change until a test adds more.
    std::vector<std::unique_ptr<rl::GameObject>> TakeRoots() override { return {}; }
    // A member because Error() returns a reference, which needs a string that outlives the call.
    std::string error;
  };
};

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rl::PreferenceStore::SetActive(store.get());
    rl::Log::SetEcho(nullptr);
    rl::Log::Clear();
    engine.SetSceneSource(&scenes);
    // A name no component asks for: still reading "Start" later proves that no scene change has
    // happened.
    engine.activeScene().SetName("Start");
  }
  // Members are destroyed after TearDown, so the global pointer is cleared while the store still
  // exists.
  void TearDown() override {
    rl::PreferenceStore::SetActive(nullptr);
    rl::Log::SetEcho(stderr);
  }

  rl::GameObject* AddRoot(const char* name) {
    return engine.activeScene().AddRoot(std::make_unique<rl::GameObject>(name));
  }
  // An arc image with the given fill under a Loading that never leaves.
  Loading* AddLoading(float fill) {
    // The scene owns the image; arc is a borrowed pointer that each call replaces. Fill() needs a
    // call to AddLoading first.
    arc = AddRoot("Arc")->AddComponent<rl::Image>();
    arc->SetFillAmount(fill);
    Loading* loading = AddRoot("Loading")->AddComponent<Loading>();
    loading->imageComp = arc;
    loading->waitForSecond = 1e6f;
    return loading;
  }
  float Fill() const { return arc->fillAmount(); }
  void Frames(int n, float dt = 1.0f / 60) {
    for (int i = 0; i < n; ++i) engine.Frame(dt);
  }

  // Declared before the engine, as the scenes are: members die in reverse order, so the engine
  // goes first and never outlives what it was given.
  std::unique_ptr<rl::PreferenceStore> store = rl::PreferenceStore::OpenInMemory();
  EmptyScenes scenes;
  rl::Engine engine;
  rl::Image* arc = nullptr;
};

TEST_F(StartupTest, TheArcShrinksFirstThenBreathesBetweenItsBounds) {
  AddLoading(0.5f);
  std::vector<float> fills;
  // One breath takes about 90 frames (some 29 down, 58 up and two still), so 400 frames cover the
  // long first descent and several full breaths.
  for (int i = 0; i < 400; ++i) {
    engine.Frame(1.0f / 60);
    fills.push_back(Fill());
  }

  EXPECT_NEAR(fills[0], 0.49f, 1e-5f);
  // Down by 0.01 a frame until below 0.02, one frame still, then up by 0.005.
  std::size_t low = 0;
  while (fills[low + 1] < fills[low]) ++low;
  EXPECT_NEAR(fills[low - 1] - fills[low], 0.01f, 1e-5f);
  // Rounding adds up over the steps, so the one that lands near 0.02 may fall on either side of
  // it. The low point is then just under 0.02 or near 0.01, and both pass.
  EXPECT_LT(fills[low], 0.02f);
  EXPECT_GE(fills[low], 0.01f - 1e-5f);
  EXPECT_EQ(fills[low + 1], fills[low]);
  EXPECT_NEAR(fills[low + 2] - fills[low + 1], 0.005f, 1e-5f);
  // Up until 0.3 or one step past it, one frame still, then down again.
  std::size_t high = low + 2;
  while (fills[high + 1] > fills[high]) ++high;
  EXPECT_GE(fills[high], 0.3f);
  EXPECT_LE(fills[high], 0.305f + 1e-5f);
  EXPECT_EQ(fills[high + 1], fills[high]);
  EXPECT_NEAR(fills[high + 1] - fills[high + 2], 0.01f, 1e-5f);
  // Starts at the first low point because the descent from 0.5 lies above the upper bound.
  for (std::size_t i = low; i < fills.size(); ++i) {
    EXPECT_GE(fills[i], 0.01f - 1e-5f) << i;
    EXPECT_LE(fills[i], 0.305f + 1e-5f) << i;
  }
}

TEST_F(StartupTest, TheArcFlipsOnlyPastItsExactBounds) {
  struct Case {
    const char* name;
    bool growing;
    float fill;
    float afterOne;
    float afterTwo;
  };
  // The bound is tested before the step, and a frame that turns does not move. So 0.299 is still
  // under 0.3, grows to 0.304 and turns there on the second frame, while 0.02 is not below 0.02,
  // drops to 0.01 and turns there.
  const Case cases[] = {
      {"0.3 while growing turns without moving", true, 0.3f, 0.3f, 0.29f},
      {"just under 0.3 while growing takes one more step", true, 0.299f, 0.304f, 0.304f},
      {"0.02 while shrinking is still reduced", false, 0.02f, 0.01f, 0.01f},
      {"just under 0.02 while shrinking turns without moving", false, 0.0199f, 0.0199f, 0.0249f},
      {"an authored 0 turns to growing on the first frame", false, 0.0f, 0.0f, 0.005f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Empties the scene so that the previous case's Loading and arc are not run along with the new
    // ones.
    engine.activeScene().TakeAll();
    // The arc starts shrinking; a fill below 0.02 turns it to growing first.
    AddLoading(c.growing ? 0.0f : c.fill);
    if (c.growing) {
      Frames(1);
      // The turning frame must leave the fill alone; the value under test is then put in with the
      // direction already set to growing.
      ASSERT_EQ(Fill(), 0.0f);
      arc->SetFillAmount(c.fill);
    }
    Frames(1);
    EXPECT_NEAR(Fill(), c.afterOne, 1e-6f);
    Frames(1);
    EXPECT_NEAR(Fill(), c.afterTwo, 1e-6f);
  }
}

TEST_F(StartupTest, TheSpinnerTurnsByTimeAndTheArcByFrame) {
  Loading* loading = AddLoading(0.5f);
  rl::GameObject* spinner = AddRoot("Spinner");
  loading->rectComponent = spinner;

  // The low frame rate tells the two rules apart. By frame the arc loses 30 times 0.01 and ends at
  // 0.2; scaled by time it would have lost twice that.
  Frames(30, 1.0f / 30);  // one second at half the usual frame rate

  // The angle is read back as accumulated, -200, not wrapped to 160.
  EXPECT_NEAR(spinner->transform.localEulerAngles().z, -200.0f, 1e-3f);
  EXPECT_NEAR(Fill(), 0.5f - 30 * 0.01f, 1e-4f);
}

TEST_F(StartupTest, RotateThisTurnsAboutItsOwnAxesByAnglesTimesSpeed) {
  struct Case {
    const char* name;
    rl::Vec3 angles;
    float speed;  // below 0: left at its default
    rl::Vec3 afterOneSecond;
  };
  // The first row pins the default speed: 1 times 10 gives 10 degrees after one second. In the
  // last row each angle is multiplied by 5 and keeps its sign.
  const Case cases[] = {
      {"z at the default speed", {0, 0, 1}, -1, {0, 0, 10}},
      {"no angles never turn", {0, 0, 0}, 500, {0, 0, 0}},
      {"each axis scaled", {1, -2, 3}, 5, {5, -10, 15}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* spin = AddRoot(c.name)->AddComponent<RotateThis>();
    spin->Angles = c.angles;
    if (c.speed >= 0) spin->SpeedOfRotation = c.speed;
    Frames(60);
    // Copied out before TakeAll removes the object it was read from.
    const rl::Vec3 turned = spin->transform().localEulerAngles();
    EXPECT_NEAR(turned.x, c.afterOneSecond.x, 1e-3f);
    EXPECT_NEAR(turned.y, c.afterOneSecond.y, 1e-3f);
    EXPECT_NEAR(turned.z, c.afterOneSecond.z, 1e-3f);
    engine.activeScene().TakeAll();
  }
}

TEST_F(StartupTest, RotateThisStandsStillWhileGameTimeIsStopped) {
  auto* spin = AddRoot("Spinner")->AddComponent<RotateThis>();
  spin->Angles = {0, 0, 1};
  engine.SetTimeScale(0.0f);
  Frames(60);
  // Compared exactly, since even a tiny turn per frame would mean that stopped time still leaks
  // through.
  EXPECT_EQ(spin->transform().localEulerAngles().z, 0.0f);
}

TEST_F(StartupTest, SplashLoadsLoadingOnceItsWaitIsOver) {
  struct Case {
    float wait;
    int framesBefore;  // frames of 0.25 s that still show the splash
  };
  // Starts on frame 1 at 0.25 s; a 2 s wait ends at 2.25 s, on frame 9.
  const Case cases[] = {{2.0f, 8}, {0.0f, 0}, {-1.0f, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wait);
    // The engine is shared by the cases and the previous one left the name at "Loading", which
    // would make the checks below meaningless.
    engine.activeScene().SetName("Splash");
    AddRoot("Splash")->AddComponent<Splash>()->waitForSecond = c.wait;
    for (int i = 0; i < c.framesBefore; ++i) {
      Frames(1, 0.25f);
      ASSERT_EQ(engine.activeSceneName(), "Splash") << "frame " << i + 1;
    }
    // A wait of zero or less is already over on the frame the component starts. The empty scene is
    // built at once, so the new name shows in that same frame.
    Frames(1, 0.25f);
    EXPECT_EQ(engine.activeSceneName(), "Loading");
  }
}

TEST_F(StartupTest, LoadingStartsTheMusicThenOpensTheMenu) {
  auto* audio = AddRoot("AudioClipFiles")->AddComponent<AudioClipFiles>();
  // Raised by hand so that its fall shows Loading reached the facade; no sound has to be observed.
  audio->commingFromGame = true;
  Frames(1);  // the facade registers its clips first, as it does in the splash scene
  auto* loading = AddRoot("Loading")->AddComponent<Loading>();
  // The arc and spinner are left unset, so this also covers a Loading that has neither.
  loading->waitForSecond = 1.0f;

  Frames(1);
  EXPECT_FALSE(audio->commingFromGame);
  EXPECT_EQ(engine.activeSceneName(), "Start");
  // Sixty frames of 1/60 s make up the one-second wait, counted from the frame on which Loading
  // started.
  Frames(60);
  EXPECT_EQ(engine.activeSceneName(), "Menu");
}

TEST_F(StartupTest, LoadingWithoutTheAudioFacadeSaysSoAndStillOpensTheMenu) {
  // The wait keeps its default, which is over by the first frame.
  AddRoot("Loading")->AddComponent<Loading>();
  Frames(1);
  EXPECT_EQ(engine.activeSceneName(), "Menu");
  EXPECT_TRUE(rl::Log::Contains("no AudioClipFiles"));
}

// The shipped start-up scenes, from their files.
class StartupScenesTest : public ::testing::Test {
 protected:
  // Runs before each test, so within one process RegisterGame has to tolerate being called again.
  void SetUp() override {
    // Every component the game knows, as the game registers them.
    rl::RegisterGame();
    rl::PreferenceStore::SetActive(store.get());
    // A returning player: the consent question is already answered.
    store->SetInt("UserConsent", 1);
    engine.SetSceneSource(&files);
  }
  void TearDown() override { rl::PreferenceStore::SetActive(nullptr); }

  std::unique_ptr<rl::PreferenceStore> store = rl::PreferenceStore::OpenInMemory();
  rl::SceneFileSource files{std::string(RIDGELINE_SOURCE_DIR "/content")};
  rl::Engine engine;
};

TEST_F(StartupScenesTest, SplashSeedsAndKeepsTheLongLivedComponentsThenShowsLoading) {
  std::string error;
  ASSERT_TRUE(engine.LoadFirstScene("Splash", error)) << error;
  // Checked before any frame has run: loading alone must set the instances. They are asserted
  // because the code below dereferences them.
  ASSERT_TRUE(GameData::instance);
  ASSERT_TRUE(GameEconomy::instance);
  ASSERT_TRUE(GamePlayTime::instance);
  ASSERT_TRUE(AudioClipFiles::instance);
  EXPECT_EQ(GameData::instance->allStoryInformation.size(), 4u);

  engine.Frame(1.0f / 60);
  // The store held nothing but the consent answer, so both values were written by the components
  // during their first frame.
  EXPECT_EQ(store->GetInt("Cash"), 50);
  EXPECT_EQ(store->GetInt("GamePlayTime"), 60);

  // Stops at the scene change, or after 180 frames (three seconds), so a splash that never ends
  // fails the next check and does not hang.
  for (int i = 0; i < 60 * 3 && engine.activeSceneName() == "Splash"; ++i) engine.Frame(1.0f / 60);
  EXPECT_EQ(engine.activeSceneName(), "Loading") << engine.lastLoadError();
  for (auto* kept : {GameData::instance->gameObject(), GameEconomy::instance->gameObject(),
                     GamePlayTime::instance->gameObject(), AudioClipFiles::instance->gameObject()}) {
    EXPECT_TRUE(kept->IsKeptAcrossLoads()) << kept->name();
  }
}

// Looks through the objects themselves and not the instance pointers, so the answer tells what the
// given roots hold. The type cannot be deduced and must be named by the caller.
template <typename T>
bool SceneHolds(const std::vector<std::unique_ptr<rl::GameObject>>& roots) {
  for (const auto& root : roots) {
    if (root->GetComponentInChildren<T>(true) != nullptr) return true;
  }
  return false;
}

// The first scene brings all six long-lived components, so the menu and every
// level find them however the run goes on; they stay once the splash is gone.
TEST_F(StartupScenesTest, AllSixLongLivedComponentsComeWithTheSplashScene) {
  std::vector<std::string> errors;
  const auto roots = rl::LoadSceneFile(files.contentDir(), "Splash", errors);
  // The message is evaluated only on failure, so front() is never called on an empty list.
  ASSERT_TRUE(errors.empty()) << errors.front();
  const std::pair<const char*, bool> held[] = {
      {"GameData", SceneHolds<GameData>(roots)},         {"GameEconomy", SceneHolds<GameEconomy>(roots)},
      {"GamePlayTime", SceneHolds<GamePlayTime>(roots)}, {"AudioClipFiles", SceneHolds<AudioClipFiles>(roots)},
      {"AdsManager", SceneHolds<AdsManager>(roots)},     {"CrossGamePromotion", SceneHolds<CrossGamePromotion>(roots)},
  };
  for (const auto& [name, found] : held) EXPECT_TRUE(found) << name;

  std::string error;
  ASSERT_TRUE(engine.LoadFirstScene("Splash", error)) << error;
  for (int i = 0; i < 60 * 3 && engine.activeSceneName() == "Splash"; ++i) engine.Frame(1.0f / 60);
  ASSERT_EQ(engine.activeSceneName(), "Loading");
  // Read after the scene change, so the pointers show what survived the splash and not merely what
  // it brought.
  const std::pair<const char*, rl::Component*> kept[] = {
      {"GameData", GameData::instance.Get()},         {"GameEconomy", GameEconomy::instance.Get()},
      {"GamePlayTime", GamePlayTime::instance.Get()}, {"AudioClipFiles", AudioClipFiles::instance.Get()},
      {"AdsManager", AdsManager::instance.Get()},     {"CrossGamePromotion", CrossGamePromotion::instance.Get()},
  };
  for (const auto& [name, component] : kept) {
    ASSERT_NE(component, nullptr) << name;
    EXPECT_TRUE(component->gameObject()->IsKeptAcrossLoads()) << name;
  }
}

TEST_F(StartupScenesTest, LoadingTurnsTheSpinnerAndBreathesTheRadialArc) {
  std::vector<std::string> errors;
  // Owns the loaded objects; the loading pointer below points into them and is good only as long
  // as roots lives.
  auto roots = rl::LoadSceneFile(files.contentDir(), "Loading", errors);
  ASSERT_TRUE(errors.empty()) << errors.front();
  Loading* loading = nullptr;
  for (const auto& root : roots) {
    if (!loading) loading = root->GetComponentInChildren<Loading>(true);
  }
  ASSERT_NE(loading, nullptr);
  ASSERT_NE(loading->imageComp, nullptr);
  ASSERT_NE(loading->rectComponent, nullptr);
  // No frame is run here. This checks that the file wires Loading to the right kind of image; the
  // motion is covered by the StartupTest cases.
  EXPECT_EQ(loading->imageComp->type, rl::ImageType::Filled);
  EXPECT_EQ(loading->imageComp->fillMethod, rl::FillMethod::Radial360);
  EXPECT_EQ(loading->imageComp->sprite.name, "ui/arc");
  EXPECT_GT(loading->waitForSecond, 0.0f);
}

}  // namespace
