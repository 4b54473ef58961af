/*
 * Keeps a table with one key or mouse button number per level action and answers input questions
 * through it. The table starts as a copy of the defaults; Bind and ResetToDefaults change it, and
 * Held and Pressed look up an action's number there and ask Input about the key or button it
 * stands for. Key and button numbers share one int but lie in separate ranges, which is how a
 * binding's kind is told.
 */
#include "engine/input/Bindings.h"

#include <array>

#include "engine/core/Texts.h"

namespace rl {
namespace {

struct ActionInfo {
  const char* id;
  const char* label;
  int binding;
};

// Rows are found by Action value, so they must stay in the order of the enum; a row out of place
// would give an action another one's id, label and default.
constexpr std::array<ActionInfo, kActionCount> kActions = {{
    {"MoveForward", "Move forward", KeyBinding(KeyCode::W)},
    {"MoveBack", "Move back", KeyBinding(KeyCode::S)},
    {"MoveLeft", "Move left", KeyBinding(KeyCode::A)},
    {"MoveRight", "Move right", KeyBinding(KeyCode::D)},
    {"Run", "Run", KeyBinding(KeyCode::LeftShift)},
    {"Fire", "Fire", MouseBinding(0)},
    {"Zoom", "Zoom", MouseBinding(1)},
    {"Reload", "Reload", KeyBinding(KeyCode::R)},
    {"Grenade", "Grenade", KeyBinding(KeyCode::G)},
    {"Pause", "Pause", KeyBinding(KeyCode::P)},
    {"Weapon1", "Weapon 1", KeyBinding(KeyCode::Alpha1)},
    {"Weapon2", "Weapon 2", KeyBinding(KeyCode::Alpha2)},
    {"Weapon3", "Weapon 3", KeyBinding(KeyCode::Alpha3)},
    {"Weapon4", "Weapon 4", KeyBinding(KeyCode::Alpha4)},
    {"Weapon5", "Weapon 5", KeyBinding(KeyCode::Alpha5)},
    {"Weapon6", "Weapon 6", KeyBinding(KeyCode::Alpha6)},
    {"Weapon7", "Weapon 7", KeyBinding(KeyCode::Alpha7)},
    {"Weapon8", "Weapon 8", KeyBinding(KeyCode::Alpha8)},
    {"Weapon9", "Weapon 9", KeyBinding(KeyCode::Alpha9)},
}};

constexpr int kMouseButtons = 3;

// Filled from the defaults on the first call, so it is ready however early that call comes.
std::array<int, kActionCount>& Table() {
  static std::array<int, kActionCount> table = [] {
    std::array<int, kActionCount> t{};
    for (int i = 0; i < kActionCount; ++i) t[i] = kActions[i].binding;
    return t;
  }();
  return table;
}

// Action::Count and out-of-range values give -1, which callers test before touching a table.
int Index(Action action) {
  const int i = static_cast<int>(action);
  return i >= 0 && i < kActionCount ? i : -1;
}

// Keys are 1 to 319 and mouse buttons 400 to 402, so no number is both, and kNoBinding (0) is
// neither.
bool IsKey(int binding) {
  return binding > 0 && binding < static_cast<int>(KeyCode::Count);
}

bool IsMouse(int binding) {
  return binding >= kMouseBinding && binding < kMouseBinding + kMouseButtons;
}

std::string MouseLabel(int button) {
  switch (button) {
    case 0:
      return Texts::Get("key.leftClick", "Left click");
    case 1:
      return Texts::Get("key.rightClick", "Right click");
    default:
      return Texts::Get("key.middleClick", "Middle click");
  }
}

}  // namespace

bool IsBindable(int binding) {
  if (IsMouse(binding)) return true;
  if (!IsKey(binding)) return false;
  const auto key = static_cast<KeyCode>(binding);
  switch (key) {
    case KeyCode::Escape:
    case KeyCode::Up:
    case KeyCode::Down:
    case KeyCode::Left:
    case KeyCode::Right:
    case KeyCode::F11:
    case KeyCode::F12:
      return false;
    default:
      // Only keys the window can report have labels.
      return !KeyLabel(key).empty();
  }
}

// Goes through IsBindable, so the fixed keys such as Escape or the arrows also read "?" here.
std::string BindingLabel(int binding) {
  if (IsMouse(binding)) return MouseLabel(binding - kMouseBinding);
  if (!IsBindable(binding)) return "?";
  return KeyLabel(static_cast<KeyCode>(binding));
}

const char* Bindings::Id(Action action) {
  return Index(action) >= 0 ? kActions[Index(action)].id : "";
}

std::string Bindings::Label(Action action) {
  if (Index(action) < 0) return {};
  const ActionInfo& info = kActions[Index(action)];
  return Texts::Get(std::string("action.") + info.id, info.label);
}

Action Bindings::FromBinding(int binding) {
  for (int i = 0; i < kActionCount; ++i) {
    if (Table()[i] == binding) return static_cast<Action>(i);
  }
  return Action::Count;
}

int Bindings::Default(Action action) {
  return Index(action) >= 0 ? kActions[Index(action)].binding : kNoBinding;
}

int Bindings::Get(Action action) {
  return Index(action) >= 0 ? Table()[Index(action)] : kNoBinding;
}

// Swaps rather than leaving two actions on one key. With the defaults, binding Fire to R gives
// Reload Fire's old 400 (left button), sets Fire to 114 ('r') and returns Reload. Binding an
// action to the key it already has changes nothing and returns Count.
Action Bindings::Bind(Action action, int binding) {
  const int i = Index(action);
  if (i < 0 || !IsBindable(binding)) return Action::Count;
  auto& table = Table();
  const int old = table[i];
  Action swapped = Action::Count;
  for (int j = 0; j < kActionCount; ++j) {
    if (j != i && table[j] == binding) {
      table[j] = old;
      swapped = static_cast<Action>(j);
    }
  }
  table[i] = binding;
  return swapped;
}

void Bindings::ResetToDefaults() {
  for (int i = 0; i < kActionCount; ++i) Table()[i] = kActions[i].binding;
}

// An invalid action yields kNoBinding, which fails both range tests, so the answer is false.
bool Bindings::Held(Action action) {
  const int b = Get(action);
  if (IsMouse(b)) return Input::GetMouseButton(b - kMouseBinding);
  return IsKey(b) && Input::GetKey(static_cast<KeyCode>(b));
}

bool Bindings::Pressed(Action action) {
  const int b = Get(action);
  if (IsMouse(b)) return Input::GetMouseButtonDown(b - kMouseBinding);
  return IsKey(b) && Input::GetKeyDown(static_cast<KeyCode>(b));
}

// Keys are tried in rising code order and before the mouse buttons, so when several go down in one
// frame the lowest key code wins. Keys that cannot be bound are passed over.
int Bindings::PressedThisFrame() {
  for (int k = 1; k < static_cast<int>(KeyCode::Count); ++k) {
    if (Input::GetKeyDown(static_cast<KeyCode>(k)) && IsBindable(k)) return k;
  }
  for (int b = 0; b < kMouseButtons; ++b) {
    if (Input::GetMouseButtonDown(b)) return MouseBinding(b);
  }
  return kNoBinding;
}

}  // namespace rl
