/*
 * Moves ownership of root objects into and out of a scene, keeping each root's scene_ pointer in
 * step with the list that owns it.
 */
#include "engine/core/Scene.h"

#include <algorithm>

namespace rl {

GameObject* Scene::AddRoot(std::unique_ptr<GameObject> object) {
  object->parent_ = nullptr;
  object->scene_ = this;
  object->MarkWorldDirty();
  roots_.push_back(std::move(object));
  return roots_.back().get();
}

// An object that is not a root here gives null and changes nothing; the remaining roots keep their
// order.
std::unique_ptr<GameObject> Scene::TakeRoot(GameObject* object) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [object](const auto& r) { return r.get() == object; });
  if (it == roots_.end()) return nullptr;
  std::unique_ptr<GameObject> taken = std::move(*it);
  roots_.erase(it);
  taken->scene_ = nullptr;
  return taken;
}

std::vector<std::unique_ptr<GameObject>> Scene::TakeAll() {
  std::vector<std::unique_ptr<GameObject>> all = std::move(roots_);
  roots_.clear();
  for (auto& root : all) root->scene_ = nullptr;
  return all;
}

}  // namespace rl
