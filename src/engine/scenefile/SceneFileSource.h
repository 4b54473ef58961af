#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace rl {

// Scenes from JSON files under a content folder: "<content>/scenes/<Name>.json",
// with prefabs from "<content>/prefabs/<Name>.json".
class SceneFileSource : public SceneSource {
 public:
  explicit SceneFileSource(std::string contentDir) : contentDir_(std::move(contentDir)) {}

  bool HasScene(const std::string& name) const override;
  std::unique_ptr<SceneBuild> BeginBuild(const std::string& name, std::string& error) override;

  const std::string& contentDir() const { return contentDir_; }
  // Scene and prefab names: letters, digits, '_', '-' and spaces; nothing that walks a path.
  static bool IsSceneName(const std::string& name);

 private:
  std::string contentDir_;
};

// Builds a whole scene file at once; on failure `errors` holds one line per fault.
std::vector<std::unique_ptr<GameObject>> LoadSceneFile(const std::string& contentDir, const std::string& sceneName,
                                                       std::vector<std::string>& errors);

}  // namespace rl
