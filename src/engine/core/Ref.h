#pragma once

#include <type_traits>

#include "engine/core/Live.h"

namespace rl {

// An authored reference to an object or component: reads like the raw pointer
// it replaces, but turns null once its target is destroyed, so content that
// gets a referenced object destroyed cannot leave a dangling pointer behind.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* target) { handle_.Reset(target); }  // NOLINT(google-explicit-constructor): reads like a pointer
  Ref& operator=(T* target) {
    handle_.Reset(target);
    return *this;
  }

  T* Get() const { return handle_.Get(); }
  operator T*() const { return Get(); }  // NOLINT(google-explicit-constructor): reads like a pointer
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }

 private:
  Live<T> handle_;
};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};

}  // namespace rl
