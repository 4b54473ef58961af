#pragma once

#include <cstdint>
#include <random>

namespace rl::ads {

// One ad unit of the simulated network (the interstitial, or the rewarded
// video): it loads, finds an ad with the fill rate or retries, holds the ad
// until it is shown, then loads the next.
class AdSlot {
 public:
  // Starts a load that ends `loadSeconds` after `now`.
  void Load(double now, float loadSeconds);
  // Ends a load that is due: a draw against `fillRate` decides whether an ad
  // came; without one the slot tries again after `loadSeconds`.
  void Advance(double now, float loadSeconds, float fillRate, std::mt19937& rng);
  // The held ad is used up; the next load starts.
  void Consume(double now, float loadSeconds);

  bool ready() const { return ready_; }
  bool loading() const { return loading_; }

 private:
  bool ready_ = false;
  bool loading_ = false;
  double dueAt_ = 0.0;
};

// A draw in [0, 1) taken straight from the generator's output, so a seed gives
// the same fills with every standard library.
bool DrawFill(std::mt19937& rng, float fillRate);

}  // namespace rl::ads
