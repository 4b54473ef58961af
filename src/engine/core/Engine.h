#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

namespace rl {

// The frame loop and everything it owns: the active scene, the objects kept
// across loads, time, timed routines, schedules and pending destruction.
// One engine is current at a time; tests make their own.
class Engine {
 public:
  Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  static Engine& Get();
  static bool Exists();

  void SetSceneSource(SceneSource* source) { source_ = source; }
  SceneSource* sceneSource() const { return source_; }
  // Builds a scene at once and makes it the active scene.
  bool LoadFirstScene(const std::string& name, std::string& error);
  // One frame: input, Start, Update, routines and schedules, destruction, scene switch.
  void Frame(float unscaledDeltaSeconds);

  Scene& activeScene() { return active_; }
  Scene& keptScene() { return kept_; }
  const std::string& activeSceneName() const { return active_.name(); }

  // Time.
  float deltaTime() const { return deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
  double time() const { return scaledTime_; }
  double unscaledTime() const { return unscaledTime_; }
  // Scaled time counted only while the app is in the foreground; schedules run on it.
  long long frameCount() const { return frameCount_; }

  // Scenes: "at once" takes effect at the end of the current frame.
  void LoadScene(const std::string& name);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  bool IsLoading() const { return pendingBuild_ != nullptr || !pendingAtOnce_.empty(); }
  int asyncObjectsPerFrame = 24;
  // Run after every scene switch (the sound package drops its scene tracks there).
  std::vector<std::function<void()>> onSceneSwitched;
  // Run at the input step of every frame, before Start and Update.
  std::vector<std::function<void()>> onInputStep;
  // The last scene load that failed, for the caller to report.
  const std::string& lastLoadError() const { return lastLoadError_; }

  // Used by objects and components.
  bool IsInWorld(const GameObject& object) const;
  void RequestDestroy(GameObject* object);
  void Keep(GameObject* object);
  GameObject* Find(std::string_view name) const;
  void AddRoutine(Component* owner, Routine routine);
  void StopRoutinesOf(const Component* owner);
  void AddSchedule(Component* owner, std::function<void()> action, float delay, float rate);
  long long routinePass() const { return routinePass_; }
  void NotifyAwaitingStart() { ++pendingStarts_; }

  // Lifecycle helpers shared with GameObject.
  static void DeliverActivation(GameObject& object, bool nowActive);

 private:
  struct RoutineEntry;
  struct ScheduleEntry;

  void RunStarts();
  void RunUpdates();
  void RunRoutines();
  void RunSchedules();
  void RunDestruction();
  void RunSceneSwitch();
  void AdvanceAsyncBuild();
  void SwitchTo(const std::string& name, std::vector<std::unique_ptr<GameObject>> roots);
  void DestroyNow(GameObject& object);

  static Engine* current_;
  SceneSource* source_ = nullptr;
  Scene active_;
  Scene kept_{"DontDestroyOnLoad"};

  float deltaTime_ = 0.0f;
  float unscaledDeltaTime_ = 0.0f;
  float timeScale_ = 1.0f;
  double scaledTime_ = 0.0;
  double unscaledTime_ = 0.0;
  double foregroundTime_ = 0.0;
  long long frameCount_ = 0;
  long long routinePass_ = 0;
  int pendingStarts_ = 0;

  std::vector<std::unique_ptr<RoutineEntry>> routines_;
  std::vector<std::unique_ptr<ScheduleEntry>> schedules_;
  std::vector<Live<GameObject>> destroyQueue_;
  bool asyncReady_ = false;
  long long readyAtFrame_ = 0;

  std::string pendingAtOnce_;
  std::unique_ptr<SceneBuild> pendingBuild_;
  std::shared_ptr<AsyncOperation> pendingOp_;
  std::string pendingName_;
  std::string lastLoadError_;
};

// Short static views of the current engine, as game code uses them.
struct Time {
  static float deltaTime() { return Engine::Get().deltaTime(); }
  static float unscaledDeltaTime() { return Engine::Get().unscaledDeltaTime(); }
  static float timeScale() { return Engine::Get().timeScale(); }
  static void SetTimeScale(float scale) { Engine::Get().SetTimeScale(scale); }
  static double time() { return Engine::Get().time(); }
  static long long frameCount() { return Engine::Get().frameCount(); }
};

struct SceneManager {
  static void LoadScene(const std::string& name) { Engine::Get().LoadScene(name); }
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name) {
    return Engine::Get().LoadSceneAsync(name);
  }
  static const std::string& GetActiveSceneName() { return Engine::Get().activeSceneName(); }
};

}  // namespace rl
