/*
 * Places copied rows in a grid, filling each line from the left before starting the next.
 */
#include "engine/ui/MenuGrid.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"

namespace rl {

void MenuGrid::Reflect(FieldVisitor& v) {
  Field(v, "columns", columns);
  Field(v, "cellStep", cellStep);
}

void MenuGrid::Validate(std::vector<std::string>& problems) const {
  if (columns < 1) problems.push_back("columns: must be at least 1");
}

void MenuGrid::Place(GameObject& row, int index) const {
  // Guards the division below against a column count that Validate would report.
  const int perRow = columns < 1 ? 1 : columns;
  const float column = static_cast<float>(index % perRow);
  const int lineIndex = index / perRow;  // whole rows above this one
  const float line = static_cast<float>(lineIndex);
  row.rect.position = row.rect.position + Vec2{column * cellStep.x, line * cellStep.y};
}

}  // namespace rl
