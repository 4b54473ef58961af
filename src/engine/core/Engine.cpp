/*
 * Drives two scenes, the active one and the one kept across loads. Frame moves the clocks, runs
 * starts and updates, steps a scene being built, then resumes routines and schedules. Queued
 * destruction and scene switches come last, so objects queued for removal stay in place while
 * those hooks run. LoadScene notes a name and LoadSceneAsync begins a build; RunSceneSwitch
 * completes either. Routines and schedules carry their owner's life token, which tells whether the
 * owner still exists.
 */
#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace rl {

struct Engine::RoutineEntry {
  Component* owner = nullptr;
  std::shared_ptr<const LifeToken> token;
  Routine routine;
  // Entries are marked and erased later, because a routine may stop others while RunRoutines is
  // going through the list.
  bool stopped = false;
};

struct Engine::ScheduleEntry {
  Component* owner = nullptr;
  std::shared_ptr<const LifeToken> token;
  std::function<void()> action;
  double nextAt = 0.0;
  float rate = 0.0f;
  bool stopped = false;
};

Engine* Engine::current_ = nullptr;

namespace {

// A snapshot of the pointers, since DestroyNow takes roots out of the scene while the caller
// loops.
std::vector<GameObject*> RootsOf(const Scene& scene) {
  std::vector<GameObject*> roots;
  roots.reserve(scene.roots().size());
  for (const auto& root : scene.roots()) roots.push_back(root.get());
  return roots;
}

template <class Visit>
void WalkActive(GameObject& object, const Visit& visit) {
  if (!object.activeSelf() || object.IsDestroyed()) return;
  visit(object);
  // Index and size are read afresh at each step, so a hook may add children during the walk.
  for (size_t i = 0; i < object.children().size(); ++i) WalkActive(*object.children()[i], visit);
}

template <class Visit>
void WalkScene(const Scene& scene, const Visit& visit) {
  for (size_t i = 0; i < scene.roots().size(); ++i) WalkActive(*scene.roots()[i], visit);
}

GameObject* FindActiveByName(GameObject& object, std::string_view name) {
  if (!object.activeSelf()) return nullptr;
  if (object.name() == name) return &object;
  for (const auto& child : object.children()) {
    if (GameObject* found = FindActiveByName(*child, name)) return found;
  }
  return nullptr;
}

GameObject* FindActivePath(const Scene& scene, std::string_view path) {
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (const auto& root : scene.roots()) {
    if (root->name() != head || !root->activeSelf()) continue;
    // "Menu/Panel/Title" looks for a root "Menu" and asks it for "Panel/Title". If that fails,
    // another root of the same name is tried.
    GameObject* found = slash == std::string_view::npos ? root.get() : root->FindChild(path.substr(slash + 1));
    if (found != nullptr && found->activeInHierarchy()) return found;
  }
  return nullptr;
}

void DeliverDestroy(GameObject& object) {
  // Children hear OnDestroy before their parent, while the whole subtree still exists.
  for (const auto& child : object.children()) DeliverDestroy(*child);
  for (const auto& c : object.components()) c->OnDestroy();
}

}  // namespace

Engine::Engine() : active_("") {
  current_ = this;
}

Engine::~Engine() {
  // Routines and scheduled actions go first, while the components they refer to still exist.
  routines_.clear();
  schedules_.clear();
  for (GameObject* root : RootsOf(active_)) DestroyNow(*root);
  for (GameObject* root : RootsOf(kept_)) DestroyNow(*root);
  // A later engine may have become current; it is left in place.
  if (current_ == this) current_ = nullptr;
}

// Needs a living engine; where there may be none, ask Exists first.
Engine& Engine::Get() {
  return *current_;
}

bool Engine::Exists() {
  return current_ != nullptr;
}

bool Engine::IsInWorld(const GameObject& object) const {
  const GameObject* root = &object;
  while (root->parent() != nullptr) root = root->parent();
  // Only the root's scene is compared, so a tree not yet added to either scene is outside the
  // world.
  return root->scene_ == &active_ || root->scene_ == &kept_;
}

void Engine::DeliverActivation(GameObject& object, bool nowActive) {
  // An object being destroyed can still be deactivated, but is not woken.
  if (object.IsDestroyed() && nowActive) return;
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component* c = object.components_[i].get();
    if (nowActive) {
      c->DeliverAwake();
      // Awake is delivered to disabled components too. The conditions are read after it because
      // Awake may disable the component or deactivate the object.
      if (c->enabled_ && object.activeInHierarchy() && !object.IsDestroyed()) c->DeliverEnable();
    } else {
      c->DeliverDisable();
    }
  }
  // Copied because hooks may change the child list; the parent check below skips a child that was
  // moved elsewhere.
  std::vector<GameObject*> children;
  for (const auto& child : object.children_) children.push_back(child.get());
  for (GameObject* child : children) {
    if (child->activeSelf() && child->parent() == &object) DeliverActivation(*child, nowActive);
  }
}

bool Engine::LoadFirstScene(const std::string& name, std::string& error) {
  if (source_ == nullptr || !source_->HasScene(name)) {
    error = "no scene named \"" + name + "\"";
    return false;
  }
  std::unique_ptr<SceneBuild> build = source_->BeginBuild(name, error);
  if (build == nullptr) return false;
  while (!build->Step(1 << 20)) {
  }
  // The current scene is replaced only by SwitchTo, so a failed build leaves it as it was.
  if (build->Failed()) {
    error = build->Error();
    return false;
  }
  SwitchTo(name, build->TakeRoots());
  return true;
}

void Engine::Frame(float unscaledDeltaSeconds) {
  unscaledDeltaTime_ = unscaledDeltaSeconds;
  // With a time scale of 0.5, a frame of 0.02 s counts as 0.01 s. At 0 timed waits and schedules
  // stand still, while updates go on.
  deltaTime_ = unscaledDeltaSeconds * timeScale_;
  scaledTime_ += deltaTime_;
  unscaledTime_ += unscaledDeltaSeconds;
  // Schedules go by this clock; routine waits go by scaledTime_, which also runs in the
  // background.
  if (Application::foreground()) foregroundTime_ += deltaTime_;
  ++frameCount_;
  for (const auto& step : onInputStep) step();
  RunStarts();
  RunUpdates();
  AdvanceAsyncBuild();
  RunRoutines();
  RunSchedules();
  RunDestruction();
  RunSceneSwitch();
}

void Engine::RunStarts() {
  if (pendingStarts_ == 0) return;
  // Reset before the walk, so a count raised by a Start hook is not wiped and leads to another
  // walk next frame.
  pendingStarts_ = 0;
  const auto start = [](GameObject& object) {
    for (size_t i = 0; i < object.components().size(); ++i) {
      object.components()[i]->DeliverStart();
    }
  };
  WalkScene(active_, start);
  WalkScene(kept_, start);
}

void Engine::RunUpdates() {
  const auto update = [](GameObject& object) {
    for (size_t i = 0; i < object.components().size(); ++i) {
      Component* c = object.components()[i].get();
      if (c->Updating()) c->Update();
    }
  };
  WalkScene(active_, update);
  WalkScene(kept_, update);
}

void Engine::AddRoutine(Component* owner, Routine routine) {
  auto entry = std::make_unique<RoutineEntry>();
  entry->owner = owner;
  entry->token = owner->LifeTokenOf();
  entry->routine = std::move(routine);
  RoutineEntry* raw = entry.get();
  // Listed before it first runs, so StopRoutinesOf can find it. The raw pointer stays valid if
  // that run starts more routines, because the list holds pointers to the entries.
  routines_.push_back(std::move(entry));
  raw->routine.Resume();  // runs up to its first wait, like a call
  if (raw->routine.Done()) raw->stopped = true;
}

void Engine::StopRoutinesOf(const Component* owner) {
  for (auto& entry : routines_) {
    if (entry->owner == owner) entry->stopped = true;
  }
}

void Engine::RunRoutines() {
  // Numbers the passes: a wait stamped 7 is passed over in pass 7 and can resume in pass 8.
  ++routinePass_;
  for (size_t i = 0; i < routines_.size(); ++i) {
    RoutineEntry& entry = *routines_[i];
    if (entry.stopped) continue;
    if (!entry.token->alive) {
      entry.stopped = true;
      continue;
    }
    const RoutineWait& wait = entry.routine.Wait();
    if (wait.setInPass >= routinePass_) continue;  // waits begun in this pass resume in a later one
    // A wait that is neither for seconds nor for a load resumes at the next pass that considers
    // it.
    bool ready = true;
    if (wait.kind == RoutineWait::Kind::Seconds) ready = scaledTime_ >= wait.resumeAtScaledTime;
    if (wait.kind == RoutineWait::Kind::Load) ready = wait.load == nullptr || wait.load->isDone();
    if (!ready) continue;
    entry.routine.Resume();
    if (entry.routine.Done()) entry.stopped = true;
  }
  std::erase_if(routines_, [](const auto& e) { return e->stopped; });
}

void Engine::AddSchedule(Component* owner, std::function<void()> action, float delay, float rate) {
  auto entry = std::make_unique<ScheduleEntry>();
  entry->owner = owner;
  entry->token = owner->LifeTokenOf();
  entry->action = std::move(action);
  entry->nextAt = foregroundTime_ + static_cast<double>(delay);
  entry->rate = rate;
  schedules_.push_back(std::move(entry));
}

void Engine::RunSchedules() {
  for (size_t i = 0; i < schedules_.size(); ++i) {
    ScheduleEntry& entry = *schedules_[i];
    // Disabling the owner does not stop a schedule; its destruction does.
    if (entry.stopped || !entry.token->alive) {
      entry.stopped = true;
      continue;
    }
    if (foregroundTime_ < entry.nextAt) continue;
    entry.action();
    if (entry.rate > 0.0f) {
      // Counted from the due time, not from now, so late frames add no drift: due at 5.0 with a
      // rate of 1 and run at 5.03, it is next due at 6.0. After a long frame it catches up by one
      // call per frame.
      entry.nextAt += entry.rate;
    } else {
      // A rate of zero or less means a single call.
      entry.stopped = true;
    }
  }
  std::erase_if(schedules_, [](const auto& e) { return e->stopped; });
}

void Engine::RequestDestroy(GameObject* object) {
  // A child of an object already requested is marked as well, so a request for it ends here and it
  // goes with its parent.
  if (object == nullptr || object->destroyRequested_) return;
  const auto mark = [](auto& self, GameObject& o) -> void {
    o.destroyRequested_ = true;
    for (const auto& child : o.children()) self(self, *child);
  };
  mark(mark, *object);
  destroyQueue_.emplace_back(object);
}

// The order matters: OnDisable through the active subtree, then OnDestroy, and only then the
// detaching, so the hooks still find the object in its place.
void Engine::DestroyNow(GameObject& object) {
  if (IsInWorld(object) && object.activeInHierarchy()) {
    DeliverActivation(object, false);
  }
  DeliverDestroy(object);
  std::unique_ptr<GameObject> owned = object.DetachFromOwner();
  // `owned` deletes the object and its subtree here; their handles read empty from now on.
}

void Engine::RunDestruction() {
  // The size is read each time, so objects queued by OnDisable or OnDestroy hooks go in this same
  // run.
  for (size_t i = 0; i < destroyQueue_.size(); ++i) {
    GameObject* object = destroyQueue_[i].Get();
    // The handle is empty when an earlier entry already took this object along.
    if (object != nullptr) DestroyNow(*object);
  }
  destroyQueue_.clear();
}

void Engine::Keep(GameObject* object) {
  if (object->IsKeptAcrossLoads()) return;
  std::unique_ptr<GameObject> owned = object->DetachFromOwner();
  // The object becomes a root of the kept scene, which SwitchTo does not clear.
  if (owned != nullptr) kept_.AddRoot(std::move(owned));
}

// Finds active objects only, in the active scene before the kept one. A name with a slash is a
// path that starts at a root; a plain name is searched at any depth, parents before children.
GameObject* Engine::Find(std::string_view name) const {
  if (name.find('/') != std::string_view::npos) {
    if (GameObject* found = FindActivePath(active_, name)) return found;
    return FindActivePath(kept_, name);
  }
  for (const Scene* scene : {&active_, &kept_}) {
    for (const auto& root : scene->roots()) {
      if (GameObject* found = FindActiveByName(*root, name)) return found;
    }
  }
  return nullptr;
}

// Only noted here and carried out at the end of the frame; of several calls in one frame the last
// wins.
void Engine::LoadScene(const std::string& name) {
  pendingAtOnce_ = name;
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>(name);
  if (pendingOp_ != nullptr) {  // a newer request replaces one still building
    // The replaced operation ends as failed and done, so a routine waiting for it goes on.
    pendingOp_->failed_ = true;
    pendingOp_->done_ = true;
  }
  pendingBuild_.reset();
  pendingOp_.reset();
  asyncReady_ = false;
  std::string error;
  std::unique_ptr<SceneBuild> build =
      source_ != nullptr && source_->HasScene(name) ? source_->BeginBuild(name, error) : nullptr;
  if (build == nullptr) {
    lastLoadError_ = error.empty() ? "no scene named \"" + name + "\"" : error;
    Log::Write("cannot load scene: " + lastLoadError_);
    // The caller gets a finished, failed operation instead of null and can wait on it as usual.
    op->failed_ = true;
    op->done_ = true;
    return op;
  }
  pendingBuild_ = std::move(build);
  pendingOp_ = op;
  pendingName_ = name;
  return op;
}

void Engine::AdvanceAsyncBuild() {
  if (pendingBuild_ == nullptr || asyncReady_) return;
  const bool built = pendingBuild_->Step(asyncObjectsPerFrame);
  if (pendingBuild_->Failed()) {
    lastLoadError_ = pendingBuild_->Error();
    Log::Write("cannot load scene: " + lastLoadError_);
    pendingOp_->failed_ = true;
    pendingOp_->done_ = true;
    pendingBuild_.reset();
    pendingOp_.reset();
    return;
  }
  // Build progress is scaled to end at kBuiltProgress: a half-finished build shows half of it. The
  // value 1 is set only after the switch.
  pendingOp_->progress_ =
      std::min(AsyncOperation::kBuiltProgress, AsyncOperation::kBuiltProgress * pendingBuild_->Progress());
  if (built) {
    pendingOp_->progress_ = AsyncOperation::kBuiltProgress;
    asyncReady_ = true;
    readyAtFrame_ = frameCount_;
  }
}

void Engine::RunSceneSwitch() {
  if (!pendingAtOnce_.empty()) {
    // The request is cleared before loading, so a LoadScene call from a hook of the new scene is
    // kept for the next frame.
    const std::string name = std::exchange(pendingAtOnce_, {});
    std::string error;
    if (!LoadFirstScene(name, error)) {
      lastLoadError_ = error;
      Log::Write("cannot load scene: " + error);
    }
    return;
  }
  // A built scene waits one frame at its built progress so that progress displays can show it.
  if (pendingBuild_ != nullptr && asyncReady_ && frameCount_ > readyAtFrame_) {
    // Both are moved out first, so a hook that calls LoadSceneAsync during the switch does not
    // cancel this one.
    std::shared_ptr<AsyncOperation> op = std::move(pendingOp_);
    std::unique_ptr<SceneBuild> build = std::move(pendingBuild_);
    asyncReady_ = false;
    SwitchTo(pendingName_, build->TakeRoots());
    op->progress_ = 1.0f;
    // Set after the new scene's hooks have run; a kept routine waiting for this load resumes in a
    // later frame, as this frame's routines have already run.
    op->done_ = true;
  }
}

void Engine::SwitchTo(const std::string& name, std::vector<std::unique_ptr<GameObject>> roots) {
  for (GameObject* root : RootsOf(active_)) DestroyNow(*root);
  active_.SetName(name);
  std::vector<GameObject*> added;
  added.reserve(roots.size());
  // All roots are added before the first is activated, so an Awake in one root can reach objects
  // in the others.
  for (auto& root : roots) added.push_back(active_.AddRoot(std::move(root)));
  for (GameObject* root : added) {
    if (root->activeSelf() && IsInWorld(*root)) DeliverActivation(*root, true);
  }
  for (const auto& hook : onSceneSwitched) hook();
}

}  // namespace rl
