#pragma once

// The real menu scene, entered the way the game enters it: the first scene
// leaves the long-lived components, then "Menu" is loaded. Shared by the menu,
// story, quest, shop and score tests.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "apps/ridgeline/GameRegistration.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scenefile/SceneFileSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "frontend/AudioClipFiles.h"
#include "frontend/FrontendComponents.h"
#include "frontend/Menu.h"
#include "frontend/MenuComponents.h"
#include "frontend/StartupComponents.h"
#include "services/adnet/AdsPackage.h"
#include "services/prefs/PreferenceStore.h"
#include "services/sound/SilentOutput.h"
#include "services/sound/SoundPackage.h"
#include "state/StateComponents.h"
#include "state/UpdateUI.h"

class MenuTestScene : public ::testing::Test {
 protected:
  void SetUp() override {
    rl::PreferenceStore::SetActive(store.get());
    // A fresh ad network each test, and a returning player who already answered the consent question.
    rl::ads::AdsPackage::Install(nullptr);
    store->SetInt("UserConsent", 1);
    rl::Log::SetEcho(nullptr);
    rl::Log::Clear();
    rl::EventSystem::Reset();
    // Every component the game knows, as the game registers them.
    rl::RegisterGame();
    sound.Install(engine);
    engine.SetSceneSource(&scenes);
  }
  void TearDown() override {
    rl::ads::AdsPackage::Install(nullptr);
    rl::PreferenceStore::SetActive(nullptr);
    rl::Log::SetEcho(stderr);
  }

  // The start-up scene's long-lived objects, then the menu, started.
  void EnterMenu() {
    StartGame();
    LoadMenu();
  }
  // Only the start-up scene: the store is seeded and the long-lived objects exist.
  void StartGame() {
    std::string error;
    ASSERT_TRUE(engine.LoadFirstScene("Splash", error)) << error;
    Frames(1);
  }
  // Loads the menu and stops just before its components' first frame.
  void LoadMenuUnstarted() {
    engine.LoadScene("Menu");
    engine.Frame(kStep);
    ASSERT_EQ(engine.activeSceneName(), "Menu") << engine.lastLoadError();
  }
  void LoadMenu() {
    LoadMenuUnstarted();
    Frames(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kStep);
  }

  rl::GameObject* At(const std::string& path) {
    const std::size_t slash = path.find('/');
    const std::string root = path.substr(0, slash);
    for (const auto& object : engine.activeScene().roots()) {
      if (object->name() != root) continue;
      return slash == std::string::npos ? object.get() : object->FindChild(path.substr(slash + 1));
    }
    return nullptr;
  }
  std::string TextAt(const std::string& path) {
    rl::GameObject* object = At(path);
    rl::Text* label = object != nullptr ? object->GetComponent<rl::Text>() : nullptr;
    return label != nullptr ? label->text : "<no label at " + path + ">";
  }
  bool Active(const std::string& path) {
    rl::GameObject* object = At(path);
    return object != nullptr && object->activeInHierarchy();
  }
  rl::Button* ButtonAt(const std::string& path) {
    rl::GameObject* object = At(path);
    return object != nullptr ? object->GetComponent<rl::Button>() : nullptr;
  }
  // Presses a button as the pointer would: only when it is shown and pressable.
  void Click(const std::string& path) {
    rl::Button* button = ButtonAt(path);
    ASSERT_NE(button, nullptr) << "no button at " << path;
    ASSERT_TRUE(button->gameObject()->activeInHierarchy()) << path << " is hidden";
    ASSERT_TRUE(button->interactable()) << path << " cannot be pressed";
    rl::EventSystem::SetSelectedGameObject(button->gameObject());
    button->onClick.Invoke();
  }

  // A short silent clip under `name` in a scratch asset folder, so music really plays.
  void WriteClip(const std::string& name) {
    const std::filesystem::path file = clipDir / (name + ".wav");
    std::filesystem::create_directories(file.parent_path());
    const int samples = 22050;
    const int bytes = samples * 2;
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&out](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&out](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(22050);
    u32(22050 * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    const std::vector<char> silence(bytes, 0);
    out.write(silence.data(), bytes);
    sound.clips().SetAssetDir(clipDir.string());
  }

  Menu& menu() const { return *Menu::instance.Get(); }
  UpdateUI& ui() const { return *UpdateUI::instance.Get(); }

  static constexpr float kStep = 1.0f / 60;
  static inline const std::string kMenu = "Canvas/MenuScreen/";
  static inline const std::string kHeader = "Canvas/MenuScreen/Header/";

  std::unique_ptr<rl::PreferenceStore> store = rl::PreferenceStore::OpenInMemory();
  rl::Engine engine;
  rl::SoundPackage sound{std::make_unique<rl::SilentOutput>()};
  rl::SceneFileSource scenes{RIDGELINE_SOURCE_DIR "/content"};
  std::filesystem::path clipDir =
      std::filesystem::temp_directory_path() /
      ("ridgeline-menu-clips-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
};
