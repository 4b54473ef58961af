#include "kits/fps/KitSound.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "kits/fps/FpsPlayer.h"
#include "kits/fps/GridMap.h"
#include "kits/fps/SoundOfMap.h"
#include "services/sound/AudioSource.h"
#include "services/sound/SoundSystem.h"

namespace rl::fps {
namespace {

constexpr float kStride = 0.7f;  // world units between two steps

// The enabled AudioSource that lets `source` be heard, or nullptr.
const rl::AudioSource* VoiceOf(GameObject* source, float volumeScale) {
  if (source == nullptr || !source->activeInHierarchy() || volumeScale <= 0.0f) return nullptr;
  const auto* audio = source->GetComponent<rl::AudioSource>();
  return audio != nullptr && audio->isActiveAndEnabled() ? audio : nullptr;
}

bool OnPlayersRig(const GameObject* source) {
  const FpsPlayer* player = FpsPlayer::Active();
  const GameObject* rig = player != nullptr ? player->Rig() : nullptr;
  for (const GameObject* o = source; o != nullptr; o = o->parent()) {
    if (o == rig) return true;
  }
  return false;
}

// The same clip from the same spot within a moment is one sound, not a stack
// of them: eight shotgun pellets into one soldier make one grunt.
bool JustPlayed(const std::string& clip, const Vec3* at) {
  struct Recent {
    std::string clip;
    Vec3 at;
    bool placed = false;
    double time = -1.0;
  };
  static std::array<Recent, 16> recent;
  static std::size_t next = 0;
  const double now = Time::time();
  for (const Recent& r : recent) {
    if (r.clip != clip || r.placed != (at != nullptr) || now < r.time || now - r.time > 0.05) continue;
    if (at == nullptr || std::hypot(at->x - r.at.x, at->z - r.at.z) < 0.5f) return true;
  }
  recent[next] = {clip, at != nullptr ? *at : Vec3{}, at != nullptr, now};
  next = (next + 1) % recent.size();
  return false;
}

void Play(const rl::AudioSource& audio, const std::string& clip, float volumeScale, const Vec3* at) {
  if (JustPlayed(clip, at)) return;
  TrackOptions options{.volume = audio.volume * Clamp01(volumeScale)};
  if (at != nullptr) {
    const KitSoundReach reach = ReachOf(clip);
    options.place = SoundPlace{*at, reach.nearDistance, reach.range};
  }
  SoundSystem::PlaySound(AudioClipRef{clip}, options);
}

// Variety without drawing on the game's random numbers, which scripted runs replay.
std::uint32_t Scramble(Vec3 p) {
  auto bits = static_cast<std::uint32_t>(static_cast<std::int32_t>(std::floor(p.x * 97.0f))) * 73856093u;
  bits ^= static_cast<std::uint32_t>(static_cast<std::int32_t>(std::floor(p.z * 89.0f))) * 19349663u;
  bits ^= bits >> 13;
  return bits * 0x9E3779B1u;
}

// Where each walker last put a foot down. A walker seen for the first time
// starts a stride there; the few bytes of walkers gone are dropped now and then.
std::unordered_map<const GameObject*, Vec3>& LastSteps() {
  static std::unordered_map<const GameObject*, Vec3> steps;
  return steps;
}
constexpr std::size_t kMaxWalkers = 256;

}  // namespace

KitSoundReach ReachOf(const std::string& clip) {
  struct Entry {
    const char* prefix;
    KitSoundReach reach;
  };
  static const Entry kReaches[] = {
      {"audio/shot_", {3.0f, 90.0f}},    {"audio/explosion", {5.0f, 120.0f}}, {"audio/step_", {1.0f, 12.0f}},
      {"audio/voice_", {2.0f, 35.0f}},   {"audio/ricochet", {1.0f, 25.0f}},   {"audio/impact", {1.0f, 20.0f}},
      {"audio/grenade_", {1.0f, 22.0f}}, {"audio/pickup", {1.0f, 12.0f}},
  };
  for (const Entry& e : kReaches) {
    if (clip.starts_with(e.prefix)) return e.reach;
  }
  return {};
}

void PlayKitSound(GameObject* source, const std::string& clip, float volumeScale) {
  const rl::AudioSource* audio = VoiceOf(source, volumeScale);
  if (audio == nullptr) return;
  if (OnPlayersRig(source)) {
    Play(*audio, clip, volumeScale, nullptr);
    return;
  }
  const Vec3 at = source->WorldPosition();
  Play(*audio, clip, volumeScale, &at);
}

void PlayKitSoundAt(GameObject* source, const std::string& clip, Vec3 at, float volumeScale) {
  if (const rl::AudioSource* audio = VoiceOf(source, volumeScale)) Play(*audio, clip, volumeScale, &at);
}

void KitFootstep(GameObject* walker, Vec3 from, Vec3 to) {
  if (walker == nullptr) return;
  // A step once the walker is a stride from its last one: shuffling against a
  // wall or turning on the spot makes no noise.
  auto& steps = LastSteps();
  if (steps.size() > kMaxWalkers) steps.clear();
  const auto [last, first] = steps.try_emplace(walker, from);
  if (first || std::hypot(to.x - last->second.x, to.z - last->second.z) < kStride) return;
  last->second = to;
  const GridMap* map = GridMap::Active();
  const std::string surface = map != nullptr ? FootstepSurface(*map, to) : "quay";
  const int variant = 1 + static_cast<int>(Scramble(to) % 3u);
  PlayKitSoundAt(walker, "audio/step_" + surface + std::to_string(variant), to);
}

void KitNearMiss(GameObject* shooter, Vec3 from) {
  const FpsPlayer* player = FpsPlayer::Active();
  if (player == nullptr) return;
  const Vec3 ear = player->Position();
  const float dx = ear.x - from.x;
  const float dz = ear.z - from.z;
  const float d = std::max(0.1f, std::hypot(dx, dz));
  // Beside the player and a little past, on one side or the other.
  const std::uint32_t bits = Scramble(from + ear);
  const float side = (bits & 1u) != 0 ? 1.0f : -1.0f;
  const float off = 0.5f + static_cast<float>((bits >> 1) % 100u) * 0.008f;
  const Vec3 at{ear.x + dx / d * 0.8f + dz / d * off * side, 0.0f, ear.z + dz / d * 0.8f - dx / d * off * side};
  const bool whine = (bits >> 8) % 3u == 0;
  PlayKitSoundAt(shooter, whine ? "audio/ricochet" + std::to_string(1 + (bits >> 10) % 2u) : "audio/impact", at);
}

float HeardVolume(Vec3 at) {
  const FpsPlayer* player = FpsPlayer::Active();
  if (player == nullptr) return 1.0f;
  const Vec3 ear = player->Position();
  const float distance = std::hypot(at.x - ear.x, at.z - ear.z);
  // Full within a few steps, then about half at ten units and a quarter across a big hall.
  return Clamp01(1.4f / (1.0f + 0.1f * distance) - 0.15f);
}

}  // namespace rl::fps
