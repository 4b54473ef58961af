/*
 * Guards the lifecycle hooks with flags, so that repeated requests deliver Awake and Start once at
 * most and keep OnEnable and OnDisable paired. Routines and schedules are handed to Engine under
 * this component's name as owner.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"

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
  // Outside the world or under an inactive object only the flag changes; Engine::DeliverActivation
  // reads it when the object becomes active.
  if (owner_ == nullptr || !Engine::Exists() || !Engine::Get().IsInWorld(*owner_) || !owner_->activeInHierarchy()) {
    return;
  }
  if (enabled && awoken_) {
    DeliverEnable();
  } else if (!enabled) {
    DeliverDisable();
  }
}

void Component::DeliverAwake() {
  if (awoken_) return;
  awoken_ = true;
  Awake();
}

void Component::DeliverEnable() {
  if (enableDelivered_) return;
  // Set before the hook, so an OnEnable that disables its own component still gets the matching
  // OnDisable.
  enableDelivered_ = true;
  OnEnable();
  if (!started_) Engine::Get().NotifyAwaitingStart();
}

void Component::DeliverDisable() {
  if (!enableDelivered_) return;
  enableDelivered_ = false;
  Engine::Get().StopRoutinesOf(this);
  OnDisable();
}

void Component::DeliverStart() {
  if (!awoken_ || !enableDelivered_ || started_ || IsDestroyed()) return;
  started_ = true;
  Start();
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
