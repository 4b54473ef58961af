#pragma once

#include <string>

namespace rl {

class Engine;
class SdlPlatform;

// The shop's weapon pictures, drawn by the game itself: each picture the shop
// names (weapons/weaponNN) shows the first-person model of the first shop
// weapon that uses it, side-on in a studio light, drawn off-screen and shrunk
// 4:1 to 320x160 with a transparent background. Opens the menu for the
// shop's catalog, then the first story for the player's weapon list.
// Returns false with the reason in `error` at the first picture that cannot be drawn.
bool WriteWeaponPictures(Engine& engine, SdlPlatform& platform, const std::string& folder, std::string& error);

}  // namespace rl
