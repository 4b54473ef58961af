/*
 * Checks that aiming at a named part of a soldier gives the same answer by two routes: the part
 * picked at the centre of the drawn view and the part struck by a traced shot. The soldier prefab
 * is loaded through a temporary one-object scene, frozen at a chosen moment of an animation clip,
 * then targeted by running the `aim` scenario command. The command turns the world's look, and
 * both checks read that same aim, so they must come after it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/Assets.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/ScenarioCommands.h"
#include "platform/fpskit/FpsKitRegistration.h"
#include "platform/fpskit/KitScenarioCommands.h"
#include "platform/fpskit/KitTestWorld.h"
#include "platform/gfx/GfxRegistration.h"
#include "platform/gfx/LevelView.h"
#include "platform/model/ModelAnimator.h"
#include "platform/model/ModelLibrary.h"
#include "platform/scenefile/SceneFileSource.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sound/SoundComponents.h"
#include "platform/squadkit/SoldierAnimation.h"
#include "platform/squadkit/SquadKitRegistration.h"
#include "platform/ui/UiComponents.h"

namespace {

namespace fs = std::filesystem;

// The game's own soldier prefab, placed in the kits' test room through a one-object scene.
std::unique_ptr<rl::GameObject> LoadSoldier(const std::string& name, float x, float z, float yaw) {
  rl::ComponentRegistry& registry = rl::ComponentRegistry::Instance();
  rl::RegisterUiComponents(registry);
  rl::RegisterSoundComponents(registry);
  RegisterFpsKitComponents(registry);
  RegisterGfxComponents(registry);
  RegisterSquadKitComponents(registry);
  // The process id keeps test processes running side by side out of each other's files. Within one
  // process the path repeats, which works because each load deletes the directory before
  // returning.
  const fs::path dir = fs::temp_directory_path() / ("rl-soldier-pick-" + std::to_string(::getpid()));
  fs::create_directories(dir / "scenes");
  fs::create_directories(dir / "prefabs");
  fs::copy_file(fs::path(RIDGELINE_SOURCE_DIR) / "content/prefabs/Soldier.json", dir / "prefabs/Soldier.json",
                fs::copy_options::overwrite_existing);
  // The stream is a temporary, so the file is flushed and closed at the semicolon, before the
  // scene is read. With x 3.1, z 6.5 and yaw 200 it holds position [3.1, 0, 6.5] and rotation [0,
  // 200, 0]. The name goes in unescaped, so it must hold no quote or backslash.
  std::ofstream(dir / "scenes/Pick.json") << R"({"objects": [{"name": ")" << name
                                          << R"(", "include": "Soldier", "transform": {"position": [)" << x
                                          << ", 0, " << z << "], \"rotation\": [0, " << yaw << ", 0]}}]}";
  std::vector<std::string> errors;
  auto roots = rl::LoadSceneFile(dir.string(), "Pick", errors);
  fs::remove_all(dir);
  // Load errors fail the test without stopping it; the null return lets the caller stop.
  for (const std::string& e : errors) ADD_FAILURE() << e;
  if (roots.size() != 1) return nullptr;
  return std::move(roots.front());
}

// The first word picks the handler and the rest are its arguments, so words must not be empty. The
// world then steps as many frames as the handler asked for, even when it reports failure.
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
TEST(SoldierPickTest, AimAtAPartPutsThatPartOfTheDrawnModelUnderTheCrosshair) {
  // The library is emptied so that no model cached under another test's asset directory is reused.
  rl::AssetCatalog::SetAssetDir(RIDGELINE_ASSET_DIR);
  rl::model::ModelLibrary::Clear();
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
      rl::SdlPlatform platform;
      rl::SdlPlatform::Options options;
      options.headless = true;
      options.width = 320;
      options.height = 180;
      ASSERT_TRUE(platform.Open(options));
      auto loaded = LoadSoldier("Guard", 3.1f, 6.5f, 200.0f);
      ASSERT_NE(loaded, nullptr);
      // Parenting under the level object is what makes the path Level/Guard, used by the aim
      // command, lead here.
      rl::GameObject* guard = world.Add(std::move(loaded), world.levelObject);
      // The stance is set here rather than left to the brain.
      guard->GetComponent<rl::squad::Soldier>()->SetEnabled(false);
      // Left enabled, this could switch clips during the later steps, including those RunLine
      // takes.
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
      // Starts from the same eye, yaw and pitch the command left, so a mismatch means hit boxes
      // and picture disagree.
      ASSERT_TRUE(rl::fps::TraceShot(world.look->EyePosition(), world.look->yaw(), world.look->pitch(), 60.0f, hit));
      ASSERT_NE(hit.part, nullptr);
      EXPECT_EQ(hit.part->name(), part);
    }
  }
}

}  // namespace
