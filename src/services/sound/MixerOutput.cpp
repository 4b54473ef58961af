/*
 * Maps track ids to SDL_mixer channels and back, with 0 marking a free channel. Start reuses or
 * decodes the clip's chunk, claims a channel and readies its Voice; later level and direction
 * changes go through ApplyLevel. Positional voices get their loudness from their filter and are
 * handed the reverb bus, which runs as the post-mix hook; plain voices use the channel volume. A
 * channel is given back by Stop or StopAll, not by its sound running out.
 */
#include "services/sound/MixerOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "services/sound/SilentOutput.h"
#include "services/sound/SoundMath.h"

namespace rl {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChannelsOut = 2;
constexpr int kBufferFrames = 1024;

// A level of 0.5 gives 64 of the mixer's 128 volume steps.
int MixVolume(float level) {
  return static_cast<int>(std::lround(ClampVolume(level) * MIX_MAX_VOLUME));
}

}  // namespace

MixerOutput::MixerOutput() : trackOnChannel_(Mix_AllocateChannels(kInitialChannels), 0) {
  int rate = 0;
  Uint16 format = 0;
  int channels = 0;
  // Mix_QuerySpec returns 0 on failure: format then stays 0, so no bus is made and rate_ keeps its
  // default.
  if (Mix_QuerySpec(&rate, &format, &channels) != 0) rate_ = rate;
  if (format == AUDIO_S16SYS && channels == 2) {
    bus_ = std::make_unique<ReverbBus>(rate_);
    Mix_SetPostMix(&MixerOutput::RunBus, bus_.get());
  } else {
    Log::Write("sound: the device is not 16-bit stereo; world sounds play without direction");
  }
}

void MixerOutput::RunVoice(int, void* stream, int bytes, void* voice) {
  auto* v = static_cast<Voice*>(voice);
  // A stereo frame of 16-bit samples takes four bytes, so 4096 bytes are 1024 frames.
  v->filter.Process(static_cast<std::int16_t*>(stream), bytes / 4, v->bus);
}

void MixerOutput::RunBus(void* bus, unsigned char* stream, int bytes) {
  static_cast<ReverbBus*>(bus)->Render(reinterpret_cast<std::int16_t*>(stream), bytes / 4);
}

std::unique_ptr<MixerOutput> MixerOutput::Open(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannelsOut, kBufferFrames) != 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  return std::unique_ptr<MixerOutput>(new MixerOutput());
}

MixerOutput::~MixerOutput() {
  // Playback and the post-mix hook end before the chunks are freed here and before the voices and
  // bus are destroyed with the members, since the audio thread may be using them.
  Mix_HaltChannel(-1);
  Mix_SetPostMix(nullptr, nullptr);
  for (auto& [path, chunk] : chunks_) {
    if (chunk != nullptr) Mix_FreeChunk(chunk);
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerOutput::Chunk(const AudioClip& clip) {
  if (auto it = chunks_.find(clip.path); it != chunks_.end()) return it->second;
  Mix_Chunk* chunk = Mix_LoadWAV(clip.path.c_str());
  if (chunk == nullptr) Log::Write("sound: cannot decode clip " + clip.name + " (" + Mix_GetError() + ")");
  // A failed decode is stored as nullptr too, so it is tried and logged once per path.
  chunks_.emplace(clip.path, chunk);
  return chunk;
}

// A channel no track holds; doubles the mixer's channels when all are taken.
int MixerOutput::FreeChannel() {
  const auto free = std::find(trackOnChannel_.begin(), trackOnChannel_.end(), 0);
  if (free != trackOnChannel_.end()) return static_cast<int>(free - trackOnChannel_.begin());
  // With all 32 channels held, 64 are asked for and channel 32, the first new one, is returned. If
  // the mixer adds none, the result is -1 and the track is not started.
  const int first = channelCount();
  const int grown = Mix_AllocateChannels(std::max(kInitialChannels, first * 2));
  if (grown <= first) return -1;
  trackOnChannel_.resize(grown, 0);
  return first;
}

void MixerOutput::Start(const Track& track, float level) {
  if (!track.clip().IsPlayable() || channelOfTrack_.count(track.id()) != 0) return;
  Mix_Chunk* chunk = Chunk(track.clip());
  const int channel = chunk == nullptr ? -1 : FreeChannel();
  if (channel < 0) return;
  // Growing this moves only the pointers; a Voice keeps its address, which the mixer holds as
  // effect data.
  if (voices_.size() < trackOnChannel_.size()) voices_.resize(trackOnChannel_.size());
  if (voices_[channel] == nullptr) voices_[channel] = std::make_unique<Voice>(rate_);
  Voice& voice = *voices_[channel];
  voice.positional = bus_ != nullptr && track.place().has_value();
  voice.mix = track.spatial();
  voice.level = level;
  voice.bus = bus_.get();
  // Clears effects left from earlier use, so a plain track is not run through an old voice's
  // filter.
  Mix_UnregisterAllEffects(channel);
  if (voice.positional) {
    // Filtered from its first buffer on: the effect is in place before the channel plays.
    voice.filter.Set(voice.mix, level);
    voice.filter.Restart();
    Mix_RegisterEffect(channel, &MixerOutput::RunVoice, nullptr, &voice);
  }
  // The filter already applies the level of a positional voice; setting it here as well would
  // apply it twice.
  Mix_Volume(channel, voice.positional ? MIX_MAX_VOLUME : MixVolume(level));
  if (Mix_PlayChannel(channel, chunk, track.loop() ? -1 : 0) < 0) {
    Log::Write("sound: cannot play clip " + track.clipName() + " (" + Mix_GetError() + ")");
    return;
  }
  // Recorded only once playback has begun, so a failed start leaves the channel free for the next
  // track.
  trackOnChannel_[channel] = track.id();
  channelOfTrack_[track.id()] = channel;
}

void MixerOutput::ApplyLevel(int channel) {
  Voice& voice = *voices_[channel];
  if (voice.positional) {
    voice.filter.Set(voice.mix, voice.level);
  } else {
    Mix_Volume(channel, MixVolume(voice.level));
  }
}

void MixerOutput::SetLevel(int trackId, float level) {
  const auto it = channelOfTrack_.find(trackId);
  if (it == channelOfTrack_.end()) return;
  // Kept in the voice because a later SetSpatial applies the new mix together with this level.
  voices_[it->second]->level = level;
  ApplyLevel(it->second);
}

void MixerOutput::SetSpatial(int trackId, const SpatialMix& mix) {
  const auto it = channelOfTrack_.find(trackId);
  if (it == channelOfTrack_.end()) return;
  voices_[it->second]->mix = mix;
  ApplyLevel(it->second);
}

void MixerOutput::Stop(int trackId) {
  const auto it = channelOfTrack_.find(trackId);
  if (it == channelOfTrack_.end()) return;
  Mix_HaltChannel(it->second);
  Mix_UnregisterAllEffects(it->second);
  // Both tables change together; the erase comes last because the iterator still supplies the
  // channel number.
  trackOnChannel_[it->second] = 0;
  channelOfTrack_.erase(it);
}

int MixerOutput::ChannelOf(int trackId) const {
  const auto it = channelOfTrack_.find(trackId);
  return it != channelOfTrack_.end() ? it->second : -1;
}

void MixerOutput::StopAll() {
  Mix_HaltChannel(-1);
  std::fill(trackOnChannel_.begin(), trackOnChannel_.end(), 0);
  channelOfTrack_.clear();
}

std::unique_ptr<AudioOutput> CreateMixerOutputOrSilent() {
  std::string error;
  if (std::unique_ptr<MixerOutput> mixer = MixerOutput::Open(error)) return mixer;
  Log::Write("sound: no audio device, sound is off (" + error + ")");
  return std::make_unique<SilentOutput>();
}

}  // namespace rl
