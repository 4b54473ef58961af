#include <gtest/gtest.h>

#include "platform/engine/ScenarioCommands.h"
#include "platform/fpskit/KitScenarioCommands.h"
#include "platform/fpskit/KitTestWorld.h"
#include "platform/gfx/LevelView.h"
#include "platform/model/ModelAnimator.h"
#include "platform/model/ModelRenderer.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/squadkit/SoldierAnimation.h"
#include "platform/squadkit/SoldierPrefab.h"

namespace {

bool RunLine(kittest::World& world, std::vector<std::string> words) {
  RegisterKitScenarioCommands();
  const std::string name = words.front();
  words.erase(words.begin());
  const auto* handler = rl::ScenarioCommands::Instance().Find(name);
  if (handler == nullptr) return false;
  rl::ScenarioContext context;
  const bool ok = (*handler)(words, context);
  world.Step(context.framesToRun);
  return ok;
}

struct Stance {
  const char* label;
  const char* clip;
  float seconds;  // into the clip, mid-stride for the walk
};

// After `aim PATH part P` the picture under the crosshair is part P of that
// soldier, in each stance, and the shot's hit boxes agree with the picture.
TEST(SoldierModelTest, AimAtAPartPutsThatPartOfTheDrawnModelUnderTheCrosshair) {
  soldiertest::UseGeneratedAssets();
  // One GL context for the whole table.
  rl::SdlPlatform platform;
  rl::SdlPlatform::Options options;
  options.headless = true;
  options.width = 320;
  options.height = 180;
  ASSERT_TRUE(platform.Open(options));
  const Stance stances[] = {{"standing", "idle", 1.0f}, {"walking", "walk", 0.3f}, {"aiming", "aim", 0.8f}};
  for (const Stance& s : stances) {
    for (const char* part : {"NeckHead", "Body", "Legs"}) {
      SCOPED_TRACE(std::string(s.label) + ", " + part);
      kittest::World world;
      world.Arm({7});
      world.Begin();
      auto view = std::make_unique<rl::GameObject>("View");
      auto* levelView = view->AddComponent<rl::gfx::LevelView>();
      levelView->drawWeapon = false;
      world.Add(std::move(view));
      auto loaded = soldiertest::LoadSoldier("Guard", 3.1f, 6.5f, 200.0f);
      ASSERT_NE(loaded, nullptr);
      rl::GameObject* guard = world.Add(std::move(loaded), world.levelObject);
      // The stance is set here rather than left to the brain.
      guard->GetComponent<rl::squad::Soldier>()->SetEnabled(false);
      guard->GetComponent<rl::squad::SoldierAnimation>()->SetEnabled(false);
      auto* animator = guard->GetComponent<rl::model::ModelAnimator>();
      world.Step();
      animator->Play(s.clip, true, 0.0f, true);
      animator->Advance(s.seconds);
      world.Step();

      ASSERT_TRUE(RunLine(world, {"aim", "Level/Guard", "part", part}));
      const rl::gfx::LevelView::Picked picked = levelView->PickCentre();
      EXPECT_EQ(picked.object, guard);
      ASSERT_NE(picked.part, nullptr);
      EXPECT_EQ(picked.part->name(), part);
      rl::fps::ShotHit hit;
      ASSERT_TRUE(rl::fps::TraceShot(world.look->EyePosition(), world.look->yaw(), world.look->pitch(), 60.0f, hit));
      ASSERT_NE(hit.part, nullptr);
      EXPECT_EQ(hit.part->name(), part);
    }
  }
}

float TopOf(const rl::gfx::WorldFrame& frame) {
  float top = -1.0f;
  for (const rl::gfx::ModelBatch& b : frame.models) {
    for (const rl::gfx::MeshVertex& v : b.mesh.vertices) top = std::max(top, v.position.y);
  }
  return top;
}

// The world pass gets the soldier as its posed model (no stand-in figure), as
// tall as it stands and low once the death clip is over, with the flash of
// its shot at the rifle's muzzle.
TEST(SoldierModelTest, TheWorldPassDrawsThePosedModelWithItsFlashAtTheMuzzle) {
  soldiertest::UseGeneratedAssets();
  kittest::World world;
  world.Begin();
  auto view = std::make_unique<rl::GameObject>("View");
  auto* levelView = view->AddComponent<rl::gfx::LevelView>();
  world.Add(std::move(view));
  rl::GameObject* guard = world.Add(soldiertest::LoadSoldier("Guard", 3.1f, 6.5f, 180.0f), world.levelObject);
  guard->GetComponent<rl::squad::Soldier>()->SetEnabled(false);
  auto* model = guard->GetComponent<rl::model::ModelRenderer>();
  world.Step();

  rl::gfx::WorldFrame standing;
  levelView->BuildFrame(standing);
  EXPECT_TRUE(standing.actors.indices.empty());
  ASSERT_EQ(standing.models.size(), 1u);
  std::size_t triangles = 0;
  for (const auto& mesh : model->data().meshes) {
    for (const auto& p : mesh.primitives) triangles += p.indices.size() / 3;
  }
  EXPECT_EQ(standing.models[0].mesh.triangleCount(), triangles);
  EXPECT_NEAR(TopOf(standing), 0.9f, 0.06f);
  EXPECT_TRUE(standing.lights.empty());

  model->FlashMuzzle(0.05f);
  rl::gfx::WorldFrame firing;
  levelView->BuildFrame(firing);
  ASSERT_EQ(firing.lights.size(), 1u);
  const glm::vec3 muzzle(model->NodeWorld("muzzle")[3]);
  EXPECT_LT(glm::length(firing.lights[0].position - muzzle), 1e-4f);
  EXPECT_GT(muzzle.y, 0.4f);

  rl::fps::Damage lethal;
  lethal.amount = 500.0f;
  guard->GetComponent<rl::squad::Health>()->TakeDamage(lethal);
  world.Seconds(2.0f);
  rl::gfx::WorldFrame dead;
  levelView->BuildFrame(dead);
  EXPECT_LT(TopOf(dead), 0.3f);
  EXPECT_GT(TopOf(dead), 0.05f);
}

}  // namespace
