// Building a story's level scene from its file (the goal: 30 ms or less).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "apps/ridgeline/GameRegistration.h"
#include "engine/core/Engine.h"
#include "engine/scenefile/SceneFileSource.h"

namespace {

void RegisterOnce() {
  // The whole game's components: a level scene holds the menu's prefabs too (the controls screen).
  rl::RegisterGame();
}

void BM_LoadLevelScene(benchmark::State& state, const char* scene) {
  RegisterOnce();
  rl::Engine engine;
  const std::string content = std::string(RIDGELINE_SOURCE_DIR "/content");
  // Both vectors are made anew on each pass, so no message carries over, and the time includes
  // destroying what the pass built.
  for (auto _ : state) {
    std::vector<std::string> errors;
    auto roots = rl::LoadSceneFile(content, scene, errors);
    if (!errors.empty()) {
      // SkipWithError marks the run as failed but does not leave the loop, hence the break.
      state.SkipWithError(errors.front().c_str());
      break;
    }
    benchmark::DoNotOptimize(roots.data());
  }
}

BENCHMARK_CAPTURE(BM_LoadLevelScene, StoryHarbor, "StoryHarbor")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadLevelScene, StoryDesert, "StoryDesert")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadLevelScene, StorySummit, "StorySummit")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
