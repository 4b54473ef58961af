#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Live.h"

namespace rl {

class Component;

// A listener authored with the scene: a named operation of a component.
// The target is resolved when the scene is built and remapped when copied;
// it reads empty once the target is destroyed.
struct PersistentCall {
  Live<Component> target;
  std::string method;
  // For value events: a fixed argument instead of the event's own value.
  bool hasArgument = false;
  float argument = 0.0f;
};

// Authored listeners stay for the object's life; listeners added at run time
// can be removed as a group without touching the authored ones.
class EventBase {
 public:
  std::vector<PersistentCall>& PersistentCalls() { return persistent_; }
  const std::vector<PersistentCall>& PersistentCalls() const { return persistent_; }

 protected:
  EventBase() = default;
  EventBase(const EventBase& other) : persistent_(other.persistent_) {}  // run-time listeners are not copied
  EventBase& operator=(const EventBase& other) {
    persistent_ = other.persistent_;
    ClearRuntime();
    return *this;
  }
  virtual ~EventBase() = default;
  virtual void ClearRuntime() = 0;
  // Runs one authored call; `value` is the event's value for value events.
  static void InvokePersistent(const PersistentCall& call, const float* value);

 private:
  std::vector<PersistentCall> persistent_;
};

class ClickEvent : public EventBase {
 public:
  using Listener = std::function<void()>;

  void AddListener(Listener listener) { runtime_.push_back(std::move(listener)); }
  void RemoveAllListeners() { runtime_.clear(); }
  std::size_t RuntimeListenerCount() const { return runtime_.size(); }
  std::size_t ListenerCount() const { return runtime_.size() + PersistentCalls().size(); }
  void Invoke() const;

 protected:
  void ClearRuntime() override { runtime_.clear(); }

 private:
  std::vector<Listener> runtime_;
};

class ValueEvent : public EventBase {
 public:
  using Listener = std::function<void(float)>;

  void AddListener(Listener listener) { runtime_.push_back(std::move(listener)); }
  void RemoveAllListeners() { runtime_.clear(); }
  void Invoke(float value) const;

 protected:
  void ClearRuntime() override { runtime_.clear(); }

 private:
  std::vector<Listener> runtime_;
};

}  // namespace rl
