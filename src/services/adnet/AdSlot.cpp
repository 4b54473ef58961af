/*
 * Moves a slot from loading to ready on the caller's clock; a failed draw only pushes the due time
 * back.
 */
#include "services/adnet/AdSlot.h"

namespace rl::ads {

bool DrawFill(std::mt19937& rng, float fillRate) {
  // Dividing by 2^32 keeps the draw below 1, so a rate of 1 always fills and 0 never does.
  const double draw = static_cast<double>(rng()) / 4294967296.0;
  return draw < static_cast<double>(fillRate);
}

void AdSlot::Load(double now, float loadSeconds) {
  if (ready_ || loading_) return;
  loading_ = true;
  dueAt_ = now + loadSeconds;
}

void AdSlot::Advance(double now, float loadSeconds, float fillRate, std::mt19937& rng) {
  if (!loading_ || now < dueAt_) return;
  if (DrawFill(rng, fillRate)) {
    loading_ = false;
    ready_ = true;
  } else {
    dueAt_ = now + loadSeconds;
  }
}

void AdSlot::Consume(double now, float loadSeconds) {
  ready_ = false;
  Load(now, loadSeconds);
}

}  // namespace rl::ads
