#pragma once

#include <string>

namespace rl {
class GameObject;
}

namespace rl::fps {

// Plays a sound asset ("audio/shot_rifle") from `source`, through the sound
// package's AudioSource when the game has one; silent otherwise.
void PlayKitSound(GameObject* source, const std::string& clip);

}  // namespace rl::fps
