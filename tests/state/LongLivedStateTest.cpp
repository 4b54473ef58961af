/*
 * Checks the two components that live on from scene to scene, GameEconomy and GamePlayTime, with
 * one set of tests run for each type. A scene source made in code puts a new copy of the component
 * into every scene it builds, so that loading a second scene brings the first instance and a copy
 * together. The first must stay and the copy must go, and the static instance handle must read
 * empty once the engine is destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/EngineTestSupport.h"
#include "services/prefs/PreferenceStore.h"
#include "state/GameEconomy.h"
#include "state/GamePlayTime.h"

namespace {

// Scenes made in code: each name builds one root object carrying T.
template <class T>
class SceneWith : public rl::SceneSource {
 public:
  bool HasScene(const std::string&) const override { return true; }
  // The root is named after both scene and type, which lets a test look for the copy of one
  // particular scene. ReadyBuild takes over the finished roots.
  std::unique_ptr<rl::SceneBuild> BeginBuild(const std::string& name, std::string&) override {
    std::vector<std::unique_ptr<rl::GameObject>> roots;
    roots.push_back(std::make_unique<rl::GameObject>(name + " " + T::kTypeName));
    roots.back()->AddComponent<T>();
    return std::make_unique<rl::test::ReadyBuild>(std::move(roots));
  }
};

// A fixture for each type under test; the store is active because both components keep their
// values in it.
template <class T>
class LongLivedStateTest : public ::testing::Test {
 protected:
  void SetUp() override { rl::PreferenceStore::SetActive(store.get()); }
  void TearDown() override { rl::PreferenceStore::SetActive(nullptr); }

  std::unique_ptr<rl::PreferenceStore> store = rl::PreferenceStore::OpenInMemory();
};

using LongLivedTypes = ::testing::Types<GameEconomy, GamePlayTime>;
// Runs every TYPED_TEST below once per type in the list, so another long-lived component is
// covered by adding it there, given that it has the same instance and kTypeName members.
TYPED_TEST_SUITE(LongLivedStateTest, LongLivedTypes);

TYPED_TEST(LongLivedStateTest, TheFirstInstanceServesEverySceneAndLaterCopiesRemoveThemselves) {
  rl::Engine engine;
  SceneWith<TypeParam> scenes;
  engine.SetSceneSource(&scenes);
  std::string error;
  ASSERT_TRUE(engine.LoadFirstScene("Splash", error)) << error;
  TypeParam* first = TypeParam::instance.Get();
  ASSERT_NE(first, nullptr);

  engine.LoadScene("Menu");
  // The frames carry out the requested load and let the copy in the new scene remove itself; the
  // checks below look at the settled state.
  engine.Frame(1.0f / 60);
  engine.Frame(1.0f / 60);

  EXPECT_EQ(engine.activeSceneName(), "Menu");
  // Comparing with the saved pointer shows that the original survived; a check for non-null would
  // also accept the copy.
  EXPECT_EQ(TypeParam::instance.Get(), first);
  EXPECT_TRUE(first->gameObject()->IsKeptAcrossLoads());
  std::string copyName = "Menu ";
  copyName += TypeParam::kTypeName;
  // The kept instance sits on the object named after Splash, so this name could only belong to the
  // copy.
  EXPECT_EQ(rl::GameObject::Find(copyName), nullptr);
}

TYPED_TEST(LongLivedStateTest, TheInstanceReadsEmptyOnceItsEngineIsGone) {
  {
    // The inner scope ends the engine, and its objects with it, before the last check. The handle
    // is static and outlives them, so it has to notice that its component is gone.
    rl::Engine engine;
    engine.activeScene().AddRoot(std::make_unique<rl::GameObject>("Holder"))->AddComponent<TypeParam>();
    engine.Frame(1.0f / 60);
    EXPECT_TRUE(TypeParam::instance);
  }
  EXPECT_FALSE(TypeParam::instance);
}

}  // namespace
