/*
 * Invoking an event runs its authored calls first, then the listeners added at run time, each
 * group in list order. An authored call finds its operation through the component registry by type
 * and method name at the moment it runs. Its target handle is read then too, so a call whose
 * target has gone is skipped silently.
 */
#include "engine/core/Event.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"

namespace rl {

void EventBase::InvokePersistent(const PersistentCall& call, const float* value) {
  Component* target = call.target.Get();
  if (target == nullptr) return;
  const ComponentRegistry::Type* type = ComponentRegistry::Instance().Find(target->TypeName());
  if (type == nullptr) return;
  if (auto it = type->valueActions.find(call.method); it != type->valueActions.end()) {
    // The authored argument wins over the event's value; a click passes null, so without an
    // authored argument the operation receives 0.
    const float argument = call.hasArgument ? call.argument : (value != nullptr ? *value : 0.0f);
    it->second(*target, argument);
    return;
  }
  if (auto it = type->actions.find(call.method); it != type->actions.end()) {
    it->second(*target);
    return;
  }
  Log::Write("no operation " + call.method + " on " + target->TypeName());
}

void ClickEvent::Invoke() const {
  // Copies, because a listener may add or remove listeners while we run.
  const std::vector<PersistentCall> persistent = PersistentCalls();
  const std::vector<Listener> runtime = runtime_;
  for (const PersistentCall& call : persistent) InvokePersistent(call, nullptr);
  for (const Listener& listener : runtime) listener();
}

void ValueEvent::Invoke(float value) const {
  const std::vector<PersistentCall> persistent = PersistentCalls();
  const std::vector<Listener> runtime = runtime_;
  for (const PersistentCall& call : persistent) InvokePersistent(call, &value);
  for (const Listener& listener : runtime) listener(value);
}

}  // namespace rl
