// One frame of a real level scene with its controller, both kits and 20 fighting
// soldiers, without drawing (the goal: 15 µs or less). Also run with 10 and 40
// soldiers: the difference gives the cost of each soldier (goal: under 0.7 µs).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "apps/ridgeline/GameRegistration.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/scenefile/SceneFileSource.h"
#include "kits/fps/FpsPlayer.h"
#include "services/prefs/PreferenceStore.h"
#include "services/sound/SilentOutput.h"
#include "services/sound/SoundPackage.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

void RunUntil(rl::Engine& engine, const std::string& scene) {
  for (int i = 0; i < 600 && engine.activeSceneName() != scene; ++i) engine.Frame(kStep);
}

void BM_LevelSceneFrame(benchmark::State& state) {
  rl::RegisterGame();
  auto store = rl::PreferenceStore::OpenInMemory();
  rl::PreferenceStore::SetActive(store.get());
  store->SetInt("UserConsent", 1);
  store->SetInt("LastStoryIndex", 0);
  store->SetInt("0LastLevelIndex", 9);
  store->SetInt("LevelToPlay", 10);

  rl::Engine engine;
  rl::SoundPackage sound(std::make_unique<rl::SilentOutput>());
  sound.Install(engine);
  rl::SceneFileSource content(std::string(RIDGELINE_SOURCE_DIR "/content"));
  engine.SetSceneSource(&content);
  std::string error;
  if (!engine.LoadFirstScene("Splash", error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  engine.Frame(kStep);
  engine.LoadScene("StoryHarbor");
  RunUntil(engine, "StoryHarbor");

  // Level 10 has 10 soldiers; copies of them make up the rest.
  rl::GameObject* enemies = rl::GameObject::Find("AllLevels") != nullptr
                                ? rl::GameObject::Find("AllLevels")->FindChild("Level 10/LevelEnemy")
                                : nullptr;
  if (enemies == nullptr || enemies->childCount() == 0) {
    state.SkipWithError("no soldiers in level 10");
    return;
  }
  const int authored = enemies->childCount();
  const int wanted = static_cast<int>(state.range(0));
  for (int i = 0; i < wanted - authored; ++i) rl::GameObject::Instantiate(*enemies->GetChild(i % authored), enemies);
  if (rl::fps::FpsPlayer* player = rl::fps::FpsPlayer::Active()) {
    player->maximumHitPoints = player->hitPoints = 1e9f;  // keep the fight going
  }
  for (int i = 0; i < 60; ++i) engine.Frame(kStep);

  for (auto _ : state) {
    engine.Frame(kStep);
    rl::Input::EndFrame();
  }
  state.counters["soldiers"] = enemies->childCount();
  rl::PreferenceStore::SetActive(nullptr);
}
BENCHMARK(BM_LevelSceneFrame)->Arg(20)->Arg(10)->Arg(40)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
