/*
 * Loads the KitDemo scene from the source tree's content and checks that the player rig, the
 * weapon list and the first enemy have the parts the kits look up by name or position. LoadDemo
 * registers the component types and reads the scene; the test then walks the loaded objects
 * without running a frame.
 */
#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/scenefile/SceneFileSource.h"
#include "engine/ui/UiComponents.h"
#include "kits/fps/FpsKitRegistration.h"
#include "kits/fps/KitTestWorld.h"
#include "kits/squad/SquadKitRegistration.h"
#include "services/sound/SoundComponents.h"
#include "view/ViewRegistration.h"

namespace {

// Registration comes before the load so that the component types in the content are known when its
// objects are built. Problems are added to errors for the caller to judge.
std::vector<std::unique_ptr<rl::GameObject>> LoadDemo(std::vector<std::string>& errors) {
  rl::ComponentRegistry& registry = rl::ComponentRegistry::Instance();
  rl::RegisterUiComponents(registry);
  rl::RegisterSoundComponents(registry);
  RegisterFpsKitComponents(registry);
  RegisterViewComponents(registry);
  RegisterSquadKitComponents(registry);
  return rl::LoadSceneFile(RIDGELINE_SOURCE_DIR "/content", "KitDemo", errors);
}

// Looks at the top level only and returns the first match, or null. The pointer is borrowed and
// lasts as long as roots keeps the object.
const rl::GameObject* Root(const std::vector<std::unique_ptr<rl::GameObject>>& roots, const std::string& name) {
  for (const auto& r : roots) {
    if (r->name() == name) return r.get();
  }
  return nullptr;
}

TEST(KitContentTest, DemoSceneAndPrefabsLoadWithTheRigTheLevelExpects) {
  rl::Engine engine;
  std::vector<std::string> errors;
  const auto roots = LoadDemo(errors);
  // Every load error is shown before the assertion stops the test, so one run lists them all.
  for (const std::string& e : errors) ADD_FAILURE() << e;
  ASSERT_TRUE(errors.empty());

  const rl::GameObject* player = Root(roots, "Player");
  ASSERT_NE(player, nullptr);
  ASSERT_NE(player->FindChild("FPS Camera"), nullptr);
  EXPECT_NE(player->FindChild("FPS Camera")->GetComponent<rl::fps::MouseLook>(), nullptr);
  const auto* fpsPlayer = player->FindChild("FPS Player")->GetComponent<rl::fps::FpsPlayer>();
  ASSERT_NE(fpsPlayer, nullptr);
  EXPECT_NE(fpsPlayer->painFade, nullptr);
  EXPECT_NE(fpsPlayer->crosshair, nullptr);
  EXPECT_NE(fpsPlayer->hitMarker, nullptr);

  const auto* list = player->FindChild("FPS Weapons")->GetComponent<rl::fps::WeaponList>();
  ASSERT_NE(list, nullptr);
  // The fixed positions 10 and 7 are read below, so a short list must stop the test here.
  ASSERT_GE(list->weapons.size(), 16u);
  using F = rl::fps::WeaponFamily;
  EXPECT_EQ(list->weapons[10].family, F::grenade);
  EXPECT_TRUE(list->weapons[7].family == F::rifle || list->weapons[7].family == F::pistol);
  for (std::size_t i = 0; i < list->weapons.size(); ++i) {
    const rl::fps::Weapon& w = list->weapons[i];
    // Position 10 is the one place for a grenade, checked above; the rules below are for the guns.
    if (i == 10) continue;
    EXPECT_NE(w.family, F::grenade) << i;
    EXPECT_EQ(w.loadedBullets, w.magazineSize) << w.name;
    // The product is zero if either figure was left at zero, so one check covers both.
    EXPECT_GT(w.damage * w.fireRate, 0.0f) << w.name;
    // A sniper rifle must zoom even with zoomFov at 0, and another gun exactly when its zoomFov is
    // above 0.
    EXPECT_EQ(w.CanZoom(), w.family == F::sniper || w.zoomFov > 0.0f) << w.name;
  }

  const rl::GameObject* enemies = Root(roots, "AllLevels")->FindChild("Level 1/LevelEnemy");
  ASSERT_NE(enemies, nullptr);
  ASSERT_GE(enemies->childCount(), 3);
  // Only the first enemy is inspected; the others are merely counted.
  const rl::GameObject* soldier = enemies->GetChild(0);
  EXPECT_NE(soldier->GetComponent<rl::squad::Health>(), nullptr);
  EXPECT_NE(soldier->GetComponent<rl::squad::Soldier>(), nullptr);
  ASSERT_NE(soldier->FindChild("NeckHead"), nullptr);
  EXPECT_NE(soldier->FindChild("NeckHead")->GetComponent<rl::squad::HitBox>(), nullptr);
}

}  // namespace
