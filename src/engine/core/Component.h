#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Live.h"
#include "engine/core/Reflect.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

namespace rl {

class GameObject;

// Base of every piece of logic attached to a scene object. The engine calls
// the hooks in this order: Awake and OnEnable when the object first becomes
// active, Start before the first Update, Update every frame while enabled and
// active, OnDisable when it stops being so, OnDestroy when it is removed.
class Component {
 public:
  static constexpr const char* kTypeName = "Component";

  Component() = default;
  Component(const Component& other) : enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Authored fields, by their names in scene files.
  virtual void Reflect(FieldVisitor& /*visitor*/) {}
  // Faults in authored data, found after a scene file is bound: each entry is
  // "<field path>: <what is wrong>"; the loader adds the file and JSON place.
  virtual void Validate(std::vector<std::string>& /*problems*/) const {}
  virtual std::unique_ptr<Component> Clone() const = 0;
  virtual const char* TypeName() const = 0;

  GameObject* gameObject() const { return owner_; }
  Transform& transform() const;
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool IsDestroyed() const { return !token_->alive; }

  // Runs a timed routine owned by this component; it runs at once up to its
  // first wait and stops when the component is disabled or destroyed.
  void StartCoroutine(Routine routine);
  void StopAllCoroutines();
  // Calls `action` first after `delay` seconds of scaled time, then every `rate`
  // seconds; time spent in the background does not count.
  void InvokeRepeating(std::function<void()> action, float delay, float rate);

  template <class T>
  T* GetComponent() const;

  std::shared_ptr<const LifeToken> LifeTokenOf() const { return token_; }

 private:
  friend class GameObject;
  friend class Engine;

  // The lifecycle flags change only here, so every path that wakes, enables,
  // disables or starts a component keeps the hooks in the same order.
  void DeliverAwake();
  void DeliverEnable();   // OnEnable unless already delivered; asks for Start if not yet started
  void DeliverDisable();  // stops its routines, then OnDisable, if OnEnable was delivered
  void DeliverStart();    // Start once, for an awake component whose OnEnable was delivered
  bool Updating() const { return started_ && enableDelivered_ && !IsDestroyed(); }

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableDelivered_ = false;  // OnEnable ran and OnDisable has not yet
  std::shared_ptr<LifeToken> token_ = std::make_shared<LifeToken>();
};

// Gives a component its copy operation and type name.
template <class Derived, class Base = Component>
class Behaviour : public Base {
 public:
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
  const char* TypeName() const override { return Derived::kTypeName; }
};

}  // namespace rl

#include "engine/core/GameObject.h"

namespace rl {

template <class T>
T* Component::GetComponent() const {
  return owner_ != nullptr ? owner_->GetComponent<T>() : nullptr;
}

}  // namespace rl
