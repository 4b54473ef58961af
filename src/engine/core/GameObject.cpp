/*
 * Implements the object tree: ownership, activation, the cached world placement and deep copying.
 * A change of placement or parent marks the subtree dirty, and the next read recomputes an object
 * after its parent. Lifecycle calls go out only for objects the engine counts as in the world and
 * active through all their parents. A copy is therefore built and its references remapped while
 * detached, then attached, and only then activated.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <map>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"

namespace rl {
namespace {

void CloneInto(const GameObject& from, GameObject& to, std::map<const GameObject*, GameObject*>& objects,
               std::map<const Component*, Component*>& components);

// Points references inside a copy at the copied objects instead of the originals.
class RemapVisitor : public FieldVisitor {
 public:
  RemapVisitor(const std::map<const GameObject*, GameObject*>& objects,
               const std::map<const Component*, Component*>& components)
      : objects_(objects), components_(components) {}

  void Visit(const char*, bool&) override {}
  void Visit(const char*, int&) override {}
  void Visit(const char*, float&) override {}
  void Visit(const char*, std::string&) override {}
  void Visit(const char*, Vec2&) override {}
  void Visit(const char*, Vec3&) override {}
  void Visit(const char*, Color&) override {}
  void Visit(const char*, Color32&) override {}
  void Visit(const char*, Sprite&) override {}
  void Visit(const char*, AudioClipRef&) override {}
  void VisitEnum(const char*, int&, std::span<const char* const>) override {}
  // A reference to something outside the copied subtree is not in the map and keeps pointing at
  // the original target; the same holds for components and event targets below.
  void VisitObject(const char*, GameObject*& value) override {
    if (auto it = objects_.find(value); it != objects_.end()) value = it->second;
  }
  void VisitComponent(const char*, Component*& value, bool (*)(const Component*), const char*) override {
    if (auto it = components_.find(value); it != components_.end()) value = it->second;
  }
  void VisitEvent(const char*, EventBase& event) override {
    for (PersistentCall& call : event.PersistentCalls()) {
      if (auto it = components_.find(call.target.Get()); it != components_.end()) call.target = it->second;
    }
  }
  bool BeginArray(const char*, std::size_t&) override { return true; }
  void BeginElement(std::size_t) override {}
  void EndElement() override {}
  void EndArray() override {}
  bool BeginRecord(const char*) override { return true; }
  void EndRecord() override {}

 private:
  const std::map<const GameObject*, GameObject*>& objects_;
  const std::map<const Component*, Component*>& components_;
};

// Copies one level and recurses, recording every original and its copy in the two maps. References
// are left as cloned here, because they may point at an object that has not been copied yet.
void CloneInto(const GameObject& from, GameObject& to, std::map<const GameObject*, GameObject*>& objects,
               std::map<const Component*, Component*>& components) {
  objects[&from] = &to;
  to.transform = from.transform;
  to.rect = from.rect;
  for (const auto& c : from.components()) {
    Component* copy = to.AddComponent(c->Clone());
    components[c.get()] = copy;
  }
  for (const auto& child : from.children()) {
    auto copy = std::make_unique<GameObject>(child->name());
    copy->SetActive(child->activeSelf());
    GameObject* raw = copy.get();
    CloneInto(*child, *raw, objects, components);
    to.AdoptDetachedChild(std::move(copy));
  }
}

}  // namespace

GameObject::GameObject(std::string name) : name_(std::move(name)) {
  transform.owner_ = this;
}

GameObject::~GameObject() {
  // Cleared before anything is torn down, so handles to this object already read empty while its
  // children and components are being destroyed.
  token_->alive = false;
  children_.clear();
  lookups_.clear();
  components_.clear();
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o != nullptr; o = o->parent_) {
    if (!o->active_) return false;
  }
  return true;
}

void GameObject::SetActive(bool active) {
  if (active_ == active) return;
  const bool wasActive = activeInHierarchy();
  active_ = active;
  const bool nowActive = activeInHierarchy();
  // Compares the state through the whole chain, not just this flag: switching a child on under an
  // inactive parent stores the flag but delivers nothing.
  if (wasActive != nowActive && Engine::Exists() && Engine::Get().IsInWorld(*this)) {
    Engine::DeliverActivation(*this, nowActive);
  }
}

GameObject* GameObject::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)].get();
}

GameObject* GameObject::FindChild(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (const auto& child : children_) {
    if (child->name_ == head) {
      // The first child with a matching name decides the result. For "a/b" with two children named
      // "a", only the first is searched for "b".
      return slash == std::string_view::npos ? child.get() : child->FindChild(path.substr(slash + 1));
    }
  }
  return nullptr;
}

std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
  if (parent_ != nullptr) {
    auto& list = parent_->children_;
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& c) { return c.get() == this; });
    // Ownership must leave the slot before the erase, which would otherwise delete this object.
    std::unique_ptr<GameObject> self = std::move(*it);
    list.erase(it);
    parent_ = nullptr;
    MarkWorldDirty();
    return self;
  }
  if (scene_ != nullptr) return scene_->TakeRoot(this);
  return nullptr;
}

void GameObject::AdoptDetachedChild(std::unique_ptr<GameObject> child) {
  child->parent_ = this;
  // Only roots carry a scene pointer; the scene of a child is found by climbing to its root.
  child->scene_ = nullptr;
  child->MarkWorldDirty();
  children_.push_back(std::move(child));
}

bool GameObject::SendMessage(std::string_view action) const {
  // Pointers first: an operation may add components to this object.
  std::vector<Component*> targets;
  for (const auto& component : components_) targets.push_back(component.get());
  bool taken = false;
  for (Component* component : targets) {
    const ComponentRegistry::Type* type = ComponentRegistry::Instance().Find(component->TypeName());
    if (type == nullptr) continue;
    auto it = type->actions.find(action);
    if (it == type->actions.end()) continue;
    it->second(*component);
    taken = true;
  }
  return taken;
}

void GameObject::MarkPlacementChanged(bool rotation) {
  // Recorded before the marking below, which returns early on an object that is already dirty and
  // would otherwise lose the rotation change.
  if (rotation) world_.localRotationDirty = true;
  MarkWorldDirty();
}

void GameObject::MarkWorldDirty() {
  // Stopping here relies on the rule that everything below a dirty object is dirty. World() keeps
  // it by cleaning the parent before the child.
  if (world_.dirty) return;
  world_.dirty = true;
  for (const auto& child : children_) child->MarkWorldDirty();
}

const GameObject::WorldPlacement& GameObject::World() const {
  WorldPlacement& w = world_;
  if (!w.dirty) return w;
  // The object's own rotation matrix is cached apart from the world placement, so a move, or a
  // change in a parent, does not repeat the sines and cosines.
  if (w.localRotationDirty) {
    w.localRotation = Mat3::Rotation(transform.localEulerAngles_);
    w.localRotationDirty = false;
  }
  if (parent_ == nullptr) {
    w.position = transform.localPosition_;
    w.rotation = w.localRotation;
    w.scale = transform.localScale_;
    w.euler = transform.localEulerAngles_;
  } else {
    const WorldPlacement& p = parent_->World();
    // Scale, then rotate, then shift. With the parent at (10, 0, 0), scaled by 2 and turned 90
    // degrees about z, local (2, 0, 0) becomes (4, 0, 0), then (0, 4, 0), and ends at (10, 4, 0).
    w.position = p.position + p.rotation * transform.localPosition_.Scaled(p.scale);
    w.rotation = p.rotation * w.localRotation;
    w.scale = p.scale.Scaled(transform.localScale_);
    w.euler = p.euler + transform.localEulerAngles_;
  }
  w.dirty = false;
  return w;
}

Vec3 GameObject::WorldPosition() const {
  return World().position;
}

// Angles add up along the chain; exact for the turns about one axis that levels use.
Vec3 GameObject::WorldEulerAngles() const {
  return World().euler;
}

void GameObject::SetWorldPosition(Vec3 position) {
  if (parent_ == nullptr) {
    transform.SetLocalPosition(position);
    return;
  }
  const WorldPlacement& p = parent_->World();
  // Undoes World() in reverse order; the transpose of a rotation is its inverse. With the parent
  // from the example there, world (10, 4, 0) gives the offset (0, 4, 0), turned back to (4, 0, 0)
  // and divided by 2 to local (2, 0, 0).
  const Vec3 local = p.rotation.Transposed() * (position - p.position);
  const Vec3 scale = p.scale;
  // An axis the parent scales to zero has no inverse, so its local coordinate becomes 0 instead of
  // a division by zero.
  transform.SetLocalPosition({scale.x != 0 ? local.x / scale.x : 0, scale.y != 0 ? local.y / scale.y : 0,
                              scale.z != 0 ? local.z / scale.z : 0});
}

void GameObject::SetWorldEulerAngles(Vec3 euler) {
  // Matches the summed angles of World(): under a parent at 30 degrees about y, asking for 90
  // stores 60.
  transform.SetLocalEulerAngles(parent_ != nullptr ? euler - parent_->WorldEulerAngles() : euler);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  component->owner_ = this;
  // A remembered answer, above all a null one, may be wrong once the new component is there.
  lookups_.clear();
  components_.push_back(std::move(component));
  Component* added = components_.back().get();
  if (Engine::Exists() && Engine::Get().IsInWorld(*this) && activeInHierarchy()) {
    added->DeliverAwake();
    // Checked after Awake, which may have disabled or destroyed the component.
    if (added->enabled_ && !added->IsDestroyed()) added->DeliverEnable();
  }
  return added;
}

bool GameObject::IsKeptAcrossLoads() const {
  // The scene pointer is set on roots only, so the climb has to come first.
  const GameObject* root = this;
  while (root->parent_ != nullptr) root = root->parent_;
  return Engine::Exists() && root->scene_ == &Engine::Get().keptScene();
}

GameObject* GameObject::Find(std::string_view name) {
  return Engine::Get().Find(name);
}

void GameObject::Destroy(GameObject* object) {
  if (object != nullptr) Engine::Get().RequestDestroy(object);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
  if (object != nullptr) Engine::Get().Keep(object);
}

GameObject* GameObject::Instantiate(const GameObject& original, GameObject* parent) {
  auto copy = std::make_unique<GameObject>(original.name());
  copy->active_ = original.active_;
  std::map<const GameObject*, GameObject*> objects;
  std::map<const Component*, Component*> components;
  CloneInto(original, *copy, objects, components);
  RemapVisitor remap(objects, components);
  // Runs once both maps are complete, so references between siblings, or from a child up to its
  // parent, resolve whatever the copying order was.
  for (const auto& copied : components) copied.second->Reflect(remap);
  GameObject* raw = copy.get();
  if (parent != nullptr) {
    parent->AdoptDetachedChild(std::move(copy));
  } else {
    Engine::Get().activeScene().AddRoot(std::move(copy));
  }
  // Comes last, so that Awake code sees the final parent and references that already point inside
  // the copy.
  if (Engine::Get().IsInWorld(*raw) && raw->activeInHierarchy()) Engine::DeliverActivation(*raw, true);
  return raw;
}

}  // namespace rl
