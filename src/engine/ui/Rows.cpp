/*
 * Makes list rows from a template and tells which one was pressed. The link is the row's name:
 * MakeRow writes the index there and PressedRowIndex reads it back from the selected object.
 */
#include "engine/ui/Rows.h"

#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/MenuGrid.h"

namespace rl {

GameObject* Rows::MakeRow(const GameObject& rowTemplate, GameObject* content, int index) {
  GameObject* row = GameObject::Instantiate(rowTemplate, content);
  if (row == nullptr) return nullptr;
  row->SetName(std::to_string(index));
  if (const MenuGrid* grid = content != nullptr ? content->GetComponent<MenuGrid>() : nullptr) {
    grid->Place(*row, index);
  }
  row->SetActive(true);  // templates are kept inactive
  return row;
}

bool Rows::ParseRowIndex(const std::string& name, int& index) {
  // from_chars would accept a minus sign, so "-1" must be turned away here.
  if (name.empty() || name.front() < '0' || name.front() > '9') return false;
  const char* end = name.data() + name.size();
  const auto [last, error] = std::from_chars(name.data(), end, index);
  // "12a" fails because parsing stops early, and a number too large for int sets the error.
  return error == std::errc() && last == end;
}

bool Rows::PressedRowIndex(int& index) {
  const GameObject* pressed = EventSystem::currentSelectedGameObject();
  return pressed != nullptr && ParseRowIndex(pressed->name(), index);
}

}  // namespace rl
