/*
 * Registers AudioSource with the engine's component registry, with Play and Stop as its named
 * actions.
 */
#include "platform/sound/SoundComponents.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/sound/AudioSource.h"

namespace rl {

void RegisterSoundComponents(ComponentRegistry& registry) {
  registry.Register<AudioSource>().Action("Play", &AudioSource::Play).Action("Stop", &AudioSource::Stop);
}

}  // namespace rl
