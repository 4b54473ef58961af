/*
 * Checks scene names, finds their files and starts their builds. A name must pass IsSceneName
 * before it becomes part of a path, which keeps slashes and dots out of it. BeginBuild hands back
 * a build for the caller to step, while LoadSceneFile steps one to its end itself.
 */
#include "engine/scenefile/SceneFileSource.h"

#include <cctype>

#include "engine/core/ContentFiles.h"
#include "engine/scenefile/SceneFileBuild.h"

namespace rl {

bool SceneFileSource::IsSceneName(const std::string& name) {
  if (name.empty() || name.size() > 64 || name.front() == ' ' || name.front() == '-') return false;
  for (char c : name) {
    // The cast matters: isalnum is undefined for a negative char, which a byte of a non-ASCII name
    // can be.
    const bool ok = std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-' || c == ' ';
    if (!ok) return false;
  }
  return true;
}

bool SceneFileSource::HasScene(const std::string& name) const {
  if (!IsSceneName(name)) return false;
  return ContentFiles::Exists(contentDir_ + "/scenes/" + name + ".json");
}

std::unique_ptr<SceneBuild> SceneFileSource::BeginBuild(const std::string& name, std::string& error) {
  if (!HasScene(name)) {
    error = "no scene named \"" + name + "\" in the content folder";
    return nullptr;
  }
  return std::make_unique<SceneFileBuild>(contentDir_, name);
}

std::vector<std::unique_ptr<GameObject>> LoadSceneFile(const std::string& contentDir, const std::string& sceneName,
                                                       std::vector<std::string>& errors) {
  if (!SceneFileSource::IsSceneName(sceneName)) {
    errors.push_back("\"" + sceneName + "\" is not a scene name");
    return {};
  }
  SceneFileBuild build(contentDir, sceneName);
  // Step returns true once the build has ended, whether well or badly, so failure is checked after
  // the loop.
  while (!build.Step(1 << 20)) {
  }
  if (build.Failed()) {
    errors = build.errors();
    return {};
  }
  return build.TakeRoots();
}

}  // namespace rl
