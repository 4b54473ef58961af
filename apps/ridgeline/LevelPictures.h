#pragma once

#include <string>

namespace rl {

class Engine;
class SdlPlatform;

// The selection screen's level pictures, drawn by the game itself: each level
// of each story started as the menu starts it, seen from the player's start
// without the HUD or the weapon in hand, drawn off-screen at the game's size
// and shrunk 4:1 to levels/storyS_levelNN.png under `folder`. Returns false
// with the reason in `error` at the first level that cannot be drawn.
bool WriteLevelPictures(Engine& engine, SdlPlatform& platform, const std::string& folder, std::string& error);

}  // namespace rl
