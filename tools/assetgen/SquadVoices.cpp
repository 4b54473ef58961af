#include "SquadVoices.h"

#include <cmath>
#include <string>
#include <vector>

#include "Synth.h"

namespace rl::assetgen {
namespace {

using namespace synth;

constexpr float kTwoPi = 6.2831853f;

// One piece of a word. Voiced pieces glide between two sets of formants
// (the vowel or voiced consonant at their start and at their end); a burst is
// the release of k, t, d or g; a gap is the closure before a burst.
struct Piece {
  enum Kind { Voiced, Burst, Gap } kind;
  float seconds;
  float f1 = 0, f2 = 0, f3 = 2500;  // Hz at the start
  float g1 = 0, g2 = 0, g3 = 2500;  // Hz at the end (0: as at the start)
  float loudness = 1.0f;
};

Piece V(float seconds, float f1, float f2, float g1 = 0, float g2 = 0, float loudness = 1.0f) {
  return {Piece::Voiced, seconds, f1, f2, 2500.0f, g1, g2, 2500.0f, loudness};
}
Piece N(float seconds, float f1, float f2) {
  return {Piece::Voiced, seconds, f1, f2, 2500.0f, 0, 0, 2500.0f, 0.45f};  // nasals and l: quieter
}
Piece B(float hz) {
  return {Piece::Burst, 0.025f, hz, 0, 0, 0, 0, 0, 1.0f};
}
Piece G(float seconds) {
  return {Piece::Gap, seconds};
}

struct Voice {
  float pitch;  // Hz at the start of a word; shouted, so fairly high
  float rasp;   // breath in the buzz
  std::uint64_t seed;
};

const std::vector<Piece>& Word(const std::string& word) {
  static const std::vector<Piece> kContact{G(0.02f),
                                           B(1800.0f),
                                           V(0.13f, 560, 880),
                                           N(0.05f, 300, 1300),
                                           G(0.04f),
                                           B(3500.0f),
                                           V(0.14f, 760, 1300, 700, 1700),
                                           G(0.05f),
                                           B(2000.0f),
                                           G(0.02f),
                                           B(3800.0f)};
  static const std::vector<Piece> kReloading{V(0.07f, 420, 1150, 330, 2200, 0.7f),
                                             V(0.07f, 300, 2250),
                                             N(0.05f, 360, 1000),
                                             V(0.15f, 520, 900, 420, 800),
                                             G(0.02f),
                                             B(2600.0f),
                                             V(0.07f, 300, 2200),
                                             N(0.09f, 290, 1500)};
  static const std::vector<Piece> kGrenade{G(0.02f),
                                           B(1500.0f),
                                           V(0.06f, 420, 1150, 450, 1800, 0.7f),
                                           V(0.07f, 470, 1850),
                                           N(0.05f, 300, 1350),
                                           V(0.18f, 520, 1750, 340, 2250),
                                           G(0.03f),
                                           B(2500.0f)};
  static const std::vector<Piece> kManDown{
      N(0.06f, 280, 1000), V(0.13f, 760, 1650, 700, 1500), N(0.06f, 300, 1300), G(0.06f),
      B(2400.0f),          V(0.2f, 720, 1200, 420, 850),   N(0.09f, 300, 1300)};
  if (word == "reloading") return kReloading;
  if (word == "grenade") return kGrenade;
  if (word == "mandown") return kManDown;
  return kContact;
}

// Three formant band-passes over a buzz, glided piece by piece; the pitch
// rises a little then falls over the word, as a shout does.
Sound Speak(const std::vector<Piece>& pieces, const Voice& voice) {
  float total = 0.05f;
  for (const Piece& p : pieces) total += p.seconds;
  Sound s = Sound::OfSeconds(total);
  const WaveTable buzz({1.0f,  0.7f, 0.5f,  0.4f,  0.32f, 0.26f, 0.22f, 0.18f, 0.15f, 0.13f,
                        0.11f, 0.1f, 0.09f, 0.08f, 0.07f, 0.06f, 0.05f, 0.05f, 0.04f, 0.04f});
  Noise noise(voice.seed);
  Biquad f1 = Biquad::BandPass(500.0f, 5.0f);
  Biquad f2 = Biquad::BandPass(1500.0f, 7.0f);
  Biquad f3 = Biquad::BandPass(2500.0f, 8.0f);
  float phase = 0.0f;
  float voicedLevel = 0.0f;
  std::size_t i = 0;
  for (const Piece& p : pieces) {
    const std::size_t n = static_cast<std::size_t>(p.seconds * kRate);
    Biquad burst = Biquad::BandPass(p.f1 > 0 ? p.f1 : 2000.0f, 1.2f);
    for (std::size_t j = 0; j < n && i < s.samples.size(); ++j, ++i) {
      const float t = static_cast<float>(i) / kRate;
      const float k = static_cast<float>(j) / static_cast<float>(n);
      const float word = t / total;
      const float hz = voice.pitch * (1.0f + 0.12f * std::sin(3.14159f * std::min(1.0f, word * 1.6f)) - 0.18f * word);
      phase += hz * (1.0f + 0.015f * std::sin(kTwoPi * 5.5f * t)) / kRate;
      const float target = p.kind == Piece::Voiced ? p.loudness : 0.0f;
      voicedLevel += (target - voicedLevel) * 0.004f;  // about 10 ms to open or close
      if (p.kind == Piece::Voiced && j % 64 == 0) {
        const auto glide = [k](float a, float b) { return b > 0 ? a + (b - a) * k : a; };
        f1.Retune(Biquad::BandPass(glide(p.f1, p.g1), 5.0f));
        f2.Retune(Biquad::BandPass(glide(p.f2, p.g2), 7.0f));
        f3.Retune(Biquad::BandPass(glide(p.f3, p.g3), 8.0f));
      }
      const float source = buzz.At(phase) + noise.Next() * voice.rasp;
      float v = (f1.Process(source) + f2.Process(source) * 0.7f + f3.Process(source) * 0.35f) * voicedLevel;
      if (p.kind == Piece::Burst) v += burst.Process(noise.Next()) * Decay(static_cast<float>(j) / kRate, 0.008f);
      s.samples[i] = v;
    }
  }
  FadeEdges(s, 0.003f, 0.03f);
  s.NormaliseTo(-3.0f);
  return s;
}

// Hit: a short forced "uh" that drops.
Sound Grunt(const Voice& voice) {
  const Voice hurt{voice.pitch * 1.25f, voice.rasp * 2.0f, voice.seed + 5};
  return Speak({V(0.05f, 600, 1100, 0, 0, 0.6f), V(0.18f, 640, 1150, 520, 1000)}, hurt);
}

}  // namespace

void QueueSquadVoices(JobQueue& queue) {
  queue.Add("squad voices", [](Studio& studio) {
    const Voice voices[] = {{150.0f, 0.18f, 1201}, {118.0f, 0.25f, 1202}};
    for (const char* word : {"contact", "reloading", "grenade", "mandown"}) {
      for (int v = 0; v < 2; ++v) {
        studio.Save(std::string("audio/voice_") + word + std::to_string(v + 1), Speak(Word(word), voices[v]));
      }
    }
    studio.Save("audio/soldier_hit", Grunt(voices[0]));
  });
}

}  // namespace rl::assetgen
