/*
 * Lays rows out as a grid, filling each line from the left before starting the next.
 */
#include "frontend/MenuGrid.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Reflect.h"

void MenuGrid::Reflect(rl::FieldVisitor& v) {
  rl::Field(v, "columns", columns);
  rl::Field(v, "cellStep", cellStep);
}

void MenuGrid::Validate(std::vector<std::string>& problems) const {
  if (columns < 1) problems.push_back("columns: must be at least 1");
}

// The offset is added to the row's present position, so place a row once. With 3 columns, index 7
// moves by 1 step across and 2 down the lines.
void MenuGrid::Place(rl::GameObject& row, int index) const {
  const int perRow = columns < 1 ? 1 : columns;
  const float column = static_cast<float>(index % perRow);
  const int lineIndex = index / perRow;  // whole rows above this one
  const float line = static_cast<float>(lineIndex);
  row.rect.position = row.rect.position + rl::Vec2{column * cellStep.x, line * cellStep.y};
}
