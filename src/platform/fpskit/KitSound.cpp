/*
 * Plays a clip on an object's AudioSource, or compiles to an empty function when that header is
 * absent from the build. A null or inactive object, or a missing or disabled AudioSource, gives
 * silence.
 */
#include "platform/fpskit/KitSound.h"

#include "platform/engine/GameObject.h"

#if __has_include("platform/sound/AudioSource.h")
#include "platform/sound/AudioSource.h"
#define RL_KIT_HAS_AUDIO_SOURCE 1
#endif

namespace rl::fps {

#ifdef RL_KIT_HAS_AUDIO_SOURCE
namespace {
// Works with whichever shape the source's clip field has; plays whatever it holds otherwise.
template <class Source>
void PlayOn(Source& source, const std::string& clip) {
  // clip.name is tried first, then clip itself. This has to stay in a template: only there does a
  // requires on a missing member read as false instead of failing to compile.
  if constexpr (requires { source.clip.name = clip; }) {
    source.clip.name = clip;
  } else if constexpr (requires { source.clip = clip; }) {
    source.clip = clip;
  }
  if constexpr (requires { source.Play(); }) source.Play();
}
}  // namespace

void PlayKitSound(GameObject* source, const std::string& clip) {
  if (source == nullptr || !source->activeInHierarchy()) return;
  auto* audio = source->GetComponent<rl::AudioSource>();
  if (audio == nullptr || !audio->isActiveAndEnabled()) return;
  PlayOn(*audio, clip);
}
#else
void PlayKitSound(GameObject* /*source*/, const std::string& /*clip*/) {}
#endif

}  // namespace rl::fps
