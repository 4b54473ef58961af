// The GPU picture of the heaviest level (Desert 12: the largest map, 12
// soldiers), every soldier placed in view, drawn at 1280x720 through the
// off-screen GL ES context:
//   - draw calls and triangles a frame (goals: 150, 300k) and the GPU memory
//     held in textures and buffers (goal: 64 MB);
//   - the CPU time of this thread to build and submit a frame (goal: 1.5 ms);
//     on Mesa's CPU rasterizer that includes the driver's own vertex work;
//   - whole frames (submitted and finished) on this machine, as frames a second;
//   - loading the level scene with its models and GPU geometry (goal: 100 ms);
//   - the game's own heap peak (every operator new, not the GL driver's
//     mallocs) through a level with screenshots (goal: 60 MB), and what malloc
//     holds at its most, driver included, sampled every frame. With a DISPLAY
//     (xvfb-run) the same is measured in a window;
//   - with a DISPLAY, frames a second at the high setting in a 1280x720 window with
//     and without the dynamic resolution (goal: 30).
// RIDGELINE_BENCH_SIZE=1920x1080 draws at another size (the memory budget is set at 1080p).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>

#include "apps/ridgeline/GameRegistration.h"
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/WorldView.h"
#include "engine/input/Input.h"
#include "engine/scenefile/SceneFileSource.h"
#include "kits/fps/FpsPlayer.h"
#include "kits/fps/MouseLook.h"
#include "render/Gl.h"
#include "render/GpuCounters.h"
#include "render/WorldRenderer.h"
#include "sdl/SdlPlatform.h"
#include "services/prefs/PreferenceStore.h"
#include "services/sound/SilentOutput.h"
#include "services/sound/SoundPackage.h"
#include "view/LevelView.h"

// ---- the game's heap: every C++ allocation of this program ----------------

namespace {
std::atomic<long long> gHeapNow{0};
std::atomic<long long> gHeapPeak{0};

void* Counted(std::size_t size) {
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) throw std::bad_alloc();
  const long long now = gHeapNow += static_cast<long long>(malloc_usable_size(p));
  long long peak = gHeapPeak.load();
  while (now > peak && !gHeapPeak.compare_exchange_weak(peak, now)) {
  }
  return p;
}
void Uncounted(void* p) {
  if (p == nullptr) return;
  gHeapNow -= static_cast<long long>(malloc_usable_size(p));
  std::free(p);
}
}  // namespace

void* operator new(std::size_t size) {
  return Counted(size);
}
void* operator new[](std::size_t size) {
  return Counted(size);
}
void operator delete(void* p) noexcept {
  Uncounted(p);
}
void operator delete[](void* p) noexcept {
  Uncounted(p);
}
void operator delete(void* p, std::size_t) noexcept {
  Uncounted(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  Uncounted(p);
}

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr double kMB = 1024.0 * 1024.0;

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double WallSeconds() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The game at the heaviest level: store, engine, sound, content, GL context.
struct HeavyLevel {
  std::unique_ptr<rl::PreferenceStore> store;
  rl::Engine engine;
  std::unique_ptr<rl::SoundPackage> sound;
  std::unique_ptr<rl::SceneFileSource> content;
  rl::SdlPlatform platform;
  rl::GameObject* enemies = nullptr;
  std::string error;

  bool Open(bool headless, bool high) {
    rl::Log::SetEcho(nullptr);
    rl::RegisterGame();
    rl::AssetCatalog::SetAssetDir(RIDGELINE_ASSET_DIR);
    store = rl::PreferenceStore::OpenInMemory();
    rl::PreferenceStore::SetActive(store.get());
    store->SetInt("UserConsent", 1);
    store->SetInt("LastStoryIndex", 1);
    store->SetInt("1LastLevelIndex", 11);
    store->SetInt("LevelToPlay", 12);
    store->SetInt("GraphicHighLow", high ? 1 : 0);
    sound = std::make_unique<rl::SoundPackage>(std::make_unique<rl::SilentOutput>());
    sound->Install(engine);
    content = std::make_unique<rl::SceneFileSource>(std::string(RIDGELINE_SOURCE_DIR "/content"));
    engine.SetSceneSource(content.get());
    rl::SdlPlatform::Options options;
    options.headless = headless;
    options.vsync = false;
    if (const char* size = std::getenv("RIDGELINE_BENCH_SIZE"); size != nullptr) {
      int w = 0;
      int h = 0;
      if (std::sscanf(size, "%dx%d", &w, &h) == 2 && w >= 16 && h >= 16) {
        options.width = w;
        options.height = h;
      }
    }
    if (!platform.Open(options)) {
      error = "cannot open the GL ES context";
      return false;
    }
    if (!engine.LoadFirstScene("Splash", error)) return false;
    // The first picture, then the frames the renderer warms up on before any level, as in the game.
    for (int i = 0; i < 3; ++i) {
      engine.Frame(kStep);
      platform.Render(engine);
    }
    return true;
  }

  // Loads the level; returns the seconds it took, first frame (its Start calls) included.
  double LoadLevel() {
    const double start = WallSeconds();
    engine.LoadScene("StoryDesert");
    for (int i = 0; i < 600 && engine.activeSceneName() != "StoryDesert"; ++i) engine.Frame(kStep);
    const double seconds = WallSeconds() - start;
    rl::GameObject* all = rl::GameObject::Find("AllLevels");
    enemies = all != nullptr ? all->FindChild("Level 12/LevelEnemy") : nullptr;
    return seconds;
  }

  // Stands every soldier in a fan in front of the player, facing it, and lets the scene settle.
  bool EveryoneInView() {
    if (enemies == nullptr || enemies->childCount() == 0) {
      error = "no soldiers in Desert level 12";
      return false;
    }
    if (rl::fps::FpsPlayer* player = rl::fps::FpsPlayer::Active()) {
      player->maximumHitPoints = player->hitPoints = 1e9f;
    }
    const rl::fps::MouseLook* look = rl::fps::MouseLook::Active();
    if (look == nullptr) {
      error = "no player camera";
      return false;
    }
    const rl::Vec3 eye = look->EyePosition();
    const float yaw = look->yaw() * 3.14159265f / 180.0f;
    const rl::Vec3 forward{std::sin(yaw), 0.0f, std::cos(yaw)};
    const rl::Vec3 right{std::cos(yaw), 0.0f, -std::sin(yaw)};
    const int n = enemies->childCount();
    for (int i = 0; i < n; ++i) {
      rl::GameObject* soldier = enemies->GetChild(i);
      const float row = std::floor(static_cast<float>(i) / 6.0f);
      const float across = (static_cast<float>(i % 6) - 2.5f) * 0.6f;
      const float ahead = 2.5f + row * 1.5f;
      rl::Vec3 at = soldier->WorldPosition();
      at.x = eye.x + forward.x * ahead + right.x * across;
      at.z = eye.z + forward.z * ahead + right.z * across;
      soldier->SetWorldPosition(at);
    }
    engine.Frame(kStep);
    rl::Input::EndFrame();
    return true;
  }

  ~HeavyLevel() {
    platform.Close();
    rl::PreferenceStore::SetActive(nullptr);
  }
};

void BM_HeaviestLevelFrame(benchmark::State& state) {
  const bool high = state.range(0) != 0;
  HeavyLevel level;
  if (!level.Open(true, high) || (level.LoadLevel(), !level.EveryoneInView())) {
    state.SkipWithError(level.error.c_str());
    return;
  }
  // The high setting's cheaper steps, as the dynamic resolution takes them in a window.
  rl::gfx::DynamicResolution& dynamic = level.platform.worldRenderer()->dynamicResolution();
  dynamic.enabled = state.range(1) > 0;
  dynamic.Force(static_cast<int>(state.range(1)));
  level.platform.Render(level.engine);  // first frame: text and pictures
  glFinish();
  double submit = 0.0;
  for (auto _ : state) {
    const double cpu = ThreadSeconds();
    level.platform.Render(level.engine);
    submit += ThreadSeconds() - cpu;
    glFinish();
  }
  const auto frames = static_cast<double>(state.iterations());
  // The game's share of it: the frame description the renderer is given.
  double build = 0.0;
  if (const auto* view = dynamic_cast<const rl::view::LevelView*>(rl::WorldView::Current())) {
    const double cpu = ThreadSeconds();
    for (int i = 0; i < 200; ++i) {
      rl::gfx::WorldFrame frame;
      view->BuildFrame(frame);
      benchmark::DoNotOptimize(frame.actors.vertices.data());
    }
    build = (ThreadSeconds() - cpu) / 200.0;
  }
  state.counters["build_ms"] = build * 1e3;
  const rl::gfx::GpuCounters& gpu = rl::gfx::GpuCounters::Get();
  state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
  state.counters["submit_ms"] = submit / frames * 1e3;
  state.counters["draws"] = gpu.drawCalls;
  state.counters["triangles"] = static_cast<double>(gpu.triangles);
  state.counters["gpu_MB"] = static_cast<double>(gpu.textureBytes + gpu.bufferBytes) / kMB;
  state.counters["soldiers"] = level.enemies->childCount();
}
// The step only counts at the high setting: 0 is the full picture.
BENCHMARK(BM_HeaviestLevelFrame)
    ->ArgNames({"high", "step"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({1, 2})
    ->Args({1, 4})
    ->Args({1, 6})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Building the frame with a crowd in view: the level's soldiers copied up to `soldiers`, all in
// front of the player, posed by the GPU (gpu:1, their joints handed over) or into triangles here
// (gpu:0). The game's own CPU time a frame, and the draw calls the frame then takes.
void BM_FrameBuildCrowd(benchmark::State& state) {
  const auto soldiers = static_cast<int>(state.range(0));
  HeavyLevel level;
  if (!level.Open(true, false)) {
    state.SkipWithError(level.error.c_str());
    return;
  }
  level.LoadLevel();
  if (level.enemies == nullptr || level.enemies->childCount() == 0) {
    state.SkipWithError("no soldiers in Desert level 12");
    return;
  }
  for (int i = level.enemies->childCount(); i < soldiers; ++i) {
    rl::GameObject::Instantiate(*level.enemies->GetChild(i % 8), level.enemies);
  }
  for (int i = 0; i < 3; ++i) level.engine.Frame(kStep);  // their Start, then posed
  if (!level.EveryoneInView()) {
    state.SkipWithError(level.error.c_str());
    return;
  }
  auto* view = dynamic_cast<rl::view::LevelView*>(rl::WorldView::Current());
  if (view == nullptr) {
    state.SkipWithError("no level view");
    return;
  }
  view->gpuSkinning = state.range(1) != 0;
  double cpu = 0.0;
  for (auto _ : state) {
    const double start = ThreadSeconds();
    rl::gfx::WorldFrame frame;
    view->BuildFrame(frame);
    cpu += ThreadSeconds() - start;
    benchmark::DoNotOptimize(frame.figures.data());
  }
  level.platform.Render(level.engine);
  state.counters["build_ms"] = cpu / static_cast<double>(state.iterations()) * 1e3;
  state.counters["draws"] = rl::gfx::GpuCounters::Get().drawCalls;
  state.counters["soldiers"] = level.enemies->childCount();
}
BENCHMARK(BM_FrameBuildCrowd)
    ->ArgNames({"soldiers", "gpu"})
    ->Args({12, 0})
    ->Args({12, 1})
    ->Args({40, 0})
    ->Args({40, 1})
    ->Unit(benchmark::kMicrosecond);

// Splash to the level, its models and geometry on the GPU (models stay shared: a
// second load of the story reads no model again).
void BM_LoadHeaviestLevel(benchmark::State& state) {
  HeavyLevel level;
  if (!level.Open(true, true)) {
    state.SkipWithError(level.error.c_str());
    return;
  }
  double first = 0.0;
  double again = 0.0;
  int loads = 0;
  for (auto _ : state) {
    const double seconds = level.LoadLevel();
    if (loads == 0)
      first = seconds;
    else
      again += seconds;
    ++loads;
    state.SetIterationTime(seconds);
    level.engine.LoadScene("Menu");
    for (int i = 0; i < 600 && level.engine.activeSceneName() != "Menu"; ++i) level.engine.Frame(kStep);
  }
  state.counters["first_ms"] = first * 1e3;
  if (loads > 1) state.counters["again_ms"] = again / (loads - 1) * 1e3;
}
BENCHMARK(BM_LoadHeaviestLevel)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// The heap peak from start-up through the menu, the level and 120 drawn frames,
// every tenth saved as a screenshot. One run: a peak is not an average.
// Everything malloc holds now, the GL driver's included (an upper bound of the game's).
double MallocMB() {
  const struct mallinfo2 m = mallinfo2();
  return static_cast<double>(m.uordblks + m.hblkhd) / kMB;
}

void HeapPeak(benchmark::State& state, bool headless) {
  gHeapPeak = gHeapNow.load();
  const long long before = gHeapNow.load();
  double mallocPeak = MallocMB();
  HeavyLevel level;
  if (!level.Open(headless, true) || (level.LoadLevel(), !level.EveryoneInView())) {
    state.SkipWithError(level.error.c_str());
    return;
  }
  const std::filesystem::path shot =
      std::filesystem::temp_directory_path() / ("ridgeline-bench-" + std::to_string(getpid()) + ".png");
  for (auto _ : state) {
    for (int i = 0; i < 120; ++i) {
      level.engine.Frame(kStep);
      rl::Input::EndFrame();
      level.platform.Render(level.engine);
      if (i % 10 == 0) level.platform.SaveScreenshot(shot.string());
      level.platform.Present();
      mallocPeak = std::max(mallocPeak, MallocMB());
    }
  }
  std::filesystem::remove(shot);
  state.counters["heap_peak_MB"] = static_cast<double>(gHeapPeak.load() - before) / kMB;
  state.counters["heap_after_MB"] = static_cast<double>(gHeapNow.load() - before) / kMB;
  state.counters["malloc_peak_MB"] = mallocPeak;
}

void BM_HeapPeakHeadless(benchmark::State& state) {
  HeapPeak(state, true);
}
BENCHMARK(BM_HeapPeakHeadless)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_HeapPeakWindowed(benchmark::State& state) {
  if (std::getenv("DISPLAY") == nullptr) {
    state.SkipWithError("no DISPLAY (run under xvfb-run -a)");
    return;
  }
  HeapPeak(state, false);
}
BENCHMARK(BM_HeapPeakWindowed)->Iterations(1)->Unit(benchmark::kMillisecond);

// Frames a second in a window at the high setting, the game running at the real clock with every
// soldier in view: without the dynamic resolution (dynamic:0, as before it) and with it. Eight
// seconds, the last four counted, once the scale has settled; the step reached is reported.
void BM_WindowedHighFrameRate(benchmark::State& state) {
  if (std::getenv("DISPLAY") == nullptr) {
    state.SkipWithError("no DISPLAY (run under xvfb-run -a)");
    return;
  }
  HeavyLevel level;
  if (!level.Open(false, true) || (level.LoadLevel(), !level.EveryoneInView())) {
    state.SkipWithError(level.error.c_str());
    return;
  }
  rl::gfx::DynamicResolution& dynamic = level.platform.worldRenderer()->dynamicResolution();
  dynamic.enabled = state.range(0) != 0;
  dynamic.Reset();
  double counted = 0.0;
  int frames = 0;
  double worst = 0.0;
  for (auto _ : state) {
    const double start = WallSeconds();
    double last = start;
    while (last - start < 8.0) {
      level.engine.Frame(static_cast<float>(std::min(0.1, WallSeconds() - last)));
      rl::Input::EndFrame();
      level.platform.Render(level.engine);
      level.platform.Present();
      glFinish();
      const double now = WallSeconds();
      if (now - start >= 4.0) {
        counted += now - last;
        worst = std::max(worst, now - last);
        ++frames;
      }
      last = now;
    }
  }
  state.counters["fps"] = frames / std::max(1e-9, counted);
  state.counters["worst_ms"] = worst * 1e3;
  state.counters["step"] = dynamic.step();
  state.counters["scale"] = dynamic.scale();
  state.counters["multisample"] = dynamic.multisample() ? 1 : 0;
}
BENCHMARK(BM_WindowedHighFrameRate)->ArgName("dynamic")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
