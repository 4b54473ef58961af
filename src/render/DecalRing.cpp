/*
 * Keeps decals in a ring that is written in turn, aged by Step and copied out by AppendTo. Slots
 * are allocated on the first Add, and Clear returns to that state.
 */
#include "render/DecalRing.h"

#include <algorithm>

namespace rl::gfx {

void DecalRing::Add(const Decal& decal) {
  if (ring_.empty()) ring_.resize(kCapacity);
  ring_[next_] = {decal, 0.0f};
  next_ = (next_ + 1) % kCapacity;
  count_ = std::min(count_ + 1, kCapacity);
}

void DecalRing::Step(float dt) {
  for (std::size_t i = 0; i < count_; ++i) ring_[i].age += dt;
}

void DecalRing::Clear() {
  ring_.clear();
  next_ = 0;
  count_ = 0;
}

void DecalRing::AppendTo(std::vector<Decal>& out) const {
  // Oldest first, so a newer mark is drawn over an older one where they overlap.
  const std::size_t first = count_ < kCapacity ? 0 : next_;
  for (std::size_t n = 0; n < count_; ++n) {
    const Held& h = ring_[(first + n) % kCapacity];
    Decal d = h.decal;
    if (d.kind == DecalKind::Footprint) {
      const float left = 1.0f - h.age / kFootprintSeconds;
      if (left <= 0.0f) continue;
      // Full strength until a third of the time is left: at age 20, left is 0.2 and alpha is
      // multiplied by 0.6.
      d.alpha *= std::min(1.0f, left * 3.0f);
    }
    out.push_back(d);
  }
}

}  // namespace rl::gfx
