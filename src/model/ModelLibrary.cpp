/*
 * Hands out shared models by asset name from one process-wide cache. Get loads a file on first use
 * and keeps it; every failure goes through Broken, which logs and returns a placeholder.
 * Placeholders have a map of their own, so a failed load is tried again at the next Get.
 */
#include "model/ModelLibrary.h"

#include <map>
#include <set>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "model/GlbLoader.h"
#include "model/PlaceholderModel.h"

namespace rl::model {
namespace {

struct Cache {
  std::map<std::string, std::shared_ptr<Model>> loaded;
  std::map<std::string, std::shared_ptr<Model>> placeholders;
  std::set<std::string> reported;
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

std::shared_ptr<Model> Broken(const std::string& assetName, const std::string& file, const std::string& problem) {
  Cache& cache = TheCache();
  // insert reports true only for a new name, so later failures of the same asset stay silent until
  // Clear.
  if (cache.reported.insert(assetName).second) Log::Write("model " + file + ": " + problem);
  return ModelLibrary::Placeholder(assetName);
}

}  // namespace

std::shared_ptr<Model> ModelLibrary::Get(const std::string& assetName, bool needsSkin) {
  Cache& cache = TheCache();
  auto found = cache.loaded.find(assetName);
  if (found == cache.loaded.end()) {
    const std::string path = AssetCatalog::PathOf(assetName, ".glb");
    if (path.empty()) return Broken(assetName, assetName, "not a plain asset name");
    std::string problem;
    std::optional<Model> model = LoadGlbFile(path, assetName, problem);
    if (!model) return Broken(assetName, path, problem);
    found = cache.loaded.emplace(assetName, std::make_shared<Model>(std::move(*model))).first;
  }
  // Checked on cached models too, because an earlier caller may have loaded this one without
  // needing a skin. The model stays cached for such callers.
  if (needsSkin && found->second->skins.empty()) {
    return Broken(assetName, AssetCatalog::PathOf(assetName, ".glb"), "has no skin, but it is animated");
  }
  return found->second;
}

void ModelLibrary::Clear() {
  Cache& cache = TheCache();
  // Models still held through a shared_ptr elsewhere live on.
  cache.loaded.clear();
  cache.placeholders.clear();
  cache.reported.clear();
}

std::shared_ptr<Model> ModelLibrary::Placeholder(const std::string& assetName) {
  auto& slot = TheCache().placeholders[assetName];
  if (!slot) slot = std::make_shared<Model>(MakePlaceholderModel(assetName));
  return slot;
}

}  // namespace rl::model
