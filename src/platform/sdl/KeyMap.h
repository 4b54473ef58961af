#pragma once

#include "platform/input/Input.h"

namespace rl {

// The game's key for an SDL key symbol; None for keys the game does not use.
// Android's back button is the back key, like Escape.
KeyCode KeyCodeFromSdl(int sdlKeycode);

// Mouse button index (0 left, 1 right, 2 middle) for an SDL button, or -1.
int MouseButtonFromSdl(int sdlButton);

}  // namespace rl
