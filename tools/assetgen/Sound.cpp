/*
 * Creates silent sounds of a given length and scales finished ones to a peak level.
 */
#include "Sound.h"

#include <algorithm>
#include <cmath>

namespace rl::assetgen {

Sound Sound::OfSeconds(float seconds) {
  Sound s;
  s.samples.assign(static_cast<std::size_t>(std::lround(seconds * kRate)), 0.0f);
  return s;
}

float Sound::Peak() const {
  float peak = 0.0f;
  for (float v : samples) peak = std::max(peak, std::fabs(v));
  return peak;
}

void Sound::NormaliseTo(float dbfs) {
  const float peak = Peak();
  // Silence has no peak to divide by and stays as it is. Otherwise -6 dB gives a peak of about
  // 0.5.
  if (peak <= 0.0f) return;
  const float gain = std::pow(10.0f, dbfs / 20.0f) / peak;
  for (float& v : samples) v *= gain;
}

}  // namespace rl::assetgen
