/*
 * Scene loading is driven with CodeSceneSource, both in one go and spread over frames. The first
 * scene is loaded directly; later ones are asked for and are in place once Engine::Frame has run.
 * Objects of the old scene go with it, except those passed to DontDestroyOnLoad, which Keeper and
 * Ticker show from either side.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/core/Live.h"

namespace rl::test {
namespace {

// A long-lived component: the first copy is the shared one, later copies remove themselves.
class Keeper : public Behaviour<Keeper> {
 public:
  static constexpr const char* kTypeName = "Keeper";
  // Static, so it outlasts each engine; as a Live handle it reads empty once its component is
  // destroyed.
  static inline Live<Keeper> instance;
  void Awake() override {
    if (instance) {
      GameObject::Destroy(gameObject());
      return;
    }
    instance = this;
    GameObject::DontDestroyOnLoad(gameObject());
  }
};

class Ticker : public Behaviour<Ticker> {
 public:
  static constexpr const char* kTypeName = "Ticker";
  int updates = 0;
  void Update() override { ++updates; }
};

TEST(SceneLoad, AsyncLoadReportsProgressThenSwitchesWhileOldSceneRuns) {
  Engine engine;
  CodeSceneSource source;
  source.objectsPerScene = 100;
  engine.SetSceneSource(&source);
  // 100 objects at 10 a frame take about ten frames to build, enough readings to check.
  engine.asyncObjectsPerFrame = 10;
  std::string error;
  ASSERT_TRUE(engine.LoadFirstScene("First", error)) << error;
  Live<Ticker> ticker(engine.activeScene().roots().front()->AddComponent<Ticker>());

  auto op = engine.LoadSceneAsync("Second");
  std::vector<float> progress;
  while (!op->isDone()) {
    engine.Frame(kStep);
    progress.push_back(op->progress());
    // Ends the test if the load never finishes, where the loop would otherwise run forever.
    ASSERT_LT(progress.size(), 100u);
  }
  ASSERT_GE(progress.size(), 5u) << "built over several frames";
  // The last reading is left out, since the load is done by then; the one before it has to stand
  // at 0.9, the ceiling until the switch.
  for (std::size_t i = 0; i + 2 < progress.size(); ++i) {
    EXPECT_LE(progress[i], progress[i + 1]);
    EXPECT_LE(progress[i], 0.9f);
  }
  EXPECT_FLOAT_EQ(progress[progress.size() - 2], 0.9f);
  EXPECT_EQ(engine.activeSceneName(), "Second");
  EXPECT_FALSE(ticker) << "the old scene is gone";
}

TEST(SceneLoad, KeptObjectsSurviveAndSecondLongLivedCopyRemovesItself) {
  Engine engine;
  CodeSceneSource source;
  engine.SetSceneSource(&source);
  std::string error;
  ASSERT_TRUE(engine.LoadFirstScene("First", error));
  GameObject* first = engine.activeScene().AddRoot(std::make_unique<GameObject>("Keeper"));
  first->AddComponent<Keeper>();
  ASSERT_EQ(Keeper::instance.Get()->gameObject(), first);

  engine.LoadScene("Second");
  engine.Frame(kStep);
  EXPECT_EQ(engine.activeSceneName(), "Second");
  GameObject* second = engine.activeScene().AddRoot(std::make_unique<GameObject>("Keeper"));
  second->AddComponent<Keeper>();
  // The second Keeper asked for its own removal in Awake, which this frame carries out; after it
  // Find can meet only the first.
  engine.Frame(kStep);
  EXPECT_TRUE(Keeper::instance);
  EXPECT_EQ(Keeper::instance.Get()->gameObject(), first);
  EXPECT_EQ(GameObject::Find("Keeper"), first);
  Keeper::instance.Reset();
}

TEST(SceneLoad, UnknownSceneIsAnErrorNotACrash) {
  Engine engine;
  CodeSceneSource source;
  engine.SetSceneSource(&source);
  std::string error;
  EXPECT_FALSE(engine.LoadFirstScene("Missing", error));
  EXPECT_NE(error.find("Missing"), std::string::npos);
}

}  // namespace
}  // namespace rl::test
