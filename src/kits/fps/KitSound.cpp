#include "kits/fps/KitSound.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "kits/fps/FpsPlayer.h"
#include "services/sound/AudioSource.h"
#include "services/sound/SoundSystem.h"

namespace rl::fps {

void PlayKitSound(GameObject* source, const std::string& clip, float volumeScale) {
  if (source == nullptr || !source->activeInHierarchy() || volumeScale <= 0.0f) return;
  const auto* audio = source->GetComponent<rl::AudioSource>();
  if (audio == nullptr || !audio->isActiveAndEnabled()) return;
  SoundSystem::PlaySound(AudioClipRef{clip}, TrackOptions{.volume = audio->volume * Clamp01(volumeScale)});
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
