/*
 * Composes the background music from a table of tracks and saves each as a loop without a seam.
 * Each queued job builds a Composer, which goes through the bars adding pads, bass, drums and,
 * where the track asks for them, arpeggios and bells to one circular buffer. Reverb then runs over
 * the finished mix and the level is set last. Random choices come from a generator seeded by the
 * track, so the order of the calls that draw from it affects the sound.
 */
#include "MusicLoops.h"

#include <array>
#include <cmath>
#include <vector>

#include "Synth.h"

namespace rl::assetgen {
namespace {

using namespace synth;

constexpr float kTwoPi = 6.2831853f;

// A negative root lies below the key: {-4, false} is a major chord four semitones under the tonic.
struct Chord {
  int root;  // semitones above the key
  bool minor;
};

// Each bar is four beats with one chord, so the loop's length follows from bars and bpm: 8 bars at
// 92 bpm last 32 * 60 / 92, about 20.9 seconds.
struct Track {
  const char* name;
  float bpm;
  int key;  // MIDI note of the tonic, bass register
  std::vector<Chord> bars;
  float padCutoff;
  int arpSteps;    // notes per beat; 0 for none
  int drums;       // 0 sparse, 1 light, 2 driving
  float bellRate;  // high bell notes per bar
  std::uint64_t seed;
};

const Track kTracks[] = {
    {"audio/music_menu",
     92.0f,
     38,
     {{0, true}, {-4, false}, {3, false}, {-2, false}, {0, true}, {-4, false}, {-2, false}, {-5, false}},
     1100.0f,
     2,
     1,
     0.0f,
     1},
    {"audio/music_story0",
     100.0f,
     45,
     {{0, true}, {-4, false}, {3, false}, {-2, false}, {0, true}, {-4, false}, {-2, false}, {-5, false}},
     1500.0f,
     2,
     2,
     0.0f,
     2},
    {"audio/music_story1",
     96.0f,
     40,
     {{0, true}, {1, false}, {0, true}, {-2, false}, {0, true}, {1, false}, {3, false}, {1, false}},
     1300.0f,
     4,
     1,
     0.0f,
     3},
    {"audio/music_story2",
     80.0f,
     47,
     {{0, true}, {-4, false}, {3, false}, {-2, false}, {0, true}, {-2, false}},
     800.0f,
     0,
     0,
     2.0f,
     4},
};

// A buffer whose end joins its start: everything written past the end lands at the beginning,
// so note tails and echoes cross the seam the way they would if the loop really repeated.
class LoopBuffer {
 public:
  explicit LoopBuffer(std::size_t length) : samples_(length, 0.0f) {}
  // The buffer must not be empty, because of the modulus. In a loop of 1000 samples, a write at
  // 1005 lands on sample 5, added to what is already there.
  void Add(std::size_t at, float v) { samples_[at % samples_.size()] += v; }
  std::size_t Size() const { return samples_.size(); }
  std::vector<float>& Samples() { return samples_; }

 private:
  std::vector<float> samples_;
};

// Folds root, third and fifth by octaves into the range key + 21 to key + 33, so successive chords
// stay close together. With key 38, the chord {-4, false} starts as 58, 62, 65, and 58 moves up to
// 70. The result keeps the order root, third, fifth, not pitch order.
std::array<int, 3> Voicing(const Track& track, const Chord& chord) {
  std::array<int, 3> notes{chord.root, chord.root + (chord.minor ? 3 : 4), chord.root + 7};
  for (int& n : notes) {
    n += track.key + 24;
    while (n > track.key + 33) n -= 12;
    while (n < track.key + 21) n += 12;
  }
  return notes;
}

class Composer {
 public:
  explicit Composer(const Track& track)
      : track_(track),
        beat_(60.0f / track.bpm),
        loop_(static_cast<std::size_t>(std::lround(beat_ * 4.0f * float(track.bars.size()) * kRate))),
        rng_(track.seed) {}

  Sound Render() {
    for (std::size_t bar = 0; bar < track_.bars.size(); ++bar) {
      const float start = float(bar) * 4.0f * beat_;
      const Chord& chord = track_.bars[bar];
      for (int note : Voicing(track_, chord)) Pad(start, 4.0f * beat_, note);
      Bass(start, chord);
      Drums(start);
      if (track_.arpSteps > 0) Arpeggio(start, chord);
      if (track_.bellRate > 0.0f) Bells(start, chord);
    }
    // Needs the complete mix, as the echoes of the last bar must reach the first.
    Reverb();
    Sound s;
    s.samples = loop_.Samples();
    s.NormaliseTo(-3.0f);
    return s;
  }

 private:
  std::size_t At(float seconds) const { return static_cast<std::size_t>(std::lround(seconds * kRate)); }

  // Adds a sustained note that outlasts its bar by 1.2 seconds, so chords blend into each other;
  // in the last bar this tail wraps to the start.
  void Pad(float start, float length, int note) {
    static const WaveTable saw({1.0f, 0.5f, 0.33f, 0.25f, 0.2f, 0.17f, 0.14f, 0.12f, 0.11f, 0.1f});
    const float release = 1.2f;
    const auto count = At(length + release);
    const std::size_t first = At(start);
    // Three slightly mistuned copies beat against each other. The offsets are unequal, so the
    // beats do not all run at one rate, and random starting phases keep the copies from lining up
    // at the attack.
    for (float detune : {-0.004f, 0.0f, 0.005f}) {
      const float hz = MidiHz(float(note)) * (1.0f + detune);
      float phase = rng_.Unit();
      float low = 0.0f;
      // Coefficient of a one-pole low-pass with its cutoff at padCutoff; a lower cutoff gives a
      // smaller k and a duller pad.
      const float k = 1.0f - std::exp(-kTwoPi * track_.padCutoff / kRate);
      for (std::size_t i = 0; i < count; ++i) {
        const float t = float(i) / kRate;
        phase += hz / kRate;
        low += (saw.At(phase) - low) * k;
        const float rise = std::min(1.0f, t / 0.6f);
        const float fall = t > length ? std::exp(-(t - length) / 0.35f) : 1.0f;
        loop_.Add(first + i, low * rise * fall * 0.05f);
      }
    }
  }

  void Bass(float start, const Chord& chord) {
    static const WaveTable tone({1.0f, 0.35f, 0.12f, 0.05f});
    const float hz = MidiHz(float(track_.key + chord.root));
    const float pattern[] = {0.0f, 1.5f, 2.0f, 3.0f};
    // Sparse tracks hold one note for 3.8 beats and use only the first entry of pattern. The
    // others play four notes of 0.9 beats, so the one at 1.5 overlaps the one at 2.
    const int hits = track_.drums == 0 ? 1 : 4;
    for (int h = 0; h < hits; ++h) {
      const float length = (track_.drums == 0 ? 3.8f : 0.9f) * beat_;
      const std::size_t first = At(start + pattern[h] * beat_);
      float phase = 0.0f;
      // The extra 0.05 seconds leave room for the quick fade after length, which avoids a click
      // where the note stops.
      for (std::size_t i = 0; i < At(length + 0.05f); ++i) {
        const float t = float(i) / kRate;
        phase += hz / kRate;
        const float env =
            Pluck(t, 0.008f, track_.drums == 0 ? 1.5f : 0.45f) * (t > length ? std::exp(-(t - length) / 0.015f) : 1.0f);
        // tanh rounds off the peaks and keeps the tone within -1 and 1 before envelope and gain
        // apply.
        loop_.Add(first + i, std::tanh(tone.At(phase) * 1.4f) * env * 0.32f);
      }
    }
  }

  void Kick(float at, float gain) {
    const std::size_t first = At(at);
    float phase = 0.0f;
    for (std::size_t i = 0; i < At(0.35f); ++i) {
      const float t = float(i) / kRate;
      // The pitch falls towards 45 Hz. Adding up phase step by step keeps the wave continuous
      // while the frequency changes.
      phase += (45.0f + 80.0f * Decay(t, 0.03f)) / kRate;
      loop_.Add(first + i, std::sin(kTwoPi * phase) * Pluck(t, 0.002f, 0.1f) * gain);
    }
  }

  void NoiseHit(float at, float hz, float q, float tau, float gain) {
    // A fresh seed for each hit keeps repeated hits from sounding identical.
    Noise noise(rng_.NextU64());
    Biquad band = Biquad::BandPass(hz, q);
    const std::size_t first = At(at);
    for (std::size_t i = 0; i < At(tau * 7.0f); ++i) {
      const float t = float(i) / kRate;
      loop_.Add(first + i, band.Process(noise.Next()) * Pluck(t, 0.0015f, tau) * gain);
    }
  }

  void Drums(float start) {
    if (track_.drums == 0) {
      Kick(start, 0.35f);
      return;
    }
    for (int beat = 0; beat < 4; ++beat) {
      const float t = start + float(beat) * beat_;
      // Kicks fall on beats 0 and 2 and the lower noise hits on 1 and 3, with high noise on every
      // half beat. The driving style adds a softer kick half a beat after beat 3.
      if (beat % 2 == 0) Kick(t, 0.55f);
      if (beat == 3 && track_.drums == 2) Kick(t + 0.5f * beat_, 0.35f);
      if (beat % 2 == 1) {
        NoiseHit(t, track_.drums == 2 ? 1800.0f : 900.0f, track_.drums == 2 ? 0.8f : 2.5f,
                 track_.drums == 2 ? 0.07f : 0.03f, track_.drums == 2 ? 0.5f : 0.35f);
      }
      for (int half = 0; half < 2; ++half) {
        NoiseHit(t + float(half) * 0.5f * beat_, 7000.0f, 1.2f, 0.018f, half == 0 ? 0.14f : 0.09f);
      }
    }
  }

  void Plucked(float at, int note, float gain, float tau) {
    static const WaveTable bright({1.0f, 0.4f, 0.25f, 0.1f, 0.06f});
    const float hz = MidiHz(float(note));
    const std::size_t first = At(at);
    float phase = 0.0f;
    for (std::size_t i = 0; i < At(tau * 6.0f); ++i) {
      const float t = float(i) / kRate;
      phase += hz / kRate;
      loop_.Add(first + i, bright.At(phase) * Pluck(t, 0.003f, tau) * gain);
    }
  }

  void Arpeggio(float start, const Chord& chord) {
    const auto notes = Voicing(track_, chord);
    const int steps = 4 * track_.arpSteps;
    const int order[] = {0, 1, 2, 1, 0, 2, 1, 2};
    for (int s = 0; s < steps; ++s) {
      // Plays an octave above the pad. With four notes per beat, each eighth note is raised by a
      // semitone: for key 40 on its tonic chord, step 7 picks 71 and plays 84.
      const int note = notes[std::size_t(order[s % 8])] + 12 + (track_.arpSteps == 4 && s % 8 == 7 ? 1 : 0);
      const float gain = (s % track_.arpSteps == 0 ? 0.12f : 0.08f);
      Plucked(start + float(s) * beat_ / float(track_.arpSteps), note, gain, track_.arpSteps == 4 ? 0.12f : 0.22f);
    }
  }

  void Bells(float start, const Chord& chord) {
    const auto notes = Voicing(track_, chord);
    const float spots[] = {0.0f, 2.5f};
    // The rate is cut to a whole number. Only two spots exist, so a third bell in a bar would fall
    // on beat 0 again.
    for (int i = 0; i < static_cast<int>(track_.bellRate); ++i) {
      Plucked(start + spots[i % 2] * beat_, notes[std::size_t(rng_.Int(0, 2))] + 24, 0.1f, 0.6f);
    }
  }

  // Four feedback delays with damping, run round the loop twice so the second lap hears the
  // echoes of the end while it plays the start.
  void Reverb() {
    auto& dry = loop_.Samples();
    const std::size_t n = dry.size();
    // The lengths are primes, so the four lines' echoes seldom coincide.
    const std::size_t lengths[] = {1031, 1327, 1523, 1871};
    std::vector<std::vector<float>> lines;
    for (std::size_t len : lengths) lines.emplace_back(len, 0.0f);
    std::size_t pos[4] = {0, 0, 0, 0};
    float damp[4] = {0, 0, 0, 0};
    // Kept apart from dry, because the second lap must read the same input as the first.
    std::vector<float> wet(n, 0.0f);
    for (int lap = 0; lap < 2; ++lap) {
      for (std::size_t i = 0; i < n; ++i) {
        float out[4];
        // All four outputs are read before any line is written, since each line's feedback depends
        // on their sum.
        for (int d = 0; d < 4; ++d) out[d] = lines[std::size_t(d)][pos[d]];
        // Half the sum is what a four-line Householder mix subtracts. Outputs 1, 0, 0, 0 become
        // 0.5, -0.5, -0.5, -0.5, with the same total energy, so the 0.8 and the low-pass below are
        // what make the echoes die away.
        const float sum = (out[0] + out[1] + out[2] + out[3]) * 0.5f;
        for (int d = 0; d < 4; ++d) {
          damp[d] += (out[d] - sum - damp[d]) * 0.45f;  // Householder mix, then a gentle low-pass
          lines[std::size_t(d)][pos[d]] = dry[i] * 0.5f + damp[d] * 0.8f;
          pos[d] = (pos[d] + 1) % lengths[d];
        }
        if (lap == 1) wet[i] = out[0] + out[1] + out[2] + out[3];
      }
    }
    for (std::size_t i = 0; i < n; ++i) dry[i] += wet[i] * 0.12f;
  }

  const Track& track_;
  // Must stay declared before loop_, whose length is computed from it during construction.
  float beat_;
  LoopBuffer loop_;
  Rng rng_;
};

}  // namespace

void QueueMusicLoops(JobQueue& queue) {
  for (const Track& track : kTracks) {
    // The job may run after this function returns. The captured reference stays valid because it
    // refers to an element of kTracks, not to a local.
    queue.Add(track.name, [&track](Studio& studio) { studio.Save(track.name, Composer(track).Render()); });
  }
}

}  // namespace rl::assetgen
