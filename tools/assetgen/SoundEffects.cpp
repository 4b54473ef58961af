/*
 * Synthesises the sound effects sample by sample from noise, filters, oscillators and decay
 * curves. Each function that returns a Sound sets its length, layers the parts into it, fades the
 * edges and only then normalises, so the requested level holds for the finished waveform and the
 * gains inside count only relative to each other. The Add helpers mix into a sound already
 * allocated and drop what would run past its end.
 */
#include "SoundEffects.h"

#include <cmath>
#include <string>

#include "Synth.h"

namespace rl::assetgen {
namespace {

using namespace synth;

constexpr float kTwoPi = 6.2831853f;

// One gunshot: a sharp crack, a noisy body, a low thump that drops in pitch, and a room tail.
struct ShotRecipe {
  float length;
  // Each tau here is a decay time in seconds: after one tau a layer is down to about 37%.
  float crackTau;
  float bodyCutoff;
  float bodyTau;
  float thumpHz;
  float thumpTau;
  float tailCutoff;
  float tailTau;
  float tailGain;
  float echoDelay;  // 0 for none
  float level;      // dB below full scale
};

Sound Gunshot(const ShotRecipe& r, std::uint64_t seed) {
  Sound s = Sound::OfSeconds(r.length);
  Noise noise(seed);
  Biquad crackFilter = Biquad::HighPass(2500.0f);
  Biquad bodyFilter = Biquad::LowPass(r.bodyCutoff, 0.9f);
  Biquad tailFilter = Biquad::LowPass(r.tailCutoff);
  float phase = 0.0f;
  for (std::size_t i = 0; i < s.samples.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float n = noise.Next();
    const float crack = crackFilter.Process(n) * Decay(t, r.crackTau) * 1.2f;
    const float body = bodyFilter.Process(n) * Decay(t, r.bodyTau);
    // Phase counts cycles and is summed step by step, so the falling pitch causes no jumps. For
    // kPistol it starts at 360 Hz, is near 208 Hz after 12 ms and settles at 120 Hz.
    phase += r.thumpHz * (1.0f + 2.0f * Decay(t, 0.012f)) / kRate;
    const float thump = std::sin(kTwoPi * phase) * Decay(t, r.thumpTau) * 0.9f;
    float tail = tailFilter.Process(n) * Decay(t, r.tailTau) * r.tailGain;
    if (r.echoDelay > 0.0f && t > r.echoDelay)
      tail += tailFilter.Process(n) * Decay(t - r.echoDelay, r.tailTau * 0.6f) * 0.4f;
    s.samples[i] = crack + body + thump + tail;
  }
  // The fade-in is under a millisecond: enough to start from zero while keeping the crack sharp.
  FadeEdges(s, 0.0008f, 0.05f);
  s.NormaliseTo(r.level);
  return s;
}

// Values follow the field order of ShotRecipe, so inserting a field there means updating each
// recipe here.
const ShotRecipe kPistol{0.45f, 0.004f, 3500.0f, 0.03f, 120.0f, 0.05f, 1400.0f, 0.14f, 0.35f, 0.0f, -1.0f};
const ShotRecipe kSmg{0.3f, 0.003f, 4200.0f, 0.016f, 150.0f, 0.03f, 1800.0f, 0.08f, 0.3f, 0.0f, -2.0f};
const ShotRecipe kRifle{0.7f, 0.005f, 3000.0f, 0.045f, 90.0f, 0.07f, 1200.0f, 0.25f, 0.4f, 0.0f, -1.0f};
const ShotRecipe kShotgun{0.95f, 0.006f, 1800.0f, 0.1f, 62.0f, 0.13f, 900.0f, 0.35f, 0.5f, 0.0f, -1.0f};
// The only recipe with an echo: 0.3 s in, the tail's envelope starts again at gain 0.4 with 60% of
// its decay time, here 0.3 s.
const ShotRecipe kSniper{1.5f, 0.003f, 5000.0f, 0.035f, 72.0f, 0.1f, 1000.0f, 0.5f, 0.45f, 0.3f, -1.0f};
// Has the lowest body and tail cutoffs and the lowest level, so it sounds duller and quieter than
// the others.
const ShotRecipe kEnemy{0.6f, 0.002f, 1500.0f, 0.04f, 85.0f, 0.06f, 800.0f, 0.22f, 0.5f, 0.0f, -5.0f};

// A small metallic part snapping into place.
void AddClick(Sound& s, float at, float hz, float gain, std::uint64_t seed) {
  Noise noise(seed);
  Biquad band = Biquad::BandPass(hz, 3.0f);
  // The start time must not be negative, since it becomes an unsigned index.
  const auto start = static_cast<std::size_t>(at * kRate);
  for (std::size_t i = 0; i < static_cast<std::size_t>(0.06f * kRate) && start + i < s.samples.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float snap = band.Process(noise.Next()) * Decay(t, 0.005f) * 3.0f;
    // The ring is tuned below the snap and decays three times as slowly: for 2600 Hz it sounds at
    // about 1900 Hz.
    const float ring = std::sin(kTwoPi * hz * 0.73f * t) * Decay(t, 0.015f) * 0.5f;
    // The ramp reaches full level after 0.25 ms, so adding the click makes no step in the sound.
    s.samples[start + i] += (snap + ring) * gain * std::min(1.0f, t * 4000.0f);
  }
}

void AddThud(Sound& s, float at, float hz, float tau, float gain, std::uint64_t seed) {
  Noise noise(seed);
  Biquad low = Biquad::LowPass(900.0f);
  float phase = 0.0f;
  const auto start = static_cast<std::size_t>(at * kRate);
  for (std::size_t i = 0; start + i < s.samples.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    // After eight decay times the level is about 0.03%, too low to be worth computing.
    if (t > tau * 8.0f) break;
    // The pitch starts an octave above hz and drops to it with a 20 ms decay.
    phase += hz * (1.0f + Decay(t, 0.02f)) / kRate;
    const float v = std::sin(kTwoPi * phase) * Decay(t, tau) + low.Process(noise.Next()) * Decay(t, tau * 0.4f) * 0.8f;
    s.samples[start + i] += v * gain * std::min(1.0f, t * 2000.0f);
  }
}

Sound Click() {
  Sound s = Sound::OfSeconds(0.06f);
  Noise noise(3);
  for (std::size_t i = 0; i < s.samples.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    s.samples[i] = std::sin(kTwoPi * 1900.0f * t) * Decay(t, 0.007f) + noise.Next() * Decay(t, 0.0015f) * 0.3f;
  }
  FadeEdges(s, 0.0005f, 0.01f);
  s.NormaliseTo(-9.0f);
  return s;
}

// A voice-like grunt: a falling buzz through two vowel formants.
Sound Grunt(float seconds, float fromHz, float toHz, float level, std::uint64_t seed) {
  Sound s = Sound::OfSeconds(seconds);
  // Twelve harmonics at roughly 1/n make a saw-like wave, rich enough for the two filters to
  // shape.
  const WaveTable buzz({1.0f, 0.5f, 0.33f, 0.25f, 0.2f, 0.16f, 0.14f, 0.12f, 0.1f, 0.09f, 0.08f, 0.07f});
  Biquad f1 = Biquad::BandPass(650.0f, 4.0f);
  Biquad f2 = Biquad::BandPass(1100.0f, 5.0f);
  Noise noise(seed);
  float phase = 0.0f;
  for (std::size_t i = 0; i < s.samples.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float k = t / seconds;
    // The pitch glides evenly from fromHz to toHz, with a 2% wobble six times a second.
    phase += (fromHz + (toHz - fromHz) * k) * (1.0f + 0.02f * std::sin(kTwoPi * 6.0f * t)) / kRate;
    const float source = buzz.At(phase) + noise.Next() * 0.25f;
    // k stays below 1, so pow gets no negative base. The level rises over 30 ms and is down to
    // about 35% halfway through.
    const float env = std::min(1.0f, t / 0.03f) * std::pow(1.0f - k, 1.5f);
    s.samples[i] = (f1.Process(source) * 1.0f + f2.Process(source) * 0.6f) * env;
  }
  FadeEdges(s, 0.005f, 0.03f);
  s.NormaliseTo(level);
  return s;
}

Sound Hit(bool helmet) {
  Sound s = Sound::OfSeconds(helmet ? 0.5f : 0.25f);
  AddThud(s, 0.0f, 140.0f, 0.05f, 1.0f, 11);
  if (helmet) {
    // The three pitches are not whole multiples of each other, which sounds metallic, and the
    // higher ones die sooner.
    for (const auto& [hz, tau] : {std::pair{1850.0f, 0.12f}, {2960.0f, 0.08f}, {4100.0f, 0.05f}}) {
      for (std::size_t i = 0; i < s.samples.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        s.samples[i] += std::sin(kTwoPi * hz * t) * Decay(t, tau) * 0.35f * std::min(1.0f, t * 3000.0f);
      }
    }
  }
  FadeEdges(s, 0.0005f, 0.03f);
  s.NormaliseTo(-2.0f);
  return s;
}

Sound EnemyDeath() {
  // The grunt arrives with its peak at -4 dB, about 0.63, so the thud gains below are set against
  // a known level.
  Sound s = Grunt(1.1f, 200.0f, 85.0f, -4.0f, 21);
  // Softened from 0.6 s on so that the two thuds stand out.
  for (std::size_t i = static_cast<std::size_t>(0.6f * kRate); i < s.samples.size(); ++i) s.samples[i] *= 0.4f;
  AddThud(s, 0.68f, 70.0f, 0.09f, 0.8f, 22);
  AddThud(s, 0.8f, 90.0f, 0.05f, 0.4f, 23);
  FadeEdges(s, 0.005f, 0.05f);
  s.NormaliseTo(-2.0f);
  return s;
}

Sound Explosion() {
  Sound s = Sound::OfSeconds(2.8f);
  Noise noise(31);
  Biquad crackFilter = Biquad::HighPass(1500.0f);
  float low = 0.0f;
  float low2 = 0.0f;
  float phase = 0.0f;
  Rng sparks(32);
  for (std::size_t i = 0; i < s.samples.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float n = noise.Next();
    // Cutoff sweeps down as the blast rolls away.
    const float cutoff = 120.0f + 2400.0f * Decay(t, 0.25f);
    // Turns the cutoff into the step of a one-pole smoother: about 0.51 at the start (2520 Hz) and
    // about 0.03 once it has sunk to 120 Hz. Two in a row cut the highs more steeply than one.
    const float k = 1.0f - std::exp(-kTwoPi * cutoff / kRate);
    low += (n - low) * k;
    low2 += (low - low2) * k;
    const float rumble = low2 * 3.0f * Pluck(t, 0.006f, 0.8f);
    phase += (32.0f + 40.0f * Decay(t, 0.15f)) / kRate;
    const float sub = std::sin(kTwoPi * phase) * Pluck(t, 0.004f, 0.55f) * 0.9f;
    const float crack = crackFilter.Process(n) * Decay(t, 0.02f) * 0.8f;
    // A 0.004 chance per sample is about 88 single-sample pops a second; they weaken with time and
    // stop at 0.9 s.
    const float crackle = (t < 0.9f && sparks.Chance(0.004f)) ? sparks.Signed() * Decay(t, 0.4f) : 0.0f;
    s.samples[i] = rumble + sub + crack + crackle * 0.6f;
  }
  FadeEdges(s, 0.001f, 0.3f);
  s.NormaliseTo(-1.0f);
  return s;
}

Sound Reload() {
  Sound s = Sound::OfSeconds(0.8f);
  AddClick(s, 0.08f, 2600.0f, 0.8f, 41);
  Noise noise(42);
  Biquad slide = Biquad::BandPass(1300.0f, 1.5f);
  for (std::size_t i = 0; i < s.samples.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    // A half sine over 0.2 s is zero at both ends, so the slide swells and fades between the two
    // clicks without an edge.
    const float bump = t > 0.22f && t < 0.42f ? std::sin(3.14159f * (t - 0.22f) / 0.2f) : 0.0f;
    s.samples[i] += slide.Process(noise.Next()) * bump * 0.25f;
  }
  AddClick(s, 0.5f, 1700.0f, 1.0f, 43);
  AddThud(s, 0.5f, 180.0f, 0.02f, 0.3f, 44);
  FadeEdges(s, 0.001f, 0.05f);
  s.NormaliseTo(-3.0f);
  return s;
}

Sound Empty() {
  Sound s = Sound::OfSeconds(0.14f);
  // Starts 2 ms in, after the 1 ms fade-in, which would otherwise soften its attack.
  AddClick(s, 0.002f, 3400.0f, 1.0f, 51);
  FadeEdges(s, 0.001f, 0.03f);
  s.NormaliseTo(-6.0f);
  return s;
}

Sound Throw() {
  Sound s = Sound::OfSeconds(0.5f);
  Noise noise(61);
  // The centre climbs from 600 Hz to 2000 Hz at mid-length and comes back down.
  Biquad band = Biquad::BandPass(600.0f, 1.5f);
  for (std::size_t i = 0; i < s.samples.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float k = t / 0.5f;
    // A swept band; retuning every block is smooth enough for a whoosh.
    if (i % 64 == 0) band.Retune(Biquad::BandPass(600.0f + 1400.0f * std::sin(3.14159f * k), 1.5f));
    const float env = std::pow(std::sin(3.14159f * k), 2.0f);
    s.samples[i] = band.Process(noise.Next()) * env;
  }
  AddClick(s, 0.01f, 3000.0f, 0.4f, 62);
  FadeEdges(s, 0.002f, 0.03f);
  s.NormaliseTo(-5.0f);
  return s;
}

// A bell-like note: a sine with a few soft overtones.
void AddBell(Sound& s, float at, float note, float tau, float gain) {
  const float hz = MidiHz(note);
  const auto start = static_cast<std::size_t>(at * kRate);
  for (std::size_t i = 0; start + i < s.samples.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float env = Pluck(t, 0.004f, tau);
    // The overtones die faster than the base and leave a pure tone. A ratio of 3.01 instead of 3
    // keeps the top one slightly out of tune.
    s.samples[start + i] +=
        gain * env *
        (std::sin(kTwoPi * hz * t) + 0.35f * std::sin(kTwoPi * 2.0f * hz * t) * Decay(t, tau * 0.4f) +
         0.15f * std::sin(kTwoPi * 3.01f * hz * t) * Decay(t, tau * 0.25f));
  }
}

// Magazines taken up: two quick metal clicks and a soft bell on top.
Sound Pickup() {
  Sound s = Sound::OfSeconds(0.35f);
  AddClick(s, 0.004f, 2600.0f, 0.8f, 81);
  AddClick(s, 0.07f, 3200.0f, 0.9f, 82);
  AddBell(s, 0.08f, 84.0f, 0.12f, 0.35f);
  FadeEdges(s, 0.001f, 0.06f);
  s.NormaliseTo(-5.0f);
  return s;
}

Sound Reward() {
  Sound s = Sound::OfSeconds(1.4f);
  const float notes[] = {72.0f, 76.0f, 79.0f, 84.0f};
  // Four rising notes 90 ms apart, each with a longer decay than the last. The chord after them
  // repeats the first three an octave higher.
  for (int i = 0; i < 4; ++i) AddBell(s, 0.09f * static_cast<float>(i), notes[i], 0.3f + 0.1f * float(i), 0.6f);
  for (float n : {72.0f, 76.0f, 79.0f}) AddBell(s, 0.4f, n + 12.0f, 0.5f, 0.2f);
  FadeEdges(s, 0.001f, 0.15f);
  s.NormaliseTo(-3.0f);
  return s;
}

Sound Fail() {
  Sound s = Sound::OfSeconds(1.6f);
  const WaveTable soft({1.0f, 0.0f, 0.11f, 0.0f, 0.04f});
  const float notes[] = {67.0f, 63.0f, 60.0f};
  for (int n = 0; n < 3; ++n) {
    const float at = 0.2f * static_cast<float>(n);
    const float tau = n == 2 ? 0.5f : 0.18f;
    float phase = 0.0f;
    // Each note runs to the end of the sound, so earlier ones fade out under later ones.
    for (std::size_t i = static_cast<std::size_t>(at * kRate); i < s.samples.size(); ++i) {
      const float t = static_cast<float>(i) / kRate - at;
      // The last note sinks by 0.4 of a semitone over its first second.
      const float droop = n == 2 ? -0.4f * std::min(1.0f, t) : 0.0f;
      phase += MidiHz(notes[n] + droop) / kRate;
      s.samples[i] += soft.At(phase) * Pluck(t, 0.01f, tau) * 0.5f;
    }
  }
  // Enters together with the last note, an octave below it.
  AddBell(s, 0.4f, 48.0f, 0.6f, 0.3f);
  FadeEdges(s, 0.002f, 0.2f);
  s.NormaliseTo(-4.0f);
  return s;
}

}  // namespace

void QueueSoundEffects(JobQueue& queue) {
  queue.Add("gunshots", [](Studio& studio) {
    studio.Save("audio/shot_pistol", Gunshot(kPistol, 101));
    studio.Save("audio/shot_smg", Gunshot(kSmg, 102));
    studio.Save("audio/shot_rifle", Gunshot(kRifle, 103));
    studio.Save("audio/shot_shotgun", Gunshot(kShotgun, 104));
    studio.Save("audio/shot_sniper", Gunshot(kSniper, 105));
    studio.Save("audio/shot_enemy", Gunshot(kEnemy, 106));
  });
  queue.Add("effects", [](Studio& studio) {
    studio.Save("audio/click", Click());
    studio.Save("audio/hit", Hit(false));
    studio.Save("audio/headshot", Hit(true));
    studio.Save("audio/player_hurt", Grunt(0.42f, 165.0f, 120.0f, -3.0f, 71));
    studio.Save("audio/enemy_death", EnemyDeath());
    studio.Save("audio/explosion", Explosion());
    studio.Save("audio/reload", Reload());
    studio.Save("audio/empty", Empty());
    studio.Save("audio/pickup", Pickup());
    studio.Save("audio/throw", Throw());
    studio.Save("audio/reward", Reward());
    studio.Save("audio/fail", Fail());
  });
}

}  // namespace rl::assetgen
