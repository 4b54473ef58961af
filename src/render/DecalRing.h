#pragma once

// The marks left on the level (bullet holes, scorches, footprints) in a ring
// of fixed size: a new mark past the cap takes the place of the oldest, so a
// long fight never grows memory or the frame's work. Footprints fill with
// snow and fade away; the rest stay until overwritten.

#include <cstddef>
#include <vector>

#include "render/WorldFrame.h"

namespace rl::gfx {

class DecalRing {
 public:
  static constexpr std::size_t kCapacity = 128;
  static constexpr float kFootprintSeconds = 25.0f;

  void Add(const Decal& decal);
  void Step(float dt);
  void Clear();
  void AppendTo(std::vector<Decal>& out) const;
  std::size_t size() const { return count_; }

 private:
  struct Held {
    Decal decal;
    float age = 0.0f;
  };
  std::vector<Held> ring_;  // kCapacity once the first mark is laid
  std::size_t next_ = 0;    // where the next mark goes
  std::size_t count_ = 0;
};

}  // namespace rl::gfx
