/*
 * Synthesises two short sounds sample by sample and saves them from one queued job. Each sound
 * adds enveloped tone and filtered noise into a buffer at kRate, then fades its edges and sets its
 * level. Nothing is synthesised until the queue runs the job.
 */
#include "FeedbackSounds.h"

#include <cmath>

#include "Synth.h"

namespace rl::assetgen {
namespace {

using namespace synth;

constexpr float kTwoPi = 6.2831853f;

// One beat, "lub-dub": two low, muffled thumps, the second softer and a little higher.
Sound Heartbeat() {
  Sound s = Sound::OfSeconds(0.55f);
  Noise noise(91);
  Biquad muffle = Biquad::LowPass(180.0f);
  const struct { float at, hz, tau, gain; } thumps[] = {{0.0f, 52.0f, 0.06f, 1.0f}, {0.2f, 64.0f, 0.05f, 0.7f}};
  for (const auto& k : thumps) {
    float phase = 0.0f;
    for (auto i = static_cast<std::size_t>(k.at * kRate); i < s.samples.size(); ++i) {
      const float t = static_cast<float>(i) / kRate - k.at;
      // Stops after eight time constants: 0.48 s for the first thump, so it still sounds when the
      // second starts at 0.2 s and samples must be added, not assigned.
      if (t > k.tau * 8.0f) break;
      // Phase is summed in cycles because the pitch changes with t; multiplying the current pitch
      // by t would bend it wrongly.
      phase += k.hz * (1.0f + 0.6f * Decay(t, 0.015f)) / kRate;
      const float body = std::sin(kTwoPi * phase) + muffle.Process(noise.Next()) * 0.5f;
      s.samples[i] += body * Pluck(t, 0.008f, k.tau) * k.gain;
    }
  }
  FadeEdges(s, 0.002f, 0.05f);
  s.NormaliseTo(-3.0f);
  return s;
}

// Working a rifle's bolt: a sharp metal click back, a slide, and a heavier click home.
Sound Bolt() {
  Sound s = Sound::OfSeconds(0.32f);
  Noise noise(97);
  Biquad bright = Biquad::HighPass(1800.0f);
  Biquad slide = Biquad::BandPass(2600.0f, 1.5f);
  const struct { float at, hz, tau, gain; } clicks[] = {{0.0f, 3100.0f, 0.012f, 0.8f}, {0.22f, 2300.0f, 0.018f, 1.0f}};
  for (const auto& k : clicks) {
    for (auto i = static_cast<std::size_t>(k.at * kRate); i < s.samples.size(); ++i) {
      const float t = static_cast<float>(i) / kRate - k.at;
      if (t > k.tau * 8.0f) break;
      s.samples[i] += (std::sin(kTwoPi * k.hz * t) * 0.6f + bright.Process(noise.Next())) * Decay(t, k.tau) * k.gain;
    }
  }
  // This loop has no check against the buffer's size, so its 0.2 s end must stay within the 0.32 s
  // sound.
  for (auto i = static_cast<std::size_t>(0.03f * kRate); i < static_cast<std::size_t>(0.2f * kRate); ++i) {
    const float t = static_cast<float>(i) / kRate;
    // The half sine is zero at 0.03 s and 0.2 s and peaks at 0.115 s, so the slide starts and
    // stops without a step.
    s.samples[i] += slide.Process(noise.Next()) * 0.25f * std::sin(3.14159265f * (t - 0.03f) / 0.17f);
  }
  FadeEdges(s, 0.0005f, 0.03f);
  s.NormaliseTo(-6.0f);
  return s;
}

}  // namespace

void QueueFeedbackSounds(JobQueue& queue) {
  queue.Add("feedback sounds", [](Studio& studio) {
    studio.Save("audio/heartbeat", Heartbeat());
    studio.Save("audio/bolt", Bolt());
  });
}

}  // namespace rl::assetgen
