// Building the static geometry of every level of a story from its map, its
// models and its scenery, as a level load does before its first frame. The
// counters give the largest level's triangles and batches (each batch is one
// draw in the world pass and one in the shadow pass): the frame's budget is
// 150 draws and 300k triangles, soldiers and the weapon included.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "apps/ridgeline/GameRegistration.h"
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/scenefile/SceneFileSource.h"
#include "kits/fps/GridMap.h"
#include "view/LevelMeshBuilder.h"

namespace {

void RegisterOnce() {
  // The whole game's components: a level scene holds the menu's prefabs too (the controls screen).
  rl::RegisterGame();
}

void BM_BuildLevelScenery(benchmark::State& state, const char* scene) {
  RegisterOnce();
  rl::AssetCatalog::SetAssetDir(RIDGELINE_ASSET_DIR);
  rl::Engine engine;
  std::vector<std::string> errors;
  auto roots = rl::LoadSceneFile(std::string(RIDGELINE_SOURCE_DIR "/content"), scene, errors);
  if (!errors.empty()) {
    state.SkipWithError(errors.front().c_str());
    return;
  }
  std::vector<const rl::fps::GridMap*> maps;
  for (const auto& root : roots) {
    if (root->name() != "AllLevels") continue;
    for (int n = 1; n < root->childCount(); ++n) maps.push_back(root->GetChild(n)->GetComponent<rl::fps::GridMap>());
  }
  std::size_t triangles = 0;
  std::size_t batches = 0;
  for (auto _ : state) {
    for (const rl::fps::GridMap* map : maps) {
      if (map == nullptr) continue;
      const rl::gfx::LevelMesh mesh = rl::view::BuildLevelMesh(*map);
      triangles = std::max(triangles, mesh.triangleCount());
      batches = std::max(batches, mesh.walls.size() + mesh.scenery.size() + 2);
      benchmark::DoNotOptimize(mesh.floor.mesh.vertices.data());
    }
  }
  state.counters["levels"] = static_cast<double>(maps.size());
  state.counters["most_triangles"] = static_cast<double>(triangles);
  state.counters["most_batches"] = static_cast<double>(batches);
}

BENCHMARK_CAPTURE(BM_BuildLevelScenery, StoryHarbor, "StoryHarbor")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildLevelScenery, StoryDesert, "StoryDesert")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildLevelScenery, StorySummit, "StorySummit")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
