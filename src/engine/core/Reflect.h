#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace rl {

class GameObject;
class Component;
class EventBase;

// Names of an enumeration's values, in value order starting at 0; specialise
// for every enumeration that authored data uses.
template <class E>
struct EnumNames;

// Walks the authored fields of a component or record by name. The scene loader
// writes fields from a file through it; copies use it to remap references.
class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;

  virtual void Visit(const char* name, bool& value) = 0;
  virtual void Visit(const char* name, int& value) = 0;
  virtual void Visit(const char* name, float& value) = 0;
  virtual void Visit(const char* name, std::string& value) = 0;
  virtual void Visit(const char* name, Vec2& value) = 0;
  virtual void Visit(const char* name, Vec3& value) = 0;
  virtual void Visit(const char* name, Color& value) = 0;
  virtual void Visit(const char* name, Color32& value) = 0;
  virtual void Visit(const char* name, Sprite& value) = 0;
  virtual void Visit(const char* name, AudioClipRef& value) = 0;
  virtual void VisitEnum(const char* name, int& value, std::span<const char* const> names) = 0;
  virtual void VisitObject(const char* name, GameObject*& value) = 0;
  // `accepts` tells whether a component is of the field's type; `typeName` is for messages.
  virtual void VisitComponent(const char* name, Component*& value, bool (*accepts)(const Component*),
                              const char* typeName) = 0;
  virtual void VisitEvent(const char* name, EventBase& event) = 0;

  // Arrays: `count` holds the current size and receives the size to use.
  virtual bool BeginArray(const char* name, std::size_t& count) = 0;
  virtual void BeginElement(std::size_t index) = 0;
  virtual void EndElement() = 0;
  virtual void EndArray() = 0;
  // Records: plain structs with a Reflect member.
  virtual bool BeginRecord(const char* name) = 0;
  virtual void EndRecord() = 0;
  // Called after a required reference was visited; `present` tells whether it holds one.
  virtual void Require(const char* /*name*/, bool /*present*/) {}
};

template <class T>
concept Reflectable = requires(T& t, FieldVisitor& v) {
  t.Reflect(v);
};

template <class T>
concept HasEnumNames = std::is_enum_v<T> && requires {
  EnumNames<T>::values;
};

template <class T>
void Field(FieldVisitor& v, const char* name, T& value);

template <class T>
void FieldArray(FieldVisitor& v, const char* name, std::vector<T>& values) {
  std::size_t count = values.size();
  if (!v.BeginArray(name, count)) return;
  if constexpr (std::is_default_constructible_v<T>) values.resize(count);
  for (std::size_t i = 0; i < values.size(); ++i) {
    v.BeginElement(i);
    Field(v, nullptr, values[i]);
    v.EndElement();
  }
  v.EndArray();
}

template <class T>
void Field(FieldVisitor& v, const char* name, T& value) {
  if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
                std::is_same_v<T, std::string> || std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> ||
                std::is_same_v<T, Color> || std::is_same_v<T, Color32> || std::is_same_v<T, Sprite> ||
                std::is_same_v<T, AudioClipRef>) {
    v.Visit(name, value);
  } else if constexpr (HasEnumNames<T>) {
    int raw = static_cast<int>(value);
    v.VisitEnum(name, raw, std::span<const char* const>(EnumNames<T>::values));
    value = static_cast<T>(raw);
  } else if constexpr (std::is_pointer_v<T>) {
    static_assert(!std::is_pointer_v<T>,
                  "an authored reference is a Ref<T>, which reads empty once its target is gone");
  } else if constexpr (std::is_same_v<T, Ref<GameObject>>) {
    GameObject* raw = value.Get();
    v.VisitObject(name, raw);
    if (raw != value.Get()) value = raw;
  } else if constexpr (IsRef<T>::value) {
    using C = typename IsRef<T>::Target;
    static_assert(std::is_base_of_v<Component, C>);
    Component* raw = value.Get();
    v.VisitComponent(
        name, raw, [](const Component* c) { return dynamic_cast<const C*>(c) != nullptr; }, C::kTypeName);
    if (raw != value.Get()) value = static_cast<C*>(raw);
  } else if constexpr (std::is_base_of_v<EventBase, T>) {
    v.VisitEvent(name, value);
  } else if constexpr (Reflectable<T>) {
    if (v.BeginRecord(name)) {
      value.Reflect(v);
      v.EndRecord();
    }
  } else {
    FieldArray(v, name, value);
  }
}

// A reference the component cannot work without: a scene file that leaves it
// out, or sets it to null, is reported by the loader.
template <class T>
void RequiredField(FieldVisitor& v, const char* name, Ref<T>& value) {
  Field(v, name, value);
  v.Require(name, value.Get() != nullptr);
}

}  // namespace rl
