/*
 * Requests destruction of the object that carries a surplus component, after counting what else
 * goes with it. The log line is written only when something besides that component is lost.
 */
#include "engine/core/DestroyDuplicate.h"

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace rl {
namespace {

// Walks up the parents and puts each name in front, giving for example "Canvas/Panel/Label".
std::string PathOf(const GameObject& object) {
  std::string path = object.name();
  for (const GameObject* o = object.parent(); o != nullptr; o = o->parent()) path = o->name() + "/" + path;
  return path;
}

// Components other than `except` in the subtree, and the objects under the root.
void CountTakenAlong(const GameObject& object, const Component& except, int& components, int& objects) {
  for (const auto& c : object.components()) {
    if (c.get() != &except) ++components;
  }
  for (const auto& child : object.children()) {
    // Only descendants are counted, so an object that holds nothing but the newcomer gives 0 and
    // 0.
    ++objects;
    CountTakenAlong(*child, except, components, objects);
  }
}

}  // namespace

void DestroyDuplicate(Component& newcomer) {
  GameObject* object = newcomer.gameObject();
  // A component without an object has nothing to destroy.
  if (object == nullptr) return;
  int components = 0;
  int objects = 0;
  CountTakenAlong(*object, newcomer, components, objects);
  if (components > 0 || objects > 0) {
    Log::Write(std::string("a second ") + newcomer.TypeName() + " destroys its object \"" + PathOf(*object) +
               "\" and with it " + std::to_string(components) + " other component(s) and " + std::to_string(objects) +
               " object(s) under it");
  }
  GameObject::Destroy(object);
}

}  // namespace rl
