// Building a story's level scene from its file (the goal: 30 ms or less).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/scenefile/SceneFileSource.h"
#include "engine/ui/UiComponents.h"
#include "kits/fps/FpsKitRegistration.h"
#include "kits/squad/SquadKitRegistration.h"
#include "level/LevelComponents.h"
#include "services/sound/SoundComponents.h"

namespace {

void RegisterOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  rl::ComponentRegistry& registry = rl::ComponentRegistry::Instance();
  rl::RegisterUiComponents(registry);
  rl::RegisterSoundComponents(registry);
  RegisterFpsKitComponents(registry);
  RegisterSquadKitComponents(registry);
  RegisterLevelComponents(registry);
}

void BM_LoadLevelScene(benchmark::State& state, const char* scene) {
  RegisterOnce();
  rl::Engine engine;
  const std::string content = std::string(RIDGELINE_SOURCE_DIR "/content");
  for (auto _ : state) {
    std::vector<std::string> errors;
    auto roots = rl::LoadSceneFile(content, scene, errors);
    if (!errors.empty()) {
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
