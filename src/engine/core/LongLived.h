#pragma once

#include "engine/core/DestroyDuplicate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Live.h"

namespace rl {

// The rule of a component that lives for the whole run: the first one takes
// `instance` and survives scene loads; a later one (made by the next load of
// the scene that made the first) destroys its own object, saying in the log
// what else that takes along. True when `self` is
// the one that stays; its other set-up should follow only then.
template <class T>
bool KeepFirstInstance(Live<T>& instance, T& self) {
  if (instance.IsLive() && instance.Get() != &self) {
    DestroyDuplicate(self);
    return false;
  }
  instance = &self;
  GameObject::DontDestroyOnLoad(self.gameObject());
  return true;
}

}  // namespace rl
