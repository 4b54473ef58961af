/*
 * Builds the HUD's line of controls afresh each frame from the current weapons and key bindings,
 * and writes it to the label when it differs. LineFor chooses between three kinds of line: the
 * empty gun's, the touch controls', or a list of parts joined by bars. IsWarning decides both that
 * choice and the label's colour and size, so text and look change together. Update remembers the
 * plain look while the warning shows.
 */
#include "kits/fps/ControlsHint.h"

#include <algorithm>
#include <vector>

#include "engine/core/Texts.h"
#include "engine/input/Bindings.h"
#include "engine/input/Touch.h"
#include "engine/ui/Text.h"
#include "kits/fps/AmmoPickup.h"
#include "kits/fps/WeaponList.h"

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
    // One longer label changes the whole result: W, A, S, D give "WASD", but W, A, S, Left give
    // "W/A/S/Left", as "WASLeft" would be hard to read.
    shortNames = shortNames && label.size() == 1;
    joined += label;
    slashed += (slashed.empty() ? "" : "/") + label;
  }
  return shortNames ? joined : slashed;
}

// With the gun in hand empty the line says how to fight on, not which keys do what:
// a new player who ran dry would otherwise stand there until the clock ran out.
std::string DryLine(const WeaponList& weapons) {
  // A loaded gun in the other slot comes before any pickup; a negative slot means there is none to
  // switch to.
  if (const int slot = weapons.OtherLoadedSlot(); slot >= 0) {
    if (Touch::seen())
      return Texts::Get("hud.dry.switchTouch", "Out of ammo  |  The switch button takes the other gun");
    return Texts::Format("hud.dry.switch", "Out of ammo  |  {key} or wheel switch gun",
                         {{"key", LabelOf(slot == 0 ? Action::Weapon1 : Action::Weapon2)}});
  }
  const std::vector<AmmoPickup*>& pickups = AmmoPickup::All();
  // One untaken pickup is enough, however far from the player it lies.
  if (std::any_of(pickups.begin(), pickups.end(), [](const AmmoPickup* p) { return !p->taken(); })) {
    return Texts::Get("hud.dry.pickups",
                      "Out of ammo  |  Walk over the magazines a fallen soldier drops, or an ammo crate");
  }
  return Texts::Get("hud.dry", "Out of ammo");
}

}  // namespace

void ControlsHint::Reflect(FieldVisitor& v) {
  Field(v, "label", label);
  Field(v, "extra", extra);
  Field(v, "pause", pause);
  Field(v, "warningColor", warningColor);
}

bool ControlsHint::IsWarning(const WeaponList* weapons) {
  return weapons != nullptr && weapons->Current() != nullptr && weapons->Current()->Dry();
}

std::string ControlsHint::LineFor(const WeaponList* weapons, const std::string& extra, bool withPause) {
  // Tested before touch, so an empty gun's advice also replaces the touch line. A true result also
  // proves that weapons is not null, which the dereference needs.
  if (IsWarning(weapons)) return DryLine(*weapons);
  if (Touch::seen())
    return Texts::Get("hud.hint.touch",
                      "Left thumb moves  |  Drag on the right to aim  |  Buttons fire, zoom, reload, throw, switch");
  std::vector<std::string> parts{Texts::Format("hud.hint.move", "{keys} move", {{"keys", MoveKeys()}}),
                                 Texts::Format("hud.hint.fire", "{key} fire", {{"key", LabelOf(Action::Fire)}})};
  if (weapons != nullptr) {
    const Weapon* inHand = weapons->Current();
    // A grenade in hand gets neither the scope nor the aim part.
    if (inHand != nullptr && !inHand->IsGrenade()) {
      parts.push_back(inHand->CanZoom()
                          ? Texts::Format("hud.hint.scope", "{key} scope", {{"key", LabelOf(Action::Zoom)}})
                          : Texts::Format("hud.hint.aim", "{key} aim", {{"key", LabelOf(Action::Zoom)}}));
    }
    if (weapons->SlotPosition(1) >= 0) {
      parts.push_back(Texts::Format("hud.hint.switch", "{first} / {second} or wheel switch gun",
                                    {{"first", LabelOf(Action::Weapon1)}, {"second", LabelOf(Action::Weapon2)}}));
    }
    parts.push_back(Texts::Format("hud.hint.reload", "{key} reload", {{"key", LabelOf(Action::Reload)}}));
    if (weapons->HasGrenades()) {
      parts.push_back(Texts::Format("hud.hint.grenade", "{key} grenade", {{"key", LabelOf(Action::Grenade)}}));
    }
  }
  if (withPause)
    parts.push_back(Texts::Format("hud.hint.pause", "Esc or {key} pause", {{"key", LabelOf(Action::Pause)}}));
  if (!extra.empty()) parts.push_back(extra);
  std::string line;
  // The separator goes before every part but the first, so two parts give "WASD move  |  R reload"
  // with no bar at either end.
  for (const std::string& part : parts) line += (line.empty() ? "" : "  |  ") + part;
  return line;
}

void ControlsHint::Update() {
  if (label == nullptr) return;
  const WeaponList* weapons = WeaponList::Active();
  std::string line = LineFor(weapons, extra, pause);
  if (line != label->text) label->text = std::move(line);
  const bool warning = IsWarning(weapons);
  // The look changes only when the warning starts or ends. Saving it on every warning frame would
  // store the warning's own colour as the plain one and make the text grow each time.
  if (warning == warned_) return;
  if (warning) {
    plainColor_ = label->color;
    plainSize_ = label->fontSize;
    label->color = warningColor;
    // A quarter larger in whole numbers: 20 becomes 25, and 18 becomes 22 because the division
    // drops the remainder.
    label->fontSize = plainSize_ + plainSize_ / 4;
  } else {
    label->color = plainColor_;
    label->fontSize = plainSize_;
  }
  warned_ = warning;
}

}  // namespace rl::fps
