#pragma once

#include <memory>

namespace rl {

// Shared between an engine object and every handle to it; cleared when the
// object is destroyed so handles read empty instead of dangling.
struct LifeToken {
  bool alive = true;
};

// A handle that reads empty once its object is destroyed. Used for static
// `instance` fields and anything else that may outlive what it points to.
template <class T>
class Live {
 public:
  Live() = default;
  Live(T* object) { Reset(object); }  // NOLINT(google-explicit-constructor): a handle reads like a pointer

  void Reset(T* object = nullptr) {
    object_ = object;
    token_ = object != nullptr ? object->LifeTokenOf() : nullptr;
  }
  T* Get() const { return IsLive() ? object_ : nullptr; }
  bool IsLive() const { return token_ != nullptr && token_->alive; }
  explicit operator bool() const { return IsLive(); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  Live& operator=(T* object) {
    Reset(object);
    return *this;
  }
  bool operator==(const T* other) const { return Get() == other; }

 private:
  T* object_ = nullptr;
  std::shared_ptr<const LifeToken> token_;
};

}  // namespace rl
