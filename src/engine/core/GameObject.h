#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Live.h"
#include "engine/core/Transform.h"

namespace rl {

class Component;
class Scene;

// A named node of the scene tree: active flag, parent, ordered children,
// a 3D placement, a UI rectangle and components. Children are owned by their
// parent; root objects by their scene (or by the set of objects kept across loads).
class GameObject {
 public:
  explicit GameObject(std::string name = "GameObject");
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  GameObject* parent() const { return parent_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  GameObject* GetChild(int index) const;
  // Direct child by name, active or not; "a/b" walks down.
  GameObject* FindChild(std::string_view path) const;

  Transform transform;
  RectTransform rect;
  // Placement in the world, composed through the parents. Cached: recomputed
  // only after this object's or an ancestor's placement or parent changed.
  Vec3 WorldPosition() const;
  Vec3 WorldEulerAngles() const;
  void SetWorldPosition(Vec3 position);
  void SetWorldEulerAngles(Vec3 euler);

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  Component* AddComponent(std::unique_ptr<Component> component);
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Runs the registered operation `action` on each of this object's components
  // that has one: a caller can ask an object by name without knowing its type.
  // False when none had it.
  bool SendMessage(std::string_view action) const;

  // Pending destruction at the end of this frame.
  bool IsDestroyed() const { return destroyRequested_ || !token_->alive; }
  std::shared_ptr<const LifeToken> LifeTokenOf() const { return token_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  bool IsKeptAcrossLoads() const;

  // Scene-wide lookup among active objects of the scene and of the kept objects.
  static GameObject* Find(std::string_view name);
  // Deferred to the end of the frame.
  static void Destroy(GameObject* object);
  static void DontDestroyOnLoad(GameObject* object);
  // Deep copy (components, authored listeners, references inside the copy
  // remapped), attached under `parent` keeping the original's local placement.
  static GameObject* Instantiate(const GameObject& original, GameObject* parent);

  // For builders of objects that are not in the world yet (scene files, copies):
  // attaches a free object as the last child, with no lifecycle calls.
  void AdoptDetachedChild(std::unique_ptr<GameObject> child);

 private:
  friend class Engine;
  friend class Scene;

  friend class Transform;

  // The world placement, composed from the parent's; valid while `dirty` is false.
  // A dirty object's descendants are all dirty too, so marking stops at one.
  struct WorldPlacement {
    Mat3 rotation;
    Mat3 localRotation;  // of this object's own angles, kept while they stay
    Vec3 position;
    Vec3 scale{1.0f, 1.0f, 1.0f};
    Vec3 euler;
    bool dirty = true;
    bool localRotationDirty = true;
  };

  // GetComponent's answers by asked type, so a lookup made every frame costs a
  // few pointer compares instead of a cast per component. Components are only
  // ever added (and all go with the object), so adding one forgets them all.
  template <class T>
  struct TypeKey {
    static constexpr char id = 0;
  };
  struct ComponentLookup {
    const void* type;
    void* found;  // already a T*, or null when none is a T
  };

  std::unique_ptr<GameObject> DetachFromOwner();
  void MarkPlacementChanged(bool rotation);
  void MarkWorldDirty();
  const WorldPlacement& World() const;

  std::string name_;
  bool active_ = true;
  bool destroyRequested_ = false;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;  // set on roots only
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  mutable std::vector<ComponentLookup> lookups_;
  std::shared_ptr<LifeToken> token_ = std::make_shared<LifeToken>();
  mutable WorldPlacement world_;
};

}  // namespace rl

#include "engine/core/Component.h"

namespace rl {

template <class T>
T* GameObject::GetComponent() const {
  const void* type = &TypeKey<T>::id;
  for (const ComponentLookup& lookup : lookups_) {
    if (lookup.type == type) return static_cast<T*>(lookup.found);
  }
  T* found = nullptr;
  for (const auto& c : components_) {
    if ((found = dynamic_cast<T*>(c.get())) != nullptr) break;
  }
  lookups_.push_back({type, found});
  return found;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (T* own = GetComponent<T>()) return own;
  for (const auto& child : children_) {
    if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
  }
  return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return;
  for (const auto& c : components_) {
    if (auto* typed = dynamic_cast<T*>(c.get())) out.push_back(typed);
  }
  for (const auto& child : children_) child->GetComponentsInChildren(out, includeInactive);
}

}  // namespace rl
