/*
 * Keeps, for each component type name, a factory and the methods that can be called by name,
 * wrapped so that a caller needs only a Component reference. Register returns the entry, so Action
 * and ValueAction calls can be chained onto it.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace rl {

// Component types by name, for scene files: how to make one and which of its
// operations authored listeners may call.
class ComponentRegistry {
 public:
  struct Type {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::map<std::string, std::function<void(Component&)>, std::less<>> actions;
    std::map<std::string, std::function<void(Component&, float)>, std::less<>> valueActions;

    template <class T>
    Type& Action(const char* actionName, void (T::*method)()) {
      // The cast is unchecked: the component passed in must really be a T.
      actions[actionName] = [method](Component& c) { (static_cast<T&>(c).*method)(); };
      return *this;
    }
    template <class T>
    Type& ValueAction(const char* actionName, void (T::*method)(float)) {
      valueActions[actionName] = [method](Component& c, float v) { (static_cast<T&>(c).*method)(v); };
      return *this;
    }
    bool HasAction(std::string_view actionName) const {
      return actions.find(actionName) != actions.end() || valueActions.find(actionName) != valueActions.end();
    }
  };

  static ComponentRegistry& Instance();

  template <class T>
  Type& Register() {
    // Registering a type again reuses its entry and keeps its actions. Map entries do not move, so
    // the returned reference outlasts later registrations.
    Type& type = types_[T::kTypeName];
    type.name = T::kTypeName;
    type.create = [] { return std::make_unique<T>(); };
    return type;
  }
  const Type* Find(std::string_view name) const;
  const std::map<std::string, Type, std::less<>>& types() const { return types_; }

 private:
  std::map<std::string, Type, std::less<>> types_;
};

}  // namespace rl
