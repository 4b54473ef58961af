#include "WorldSounds.h"

#include <cmath>
#include <string>

#include "Synth.h"

namespace rl::assetgen {
namespace {

using namespace synth;

constexpr float kTwoPi = 6.2831853f;

std::size_t At(float seconds) {
  return static_cast<std::size_t>(seconds * kRate);
}

// Filtered noise under an envelope that rises in `attack` and decays with `tau`.
void AddNoiseHit(Sound& s, float at, Biquad filter, float attack, float tau, float gain, std::uint64_t seed) {
  Noise noise(seed);
  for (std::size_t i = At(at); i < s.samples.size(); ++i) {
    const float t = static_cast<float>(i - At(at)) / kRate;
    if (t > attack + tau * 7.0f) break;
    s.samples[i] += filter.Process(noise.Next()) * Pluck(t, attack, tau) * gain;
  }
}

// A decaying sine, for the ring of wood and steel and the thump of a heel.
void AddTone(Sound& s, float at, float hz, float tau, float gain) {
  for (std::size_t i = At(at); i < s.samples.size(); ++i) {
    const float t = static_cast<float>(i - At(at)) / kRate;
    if (t > tau * 7.0f) break;
    s.samples[i] += std::sin(kTwoPi * hz * t) * Decay(t, tau) * gain * std::min(1.0f, t * 3000.0f);
  }
}

// Many small grains: sand shifting, snow packing under a boot.
void AddGrains(Sound& s, float at, float length, float hz, float q, float density, float gain, std::uint64_t seed) {
  Rng rng(seed);
  Noise noise(seed + 7);
  Biquad band = Biquad::BandPass(hz, q);
  float grain = 0.0f;
  for (std::size_t i = At(at); i < s.samples.size() && i < At(at + length); ++i) {
    const float k = static_cast<float>(i - At(at)) / (length * kRate);
    if (rng.Chance(density)) grain = rng.Range(0.3f, 1.0f);
    grain *= 0.992f;
    const float env = std::sin(3.14159f * k) * (1.0f - 0.5f * k);
    s.samples[i] += band.Process(noise.Next()) * grain * env * gain;
  }
}

Sound Step(const std::string& surface, int variant) {
  const std::uint64_t seed = 900U + static_cast<std::uint64_t>(variant) * 17U;
  Rng rng(seed);
  const float tune = rng.Range(0.92f, 1.08f);
  Sound s = Sound::OfSeconds(surface == "metal" ? 0.32f : 0.22f);
  if (surface == "quay") {
    // Heel then sole on stone: two dry clicks over a short thump.
    AddNoiseHit(s, 0.0f, Biquad::BandPass(2400.0f * tune, 1.6f), 0.001f, 0.012f, 1.0f, seed);
    AddTone(s, 0.0f, 95.0f * tune, 0.02f, 0.5f);
    AddNoiseHit(s, 0.035f, Biquad::BandPass(1900.0f * tune, 1.4f), 0.002f, 0.018f, 0.55f, seed + 1);
  } else if (surface == "sand") {
    AddGrains(s, 0.0f, 0.17f, 1100.0f * tune, 0.8f, 0.05f, 1.1f, seed);
    AddNoiseHit(s, 0.0f, Biquad::LowPass(500.0f), 0.006f, 0.03f, 0.7f, seed + 1);
  } else if (surface == "snow") {
    // The squeak of packing snow is high and grainy.
    AddGrains(s, 0.0f, 0.2f, 3400.0f * tune, 1.2f, 0.08f, 1.0f, seed);
    AddGrains(s, 0.01f, 0.15f, 900.0f * tune, 0.9f, 0.04f, 0.6f, seed + 2);
  } else if (surface == "wood") {
    // A hollow knock: the boards ring a little below and above the thump.
    AddTone(s, 0.0f, 160.0f * tune, 0.03f, 0.8f);
    AddTone(s, 0.0f, 410.0f * tune, 0.022f, 0.45f);
    AddTone(s, 0.0f, 730.0f * tune, 0.012f, 0.25f);
    AddNoiseHit(s, 0.0f, Biquad::BandPass(1500.0f * tune, 1.2f), 0.001f, 0.008f, 0.5f, seed);
  } else {
    // Steel plate: a clank with partials that do not belong to one note.
    AddNoiseHit(s, 0.0f, Biquad::BandPass(3000.0f * tune, 2.0f), 0.001f, 0.006f, 0.8f, seed);
    for (const float hz : {870.0f, 1433.0f, 2311.0f, 3170.0f}) AddTone(s, 0.0f, hz * tune, 0.06f, 0.22f);
    AddTone(s, 0.0f, 120.0f * tune, 0.025f, 0.5f);
  }
  FadeEdges(s, 0.0005f, 0.04f);
  s.NormaliseTo(-6.0f - rng.Range(0.0f, 1.5f));
  return s;
}

// A bullet glancing off stone: the strike, then a whine falling away.
Sound Ricochet(int variant) {
  const std::uint64_t seed = 950U + static_cast<std::uint64_t>(variant);
  Rng rng(seed);
  Sound s = Sound::OfSeconds(0.75f);
  AddNoiseHit(s, 0.0f, Biquad::HighPass(1800.0f), 0.0005f, 0.01f, 1.0f, seed);
  const float from = rng.Range(3600.0f, 4400.0f);
  const float to = rng.Range(1100.0f, 1500.0f);
  float phase = 0.0f;
  for (std::size_t i = At(0.01f); i < s.samples.size(); ++i) {
    const float t = static_cast<float>(i) / kRate - 0.01f;
    const float k = std::min(1.0f, t / 0.6f);
    const float hz = from + (to - from) * std::sqrt(k);
    phase += hz * (1.0f + 0.012f * std::sin(kTwoPi * 23.0f * t)) / kRate;
    s.samples[i] += std::sin(kTwoPi * phase) * Pluck(t, 0.01f, 0.22f) * 0.45f;
  }
  FadeEdges(s, 0.0005f, 0.1f);
  s.NormaliseTo(-5.0f);
  return s;
}

// A bullet into the ground or a wall close by: a crack and a spray of grit.
Sound Impact() {
  Sound s = Sound::OfSeconds(0.3f);
  AddNoiseHit(s, 0.0f, Biquad::BandPass(1600.0f, 0.9f), 0.0005f, 0.02f, 1.0f, 971);
  AddTone(s, 0.0f, 110.0f, 0.03f, 0.6f);
  AddGrains(s, 0.01f, 0.22f, 2600.0f, 1.0f, 0.03f, 0.5f, 972);
  FadeEdges(s, 0.0005f, 0.05f);
  s.NormaliseTo(-4.0f);
  return s;
}

// A grenade's steel body hitting the floor.
Sound GrenadeBounce() {
  Sound s = Sound::OfSeconds(0.25f);
  AddNoiseHit(s, 0.0f, Biquad::BandPass(2800.0f, 2.0f), 0.0005f, 0.005f, 0.9f, 981);
  AddTone(s, 0.0f, 2130.0f, 0.04f, 0.35f);
  AddTone(s, 0.0f, 3310.0f, 0.025f, 0.25f);
  AddTone(s, 0.0f, 140.0f, 0.02f, 0.6f);
  FadeEdges(s, 0.0005f, 0.04f);
  s.NormaliseTo(-5.0f);
  return s;
}

}  // namespace

void QueueWorldSounds(JobQueue& queue) {
  queue.Add("footsteps", [](Studio& studio) {
    for (const char* surface : {"quay", "sand", "snow", "wood", "metal"}) {
      for (int variant = 1; variant <= 3; ++variant) {
        studio.Save(std::string("audio/step_") + surface + std::to_string(variant), Step(surface, variant));
      }
    }
  });
  queue.Add("strikes", [](Studio& studio) {
    studio.Save("audio/ricochet1", Ricochet(1));
    studio.Save("audio/ricochet2", Ricochet(2));
    studio.Save("audio/impact", Impact());
    studio.Save("audio/grenade_bounce", GrenadeBounce());
  });
}

}  // namespace rl::assetgen
