#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "services/sound/AudioOutput.h"

struct Mix_Chunk;

namespace rl {

// Plays tracks through SDL_mixer, one mixer channel per track.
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
  void Stop(int trackId) override;
  void StopAll() override;

  int channelCount() const { return static_cast<int>(trackOnChannel_.size()); }
  int busyChannels() const { return static_cast<int>(channelOfTrack_.size()); }
  // The mixer channel a track plays on, or -1.
  int ChannelOf(int trackId) const;

 private:
  MixerOutput();
  Mix_Chunk* Chunk(const AudioClip& clip);
  int FreeChannel();

  std::map<std::string, Mix_Chunk*> chunks_;  // by path; nullptr when it would not decode
  std::map<int, int> channelOfTrack_;
  std::vector<int> trackOnChannel_;  // 0 when the channel is free
};

// The mixer when an audio device opens, otherwise the silent output (said once in the log).
std::unique_ptr<AudioOutput> CreateMixerOutputOrSilent();

}  // namespace rl
