#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "kits/fps/FpsPlayer.h"
#include "kits/fps/MouseLook.h"
#include "kits/fps/WeaponList.h"
#include "level/GameController.h"
#include "level/HitAnalyser.h"
#include "progress/GameData.h"
#include "services/prefs/PreferenceStore.h"
#include "services/sound/AudioSource.h"
#include "state/GameEconomy.h"

namespace leveltest {

// What a level scene made in code holds: a few levels with enemies, the
// player rig, the health bar, the popup and the controller with its widgets.
struct LevelLayout {
  std::vector<int> enemiesPerLevel{0, 3, 10, 12, 0};  // child 0 is the placeholder
  float startX = 0.0f;
};

// A scene source whose scenes are made by a function, built in one step.
class CodeSceneSource : public rl::SceneSource {
 public:
  using Maker = std::function<std::vector<std::unique_ptr<rl::GameObject>>()>;

  void Add(const std::string& name, Maker maker) { makers_.push_back({name, std::move(maker)}); }
  void Clear() { makers_.clear(); }
  bool HasScene(const std::string& name) const override { return FindMaker(name) != nullptr; }
  std::unique_ptr<rl::SceneBuild> BeginBuild(const std::string& name, std::string& error) override;
  int builds = 0;

 private:
  const Maker* FindMaker(const std::string& name) const {
    for (const auto& [n, m] : makers_) {
      if (n == name) return &m;
    }
    return nullptr;
  }
  std::vector<std::pair<std::string, Maker>> makers_;
};

// The widgets the controller writes to, found again after each load.
struct LevelWidgets {
  GameController* controller = nullptr;
  rl::Text* objective[3] = {};
  rl::Text* counter = nullptr;
  rl::Text* grenades = nullptr;
  rl::Text* ammo = nullptr;
  rl::Text* clock = nullptr;
  rl::Text* bonus[6] = {};  // level, medal, health, time, head shot, total
  rl::Text* loadingText = nullptr;
  rl::Image* loadingBar = nullptr;
  rl::Image* healthBar = nullptr;
  std::vector<rl::Image*> stars;
  rl::Slider* slider = nullptr;
  rl::GameObject* ui = nullptr;
  rl::GameObject* pause = nullptr;
  rl::GameObject* complete = nullptr;
  rl::GameObject* fail = nullptr;
  rl::GameObject* loading = nullptr;
  std::vector<rl::GameObject*> guns;
  rl::GameObject* scope = nullptr;
  rl::GameObject* popup = nullptr;
  rl::fps::WeaponList* weapons = nullptr;
  rl::fps::MouseLook* look = nullptr;
  rl::fps::FpsPlayer* player = nullptr;
  rl::GameObject* rig = nullptr;
  rl::AudioSource* gunSound = nullptr;
};

std::vector<std::unique_ptr<rl::GameObject>> MakeLevelScene(const LevelLayout& layout);
LevelWidgets FindWidgets();

// A catalog of two stories ("Harbor" with 4 levels, "Desert" with 3), each
// level's rewards and time limit distinct so a wrong record shows.
Story::StoryInformation MakeStory(const std::string& name, int levels);

// An engine with the long-lived catalog and economy, an in-memory store, and
// the level scene "StoryHarbor" built from `layout`.
class LevelFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Builds the long-lived objects and loads the level scene.
  void StartLevel();
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0f / 60);
  }
  void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
  rl::PreferenceStore& store() { return *prefs; }
  void KillByPlayer(int n, const std::string& part = "Body", float distance = 10.0f) {
    for (int i = 0; i < n; ++i) w.controller->NPCDie(part, distance, "Player");
  }

  rl::Engine engine;
  std::unique_ptr<rl::PreferenceStore> prefs;
  CodeSceneSource scenes;
  LevelLayout layout;
  std::vector<Story::StoryInformation> catalog{MakeStory("Harbor", 4), MakeStory("Desert", 3)};
  LevelWidgets w;
};

}  // namespace leveltest
