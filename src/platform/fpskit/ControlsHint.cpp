/*
 * Builds the HUD's one-line list of controls from the current key bindings and the active weapon
 * list. Update rebuilds the line each time it runs and touches the label only when the text
 * differs, so a new binding or gun shows without any notification.
 */
#include "platform/fpskit/ControlsHint.h"

#include <vector>

#include "platform/fpskit/WeaponList.h"
#include "platform/input/Bindings.h"
#include "platform/input/Touch.h"
#include "platform/ui/Text.h"

namespace rl::fps {
namespace {

std::string LabelOf(Action action) {
  return BindingLabel(Bindings::Get(action));
}

// "WASD" when every movement key has a one-letter name, else "W/A/S/D".
std::string MoveKeys() {
  const Action order[] = {Action::MoveForward, Action::MoveLeft, Action::MoveBack, Action::MoveRight};
  std::string joined;
  std::string slashed;
  bool shortNames = true;
  for (Action a : order) {
    const std::string label = LabelOf(a);
    // One longer name switches the whole group: W, A, S and Left give "W/A/S/Left". size() counts
    // bytes, not letters.
    shortNames = shortNames && label.size() == 1;
    joined += label;
    slashed += (slashed.empty() ? "" : "/") + label;
  }
  return shortNames ? joined : slashed;
}

}  // namespace

void ControlsHint::Reflect(FieldVisitor& v) {
  Field(v, "label", label);
  Field(v, "extra", extra);
  Field(v, "pause", pause);
}

std::string ControlsHint::LineFor(const WeaponList* weapons, const std::string& extra, bool withPause) {
  // Once touch has been seen the line is fixed: weapons, extra and bindings are not consulted.
  if (Touch::seen())
    return "Left thumb moves  |  Drag on the right to aim  |  Buttons fire, zoom, reload, throw, switch";
  std::vector<std::string> parts{MoveKeys() + " move", LabelOf(Action::Fire) + " fire"};
  if (weapons != nullptr) {
    const Weapon* inHand = weapons->Current();
    // Without a gun in hand the scope is left out, while reload below needs only a weapon list.
    if (inHand != nullptr && inHand->CanZoom()) parts.push_back(LabelOf(Action::Zoom) + " scope");
    if (weapons->SlotPosition(1) >= 0) {
      parts.push_back(LabelOf(Action::Weapon1) + " / " + LabelOf(Action::Weapon2) + " or wheel switch gun");
    }
    parts.push_back(LabelOf(Action::Reload) + " reload");
    if (weapons->HasGrenades()) parts.push_back(LabelOf(Action::Grenade) + " grenade");
  }
  if (withPause) parts.push_back("Esc or " + LabelOf(Action::Pause) + " pause");
  if (!extra.empty()) parts.push_back(extra);
  std::string line;
  for (const std::string& part : parts) line += (line.empty() ? "" : "  |  ") + part;
  return line;
}

void ControlsHint::Update() {
  if (label == nullptr) return;
  std::string line = LineFor(WeaponList::Active(), extra, pause);
  if (line != label->text) label->text = std::move(line);
}

}  // namespace rl::fps
