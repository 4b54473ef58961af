/*
 * Loads the game's own ad prefabs through a small scene and clicks their buttons with a simulated
 * pointer, so the wiring in the prefab files is tested along with the components. The fixture
 * builds a content folder, registers the component types and gives the engine a scene source; each
 * test then loads the scene and steps a frame before it looks for objects. Click finds an object
 * by its path, and opened addresses are collected rather than followed.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdsComponents.h"
#include "ads/AdsManager.h"
#include "ads/CrossGamePromotion.h"
#include "ads/IconAd.h"
#include "engine/core/Application.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Settings.h"
#include "engine/input/Input.h"
#include "engine/scenefile/SceneFileSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiLayout.h"
#include "services/adnet/AdsPackage.h"
#include "services/prefs/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;

// The game's ad prefabs, included by a small scene in a content folder of
// their own, clicked with the pointer as a player would.
class AdsPrefabsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's folder.
    content = fs::temp_directory_path() / ("ridgeline-ads-prefabs-" + std::to_string(::getpid()));
    fs::create_directories(content / "prefabs");
    fs::create_directories(content / "scenes");
    const fs::path prefabs = fs::path(RIDGELINE_SOURCE_DIR) / "content" / "prefabs";
    for (const char* name : {"AdsManager.json", "CrossPromotion.json", "IconAd.json"}) {
      // Overwriting matters when an earlier test or a broken-off run has left the same folder
      // behind.
      fs::copy_file(prefabs / name, content / "prefabs" / name, fs::copy_options::overwrite_existing);
    }
    // The stream is a temporary, so the file is flushed and closed by the end of this statement,
    // before anything loads it.
    std::ofstream(content / "scenes" / "Ads.json") << R"({ "objects": [
      { "name": "AdsManager", "include": "AdsManager" },
      { "name": "CrossPromotion", "include": "CrossPromotion" },
      { "name": "Canvas", "components": [ { "type": "Canvas" } ],
        "children": [ { "name": "IconAd", "include": "IconAd" } ] } ] })";

    // The types must be registered before the scene loads, since its JSON names them as text.
    rl::ComponentRegistry& registry = rl::ComponentRegistry::Instance();
    rl::RegisterUiComponents(registry);
    RegisterAdsComponents(registry);
    rl::PreferenceStore::SetActive(store.get());
    rl::Settings::Clear();
    rl::Settings::Set("privacyPolicyUrl", "https://ridgeline.example/privacy");
    rl::ads::AdsPackage::Install(nullptr);
    rl::Application::SetUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    // Input and the event system are static, so a press or hover left by an earlier test has to be
    // cleared.
    rl::Input::Reset();
    rl::EventSystem::Reset();
    engine = std::make_unique<rl::Engine>();
    rl::EventSystem::Install(*engine);
    files = std::make_unique<rl::SceneFileSource>(content.string());
    // The engine gets a plain pointer; the fixture owns the source and declares it before the
    // engine, so it is destroyed later.
    engine->SetSceneSource(files.get());
  }
  void TearDown() override {
    rl::ads::AdsPackage::Install(nullptr);
    engine.reset();
    rl::Application::SetUrlOpener([](const std::string&) { return true; });
    rl::Settings::Clear();
    rl::PreferenceStore::SetActive(nullptr);
    // Taking an error code keeps a failed clean-up from throwing out of the teardown.
    std::error_code ignored;
    fs::remove_all(content, ignored);
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      engine->Frame(1.0f / 60);
      // Closes the input frame after each engine frame, so a press counts as new in one frame
      // only.
      rl::Input::EndFrame();
    }
  }
  void Click(const char* path) {
    rl::GameObject* object = rl::GameObject::Find(path);
    ASSERT_NE(object, nullptr) << path;
    // Aims at the middle of the object's laid-out rectangle. Press and release fall in separate
    // frames, so a click takes two frames, or 1/30 of a second.
    rl::Input::SetPointer(rl::UiLayout::WorldRect(*object).Center());
    rl::Input::SetMouseButton(0, true);
    Frames(1);
    rl::Input::SetMouseButton(0, false);
    Frames(1);
  }
  static bool IsPromotedLink(const std::string& url) {
    for (const auto& game : CrossGamePromotion::instance->_game_info) {
      if (game.gameLink == url) return true;
    }
    return false;
  }

  fs::path content;
  std::unique_ptr<rl::PreferenceStore> store = rl::PreferenceStore::OpenInMemory();
  std::unique_ptr<rl::SceneFileSource> files;
  std::unique_ptr<rl::Engine> engine;
  std::vector<std::string> opened;
};

TEST_F(AdsPrefabsTest, TheConsentDialogsButtonsReachTheFacade) {
  std::string error;
  ASSERT_TRUE(engine->LoadFirstScene("Ads", error)) << error;
  Frames(1);
  ASSERT_TRUE(AdsManager::instance);
  ASSERT_TRUE(rl::GameObject::Find("AdsManager/GDPR") != nullptr);
  // Time stands still while the dialog is open, so the clicks below also prove that buttons work
  // at a time scale of zero.
  EXPECT_EQ(engine->timeScale(), 0.0f);

  Click("AdsManager/GDPR/Panel/PrivacyPolicyButton");
  EXPECT_EQ(opened, std::vector<std::string>{"https://ridgeline.example/privacy"});
  // This click can only succeed if opening the policy left the dialog up.
  Click("AdsManager/GDPR/Panel/PersonalButton");
  EXPECT_EQ(store->GetInt("UserConsent"), 1);
  EXPECT_FALSE(AdsManager::instance->GDPR->activeSelf());
  EXPECT_EQ(engine->timeScale(), 1.0f);
  EXPECT_TRUE(rl::ads::AdsPackage::Instance().IsInitialized());
}

TEST_F(AdsPrefabsTest, ThePromotionPanelAndTheIconOpenPromotedGames) {
  std::string error;
  ASSERT_TRUE(engine->LoadFirstScene("Ads", error)) << error;
  Frames(1);
  // Closes the consent dialog first, so that time runs again for the promotion panel.
  AdsManager::instance->GDPR_Cancle();
  CrossGamePromotion* promotion = CrossGamePromotion::instance.Get();
  ASSERT_NE(promotion, nullptr);
  EXPECT_GE(promotion->_game_info.size(), 3u);
  EXPECT_FALSE(promotion->_fg_ad->activeSelf());

  promotion->ShowCrossPromoAd();
  Click("CrossPromotion/FGAd/Panel/Picture");
  EXPECT_TRUE(opened.empty()) << "a click at once was meant for the screen beneath";
  EXPECT_TRUE(promotion->_fg_ad->activeSelf());
  // Half a second of frames; after that the same click must be accepted.
  Frames(30);
  Click("CrossPromotion/FGAd/Panel/Picture");
  ASSERT_EQ(opened.size(), 1u);
  // The picture leads to the promotion's current default address, and opening it also closes the
  // panel.
  EXPECT_EQ(opened[0], promotion->defaultUrl());
  EXPECT_TRUE(IsPromotedLink(opened[0]));
  EXPECT_FALSE(promotion->_fg_ad->activeSelf());

  // Shown twice in a row, the panel must still go away with a single click on its close button.
  promotion->ShowCrossPromoAd();
  promotion->ShowCrossPromoAd();
  Frames(30);
  Click("CrossPromotion/FGAd/Panel/CloseButton");
  EXPECT_FALSE(promotion->_fg_ad->activeSelf());
  // Still one address: closing must not open a game.
  EXPECT_EQ(opened.size(), 1u);

  IconAd* icon = rl::GameObject::Find("Canvas/IconAd")->GetComponent<IconAd>();
  // A second listener would open the game twice for one click.
  EXPECT_EQ(icon->_iconButton->onClick.ListenerCount(), 1u);
  EXPECT_NE(icon->_iconImage->sprite.name.find("_icon"), std::string::npos);
  Click("Canvas/IconAd");
  // One from the panel and one from the icon.
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[1], icon->_iconUrl);
  EXPECT_TRUE(IsPromotedLink(opened[1]));
}

}  // namespace
