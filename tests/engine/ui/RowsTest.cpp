/*
 * Checks helpers for list rows and for the click sound. Row names are read as indexes, and a
 * hidden template is copied into a visible row placed by its parent's grid. The last test ties a
 * sound callback to a component and shows that destroying its object silences it.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/ClickSound.h"
#include "engine/ui/MenuGrid.h"
#include "engine/ui/Rows.h"

namespace rl {
namespace {

TEST(Rows, ReadAnIndexOnlyFromANameOfDecimalDigits) {
  struct Case {
    const char* name;
    bool ok;
    int index;
  };
  // Signs, spaces and letters are refused wherever they stand, and so is an empty name. The last
  // name is all digits but exceeds a 32-bit int.
  const Case cases[] = {{"0", true, 0},   {"12", true, 12}, {"", false, 0},
                        {"-1", false, 0}, {"+1", false, 0}, {"3a", false, 0},
                        {"a3", false, 0}, {" 3", false, 0}, {"99999999999", false, 0}};
  for (const Case& c : cases) {
    int index = 0;
    EXPECT_EQ(Rows::ParseRowIndex(c.name, index), c.ok) << '"' << c.name << '"';
    // For a refused name the value left in index is not part of the check.
    if (c.ok) {
      EXPECT_EQ(index, c.index) << '"' << c.name << '"';
    }
  }
}

TEST(Rows, ACopiedRowIsShownNamedAndPlacedInItsGrid) {
  Engine engine;
  GameObject* content = engine.activeScene().AddRoot(std::make_unique<GameObject>("Content"));
  MenuGrid* grid = content->AddComponent<MenuGrid>();
  grid->columns = 2;
  grid->cellStep = {100.0f, 50.0f};
  auto row = std::make_unique<GameObject>("Template");
  row->SetActive(false);
  row->rect.position = {10.0f, 20.0f};
  content->AdoptDetachedChild(std::move(row));
  // With two columns, index 3 is column 1 of row 1: x is 10 + 100 = 110 and y is 20 + 50 = 70. The
  // copy must be active although its template is not.
  GameObject* made = Rows::MakeRow(*content->FindChild("Template"), content, 3);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->name(), "3");
  EXPECT_TRUE(made->activeInHierarchy());
  EXPECT_FLOAT_EQ(made->rect.position.x, 110.0f);
  EXPECT_FLOAT_EQ(made->rect.position.y, 70.0f);
}

// Does nothing of its own; the sound only needs a component whose lifetime it can follow.
class Clicker : public Behaviour<Clicker> {
 public:
  static constexpr const char* kTypeName = "RowsClicker";
};

TEST(ClickSound, IsSilentOnceItsPlayerIsDestroyed) {
  Engine engine;
  GameObject* object = engine.activeScene().AddRoot(std::make_unique<GameObject>("Audio"));
  int played = 0;
  ClickSound::Set(*object->AddComponent<Clicker>(), [&played] { ++played; });
  ClickSound::Play();
  GameObject::Destroy(object);
  // Gives the destruction a frame to take effect before the second Play, which must then leave the
  // count at 1.
  engine.Frame(1.0f / 60.0f);
  ClickSound::Play();
  EXPECT_EQ(played, 1);
}

}  // namespace
}  // namespace rl
