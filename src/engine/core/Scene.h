#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace rl {

// The objects of one loaded scene (or the set of objects kept across loads).
class Scene {
 public:
  explicit Scene(std::string name = {}) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  GameObject* AddRoot(std::unique_ptr<GameObject> object);
  std::unique_ptr<GameObject> TakeRoot(GameObject* object);
  std::vector<std::unique_ptr<GameObject>> TakeAll();

 private:
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

// Progress of an asynchronous scene load: 0 to 0.9 while the new scene is
// built, done once it has replaced the old one.
class AsyncOperation {
 public:
  // The progress of a load whose scene is built and about to replace the old one.
  static constexpr float kBuiltProgress = 0.9f;

  explicit AsyncOperation(std::string sceneName) : sceneName_(std::move(sceneName)) {}
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool failed() const { return failed_; }
  const std::string& sceneName() const { return sceneName_; }

 private:
  friend class Engine;
  std::string sceneName_;
  float progress_ = 0.0f;
  bool done_ = false;
  bool failed_ = false;
};

// A scene under construction, built a few objects at a time.
class SceneBuild {
 public:
  virtual ~SceneBuild() = default;
  // Builds up to `budget` objects; returns true once the whole scene is built.
  virtual bool Step(int budget) = 0;
  // Fraction of the scene built, 0 to 1.
  virtual float Progress() const = 0;
  virtual bool Failed() const = 0;
  virtual const std::string& Error() const = 0;
  virtual std::vector<std::unique_ptr<GameObject>> TakeRoots() = 0;
};

// Where scenes come from, by name (scene files, or scenes made in code for tests).
class SceneSource {
 public:
  virtual ~SceneSource() = default;
  virtual bool HasScene(const std::string& name) const = 0;
  virtual std::unique_ptr<SceneBuild> BeginBuild(const std::string& name, std::string& error) = 0;
};

}  // namespace rl
