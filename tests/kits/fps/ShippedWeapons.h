#pragma once

// The game's own weapon list and shop catalog, read from the shipped prefabs
// through one-object scenes, for tests that hold the real figures to account.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/scenefile/SceneFileSource.h"
#include "engine/ui/UiComponents.h"
#include "kits/fps/FpsKitRegistration.h"
#include "kits/fps/WeaponList.h"
#include "services/sound/SoundComponents.h"

namespace weapontest {

// The root object of content/prefabs/<prefab>.json, built as a scene of its own.
inline std::unique_ptr<rl::GameObject> LoadPrefab(const std::string& prefab) {
  namespace fs = std::filesystem;
  rl::ComponentRegistry& registry = rl::ComponentRegistry::Instance();
  rl::RegisterUiComponents(registry);
  rl::RegisterSoundComponents(registry);
  RegisterFpsKitComponents(registry);
  const fs::path dir = fs::temp_directory_path() / ("rl-weapon-prefab-" + std::to_string(::getpid()));
  fs::create_directories(dir / "scenes");
  fs::create_directories(dir / "prefabs");
  fs::copy_file(fs::path(RIDGELINE_SOURCE_DIR) / ("content/prefabs/" + prefab + ".json"),
                dir / ("prefabs/" + prefab + ".json"), fs::copy_options::overwrite_existing);
  std::ofstream(dir / "scenes/One.json") << R"({"objects": [{"name": ")" << prefab << R"(", "include": ")" << prefab
                                         << R"("}]})";
  std::vector<std::string> errors;
  auto roots = rl::LoadSceneFile(dir.string(), "One", errors);
  fs::remove_all(dir);
  for (const std::string& e : errors) ADD_FAILURE() << e;
  if (roots.size() != 1) return nullptr;
  return std::move(roots.front());
}

// The kit's weapon list as the player rig ships it.
inline std::vector<rl::fps::Weapon> ShippedWeapons() {
  const std::unique_ptr<rl::GameObject> rig = LoadPrefab("Player");
  const rl::GameObject* holder = rig != nullptr ? rig->FindChild("FPS Weapons") : nullptr;
  const auto* list = holder != nullptr ? holder->GetComponent<rl::fps::WeaponList>() : nullptr;
  if (list == nullptr) {
    ADD_FAILURE() << "the player prefab has no weapon list";
    return {};
  }
  return list->weapons;
}

}  // namespace weapontest
