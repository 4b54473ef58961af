/*
 * Keeps the single registry and finds types by name, giving null for a name not registered.
 */
#include "engine/core/ComponentRegistry.h"

namespace rl {

ComponentRegistry& ComponentRegistry::Instance() {
  static ComponentRegistry registry;
  return registry;
}

const ComponentRegistry::Type* ComponentRegistry::Find(std::string_view name) const {
  auto it = types_.find(name);
  return it != types_.end() ? &it->second : nullptr;
}

}  // namespace rl
