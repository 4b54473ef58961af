// libFuzzer target: any bytes as a scene file, loaded with every component of
// the game registered and the shipped prefabs beside it. The loader must give
// objects or errors, never crash. Run by hand; see README.md beside this file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "apps/ridgeline/GameRegistration.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scenefile/SceneFileSource.h"

namespace {

namespace fs = std::filesystem;

// A content folder of our own: the shipped prefabs and the scene under test.
const fs::path& ContentDir() {
  static const fs::path dir = [] {
    const fs::path made = fs::temp_directory_path() / ("ridgeline-fuzz-scene-" + std::to_string(::getpid()));
    fs::create_directories(made / "scenes");
    fs::copy(fs::path(RIDGELINE_SOURCE_DIR) / "content" / "prefabs", made / "prefabs",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    return made;
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  rl::Log::SetEcho(nullptr);
  rl::RegisterGame();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::ofstream(ContentDir() / "scenes" / "Fuzz.json", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  rl::Engine engine;
  std::vector<std::string> errors;
  auto roots = rl::LoadSceneFile(ContentDir().string(), "Fuzz", errors);
  rl::Log::Clear();
  return 0;
}
