#include "engine/core/Signal.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace rl {

void Signal::Listen(const Component& owner, std::function<void()> call) {
  listeners_.push_back({owner.LifeTokenOf(), std::move(call)});
}

void Signal::Raise() {
  std::erase_if(listeners_, [](const Listener& l) { return !l.owner->alive; });
  // A copy, because a listener may add listeners while we run.
  const std::vector<Listener> now = listeners_;
  for (const Listener& listener : now) {
    if (listener.owner->alive) listener.call();
  }
}

}  // namespace rl
