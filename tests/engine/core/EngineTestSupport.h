/*
 * Helpers that let engine tests run on objects made in code: a component that writes its hooks to
 * a journal, and scene builds made of bare objects. A build is stepped with a budget until Step
 * returns true, and then TakeRoots hands its objects over. Tests move time on by passing kStep to
 * Engine::Frame.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace rl::test {

// Records lifecycle calls into a shared journal.
class Recorder : public Behaviour<Recorder> {
 public:
  static constexpr const char* kTypeName = "Recorder";
  std::string label;
  // Not owned. It has to outlive the component, since OnDestroy may write here while the engine is
  // torn down; while it is null the hooks pass unrecorded.
  std::vector<std::string>* journal = nullptr;

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* hook) {
    if (journal != nullptr) journal->push_back(label + "." + hook);
  }
};

// A scene made in code, built one object per step.
class CodeSceneSource : public SceneSource {
 public:
  struct Build : SceneBuild {
    int total;
    int made = 0;
    std::vector<std::unique_ptr<GameObject>> roots;
    std::string error;
    explicit Build(int count) : total(count) {}
    // Makes at most budget objects and resumes at made on the next call: 100 objects with a budget
    // of 10 are done on the tenth call, which returns true.
    bool Step(int budget) override {
      for (int i = 0; i < budget && made < total; ++i, ++made) {
        roots.push_back(std::make_unique<GameObject>("Object" + std::to_string(made)));
      }
      return made == total;
    }
    float Progress() const override { return static_cast<float>(made) / static_cast<float>(total); }
    bool Failed() const override { return false; }
    const std::string& Error() const override { return error; }
    // Moves ownership to the caller, so a second call would give an empty list.
    std::vector<std::unique_ptr<GameObject>> TakeRoots() override { return std::move(roots); }
  };

  int objectsPerScene = 10;
  bool HasScene(const std::string& name) const override { return name != "Missing"; }
  std::unique_ptr<SceneBuild> BeginBuild(const std::string&, std::string&) override {
    return std::make_unique<Build>(objectsPerScene);
  }
};

// A build whose objects were made beforehand: done at the first step.
class ReadyBuild : public SceneBuild {
 public:
  explicit ReadyBuild(std::vector<std::unique_ptr<GameObject>> roots) : roots_(std::move(roots)) {}
  bool Step(int) override { return true; }
  float Progress() const override { return 1.0f; }
  bool Failed() const override { return false; }
  const std::string& Error() const override { return error_; }
  std::vector<std::unique_ptr<GameObject>> TakeRoots() override { return std::move(roots_); }

 private:
  std::vector<std::unique_ptr<GameObject>> roots_;
  std::string error_;
};

inline constexpr float kStep = 1.0f / 60.0f;

}  // namespace rl::test
