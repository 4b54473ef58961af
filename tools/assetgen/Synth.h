#pragma once

#include <cstdint>
#include <vector>

#include "Rng.h"
#include "Sound.h"

// Small building blocks for the sound effects and the music.
namespace rl::assetgen::synth {

constexpr float kRate = static_cast<float>(Sound::kRate);

// White noise in [-1, 1).
class Noise {
 public:
  explicit Noise(std::uint64_t seed) : rng_(seed) {}
  float Next() { return rng_.Signed(); }

 private:
  Rng rng_;
};

// Second-order filter (the usual cookbook shapes).
class Biquad {
 public:
  static Biquad LowPass(float hz, float q = 0.707f);
  static Biquad HighPass(float hz, float q = 0.707f);
  static Biquad BandPass(float hz, float q);
  float Process(float x);
  // Takes another filter's shape but keeps this one's memory, for sweeps without clicks.
  void Retune(const Biquad& shape);

 private:
  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// A band-limited periodic wave read with linear interpolation: cheap and free of aliasing.
class WaveTable {
 public:
  // Harmonic n gets amplitude amplitudes[n - 1].
  explicit WaveTable(const std::vector<float>& amplitudes);
  float At(float phase) const;  // phase in cycles

 private:
  std::vector<float> table_;
};

float Decay(float t, float tau);
// Rises over `attack` seconds, then decays with `tau`.
float Pluck(float t, float attack, float tau);
float MidiHz(float note);
// A short fade at both ends, so no sound starts or stops with a click.
void FadeEdges(Sound& sound, float inSeconds, float outSeconds);
// Adds `source` into `target` starting at `at` seconds, scaled.
void Mix(Sound& target, const Sound& source, float at, float gain = 1.0f);

}  // namespace rl::assetgen::synth
