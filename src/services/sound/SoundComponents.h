#pragma once

namespace rl {

class ComponentRegistry;

// The sound types scene files may use: AudioSource.
void RegisterSoundComponents(ComponentRegistry& registry);

}  // namespace rl
