/*
 * Stateless lookups from SDL's key symbols and button numbers to the game's own codes, with
 * several SDL inputs sometimes folded into one code.
 */
#include "platform/sdl/KeyMap.h"

#include <SDL.h>

namespace rl {

KeyCode KeyCodeFromSdl(int key) {
  // SDL's printable keys and the control characters share our (ASCII) codes.
  if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9)) return static_cast<KeyCode>(key);
  // Relies on F1 to F12 being consecutive on both sides: SDLK_F3 is two past SDLK_F1, so it
  // becomes KeyCode::F1 + 2.
  if (key >= SDLK_F1 && key <= SDLK_F12) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
  }
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_UP:
      return KeyCode::Up;
    case SDLK_DOWN:
      return KeyCode::Down;
    case SDLK_LEFT:
      return KeyCode::Left;
    case SDLK_RIGHT:
      return KeyCode::Right;
    case SDLK_LSHIFT:
      return KeyCode::LeftShift;
    case SDLK_RSHIFT:
      return KeyCode::RightShift;
    // Both control keys come out as one code, unlike the shift keys, which stay apart.
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return KeyCode::LeftControl;
    default:
      return KeyCode::None;
  }
}

int MouseButtonFromSdl(int button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return 0;
    // SDL numbers middle before right, so subtracting one would swap them.
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

}  // namespace rl
