// Building a story's level scene from its file (the goal: 30 ms or less).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "level/LevelComponents.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/fpskit/FpsKitRegistration.h"
#include "platform/scenefile/SceneFileSource.h"
#include "platform/sound/SoundComponents.h"
#include "platform/squadkit/SquadKitRegistration.h"
#include "platform/ui/UiComponents.h"

namespace {

// The registry is one process-wide instance and every benchmark run comes through here, so the
// flag lets the component types be added only once. The call sits ahead of the timed loop, which
// keeps registration out of the load time.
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
