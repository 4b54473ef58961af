#pragma once

#include <atomic>
#include <cstdint>

#include "services/sound/SoundPlace.h"

namespace rl {

class ReverbBus;

// The positional mix of one mixer channel: a gain per ear, a low-pass for a
// sound behind a wall, and a send into the shared room echo. The game thread
// sets a target with Set(); the audio thread glides to it over one buffer,
// so a turning head or a closing door never clicks.
class VoiceFilter {
 public:
  explicit VoiceFilter(int sampleRate) : sampleRate_(sampleRate) {}

  // Game thread. `level` is the track's audible level (volumes, fades) on top of the mix.
  void Set(const SpatialMix& mix, float level);
  // Game thread, while the channel is silent: the next buffer starts at the target, not from a glide.
  void Restart();

  // Audio thread: filters 16-bit interleaved stereo in place and sends into `bus`, when given.
  void Process(std::int16_t* stereo, int frames, ReverbBus* bus);
  // The same on float samples (for measuring).
  void ProcessFloat(float* stereo, int frames, ReverbBus* bus);

  // The low-pass coefficient for a muffle of 0..1 (1 lets everything through).
  static float LowPassCoefficient(float muffle, int sampleRate);

 private:
  struct Step {
    float left, right, pass, send;
  };
  template <typename Sample>
  void Run(Sample* stereo, int frames, ReverbBus* bus);
  // The inner loop, without the low-pass or the send when the voice needs neither.
  template <bool kFilter, bool kSend, typename Sample>
  void Loop(Sample* stereo, int frames, const Step& target, float* send, int sendFrames);

  int sampleRate_;
  std::atomic<float> left_{1.0f};
  std::atomic<float> right_{1.0f};
  std::atomic<float> pass_{1.0f};
  std::atomic<float> send_{0.0f};
  std::atomic<bool> restart_{true};
  // Audio thread only.
  Step now_{1.0f, 1.0f, 1.0f, 0.0f};
  float lowLeft_[2] = {0.0f, 0.0f};
  float lowRight_[2] = {0.0f, 0.0f};
  std::uint32_t busBuffer_ = 0;
  int busFrame_ = 0;
};

}  // namespace rl
