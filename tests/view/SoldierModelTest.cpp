#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "kits/fps/KitTestWorld.h"
#include "kits/squad/SoldierAnimation.h"
#include "kits/squad/SoldierPrefab.h"
#include "model/ModelAnimator.h"
#include "model/ModelRenderer.h"
#include "scenario/KitScenarioCommands.h"
#include "scenario/PickPass.h"
#include "scenario/ScenarioCommands.h"
#include "sdl/SdlPlatform.h"
#include "view/LevelView.h"
#include "view/ModelFigures.h"
#include "view/SoldierDress.h"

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
      auto* levelView = view->AddComponent<rl::view::LevelView>();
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
      const rl::view::Picked picked = rl::view::PickCentre(*levelView);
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
  auto* levelView = view->AddComponent<rl::view::LevelView>();
  levelView->gpuSkinning = false;  // the triangles are looked at here
  world.Add(std::move(view));
  rl::GameObject* guard = world.Add(soldiertest::LoadSoldier("Guard", 3.1f, 6.5f, 180.0f), world.levelObject);
  guard->GetComponent<rl::squad::Soldier>()->SetEnabled(false);
  auto* model = guard->GetComponent<rl::model::ModelRenderer>();
  world.Step();

  rl::gfx::WorldFrame standing;
  levelView->BuildFrame(standing);
  EXPECT_TRUE(standing.actors.indices.empty());
  ASSERT_EQ(standing.models.size(), 1u);
  // Undressed he wears the helmet, never the cap over it.
  std::size_t triangles = 0;
  for (const auto& mesh : model->data().meshes) {
    for (const auto& p : mesh.primitives) {
      if (p.part != "cap") triangles += p.indices.size() / 3;
    }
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

struct DressCase {
  const char* label;
  rl::Color32 uniform;
  rl::Color32 gear;
  const char* headgear;
  bool vest;
};

bool Near(glm::vec4 a, rl::Color32 c) {
  const rl::Color f = c.ToColor();
  return glm::length(glm::vec3(a) - glm::vec3(f.r, f.g, f.b)) < 0.01f;
}

struct Drawn {
  std::size_t batches = 0;
  std::size_t triangles = 0;
  std::vector<glm::vec4> colors;  // every corner's, before the light shades it
  std::size_t uniformCorners = 0;
  std::size_t gearCorners = 0;
  float top = 0.0f;

  std::size_t Count(rl::Color32 c) const {
    return static_cast<std::size_t>(
        std::count_if(colors.begin(), colors.end(), [&](glm::vec4 v) { return Near(v, c); }));
  }
};

Drawn DrawDressed(const DressCase& dress) {
  kittest::World world;
  world.Begin();
  auto view = std::make_unique<rl::GameObject>("View");
  auto* levelView = view->AddComponent<rl::view::LevelView>();
  levelView->drawWeapon = false;
  levelView->gpuSkinning = false;  // the triangles are looked at here
  world.Add(std::move(view));
  rl::GameObject* guard = world.Add(soldiertest::LoadSoldier("Guard", 3.1f, 6.5f, 180.0f), world.levelObject);
  guard->GetComponent<rl::squad::Soldier>()->SetEnabled(false);
  auto* worn = guard->AddComponent<rl::view::SoldierDress>();
  worn->uniform = dress.uniform;
  worn->gear = dress.gear;
  worn->headgear = dress.headgear;
  worn->vest = dress.vest;
  world.Step();
  rl::gfx::WorldFrame frame;
  levelView->BuildFrame(frame);
  Drawn drawn;
  drawn.top = TopOf(frame);
  drawn.batches = frame.models.size();
  for (const rl::gfx::ModelBatch& b : frame.models) {
    drawn.triangles += b.mesh.triangleCount();
    for (const rl::gfx::MeshVertex& v : b.mesh.vertices) drawn.colors.push_back(v.color);
  }
  drawn.uniformCorners = drawn.Count(dress.uniform);
  drawn.gearCorners = drawn.Count(dress.gear);
  return drawn;
}

// The drawn soldier wears his dress: its uniform and gear colours, its
// headgear alone, the vest only when he has one.
TEST(SoldierModelTest, TheDrawnSoldierWearsHisDress) {
  soldiertest::UseGeneratedAssets();
  const rl::Color32 navy{40, 52, 84, 255}, yellow{214, 178, 40, 255}, maroon{110, 30, 40, 255};
  const DressCase dresses[] = {
      {"harbor, helmet, vest", navy, yellow, "helmet", true},
      {"harbor, cap, vest", navy, yellow, "cap", true},
      {"harbor, bare head, vest", navy, yellow, "none", true},
      {"harbor, helmet, no vest", navy, yellow, "helmet", false},
      {"summit, helmet, vest", maroon, navy, "helmet", true},
  };
  std::vector<Drawn> drawn;
  for (const DressCase& d : dresses) {
    SCOPED_TRACE(d.label);
    drawn.push_back(DrawDressed(d));
    // One batch for the model's picture, whatever he wears.
    EXPECT_EQ(drawn.back().batches, 1u);
    EXPECT_GT(drawn.back().uniformCorners, 100u);
    // Shoulder and knee pads stay in the gear colour with or without the vest.
    EXPECT_GT(drawn.back().gearCorners, 0u);
  }
  // Summit's maroon is nowhere on the Harbor soldier, Harbor's yellow nowhere on Summit's.
  EXPECT_EQ(drawn[0].Count(maroon), 0u);
  EXPECT_EQ(drawn[4].Count(yellow), 0u);
  const Drawn& helmet = drawn[0];
  const Drawn& cap = drawn[1];
  const Drawn& bare = drawn[2];
  const Drawn& noVest = drawn[3];
  EXPECT_LT(bare.triangles, cap.triangles);
  EXPECT_LT(bare.triangles, helmet.triangles);
  EXPECT_NE(cap.triangles, helmet.triangles);
  EXPECT_LT(bare.top, helmet.top);  // the helmet stands above the head
  EXPECT_LT(noVest.triangles, helmet.triangles);
  EXPECT_LT(noVest.gearCorners, helmet.gearCorners);
  EXPECT_EQ(helmet.uniformCorners, drawn[4].uniformCorners);  // same cut, other colour
}

// Nothing can be picked where nothing is drawn: a hidden part leaves the
// id pass as it leaves the picture, and only that part.
TEST(SoldierModelTest, APartLeftUndrawnIsLeftOutOfPicking) {
  soldiertest::UseGeneratedAssets();
  kittest::World world;
  world.Begin();
  rl::GameObject* guard = world.Add(soldiertest::LoadSoldier("Guard", 3.1f, 6.5f, 180.0f), world.levelObject);
  guard->GetComponent<rl::squad::Soldier>()->SetEnabled(false);
  world.Step();
  const auto& r = *guard->GetComponent<rl::model::ModelRenderer>();
  const auto idOfNode = [](int node) { return static_cast<std::uint32_t>(node + 1); };
  const auto picked = [&](const std::vector<rl::view::MaterialLook>& looks) {
    rl::gfx::MeshData ids;
    rl::view::AddModelIds(r, idOfNode, ids, looks);
    std::vector<rl::gfx::ModelBatch> drawn;
    rl::view::AddModelFigure(r, glm::vec4(0.0f), drawn, looks);
    return std::pair{ids.triangleCount(), drawn.empty() ? 0u : drawn[0].mesh.triangleCount()};
  };
  const auto all = picked({});
  const auto bare = picked({{"helmet", {}, true}, {"cap", {}, true}});
  const auto recoloured = picked({{"helmet", {1, 0, 0, 1}, false}});
  EXPECT_EQ(all.first, all.second);
  EXPECT_LT(bare.first, all.first);
  EXPECT_EQ(bare.first, bare.second);
  EXPECT_EQ(recoloured, all);
}

// Posed by the GPU, the soldier draws the picture the CPU's triangles give, in each stance and
// dress, hit flash and sun shadow included.
TEST(SoldierModelTest, TheGpuPosedSoldierLooksAsTheCpuPosedOne) {
  soldiertest::UseGeneratedAssets();
  rl::SdlPlatform platform;
  rl::SdlPlatform::Options options;
  options.headless = true;
  options.width = 320;
  options.height = 180;
  ASSERT_TRUE(platform.Open(options));
  struct Case {
    const char* clip;
    float seconds;
    const char* headgear;
    bool vest;
    bool flash;
  };
  const Case cases[] = {{"idle", 1.0f, "helmet", true, false},
                        {"walk", 0.3f, "cap", false, false},
                        {"aim", 0.8f, "none", true, true},
                        {"death_forward", 1.2f, "helmet", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.clip) + ", " + c.headgear);
    kittest::World world;
    world.Begin();
    auto view = std::make_unique<rl::GameObject>("View");
    auto* levelView = view->AddComponent<rl::view::LevelView>();
    levelView->drawWeapon = false;
    world.Add(std::move(view));
    rl::GameObject* guard = world.Add(soldiertest::LoadSoldier("Guard", 3.1f, 5.0f, 200.0f), world.levelObject);
    guard->GetComponent<rl::squad::Soldier>()->SetEnabled(false);
    guard->GetComponent<rl::squad::SoldierAnimation>()->SetEnabled(false);
    auto* worn = guard->AddComponent<rl::view::SoldierDress>();
    worn->headgear = c.headgear;
    worn->vest = c.vest;
    auto* animator = guard->GetComponent<rl::model::ModelAnimator>();
    world.Step();
    animator->Play(c.clip, true, 0.0f, true);
    animator->Advance(c.seconds);
    if (c.flash) guard->GetComponent<rl::fps::Billboard>()->Flash(true);
    world.look->SetYawPitch(0.0f, -10.0f);

    rl::gfx::WorldFrame frame;
    levelView->BuildFrame(frame);
    EXPECT_TRUE(frame.models.empty());
    ASSERT_EQ(frame.figures.size(), 1u);
    rl::PixelBuffer gpu, cpu, bare;
    platform.Render(world.engine);
    ASSERT_TRUE(platform.ReadFrame(gpu));
    levelView->gpuSkinning = false;
    platform.Render(world.engine);
    ASSERT_TRUE(platform.ReadFrame(cpu));
    guard->SetActive(false);
    platform.Render(world.engine);
    ASSERT_TRUE(platform.ReadFrame(bare));
    int soldier = 0, unlike = 0;
    for (std::size_t i = 0; i < cpu.pixels.size(); ++i) {
      const auto channel = [&](std::uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xFFu); };
      bool differs = false, shows = false;
      for (int shift = 0; shift < 24; shift += 8) {
        differs = differs || std::abs(channel(gpu.pixels[i], shift) - channel(cpu.pixels[i], shift)) > 24;
        shows = shows || channel(cpu.pixels[i], shift) != channel(bare.pixels[i], shift);
      }
      soldier += shows ? 1 : 0;
      unlike += differs ? 1 : 0;
    }
    EXPECT_GT(soldier, 300) << "he is in the picture";
    EXPECT_LT(unlike, soldier / 50) << unlike << " of " << soldier << " pixels differ";
  }
}

}  // namespace
