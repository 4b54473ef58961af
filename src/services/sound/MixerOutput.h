#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "services/sound/AudioOutput.h"
#include "services/sound/ReverbBus.h"
#include "services/sound/VoiceFilter.h"

struct Mix_Chunk;

namespace rl {

// Plays tracks through SDL_mixer, one mixer channel per track. A positional
// track's channel runs a VoiceFilter as a mixer effect (ear gains, the wall
// low-pass, the echo send; its channel volume stays full), and the shared
// ReverbBus runs after the whole mix. Plain tracks are left to the mixer's
// own channel volume, so music and the interface are untouched.
class MixerOutput final : public AudioOutput {
 public:
  static constexpr int kInitialChannels = 32;

  // nullptr when the audio device does not open; `error` says why.
  static std::unique_ptr<MixerOutput> Open(std::string& error);
  MixerOutput(const MixerOutput&) = delete;
  MixerOutput& operator=(const MixerOutput&) = delete;
  ~MixerOutput() override;

  std::string_view Name() const override { return "mixer"; }
  void Start(const Track& track, float level) override;
  void SetLevel(int trackId, float level) override;
  void SetSpatial(int trackId, const SpatialMix& mix) override;
  void Stop(int trackId) override;
  void StopAll() override;

  int channelCount() const { return static_cast<int>(trackOnChannel_.size()); }
  int busyChannels() const { return static_cast<int>(channelOfTrack_.size()); }
  // The mixer channel a track plays on, or -1.
  int ChannelOf(int trackId) const;
  // Whether the device's format lets positional tracks be filtered (16-bit stereo).
  bool spatialOutput() const { return bus_ != nullptr; }

 private:
  MixerOutput();
  Mix_Chunk* Chunk(const AudioClip& clip);
  int FreeChannel();
  void ApplyLevel(int channel);

  // One a mixer channel; a channel's filter stays where it is while the audio thread may run it.
  struct Voice {
    explicit Voice(int rate) : filter(rate) {}
    VoiceFilter filter;
    ReverbBus* bus = nullptr;
    bool positional = false;
    SpatialMix mix;
    float level = 0.0f;
  };
  static void RunVoice(int channel, void* stream, int bytes, void* voice);
  static void RunBus(void* bus, unsigned char* stream, int bytes);

  std::map<std::string, Mix_Chunk*> chunks_;  // by path; nullptr when it would not decode
  std::map<int, int> channelOfTrack_;
  std::vector<int> trackOnChannel_;  // 0 when the channel is free
  std::vector<std::unique_ptr<Voice>> voices_;
  std::unique_ptr<ReverbBus> bus_;  // none when the device is not 16-bit stereo
  int rate_ = 44100;
};

// The mixer when an audio device opens, otherwise the silent output (said once in the log).
std::unique_ptr<AudioOutput> CreateMixerOutputOrSilent();

}  // namespace rl
