#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rl {

// Lays the rows that a screen copies from a template out in a grid: on the
// parent of the rows, it says how far apart row copies sit. The first row
// keeps the template's own placement.
class MenuGrid : public Behaviour<MenuGrid> {
 public:
  static constexpr const char* kTypeName = "MenuGrid";

  int columns = 1;
  Vec2 cellStep{0.0f, 80.0f};

  void Reflect(FieldVisitor& v) override;
  void Validate(std::vector<std::string>& problems) const override;

  // Places `row`, the index-th copy, relative to its template's placement.
  void Place(GameObject& row, int index) const;
};

}  // namespace rl
