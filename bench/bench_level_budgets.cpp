// Every level of every story, loaded as the menu loads it and drawn by the game's own renderer off-screen
// (1280x720) from its start, looking four ways: the most draw calls and triangles of a frame, the GPU memory
// held (textures and buffers) and the load time, each against its budget. Memory is what the process holds
// after that level's frames, so caches kept from earlier levels count against it too. Load time is the
// level's first load in a session that came through the menu, with the level's first frame minus the cost
// of drawing it (a CPU rasterizer draws far slower than any GPU); the session's very first level, which
// also reads the models every level shares, is reported apart.
//
//   build/bench/bench_level_budgets                     # every level, then a summary line
//   build/bench/bench_level_budgets --benchmark_filter=Summit
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "apps/ridgeline/GameRegistration.h"
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Settings.h"
#include "engine/input/Input.h"
#include "engine/scenefile/SceneFileSource.h"
#include "engine/ui/EventSystem.h"
#include "kits/fps/MouseLook.h"
#include "render/GpuCounters.h"
#include "sdl/SdlFileReader.h"
#include "sdl/SdlPlatform.h"
#include "services/prefs/PreferenceStore.h"
#include "services/sound/SilentOutput.h"
#include "services/sound/SoundPackage.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr int kMaxDrawCalls = 150;
constexpr long long kMaxTriangles = 300000;
constexpr double kMaxMegabytes = 64.0;
constexpr double kMaxLoadMilliseconds = 100.0;

struct Story {
  const char* scene;
  int levels;
};
constexpr Story kStories[] = {{"StoryHarbor", 10}, {"StoryDesert", 12}, {"StorySummit", 13}};

// The game, once for the whole run: one window's worth of GL state, as a player's session has.
struct Game {
  std::unique_ptr<rl::PreferenceStore> store = rl::PreferenceStore::OpenInMemory();
  rl::Engine engine;
  rl::SceneFileSource content{std::string(RIDGELINE_SOURCE_DIR "/content")};
  rl::SdlPlatform platform;
  std::unique_ptr<rl::SoundPackage> sound;
  std::string error;

  Game() {
    rl::RegisterGame();
    rl::SdlFileReader::Install();
    std::string ignored;
    rl::Settings::Load(std::string(RIDGELINE_SOURCE_DIR "/content/settings.json"), ignored);
    rl::AssetCatalog::SetAssetDir(RIDGELINE_ASSET_DIR);
    rl::PreferenceStore::SetActive(store.get());
    store->SetInt("UserConsent", 1);
    engine.SetSceneSource(&content);
    rl::EventSystem::Install(engine);
    rl::SdlPlatform::Options options;
    options.headless = true;
    options.vsync = false;
    if (!platform.Open(options)) {
      error = "cannot draw off-screen";
      return;
    }
    sound = std::make_unique<rl::SoundPackage>(std::make_unique<rl::SilentOutput>());
    sound->Install(engine);
    if (!engine.LoadFirstScene("Splash", error)) return;
    Step();
    // A level is chosen from the menu: what the menu already loaded (fonts, the HUD's art) is warm,
    // and so is what the renderer does while start-up and menu pictures show.
    engine.LoadScene("Menu");
    for (int i = 0; i < 120 && (engine.activeSceneName() != "Menu" || engine.IsLoading()); ++i) Step();
    for (int i = 0; i < kMenuFrames; ++i) Step();
  }
  // A frame as a window runs it: the game's step, then its picture.
  void Step() {
    engine.Frame(kStep);
    platform.Render(engine);
  }
  // A tenth of a second on the menu; a player takes far longer to choose.
  static constexpr int kMenuFrames = 6;
  // The first level of a session also reads what every level shares (the player's weapons, the soldier).
  double coldMilliseconds = 0.0;
  static Game& Get() {
    static Game game;
    return game;
  }
};

struct Figures {
  int drawCalls = 0;
  long long triangles = 0;
  double megabytes = 0.0;
  double loadMilliseconds = 0.0;
  double drawMilliseconds = 0.0;  // one frame on this machine's rasterizer, for scale; no budget
  int over = 0;
};

std::vector<Figures>& AllFigures() {
  static std::vector<Figures> all;
  return all;
}

bool LoadLevel(Game& game, int storyIndex, const Story& story, int level, std::string& error) {
  const std::string s = std::to_string(storyIndex);
  game.store->SetInt("LastStoryIndex", storyIndex);
  game.store->SetInt(s + "LastLevelIndex", level - 1);
  game.store->SetInt("LevelToPlay", level);
  game.engine.LoadScene(story.scene);
  for (int i = 0; i < 600; ++i) {
    if (game.engine.activeSceneName() == story.scene && !game.engine.IsLoading()) break;
    game.engine.Frame(kStep);
    rl::Input::EndFrame();
  }
  // The frame that starts the level: the controller wakes its level and the player.
  game.engine.Frame(kStep);
  rl::Input::EndFrame();
  if (game.engine.activeSceneName() != story.scene || rl::fps::MouseLook::Active() == nullptr) {
    error = std::string("could not start ") + story.scene + " level " + std::to_string(level);
    return false;
  }
  return true;
}

// From `start` (the level asked for, already loaded) to its first picture. The first picture uploads the
// level's meshes and textures; a second one of the same view costs only the drawing, which on a CPU
// rasterizer is far slower than on any GPU, so it is taken off.
double LoadedMilliseconds(Game& game, std::chrono::steady_clock::time_point start, double* drawOut = nullptr) {
  const auto built = std::chrono::steady_clock::now();
  game.platform.Render(game.engine);
  const auto first = std::chrono::steady_clock::now();
  game.platform.Render(game.engine);
  const auto second = std::chrono::steady_clock::now();
  using Ms = std::chrono::duration<double, std::milli>;
  const double draw = Ms(second - first).count();
  if (drawOut != nullptr) *drawOut = draw;
  return Ms(built - start).count() + std::max(0.0, Ms(first - built).count() - draw);
}

void BM_LevelBudgets(benchmark::State& state, int storyIndex, int level) {
  Game& game = Game::Get();
  if (!game.error.empty()) {
    state.SkipWithError(game.error.c_str());
    return;
  }
  if (game.coldMilliseconds == 0.0) {
    const auto start = std::chrono::steady_clock::now();
    std::string error;
    if (!LoadLevel(game, 0, kStories[0], 1, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    game.coldMilliseconds = LoadedMilliseconds(game, start);
  }
  const Story& story = kStories[storyIndex];
  Figures f;
  bool firstLoad = true;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    std::string error;
    if (!LoadLevel(game, storyIndex, story, level, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    double draw = 0.0;
    const double ms = LoadedMilliseconds(game, start, &draw);
    state.SetIterationTime(ms / 1000.0);
    // The level's own load is the first; later ones find its scene file and pictures cached.
    if (firstLoad) f.loadMilliseconds = ms;
    firstLoad = false;
    f.drawMilliseconds = std::max(f.drawMilliseconds, draw);
    rl::fps::MouseLook* look = rl::fps::MouseLook::Active();
    const float facing = look->yaw();
    for (int turn = 0; turn < 4; ++turn) {
      look->SetYawPitch(facing + 90.0f * static_cast<float>(turn), 0.0f);
      game.platform.Render(game.engine);
      const rl::gfx::GpuCounters& c = rl::gfx::GpuCounters::Get();
      f.drawCalls = std::max(f.drawCalls, c.drawCalls);
      f.triangles = std::max<long long>(f.triangles, c.triangles);
    }
    const rl::gfx::GpuCounters& c = rl::gfx::GpuCounters::Get();
    f.megabytes = static_cast<double>(c.textureBytes + c.bufferBytes) / (1024.0 * 1024.0);
  }
  f.over = (f.drawCalls > kMaxDrawCalls) + (f.triangles > kMaxTriangles) + (f.megabytes > kMaxMegabytes) +
           (f.loadMilliseconds > kMaxLoadMilliseconds);
  AllFigures().push_back(f);
  state.counters["draw_calls"] = f.drawCalls;
  state.counters["triangles"] = static_cast<double>(f.triangles);
  state.counters["gpu_MB"] = f.megabytes;
  state.counters["load_ms"] = f.loadMilliseconds;
  state.counters["frame_ms"] = f.drawMilliseconds;
  state.counters["over_budget"] = f.over;
}

void RegisterLevels() {
  for (int s = 0; s < static_cast<int>(std::size(kStories)); ++s) {
    for (int level = 1; level <= kStories[s].levels; ++level) {
      const std::string name = std::string(kStories[s].scene) + "/" + std::to_string(level);
      benchmark::RegisterBenchmark(name.c_str(), BM_LevelBudgets, s, level)
          ->UseManualTime()
          ->Iterations(3)
          ->Unit(benchmark::kMillisecond);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  RegisterLevels();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  Figures worst;
  int over = 0;
  for (const Figures& f : AllFigures()) {
    worst.drawCalls = std::max(worst.drawCalls, f.drawCalls);
    worst.triangles = std::max(worst.triangles, f.triangles);
    worst.megabytes = std::max(worst.megabytes, f.megabytes);
    worst.loadMilliseconds = std::max(worst.loadMilliseconds, f.loadMilliseconds);
    over += f.over > 0;
  }
  std::printf(
      "%zu levels; worst: %d draw calls (budget %d), %lld triangles (%lld), %.1f MB (%.0f), load %.1f ms (%.0f); "
      "%d level(s) over a budget; the session's first level, reading the shared models too: %.1f ms\n",
      AllFigures().size(), worst.drawCalls, kMaxDrawCalls, worst.triangles, kMaxTriangles, worst.megabytes,
      kMaxMegabytes, worst.loadMilliseconds, kMaxLoadMilliseconds, over, Game::Get().coldMilliseconds);
  benchmark::Shutdown();
  return 0;
}
