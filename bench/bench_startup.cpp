// Start-up by phase, from a cold process to the first picture, headless on
// whatever GL ES driver the machine has (Mesa's CPU rasterizer on a desktop
// without a GPU). Goals: the first menu frame at most 100 ms after the
// process starts, `--help` at most 10 ms.
//
// Each run is a fresh process: this program started again with --child, which
// starts the game the way the app does (store, content, window, context,
// fonts, canvas and world shaders, first scene, first frame) and prints when
// each phase ended on the system's monotonic clock; the parent subtracts the
// moment it spawned the child. The next two frames, where the renderer warms
// up, are timed too: they come after the first picture, never before. Whole
// runs of the game itself (`--help`, and a script of one frame) are timed
// alongside. The least and the median of the runs are printed.
//
//   build/bench/bench_startup [RUNS]
//   perf record -g build/bench/bench_startup --child --first    # one start-up, to the first frame
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "apps/ridgeline/GameRegistration.h"
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scenefile/SceneFileSource.h"
#include "engine/ui/EventSystem.h"
#include "sdl/SdlPlatform.h"
#include "services/prefs/PreferenceStore.h"
#include "services/sound/SilentOutput.h"
#include "services/sound/SoundPackage.h"

extern char** environ;

namespace {

double NowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// The start-up the app does, step by step; prints "phase milliseconds-on-the-clock" lines.
int Child(bool firstOnly) {
  std::vector<std::pair<std::string, double>> marks;
  const auto mark = [&marks](const char* phase) { marks.emplace_back(phase, NowMs()); };
  mark("main");
  rl::Log::SetEcho(nullptr);
  rl::RegisterGame();
  rl::AssetCatalog::SetAssetDir(RIDGELINE_ASSET_DIR);
  auto store = rl::PreferenceStore::OpenInMemory();
  rl::PreferenceStore::SetActive(store.get());
  rl::Engine engine;
  rl::SceneFileSource content(std::string(RIDGELINE_SOURCE_DIR "/content"));
  engine.SetSceneSource(&content);
  rl::EventSystem::Install(engine);
  mark("store and content");
  rl::SdlPlatform platform;
  rl::SdlPlatform::Options options;
  options.headless = true;
  options.vsync = false;
  if (!platform.Open(options)) {
    std::fprintf(stderr, "cannot open the GL ES context\n");
    return 1;
  }
  const rl::SdlPlatform::OpenTimes& open = platform.openTimes();
  // Open's own steps, laid end to end from where it began.
  double at = marks.back().second;
  for (const auto& [phase, ms] :
       {std::pair{"window", open.window}, std::pair{"GL context", open.context}, std::pair{"fonts", open.fonts},
        std::pair{"canvas shaders", open.canvas}, std::pair{"world shaders", open.world}}) {
    at += ms;
    marks.emplace_back(phase, at);
  }
  mark("platform rest");
  rl::SoundPackage sound(std::make_unique<rl::SilentOutput>());
  sound.Install(engine);
  std::string error;
  if (!engine.LoadFirstScene("Splash", error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  mark("first scene");
  rl::PixelBuffer frame;
  const auto draw = [&] {
    engine.Frame(1.0f / 60.0f);
    rl::Input::EndFrame();
    platform.Render(engine);
    platform.Present();
    platform.ReadFrame(frame);  // waits for the picture to be finished
  };
  engine.Frame(1.0f / 60.0f);
  rl::Input::EndFrame();
  mark("first update");
  platform.Render(engine);
  platform.Present();
  mark("first draw submitted");
  platform.ReadFrame(frame);
  mark("first frame");
  if (firstOnly) return 0;  // for a profiler: the start-up alone
  draw();
  mark("second frame (warm-up)");
  draw();
  mark("third frame (warm-up)");
  for (const auto& [phase, ms] : marks) std::printf("%s\t%.3f\n", phase.c_str(), ms);
  return 0;
}

// Runs `argv` to its end; false when it could not be started or failed.
bool Run(const std::vector<std::string>& args, const std::string& output) {
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int started = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  if (started != 0) return false;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct Series {
  std::vector<double> ms;
  double Least() const { return ms.empty() ? 0 : *std::min_element(ms.begin(), ms.end()); }
  double Median() const {
    if (ms.empty()) return 0;
    std::vector<double> s = ms;
    std::sort(s.begin(), s.end());
    return s[s.size() / 2];
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--child") == 0) return Child(argc > 2 && std::strcmp(argv[2], "--first") == 0);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  const std::filesystem::path scratch =
      std::filesystem::temp_directory_path() / ("ridgeline-bench-startup-" + std::to_string(getpid()));
  std::filesystem::create_directories(scratch);
  const std::string out = (scratch / "out.txt").string();
  const std::string script = (scratch / "one-frame.rls").string();
  std::ofstream(script) << "frames 1\n";

  std::vector<std::string> order;
  std::map<std::string, Series> phases;  // milliseconds after the spawn, when each phase ended
  Series help, oneFrame;
  for (int run = 0; run < runs; ++run) {
    const double spawned = NowMs();
    if (!Run({"/proc/self/exe", "--child"}, out)) {
      std::fprintf(stderr, "the start-up child failed\n");
      return 1;
    }
    std::ifstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
      const std::size_t tab = line.find('\t');
      if (tab == std::string::npos) continue;
      const std::string phase = line.substr(0, tab);
      if (phases.find(phase) == phases.end()) order.push_back(phase);
      phases[phase].ms.push_back(std::atof(line.c_str() + tab + 1) - spawned);
    }
    double t = NowMs();
    if (Run({RIDGELINE_BINARY, "--help"}, out)) help.ms.push_back(NowMs() - t);
    const std::string prefs = (scratch / ("prefs-" + std::to_string(run) + ".db")).string();
    t = NowMs();
    if (Run({RIDGELINE_BINARY, "--headless", "--mute", "--prefs", prefs, "--script", script}, out)) {
      oneFrame.ms.push_back(NowMs() - t);
    }
  }
  std::filesystem::remove_all(scratch);

  std::printf("start-up by phase, %d fresh processes, headless (ms; 'at' from the spawn, 'took' the phase)\n", runs);
  std::printf("%-26s %10s %10s %10s\n", "phase", "at least", "at median", "took (median)");
  double before = 0;
  for (const std::string& phase : order) {
    const Series& s = phases[phase];
    std::printf("%-26s %10.1f %10.1f %10.1f\n", phase.c_str(), s.Least(), s.Median(), s.Median() - before);
    before = s.Median();
  }
  std::printf("\nwhole runs of the game (ms)              least     median\n");
  std::printf("%-38s %10.1f %10.1f   goal 10\n", "ridgeline --help", help.Least(), help.Median());
  std::printf("%-38s %10.1f %10.1f   (start, one frame, exit)\n", "ridgeline --headless, one frame", oneFrame.Least(),
              oneFrame.Median());
  const Series& first = phases["first frame"];
  std::printf("\nfirst frame after the spawn: least %.1f ms, median %.1f ms (goal 100)\n", first.Least(),
              first.Median());
  return 0;
}
