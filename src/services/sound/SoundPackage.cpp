/*
 * Keeps the map of playing tracks and makes the output follow it. A play resolves its clip, adds a
 * track, works out its mix if it has a place, and only then starts the output. Advance moves the
 * tracks on, removes those that ended, and sends fresh mixes and levels to the output. Stopping
 * merely marks a track finished; RemoveFinished then silences it at the output and erases it, so
 * the methods that end tracks call it before they return or start another.
 */
#include "services/sound/SoundPackage.h"

#include <cstddef>

#include "engine/core/Engine.h"
#include "services/sound/SilentOutput.h"
#include "services/sound/SoundMath.h"
#include "services/sound/SoundSystem.h"
#include "services/sound/Spatializer.h"

namespace rl {

SoundPackage* SoundPackage::current_ = nullptr;

namespace {

// The enum value is used directly as an index into the two three-element arrays, so a category
// with a value above 2 needs both enlarged.
std::size_t IndexOf(AudioCategory category) {
  return static_cast<std::size_t>(category);
}

bool IsMusic(const Track& track) {
  return track.category() == AudioCategory::Music;
}
bool IsUISound(const Track& track) {
  return track.category() == AudioCategory::UISound;
}
bool IsSceneTrack(const Track& track) {
  return !track.persist();
}

}  // namespace

// A null output becomes a SilentOutput, which is why output_ is used without a check elsewhere.
SoundPackage::SoundPackage(std::unique_ptr<AudioOutput> output)
    : output_(output != nullptr ? std::move(output) : std::make_unique<SilentOutput>()) {
  current_ = this;
}

// Only the newest package clears current_; an older one that outlives it does not become current
// again.
SoundPackage::~SoundPackage() {
  token_->alive = false;
  output_->StopAll();
  if (current_ == this) current_ = nullptr;
}

SoundPackage* SoundPackage::Current() {
  return current_;
}

// The hooks stay with the engine after the package is gone, so each holds the shared token and
// tests it before touching `this`.
void SoundPackage::Install(Engine& engine) {
  std::shared_ptr<const LifeToken> alive = token_;
  Engine* frames = &engine;
  engine.onInputStep.push_back([this, alive, frames] {
    if (alive->alive) Advance(frames->unscaledDeltaTime());
  });
  engine.onSceneSwitched.push_back([this, alive] {
    if (alive->alive) DropSceneTracks();
  });
}

// A clip that cannot play leaves the present music alone.
int SoundPackage::PlayMusic(const AudioClipRef& clip, const TrackOptions& options, float currentMusicFadeOutSeconds) {
  const AudioClip* loaded = Playable(clip);
  if (loaded == nullptr) return kInvalidTrackId;
  // The old music is faded before Start, or the loop would catch the new track too. A fade of 0
  // finishes a track at once, and RemoveFinished then stops it before the new one begins.
  for (auto& [id, track] : tracks_) {
    if (IsMusic(track)) track.FadeOut(currentMusicFadeOutSeconds);
  }
  RemoveFinished();
  return Start(*loaded, AudioCategory::Music, options);
}

int SoundPackage::PlaySound(const AudioClipRef& clip, const TrackOptions& options) {
  const AudioClip* loaded = Playable(clip);
  return loaded != nullptr ? Start(*loaded, AudioCategory::Sound, options) : kInvalidTrackId;
}

int SoundPackage::PlayUISound(const AudioClipRef& clip, float volume) {
  const AudioClip* loaded = Playable(clip);
  return loaded != nullptr ? Start(*loaded, AudioCategory::UISound, TrackOptions{.volume = volume}) : kInvalidTrackId;
}

const AudioClip* SoundPackage::Playable(const AudioClipRef& clip) {
  const AudioClip* loaded = clips_.Get(clip);
  return loaded != nullptr && loaded->IsPlayable() ? loaded : nullptr;
}

int SoundPackage::Start(const AudioClip& clip, AudioCategory category, const TrackOptions& options) {
  // Ids rise from 1 and are not reused, so an old id cannot come to mean a newer track.
  const int id = nextId_++;
  Track& track = tracks_.emplace(id, Track(id, clip, category, options)).first->second;
  // Placed before the output starts, so that the output receives the track with its real pan and
  // gain, not the default mix.
  if (track.place()) {
    const SoundWorld* ears = world();
    Place(track, ears != nullptr ? ears->ListenerNow() : std::nullopt);
  }
  output_->Start(track, AudibleLevel(track));
  return id;
}

AudioHandle SoundPackage::GetAudio(int id) const {
  // Accepts the id of a track that has already ended: with nextId_ at 4, ids 1 to 3 give a handle,
  // 0 and 4 an empty one.
  if (id < 1 || id >= nextId_) return {};
  return AudioHandle(*this, id);
}

void SoundPackage::Stop(int id) {
  if (auto it = tracks_.find(id); it != tracks_.end()) it->second.Stop();
  RemoveFinished();
}

void SoundPackage::StopAllMusic() {
  for (auto& [id, track] : tracks_) {
    if (IsMusic(track)) track.FadeOutOverOwnTime();
  }
  RemoveFinished();
}

void SoundPackage::StopAllUISounds() {
  StopWhere(IsUISound);
}

void SoundPackage::DropSceneTracks() {
  StopWhere(IsSceneTrack);
}

void SoundPackage::StopWhere(bool (*matches)(const Track&)) {
  for (auto& [id, track] : tracks_) {
    if (matches(track)) track.Stop();
  }
  RemoveFinished();
}

void SoundPackage::Advance(float unscaledSeconds) {
  for (auto& [id, track] : tracks_) track.Advance(unscaledSeconds);
  // Finished tracks go first, so no mix or level is sent for a track that has just ended.
  RemoveFinished();
  const SoundWorld* ears = world();
  // The ears are asked for once, so all tracks of this frame are mixed for the same position.
  const std::optional<Listener> listener = ears != nullptr ? ears->ListenerNow() : std::nullopt;
  for (auto& [id, track] : tracks_) {
    if (track.place()) {
      Place(track, listener);
      output_->SetSpatial(id, track.spatial());
    }
    // The volume setters only store their value; this is where a change reaches tracks already
    // playing.
    output_->SetLevel(id, AudibleLevel(track));
  }
}

const SoundWorld* SoundPackage::world() const {
  return world_ != nullptr ? world_ : SoundSystem::World();
}

void SoundPackage::Place(Track& track, const std::optional<Listener>& listener) const {
  const SoundWorld* ears = world();
  if (!listener || ears == nullptr) {
    // Back to the default mix, so a track does not keep its last pan and muffle once there are no
    // ears.
    track.SetSpatial(SpatialMix{});
    return;
  }
  const SoundPlace& place = *track.place();
  track.SetSpatial(spatial::Mix(place, *listener, ears->AcousticsOf(place.position, listener->position)));
}

void SoundPackage::RemoveFinished() {
  for (auto it = tracks_.begin(); it != tracks_.end();) {
    if (!it->second.finished()) {
      ++it;
      continue;
    }
    output_->Stop(it->first);
    // erase returns the next entry, which keeps the walk valid while entries go.
    it = tracks_.erase(it);
  }
}

float SoundPackage::CategoryVolume(AudioCategory category) const {
  return categoryVolumes_[IndexOf(category)];
}

void SoundPackage::SetCategoryVolume(AudioCategory category, float volume) {
  categoryVolumes_[IndexOf(category)] = ClampVolume(volume);
}

float SoundPackage::CategoryLevel(AudioCategory category) const {
  return categoryLevels_[IndexOf(category)];
}

void SoundPackage::SetCategoryLevel(AudioCategory category, float level) {
  categoryLevels_[IndexOf(category)] = ClampVolume(level);
}

void SoundPackage::SetMasterVolume(float volume) {
  masterVolume_ = ClampVolume(volume);
}

const Track* SoundPackage::FindTrack(int id) const {
  const auto it = tracks_.find(id);
  return it != tracks_.end() ? &it->second : nullptr;
}

std::vector<const Track*> SoundPackage::PlayingTracks(AudioCategory category) const {
  std::vector<const Track*> playing;
  for (const auto& [id, track] : tracks_) {
    if (track.category() == category) playing.push_back(&track);
  }
  return playing;
}

float SoundPackage::AudibleLevel(const Track& track) const {
  // A faded volume of 0.8, category volume 0.5, category level 1 and master 0.5 give 0.2; a zero
  // in one factor silences the track.
  return track.fadedVolume() * CategoryVolume(track.category()) * CategoryLevel(track.category()) * masterVolume_;
}

float SoundPackage::AudibleLevel(int id) const {
  const Track* track = FindTrack(id);
  return track != nullptr ? AudibleLevel(*track) : 0.0f;
}

}  // namespace rl
