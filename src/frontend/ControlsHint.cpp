/*
 * Builds the one-line controls hint from the current bindings, or a fixed touch text, and writes
 * it into the Text beside the component. The text is made on enabling, so a key rebound while the
 * label is showing appears the next time it is enabled.
 */
#include "frontend/ControlsHint.h"

#include "platform/engine/GameObject.h"
#include "platform/input/Bindings.h"
#include "platform/input/Touch.h"
#include "platform/ui/Text.h"

namespace {

std::string LabelOf(rl::Action action) {
  return rl::BindingLabel(rl::Bindings::Get(action));
}

// "WASD" when every movement key has a one-letter name, else "W/A/S/D".
std::string MoveKeys() {
  const rl::Action order[] = {rl::Action::MoveForward, rl::Action::MoveLeft, rl::Action::MoveBack,
                              rl::Action::MoveRight};
  std::string joined;
  std::string slashed;
  bool short_names = true;
  for (rl::Action a : order) {
    const std::string label = LabelOf(a);
    // One longer name is enough to need the slashes: Up, Left, Down, Right becomes
    // "Up/Left/Down/Right", since "UpLeftDownRight" would be unreadable.
    short_names = short_names && label.size() == 1;
    joined += label;
    slashed += (slashed.empty() ? "" : "/") + label;
  }
  return short_names ? joined : slashed;
}

}  // namespace

std::string ControlsHint::Describe() {
  // Touch wins over the bindings once it has been seen.
  if (rl::Touch::seen())
    return "Left thumb moves  |  Drag on the right to aim  |  Buttons fire, zoom, reload, throw, switch";
  return MoveKeys() + " move  |  Mouse aim  |  " + LabelOf(rl::Action::Fire) + " fire  |  " +
         LabelOf(rl::Action::Zoom) + " scope  |  " + LabelOf(rl::Action::Reload) + " reload  |  " +
         LabelOf(rl::Action::Grenade) + " grenade";
}

void ControlsHint::OnEnable() {
  if (auto* label = gameObject()->GetComponent<rl::Text>()) label->text = Describe();
}
