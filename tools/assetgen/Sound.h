#pragma once

#include <vector>

namespace rl::assetgen {

// Mono float samples at the game's audio rate.
struct Sound {
  static constexpr int kRate = 22050;

  std::vector<float> samples;

  static Sound OfSeconds(float seconds);
  float Seconds() const { return static_cast<float>(samples.size()) / kRate; }
  float Peak() const;
  // Scales so the loudest sample sits at the given level in dB below full scale.
  void NormaliseTo(float dbfs);
};

}  // namespace rl::assetgen
