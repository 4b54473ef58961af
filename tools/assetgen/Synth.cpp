/*
 * Provides the building blocks of synthesis: two-pole filters, a one-cycle wavetable, envelopes,
 * edge fades and mixing. A filter is built from a frequency and q, then fed samples in order,
 * since each output depends on the two inputs and outputs before it. Times are in seconds and
 * oscillator phase is in cycles.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace rl::assetgen::synth {
namespace {

struct Coefficients {
  float w, cosw, alpha;
};

Coefficients Prepare(float hz, float q) {
  // The cap, about 9922 Hz, keeps the filter below half the sample rate, where the formulas break
  // down.
  const float w = 2.0f * 3.14159265f * std::min(hz, kRate * 0.45f) / kRate;
  return {w, std::cos(w), std::sin(w) / (2.0f * q)};
}

}  // namespace

Biquad Biquad::LowPass(float hz, float q) {
  const auto c = Prepare(hz, q);
  const float a0 = 1.0f + c.alpha;
  Biquad f;
  // Dividing each coefficient by a0 lets Process leave that term out.
  f.b0_ = (1.0f - c.cosw) * 0.5f / a0;
  f.b1_ = (1.0f - c.cosw) / a0;
  f.b2_ = f.b0_;
  f.a1_ = -2.0f * c.cosw / a0;
  f.a2_ = (1.0f - c.alpha) / a0;
  return f;
}

Biquad Biquad::HighPass(float hz, float q) {
  const auto c = Prepare(hz, q);
  const float a0 = 1.0f + c.alpha;
  Biquad f;
  f.b0_ = (1.0f + c.cosw) * 0.5f / a0;
  f.b1_ = -(1.0f + c.cosw) / a0;
  f.b2_ = f.b0_;
  f.a1_ = -2.0f * c.cosw / a0;
  f.a2_ = (1.0f - c.alpha) / a0;
  return f;
}

Biquad Biquad::BandPass(float hz, float q) {
  const auto c = Prepare(hz, q);
  const float a0 = 1.0f + c.alpha;
  Biquad f;
  f.b0_ = c.alpha / a0;
  f.b1_ = 0.0f;
  f.b2_ = -c.alpha / a0;
  f.a1_ = -2.0f * c.cosw / a0;
  f.a2_ = (1.0f - c.alpha) / a0;
  return f;
}

// Copies only the coefficients. The past samples stay, so the output runs on without a restart.
void Biquad::Retune(const Biquad& shape) {
  b0_ = shape.b0_;
  b1_ = shape.b1_;
  b2_ = shape.b2_;
  a1_ = shape.a1_;
  a2_ = shape.a2_;
}

float Biquad::Process(float x) {
  const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return y;
}

WaveTable::WaveTable(const std::vector<float>& amplitudes) : table_(2049) {
  for (std::size_t i = 0; i < 2048; ++i) {
    const double phase = 2.0 * 3.14159265358979 * static_cast<double>(i) / 2048.0;
    double v = 0.0;
    for (std::size_t n = 0; n < amplitudes.size(); ++n) v += amplitudes[n] * std::sin(phase * double(n + 1));
    table_[i] = static_cast<float>(v);
  }
  // Repeats the first entry so At can interpolate across the wrap.
  table_[2048] = table_[0];
}

float WaveTable::At(float phase) const {
  const float p = (phase - std::floor(phase)) * 2048.0f;
  // Rounding can bring p up to 2048, and the cap keeps i + 1 inside the table. Phase 0.25 reads
  // entry 512.
  const auto i = std::min<std::size_t>(static_cast<std::size_t>(p), 2047);
  const float t = p - static_cast<float>(i);
  return table_[i] + (table_[i + 1] - table_[i]) * t;
}

float Decay(float t, float tau) {
  // Time before the onset is silent, so callers can pass t minus a start time.
  return t < 0.0f ? 0.0f : std::exp(-t / tau);
}

float Pluck(float t, float attack, float tau) {
  if (t < 0.0f) return 0.0f;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / tau);
}

float MidiHz(float note) {
  // Note 69 is 440 Hz and 12 steps double it, so 84 gives about 1047 Hz.
  return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}

void FadeEdges(Sound& sound, float inSeconds, float outSeconds) {
  const auto n = sound.samples.size();
  // Fades longer than the sound are cut to its length. With no samples both loops are skipped, so
  // nothing divides by zero.
  const auto in = std::min(n, static_cast<std::size_t>(inSeconds * kRate));
  const auto out = std::min(n, static_cast<std::size_t>(outSeconds * kRate));
  for (std::size_t i = 0; i < in; ++i) sound.samples[i] *= static_cast<float>(i) / static_cast<float>(in);
  for (std::size_t i = 0; i < out; ++i) sound.samples[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

void Mix(Sound& target, const Sound& source, float at, float gain) {
  const auto start = static_cast<std::size_t>(std::max(0.0f, at) * kRate);
  for (std::size_t i = 0; i < source.samples.size() && start + i < target.samples.size(); ++i) {
    target.samples[start + i] += source.samples[i] * gain;
  }
}

}  // namespace rl::assetgen::synth
