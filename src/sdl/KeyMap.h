#pragma once

#include <string>

#include "engine/input/Input.h"

namespace rl {

// The game's key for an SDL key position (scancode): the key where that
// letter sits on a US keyboard, whatever the layout prints on it, so WASD
// and the number row are the same physical keys on every layout. None for
// keys the game does not use. Android's back button is the back key, like Escape.
KeyCode KeyCodeFromScancode(int sdlScancode);
// The SDL scancode of a game key, or 0 (unknown) for None.
int ScancodeFromKeyCode(KeyCode key);
// What the player's layout prints on that key ("Z" for W on a French
// keyboard); empty when SDL has no name for it.
std::string LayoutKeyLabel(KeyCode key);

// Mouse button index (0 left, 1 right, 2 middle) for an SDL button, or -1.
int MouseButtonFromSdl(int sdlButton);

}  // namespace rl
