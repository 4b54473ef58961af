// libFuzzer target: any bytes as a scenario script, run by the real game
// headless on the shipped content. A script either holds or fails with
// FILE:LINE; it never crashes the game. Run by hand; see README.md beside this file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "apps/ridgeline/GameApp.h"
#include "engine/core/Log.h"

namespace {

namespace fs = std::filesystem;

const fs::path& WorkDir() {
  static const fs::path dir = [] {
    const fs::path made = fs::temp_directory_path() / ("ridgeline-fuzz-script-" + std::to_string(::getpid()));
    fs::create_directories(made);
    return made;
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  rl::Log::SetEcho(nullptr);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path script = WorkDir() / "fuzz.rls";
  std::ofstream(script, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  std::error_code ignored;
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(WorkDir() / (std::string("prefs.db") + suffix), ignored);
  rl::GameOptions options;
  options.headless = true;
  options.mute = true;
  options.seed = 1;
  options.contentDir = RIDGELINE_SOURCE_DIR "/content";
  options.assetDir = RIDGELINE_ASSET_DIR;
  options.shotsDir = WorkDir().string();
  options.prefsPath = (WorkDir() / "prefs.db").string();
  options.scriptPath = script.string();
  rl::RunGame(options);
  rl::Log::Clear();
  return 0;
}
