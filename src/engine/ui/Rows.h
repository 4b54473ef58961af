#pragma once

#include <string>

namespace rl {

class GameObject;

// Screens with one row per record copy an inactive row template under a
// content object and name each copy, and its button, with the record's index
// in decimal digits; the pressed row is read back from that name.
class Rows {
 public:
  // Copies `rowTemplate` under `content`, shows it, names it and places it in
  // the content's grid (a `MenuGrid` on `content`, when there is one).
  static GameObject* MakeRow(const GameObject& rowTemplate, GameObject* content, int index);
  static bool ParseRowIndex(const std::string& name, int& index);
  // The pressed button's row index, from the interface's selected object.
  static bool PressedRowIndex(int& index);
};

}  // namespace rl
