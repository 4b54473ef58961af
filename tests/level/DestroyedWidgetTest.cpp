// Content that puts a long-lived component on a HUD object makes that object a
// duplicate, which destroys itself; the controller must not write into it after.
#include "LevelFixture.h"
#include "state/GameEconomy.h"

namespace leveltest {
namespace {

class DestroyedWidgetTest : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    scenes.Clear();
    scenes.Add("StoryHarbor", [this] {
      auto roots = MakeLevelScene(layout);
      for (auto& root : roots) {
        if (rl::GameObject* kills = root->FindChild("HUD/Kills")) kills->AddComponent<GameEconomy>();
      }
      return roots;
    });
    store().SetInt("LevelToPlay", 2);
    StartLevel();
  }
};

TEST_F(DestroyedWidgetTest, ControllerStopsWritingToTheDestroyedCounterAndTheLogSaysWhatWentWithIt) {
  Frames(3);  // the duplicate's object goes at the end of the first frame
  EXPECT_EQ(w.controller->TotalEnemyCountText.Get(), nullptr);
  EXPECT_TRUE(rl::Log::Contains("a second GameEconomy destroys its object \"Canvas/HUD/Kills\" and with it 1 other"))
      << (rl::Log::Lines().empty() ? "" : rl::Log::Lines().back());
  const int left = w.controller->TotalEnemyCount;
  w.controller->NPCDie("NeckHead", 12.0f, "Player");
  Frames(3);
  EXPECT_EQ(w.controller->TotalEnemyCount, left - 1);
  EXPECT_NE(w.ammo->text, "");  // the rest of the HUD still runs
}

}  // namespace
}  // namespace leveltest
