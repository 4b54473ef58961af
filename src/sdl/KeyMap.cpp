/*
 * Translates between SDL's key positions and the game's key codes in both directions, names keys
 * for display and renumbers mouse buttons. Letters, digits 1 to 9 and function keys are converted
 * by their distance from the first of their run, and the remaining keys come from one table that
 * both directions search.
 */
#include "sdl/KeyMap.h"

#include <SDL.h>

namespace rl {
namespace {

// Several positions may share one game key, so the order of the rows matters for the way back.
struct Position {
  SDL_Scancode scancode;
  KeyCode key;
};

// Keys that are not letters, digits or function keys.
constexpr Position kNamedPositions[] = {
    {SDL_SCANCODE_ESCAPE, KeyCode::Escape},       {SDL_SCANCODE_AC_BACK, KeyCode::Escape},
    {SDL_SCANCODE_RETURN, KeyCode::Return},       {SDL_SCANCODE_KP_ENTER, KeyCode::Return},
    {SDL_SCANCODE_SPACE, KeyCode::Space},         {SDL_SCANCODE_TAB, KeyCode::Tab},
    {SDL_SCANCODE_BACKSPACE, KeyCode::Backspace}, {SDL_SCANCODE_UP, KeyCode::Up},
    {SDL_SCANCODE_DOWN, KeyCode::Down},           {SDL_SCANCODE_LEFT, KeyCode::Left},
    {SDL_SCANCODE_RIGHT, KeyCode::Right},         {SDL_SCANCODE_LSHIFT, KeyCode::LeftShift},
    {SDL_SCANCODE_RSHIFT, KeyCode::RightShift},   {SDL_SCANCODE_LCTRL, KeyCode::LeftControl},
    {SDL_SCANCODE_RCTRL, KeyCode::LeftControl},
};

}  // namespace

// Letters and digits of KeyCode have their character values. W lies 22 places after A in SDL's
// list, so it becomes 'a' + 22, which is 'w'.
KeyCode KeyCodeFromScancode(int code) {
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) return static_cast<KeyCode>('a' + (code - SDL_SCANCODE_A));
  // SDL orders the number row 1..9, then 0.
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) return static_cast<KeyCode>('1' + (code - SDL_SCANCODE_1));
  if (code == SDL_SCANCODE_0) return KeyCode::Alpha0;
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (code - SDL_SCANCODE_F1));
  }
  for (const Position& p : kNamedPositions) {
    if (p.scancode == code) return p.key;
  }
  return KeyCode::None;
}

int ScancodeFromKeyCode(KeyCode key) {
  const int k = static_cast<int>(key);
  if (k >= 'a' && k <= 'z') return SDL_SCANCODE_A + (k - 'a');
  if (k >= '1' && k <= '9') return SDL_SCANCODE_1 + (k - '1');
  if (key == KeyCode::Alpha0) return SDL_SCANCODE_0;
  if (key >= KeyCode::F1 && key <= KeyCode::F12) return SDL_SCANCODE_F1 + (k - static_cast<int>(KeyCode::F1));
  // The first row with the key wins: Return gives the main Enter key rather than the keypad's, and
  // LeftControl the left one.
  for (const Position& p : kNamedPositions) {
    if (p.key == key) return p.scancode;
  }
  return SDL_SCANCODE_UNKNOWN;
}

std::string LayoutKeyLabel(KeyCode key) {
  const int scancode = ScancodeFromKeyCode(key);
  if (scancode == SDL_SCANCODE_UNKNOWN) return {};
  const SDL_Keycode symbol = SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(scancode));
  const char* name = symbol != SDLK_UNKNOWN ? SDL_GetKeyName(symbol) : "";
  // When the layout gives no symbol, or one without a name, the name of the position itself is
  // used.
  if (name == nullptr || name[0] == '\0') name = SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
  return name != nullptr ? std::string(name) : std::string();
}

// SDL counts left, middle, right as 1, 2, 3, so right and middle change places here.
int MouseButtonFromSdl(int button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

}  // namespace rl
