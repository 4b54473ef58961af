#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Live.h"

namespace rl {

class Component;

// A call-out that lower code raises and higher code listens to, so that a
// subsystem can tell the screens above it without knowing them. A listener
// lasts as long as the component that added it.
class Signal {
 public:
  void Listen(const Component& owner, std::function<void()> call);
  // Calls every listener whose owner is still alive, in the order they came.
  void Raise();

 private:
  struct Listener {
    std::shared_ptr<const LifeToken> owner;
    std::function<void()> call;
  };
  std::vector<Listener> listeners_;
};

}  // namespace rl
