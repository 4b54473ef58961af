/*
 * Draws the selection screen's picture of each level by playing the real scenes for a moment. For
 * each story it starts level 1, counts the levels in the loaded scene, then starts, clears,
 * renders, shrinks and saves them one by one. The level to start is passed to the scene through
 * the active preference store, so those keys are written before each load. The first failure ends
 * the run, and pictures already written stay.
 */
#include "apps/ridgeline/LevelPictures.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/WorldView.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "kits/fps/MouseLook.h"
#include "sdl/SdlPlatform.h"
#include "services/prefs/PreferenceStore.h"
#include "view/LevelView.h"

namespace rl {
namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr int kShrink = 4;  // 1280x720 drawn, 320x180 kept: the box filter also smooths the edges
// The position here is the story's number in the store keys, the random seed and the file names,
// so the order matters.
constexpr const char* kStories[] = {"StoryHarbor", "StoryDesert", "StorySummit"};

void Step(Engine& engine) {
  engine.Frame(kStep);
  Input::EndFrame();
}

// The seed is story * 100 + level, 203 for story 2, level 3, so levels below 100 do not share one
// between stories.
bool StartLevel(Engine& engine, int story, int level, const char* scene) {
  // The same soldiers' poses and snowflakes every run.
  Random::Seed(static_cast<std::uint64_t>(story) * 100u + static_cast<std::uint64_t>(level));
  PreferenceStore& store = PreferenceStore::Active();
  store.SetInt("LastStoryIndex", story);
  // This key counts levels from 0 and LevelToPlay counts from 1: level 3 of story 2 stores 2 under
  // "2LastLevelIndex" and 3 under "LevelToPlay".
  store.SetInt(std::to_string(story) + "LastLevelIndex", level - 1);
  store.SetInt("LevelToPlay", level);
  engine.LoadScene(scene);
  // Waits at most 600 steps, ten seconds of game time. From a story's second level on, the scene
  // name already matches, so only IsLoading keeps the loop waiting for the reload.
  for (int i = 0; i < 600 && (engine.activeSceneName() != scene || engine.IsLoading()); ++i) Step(engine);
  Step(engine);  // the controller wakes its level and places the player
  return engine.activeSceneName() == scene;
}

// Counts up to the first gap: with Level 1, Level 2 and Level 4 the answer is 2. Without an
// AllLevels object it is 0.
int LevelCount() {
  GameObject* all = GameObject::Find("AllLevels");
  int count = 0;
  while (all != nullptr && all->FindChild("Level " + std::to_string(count + 1)) != nullptr) ++count;
  return count;
}

// The picture is of the place: no HUD, no screens, no ads, no gun in hand.
void ClearTheView(Engine& engine) {
  // Canvases may sit in the kept scene as well as in the level's own, so both are searched.
  for (Scene* scene : {&engine.activeScene(), &engine.keptScene()}) {
    for (const auto& root : scene->roots()) {
      std::vector<Canvas*> canvases;
      root->GetComponentsInChildren(canvases, true);
      // The canvas objects alone: the player's overlay sits on the rig the camera rides.
      for (Canvas* canvas : canvases) canvas->gameObject()->SetActive(false);
    }
  }
  if (GameObject* view = GameObject::Find("View")) {
    if (auto* level = view->GetComponent<rl::view::LevelView>()) level->drawWeapon = false;
  }
  // A little below the horizon: more of the floor and what stands on it.
  if (fps::MouseLook* look = fps::MouseLook::Active()) look->SetYawPitch(look->yaw(), -6.0f);
}

// Averages each 4x4 block into one pixel. Columns or rows beyond a multiple of 4 are dropped: a
// frame 1283 wide gives 320 and loses its last three columns.
PixelBuffer Shrink(const PixelBuffer& frame) {
  PixelBuffer out;
  out.Resize(frame.width / kShrink, frame.height / kShrink);
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      unsigned sum[3] = {0, 0, 0};
      for (int dy = 0; dy < kShrink; ++dy) {
        for (int dx = 0; dx < kShrink; ++dx) {
          const std::uint32_t p =
              frame.pixels[static_cast<std::size_t>(y * kShrink + dy) * static_cast<std::size_t>(frame.width) +
                           static_cast<std::size_t>(x * kShrink + dx)];
          sum[0] += (p >> 16) & 0xFFu;
          sum[1] += (p >> 8) & 0xFFu;
          sum[2] += p & 0xFFu;
        }
      }
      constexpr unsigned kCount = kShrink * kShrink;
      // Adding half the count rounds to nearest: a sum of 24 over 16 pixels gives 2, not 1. The
      // largest sum, 4080, still gives 255, so no channel spills into the next.
      const auto avg = [&](int c) { return (sum[c] + kCount / 2) / kCount; };
      out.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width) + static_cast<std::size_t>(x)] =
          0xFF000000u | (avg(0) << 16) | (avg(1) << 8) | avg(2);
    }
  }
  return out;
}

}  // namespace

bool WriteLevelPictures(Engine& engine, SdlPlatform& platform, const std::string& folder, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(folder) / "levels", ec);
  if (ec) {
    error = "cannot make " + folder + "/levels: " + ec.message();
    return false;
  }
  for (int story = 0; story < static_cast<int>(std::size(kStories)); ++story) {
    const char* scene = kStories[story];
    // Level 1 is started before counting because LevelCount reads the loaded scene; the loop below
    // then skips starting it again.
    if (!StartLevel(engine, story, 1, scene)) {
      error = std::string("cannot start ") + scene;
      return false;
    }
    const int levels = LevelCount();
    for (int level = 1; level <= levels; ++level) {
      if (level > 1 && !StartLevel(engine, story, level, scene)) {
        error = std::string("cannot start ") + scene + " level " + std::to_string(level);
        return false;
      }
      // No frame is stepped between this and Render, so game code gets no chance to bring a canvas
      // or the weapon back.
      ClearTheView(engine);
      platform.Render(engine);
      PixelBuffer frame;
      // A side under 4 pixels would shrink to nothing.
      if (!platform.ReadFrame(frame) || frame.width < kShrink || frame.height < kShrink) {
        error = "cannot read back the picture of " + std::string(scene) + " level " + std::to_string(level);
        return false;
      }
      char name[64];
      // Both numbers count from 0: level 3 of StoryDesert is saved as story1_level02.png.
      std::snprintf(name, sizeof name, "/levels/story%d_level%02d.png", story, level - 1);
      if (!SdlPlatform::SavePicture(Shrink(frame), folder + name)) {
        error = "cannot write " + folder + name;
        return false;
      }
    }
  }
  return true;
}

}  // namespace rl
