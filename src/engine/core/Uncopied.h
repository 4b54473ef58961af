#pragma once

namespace rl {

// Run-time or cached state that a copy of its owner starts afresh with, so the
// owner's default copy constructor copies just the authored fields and no
// hand-written list of them has to be kept in step.
template <class T, auto Initial = T{}>
class Uncopied {
 public:
  Uncopied() = default;
  Uncopied(const Uncopied& /*other*/) {}
  Uncopied& operator=(const Uncopied& /*other*/) {
    value_ = Initial;
    return *this;
  }
  Uncopied& operator=(T value) {
    value_ = value;
    return *this;
  }
  operator T() const { return value_; }  // NOLINT(google-explicit-constructor): reads as the value

 private:
  T value_ = Initial;
};

}  // namespace rl
