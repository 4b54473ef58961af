// One frame of a level: the player rig and 0 or 20 squad soldiers on a map, no drawing
// (the difference is what a soldier costs); the last run adds the HUD's mini-map and damage arcs.
#include <benchmark/benchmark.h>

#include <memory>

#include "kits/fps/DamageArcs.h"
#include "kits/fps/MiniMap.h"
#include "tests/kits/fps/KitTestWorld.h"

namespace {

std::vector<std::string> Arena() {
  std::vector<std::string> rows(24, std::string(32, '.'));
  rows.front() = rows.back() = std::string(32, '#');
  for (auto& row : rows) row.front() = row.back() = '#';
  for (int r = 4; r < 20; r += 5) {
    for (int c = 6; c < 26; c += 7) rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = 'X';
  }
  return rows;
}

// Out of line so that the frames alone can be counted in instructions:
//   valgrind --tool=callgrind --toggle-collect='*MeasuredFrame*' bench/bench_level_frame
// then divide the collected count by the calls to MeasuredFrame.
[[gnu::noinline]] void MeasuredFrame(kittest::World& world) {
  world.engine.Frame(1.0f / 60.0f);
  rl::Input::EndFrame();
}

void BM_LevelFrame(benchmark::State& state) {
  kittest::World world(Arena());
  world.Arm({7}, 300);
  if (state.range(1) != 0) {
    auto map = std::make_unique<rl::GameObject>("MiniMap");
    map->rect.size = {190.0f, 190.0f};
    map->AddComponent<rl::fps::MiniMap>();
    map->AddComponent<rl::fps::DamageArcs>();
    world.Add(std::move(map));
  }
  world.player->maximumHitPoints = world.player->hitPoints = 1e9f;  // keep the fight going
  world.Begin();
  for (int i = 0; i < state.range(0); ++i) {
    const int row = i / 5;  // five soldiers to a row
    world.AddSoldier("Soldier " + std::to_string(i), 4.5f + static_cast<float>(i % 5) * 5.0f,
                     8.5f + static_cast<float>(row) * 3.5f, true, 180.0f);
  }
  world.Seconds(1.0f);  // everyone awake and fighting
  for (auto _ : state) MeasuredFrame(world);
}
BENCHMARK(BM_LevelFrame)->Args({0, 0})->Args({20, 0})->Args({20, 1})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
