#include "platform/fpskit/ControlsHint.h"

#include <vector>

#include "platform/fpskit/WeaponList.h"
#include "platform/ui/Text.h"

namespace rl::fps {

void ControlsHint::Reflect(FieldVisitor& v) {
  Field(v, "label", label);
  Field(v, "extra", extra);
}

std::string ControlsHint::LineFor(const WeaponList* weapons, const std::string& extra) {
  std::vector<std::string> parts{"WASD move", "Left click fire"};
  if (weapons != nullptr) {
    const Weapon* inHand = weapons->Current();
    if (inHand != nullptr && inHand->CanZoom()) parts.emplace_back("Right click scope");
    if (weapons->SlotPosition(1) >= 0) parts.emplace_back("1 / 2 or wheel switch gun");
    parts.emplace_back("R reload");
    if (weapons->HasGrenades()) parts.emplace_back("G grenade");
  }
  if (!extra.empty()) parts.push_back(extra);
  std::string line;
  for (const std::string& part : parts) line += (line.empty() ? "" : "  |  ") + part;
  return line;
}

void ControlsHint::Update() {
  if (label == nullptr) return;
  std::string line = LineFor(WeaponList::Active(), extra);
  if (line != label->text) label->text = std::move(line);
}

}  // namespace rl::fps
