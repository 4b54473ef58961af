// One engine frame of a mid-sized scene: 500 objects, 100 updating
// components and 20 routines waiting in scaled seconds.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.h"

namespace {

class Spinner : public rl::Behaviour<Spinner> {
 public:
  static constexpr const char* kTypeName = "Spinner";
  // Scaled by the frame's time, so the turn is 10 per second at any frame rate, about 0.17 in a
  // step of 1/60 s.
  void Update() override { transform().Rotate({0, 0, 10.0f * rl::Time::deltaTime()}); }

  // Never finishes: it wakes about every 30 frames at 1/60 s, only to wait again.
  rl::Routine Patrol() {
    for (;;) co_await rl::WaitForSeconds{0.5f};
  }
};

void BM_EngineFrame(benchmark::State& state) {
  rl::Engine engine;
  int spinners = 0;
  int routines = 0;
  for (int r = 0; r < 50; ++r) {
    rl::GameObject* root = engine.activeScene().AddRoot(std::make_unique<rl::GameObject>("Group"));
    for (int c = 0; c < 9; ++c) {
      auto child = std::make_unique<rl::GameObject>("Item");
      rl::GameObject* raw = child.get();
      root->AdoptDetachedChild(std::move(child));
      // Columns 0, 4 and 8 qualify, so a group gets up to three spinners: 33 groups hold 99 and
      // the next one the last. The first 20 spinners also start a routine.
      if (spinners < 100 && c % 4 == 0) {
        auto* s = raw->AddComponent<Spinner>();
        ++spinners;
        if (routines < 20) {
          s->StartCoroutine(s->Patrol());
          ++routines;
        }
      }
    }
  }
  for (auto _ : state) engine.Frame(1.0f / 60.0f);
  // 50 groups of one root and nine children; this number is written by hand, so it must change
  // with the loops above.
  state.counters["objects"] = 500;
  state.counters["updating"] = spinners;
  state.counters["routines"] = routines;
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
