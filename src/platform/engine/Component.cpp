/*
 * Carries a component's enabled state and hands its routines and schedules to the Engine under its
 * own pointer. While the owner is outside the world or inactive, a change of state is stored
 * without a callback.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Engine.h"

namespace rl {

Component::~Component() {
  token_->alive = false;
}

Transform& Component::transform() const {
  return owner_->transform;
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && owner_ != nullptr && owner_->activeInHierarchy() && !IsDestroyed();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (owner_ == nullptr || !Engine::Exists() || !Engine::Get().IsInWorld(*owner_) || !owner_->activeInHierarchy()) {
    return;
  }
  // enableDelivered_ pairs the callbacks: OnDisable runs only after an OnEnable. It is set before
  // the call, so a callback that calls SetEnabled again finds the new state.
  if (enabled && awoken_ && !enableDelivered_) {
    enableDelivered_ = true;
    OnEnable();
    if (!started_) Engine::Get().NotifyAwaitingStart();
  } else if (!enabled && enableDelivered_) {
    enableDelivered_ = false;
    // enabled_ is already false here, so StartCoroutine refuses new routines from inside
    // OnDisable.
    Engine::Get().StopRoutinesOf(this);
    OnDisable();
  }
}

void Component::StartCoroutine(Routine routine) {
  if (!isActiveAndEnabled()) return;  // a disabled component cannot run routines
  Engine::Get().AddRoutine(this, std::move(routine));
}

void Component::StopAllCoroutines() {
  Engine::Get().StopRoutinesOf(this);
}

void Component::InvokeRepeating(std::function<void()> action, float delay, float rate) {
  Engine::Get().AddSchedule(this, std::move(action), delay, rate);
}

}  // namespace rl
