// The first-person view drawn for a 1280x720 output with enemies in sight and a grenade blast.
#include <benchmark/benchmark.h>

#include "platform/fpskit/FirstPersonView.h"
#include "tests/platform/fpskit/KitTestWorld.h"

namespace {

void BM_FirstPersonView(benchmark::State& state) {
  kittest::World world;
  world.map->floorTexture = "textures/floor";
  world.map->ceilingTexture = "textures/ceiling";
  world.Arm({7, 10}, 2);
  world.Begin();
  for (int i = 0; i < 6; ++i)
    world.AddSoldier("S" + std::to_string(i), 2.0f + static_cast<float>(i) * 0.6f, 7.5f, false);
  auto object = std::make_unique<rl::GameObject>("View");
  auto* view = object->AddComponent<rl::fps::FirstPersonView>();
  world.Add(std::move(object));
  world.look->SetYawPitch(20.0f, 0.0f);
  world.Seconds(0.5f);
  world.weapons->ThrowGrenade();
  world.Seconds(world.weapons->grenadeFuse + 0.1f);  // the blast is on screen
  rl::PixelBuffer frame;
  for (auto _ : state) {
    view->Render(frame, 1280, 720);
    benchmark::DoNotOptimize(frame.pixels.data());
  }
}
BENCHMARK(BM_FirstPersonView)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
