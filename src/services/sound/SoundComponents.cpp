/*
 * Registers AudioSource with the component registry and binds the action names Play and Stop to
 * its methods.
 */
#include "services/sound/SoundComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "services/sound/AudioSource.h"

namespace rl {

void RegisterSoundComponents(ComponentRegistry& registry) {
  registry.Register<AudioSource>().Action("Play", &AudioSource::Play).Action("Stop", &AudioSource::Stop);
}

}  // namespace rl
