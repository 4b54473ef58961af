// The shipped content, damaged a few hundred ways by a seeded generator, run
// through the real game headless: each case ends with a clear error naming a
// file, or with a clean run. A crash, a hang or a sanitizer report fails it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>

#include "ContentMutator.h"
#include "apps/ridgeline/GameApp.h"
#include "engine/core/Log.h"

namespace contenttest {
namespace {

namespace fs = std::filesystem;

constexpr unsigned kSeed = 20261223;
constexpr int kShards = 6;
constexpr int kCasesPerShard = 50;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// The scene whose load reads `file`: the scene itself, or one that includes the prefab.
std::string SceneFor(const ContentMutator& content, const std::string& file) {
  if (file.rfind("scenes/", 0) == 0) return fs::path(file).stem().string();
  if (file.rfind("prefabs/", 0) != 0) return "Menu";
  const std::string wanted = "\"include\": \"" + fs::path(file).stem().string() + "\"";
  for (const std::string& other : content.files()) {
    if (content.Original(other).find(wanted) == std::string::npos) continue;
    return other.rfind("scenes/", 0) == 0 ? fs::path(other).stem().string() : SceneFor(content, other);
  }
  return "Menu";
}

// Consent first (it stops the clock), then the scene under test, a few frames and a picture.
std::string ScriptFor(const std::string& scene) {
  std::string script = "click AdsManager/GDPR/Panel/PersonalButton\nad ready off\n";
  if (scene == "Splash") return script + "frames 200\nscreenshot shot.png\n";
  return script + "goto-scene " + scene + "\nframes 30\nscreenshot shot.png\n";
}

struct Outcome {
  int exitCode = 0;
  std::string output;  // what the run wrote to stderr
};

// Runs the game with stderr caught in a file, so a sanitizer report that stops
// the process is still on disk under the name printed before the run.
Outcome RunCaught(const rl::GameOptions& options, const fs::path& capture) {
  std::fflush(stderr);
  const int saved = dup(2);
  const int fd = open(capture.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0644);
  dup2(fd, 2);
  close(fd);
  Outcome outcome;
  outcome.exitCode = rl::RunGame(options);
  std::fflush(stderr);
  dup2(saved, 2);
  close(saved);
  outcome.output = ReadAll(capture);
  return outcome;
}

class ContentMutation : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    // Every case opens a new GL context, and on Mesa's CPU rasterizer that compiles the shaders again; without
    // the compiler's optimisation passes they build in far less time and draw the same small picture.
    setenv("GALLIVM_PERF", "nopt", 0);
    work = fs::temp_directory_path() /
           ("ridgeline-mutation-" + std::to_string(::getpid()) + "-" + std::to_string(GetParam()));
    fs::remove_all(work);
    fs::create_directories(work);
    fs::copy(shipped, work / "content", fs::copy_options::recursive);
  }
  void TearDown() override {
    std::error_code ignored;
    if (!HasFailure()) fs::remove_all(work, ignored);
  }

  rl::GameOptions OptionsFor(int index) const {
    rl::GameOptions options;
    options.headless = true;
    options.mute = true;
    options.seed = 1;
    // What is checked is that the damaged content loads, plays and draws without a fault, not how the
    // picture looks: a small one is drawn and written in a fraction of the time.
    options.headlessWidth = 320;
    options.headlessHeight = 180;
    options.contentDir = (work / "content").string();
    options.assetDir = RIDGELINE_ASSET_DIR;
    options.shotsDir = work.string();
    options.prefsPath = (work / ("prefs-" + std::to_string(index) + ".db")).string();
    options.scriptPath = (work / "case.rls").string();
    return options;
  }

  const fs::path shipped = fs::path(RIDGELINE_SOURCE_DIR) / "content";
  fs::path work;
};

TEST_P(ContentMutation, EndsWithAnErrorNamingAFileOrACleanRun) {
  const ContentMutator mutator(shipped);
  std::mt19937 rng(kSeed + static_cast<unsigned>(GetParam()));
  const std::regex namesAFile(R"((scenes|prefabs)/[^ :]+\.json|settings\.json|\.rls:\d+:)");
  // Resuming after a case that stopped the process: RIDGELINE_MUTATION_FROM=N
  // skips the cases before N (still drawn, so every later case stays the same).
  const char* from = std::getenv("RIDGELINE_MUTATION_FROM");
  const int first = from != nullptr ? std::atoi(from) : 0;
  int run = 0;
  int refused = 0;
  int clean = 0;
  int stopped = 0;
  for (int i = 0; i < kCasesPerShard; ++i) {
    const int index = GetParam() * kCasesPerShard + i;
    const Mutation m = mutator.Make(static_cast<std::size_t>(index), rng);
    if (index < first) continue;
    const std::string scene = SceneFor(mutator, m.file);
    const fs::path capture = work / ("case-" + std::to_string(index) + ".txt");
    std::printf("case %d: %s %s at %s, playing %s (output in %s)\n", index, m.kind.c_str(), m.file.c_str(),
                m.place.substr(0, 120).c_str(), scene.c_str(), capture.c_str());
    std::fflush(stdout);
    WriteAll(work / "content" / m.file, m.text);
    WriteAll(work / "case.rls", ScriptFor(scene));
    rl::Log::Clear();
    const Outcome outcome = RunCaught(OptionsFor(index), capture);
    WriteAll(work / "content" / m.file, mutator.Original(m.file));

    const bool loadFailed = rl::Log::Contains("cannot load scene") ||
                            outcome.output.find("cannot start") != std::string::npos ||
                            outcome.output.find("using the built-in settings") != std::string::npos;
    EXPECT_TRUE(outcome.exitCode == 0 || outcome.exitCode == 1) << "case " << index << ": exit " << outcome.exitCode;
    if (loadFailed || outcome.exitCode != 0) {
      EXPECT_TRUE(std::regex_search(outcome.output, namesAFile))
          << "case " << index << " (" << m.kind << " " << m.file << " " << m.place << ") names no file:\n"
          << outcome.output.substr(0, 2000);
    }
    for (const std::string& line : rl::Log::Lines()) {
      if (line.rfind("cannot load scene", 0) == 0) {
        EXPECT_TRUE(std::regex_search(line, namesAFile)) << "case " << index << ": " << line.substr(0, 400);
      }
    }
    std::printf("  exit %d: %s\n", outcome.exitCode,
                outcome.output.substr(0, outcome.output.find('\n')).substr(0, 200).c_str());
    ++run;
    refused += loadFailed ? 1 : 0;
    clean += !loadFailed && outcome.exitCode == 0 ? 1 : 0;
    stopped += !loadFailed && outcome.exitCode != 0 ? 1 : 0;
  }
  std::printf("shard %d: %d cases: %d refused with the file named, %d ran clean, %d stopped a script step\n",
              GetParam(), run, refused, clean, stopped);
}

INSTANTIATE_TEST_SUITE_P(Shards, ContentMutation, ::testing::Range(0, kShards));

}  // namespace
}  // namespace contenttest
