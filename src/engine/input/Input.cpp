/*
 * Collects keyboard, mouse and pointer events into one shared state that game code reads during
 * the frame. The Set functions keep what is held and latch an edge on each change; EndFrame clears
 * edges and motion but leaves held keys and buttons, and it also closes the frame for Gamepad and
 * Touch. Key names for scripts and key labels for players are handled here too.
 */
#include "engine/input/Input.h"

#include <cctype>
#include <string>

#include "engine/input/Gamepad.h"
#include "engine/input/Touch.h"

namespace rl {
namespace {

constexpr int kKeys = static_cast<int>(KeyCode::Count);
constexpr int kButtons = 3;

struct InputState {
  std::array<bool, kKeys> held{};
  std::array<bool, kKeys> down{};
  std::array<bool, kKeys> up{};
  std::array<bool, kButtons> buttonHeld{};
  std::array<bool, kButtons> buttonDown{};
  std::array<bool, kButtons> buttonUp{};
  // Starts off the canvas, so nothing at its top-left corner looks pointed at before the first
  // pointer event.
  Vec2 pointer{-1.0f, -1.0f};
  bool inside = false;
  Vec2 delta;
  float wheel = 0.0f;
  bool pointerIsTouch = false;
};

InputState& State() {
  static InputState state;
  return state;
}

// KeyCode::None is 0 and counts as invalid, hence the strict lower bound.
int Index(KeyCode key) {
  const int i = static_cast<int>(key);
  return i > 0 && i < kKeys ? i : -1;
}

bool ValidButton(int button) {
  return button >= 0 && button < kButtons;
}

}  // namespace

KeyCode KeyCodeFromName(std::string_view name) {
  std::string n;
  for (char c : name) n += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Letters and digits use their character code as KeyCode, so the cast is enough: "W" becomes
  // 'w', 119.
  if (n.size() == 1 && (std::isalnum(static_cast<unsigned char>(n[0])) != 0)) return static_cast<KeyCode>(n[0]);
  struct Named {
    const char* name;
    KeyCode key;
  };
  static constexpr Named kNamed[] = {
      {"escape", KeyCode::Escape},
      {"esc", KeyCode::Escape},
      {"back", KeyCode::Escape},
      {"return", KeyCode::Return},
      {"enter", KeyCode::Return},
      {"space", KeyCode::Space},
      {"tab", KeyCode::Tab},
      {"backspace", KeyCode::Backspace},
      {"up", KeyCode::Up},
      {"down", KeyCode::Down},
      {"left", KeyCode::Left},
      {"right", KeyCode::Right},
      {"shift", KeyCode::LeftShift},
      {"left-shift", KeyCode::LeftShift},
      {"ctrl", KeyCode::LeftControl},
      {"f11", KeyCode::F11},
      {"f1", KeyCode::F1},
      {"f12", KeyCode::F12},
  };
  // The name is already lower-case, so the table's entries must be too. An unlisted name ends as
  // KeyCode::None.
  for (const Named& entry : kNamed) {
    if (n == entry.name) return entry.key;
  }
  return KeyCode::None;
}

namespace {

// Kept apart from InputState, so Input::Reset does not drop the labeler.
KeyLabeler& Labeler() {
  static KeyLabeler labeler = nullptr;
  return labeler;
}

std::string UsKeyLabel(KeyCode key) {
  const int k = static_cast<int>(key);
  if ((k >= 'a' && k <= 'z') || (k >= '0' && k <= '9')) {
    return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(k))));
  }
  // F5 is 286, and 286 - 282 + 1 = 5; this needs the F keys to have consecutive codes.
  if (key >= KeyCode::F1 && key <= KeyCode::F12) return "F" + std::to_string(k - static_cast<int>(KeyCode::F1) + 1);
  switch (key) {
    case KeyCode::Backspace:
      return "Backspace";
    case KeyCode::Tab:
      return "Tab";
    case KeyCode::Return:
      return "Return";
    case KeyCode::Escape:
      return "Escape";
    case KeyCode::Space:
      return "Space";
    case KeyCode::Up:
      return "Up";
    case KeyCode::Down:
      return "Down";
    case KeyCode::Left:
      return "Left";
    case KeyCode::Right:
      return "Right";
    case KeyCode::LeftShift:
      return "Left Shift";
    case KeyCode::RightShift:
      return "Right Shift";
    case KeyCode::LeftControl:
      return "Left Ctrl";
    default:
      return {};
  }
}

}  // namespace

// An empty answer from the labeler means it has no name for the key, and the US name is used. If
// that is empty as well, the result is empty, which IsBindable in Bindings.cpp takes as a key that
// cannot be bound.
std::string KeyLabel(KeyCode key) {
  if (Labeler() != nullptr) {
    std::string label = Labeler()(key);
    if (!label.empty()) return label;
  }
  return UsKeyLabel(key);
}

void SetKeyLabeler(KeyLabeler labeler) {
  Labeler() = labeler;
}

bool Input::GetKey(KeyCode key) {
  return Index(key) >= 0 && State().held[Index(key)];
}
bool Input::GetKeyDown(KeyCode key) {
  return Index(key) >= 0 && State().down[Index(key)];
}
bool Input::GetKeyUp(KeyCode key) {
  return Index(key) >= 0 && State().up[Index(key)];
}
bool Input::GetMouseButton(int b) {
  return ValidButton(b) && State().buttonHeld[b];
}
bool Input::GetMouseButtonDown(int b) {
  return ValidButton(b) && State().buttonDown[b];
}
bool Input::GetMouseButtonUp(int b) {
  return ValidButton(b) && State().buttonUp[b];
}
Vec2 Input::pointerPosition() {
  return State().pointer;
}
bool Input::pointerIsTouch() {
  return State().pointerIsTouch;
}
bool Input::pointerInside() {
  return State().inside;
}
Vec2 Input::mouseDelta() {
  return State().delta;
}
float Input::mouseWheel() {
  return State().wheel;
}

void Input::SetKey(KeyCode key, bool isDown) {
  const int i = Index(key);
  if (i < 0) return;
  InputState& s = State();
  // Edges come only from a change of the held state, so key repeat makes no new press. A press and
  // release within one frame set both edges, and the tap is not lost although held is false again.
  if (isDown && !s.held[i]) s.down[i] = true;
  if (!isDown && s.held[i]) s.up[i] = true;
  s.held[i] = isDown;
}

// Held stays set, so a repeated press report cannot bring the edge back; the key must be released
// first.
void Input::ConsumeKeyDown(KeyCode key) {
  if (const int i = Index(key); i >= 0) State().down[i] = false;
}

void Input::SetMouseButton(int b, bool isDown, bool fromTouch) {
  if (!ValidButton(b)) return;
  InputState& s = State();
  // A press records where it came from, and so does a mouse release. A finger's release leaves the
  // flag as it was, so code acting on the button-up edge can still tell that the press was a
  // touch.
  if (isDown || !fromTouch) s.pointerIsTouch = fromTouch;
  if (isDown && !s.buttonHeld[b]) s.buttonDown[b] = true;
  if (!isDown && s.buttonHeld[b]) s.buttonUp[b] = true;
  s.buttonHeld[b] = isDown;
}

void Input::SetPointer(Vec2 position, bool inside) {
  State().pointer = position;
  State().inside = inside;
}

// Several motion events can arrive in one frame, so they are summed until EndFrame clears them.
void Input::AddMouseDelta(Vec2 d) {
  State().delta = State().delta + d;
}
void Input::AddMouseWheel(float steps) {
  State().wheel += steps;
}

void Input::EndFrame() {
  Gamepad::EndFrame();
  Touch::EndFrame();
  InputState& s = State();
  s.down.fill(false);
  s.up.fill(false);
  s.buttonDown.fill(false);
  s.buttonUp.fill(false);
  s.delta = {};
  s.wheel = 0.0f;
}

// Held keys and buttons are dropped without "up" edges.
void Input::Reset() {
  Gamepad::Reset();
  Touch::Reset();
  State() = InputState{};
}

}  // namespace rl
