#pragma once

// The game's own soldier prefab (model, animation, hit boxes round its bones)
// loaded through a one-object scene, for tests that place it in the kits' room.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Assets.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/scenefile/SceneFileSource.h"
#include "engine/ui/UiComponents.h"
#include "kits/fps/FpsKitRegistration.h"
#include "kits/squad/SquadKitRegistration.h"
#include "model/ModelLibrary.h"
#include "services/sound/SoundComponents.h"
#include "view/ViewRegistration.h"

namespace soldiertest {

// The models the build generated.
inline void UseGeneratedAssets() {
  rl::AssetCatalog::SetAssetDir(RIDGELINE_ASSET_DIR);
  rl::model::ModelLibrary::Clear();
}

// The game's own soldier prefab, placed in the kits' test room through a one-object scene.
inline std::unique_ptr<rl::GameObject> LoadSoldier(const std::string& name, float x, float z, float yaw) {
  namespace fs = std::filesystem;
  rl::ComponentRegistry& registry = rl::ComponentRegistry::Instance();
  rl::RegisterUiComponents(registry);
  rl::RegisterSoundComponents(registry);
  RegisterFpsKitComponents(registry);
  RegisterViewComponents(registry);
  RegisterSquadKitComponents(registry);
  const fs::path dir = fs::temp_directory_path() / ("rl-soldier-prefab-" + std::to_string(::getpid()));
  fs::create_directories(dir / "scenes");
  fs::create_directories(dir / "prefabs");
  fs::copy_file(fs::path(RIDGELINE_SOURCE_DIR) / "content/prefabs/Soldier.json", dir / "prefabs/Soldier.json",
                fs::copy_options::overwrite_existing);
  std::ofstream(dir / "scenes/One.json") << R"({"objects": [{"name": ")" << name
                                         << R"(", "include": "Soldier", "transform": {"position": [)" << x << ", 0, "
                                         << z << "], \"rotation\": [0, " << yaw << ", 0]}}]}";
  std::vector<std::string> errors;
  auto roots = rl::LoadSceneFile(dir.string(), "One", errors);
  fs::remove_all(dir);
  for (const std::string& e : errors) ADD_FAILURE() << e;
  if (roots.size() != 1) return nullptr;
  return std::move(roots.front());
}

}  // namespace soldiertest
