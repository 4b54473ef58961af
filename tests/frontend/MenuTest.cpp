#include <gtest/gtest.h>

#include <string>

#include "frontend/MenuTestScene.h"
#include "platform/engine/Application.h"
#include "platform/engine/Settings.h"
#include "platform/input/Input.h"
#include "platform/sound/SoundSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "state/StaticKey.h"

namespace {

class MenuTest : public MenuTestScene {
 protected:
  void PressBackKey() {
    rl::Input::SetKey(rl::KeyCode::Escape, true);
    Frames(1);
    rl::Input::EndFrame();
    rl::Input::SetKey(rl::KeyCode::Escape, false);
    rl::Input::EndFrame();
  }
  // Which of the eight screens are showing.
  std::string ShownScreens() {
    std::string shown;
    for (const char* screen : {"MenuScreen", "MedalScreen", "ScoreScreen", "InventoryScreen", "StoryAndLevelScreen",
                               "SettingScreen", "LoadingScreen", "ExitScreen"}) {
      if (Active(std::string("Canvas/") + screen)) shown += std::string(shown.empty() ? "" : ",") + screen;
    }
    return shown;
  }
};

TEST_F(MenuTest, FirstStartShowsTheSeededHeaderOnTheMainScreenOnly) {
  EnterMenu();
  EXPECT_EQ(TextAt(kHeader + "MedalCounter/MedalText"), "5");
  EXPECT_EQ(TextAt(kHeader + "CashCounter/CashText"), "50");
  EXPECT_EQ(TextAt(kHeader + "StarCounter/StarsText"), "0/105 ");
  EXPECT_EQ(TextAt(kMenu + "QuestButton/ClaimBadge/ClaimCount"), "0");
  EXPECT_FALSE(Active(kMenu + "QuestButton/ClaimBadge"));
  EXPECT_EQ(ShownScreens(), "MenuScreen");
}

TEST_F(MenuTest, EveryScreenButtonShowsItsScreenAndBackReturns) {
  EnterMenu();
  const std::pair<const char*, const char*> routes[] = {{"ShopButton", "InventoryScreen"},
                                                        {"QuestButton", "MedalScreen"},
                                                        {"ScoreButton", "ScoreScreen"},
                                                        {"SettingsButton", "SettingScreen"},
                                                        {"PlayButton", "StoryAndLevelScreen"}};
  for (const auto& [button, screen] : routes) {
    Click(kMenu + button);
    EXPECT_EQ(ShownScreens(), screen) << button;
    if (std::string(screen) == "StoryAndLevelScreen") {
      Click("Canvas/StoryAndLevelScreen/MissionScreen/TopBar/BackButton");
    } else {
      Click(std::string("Canvas/") + screen + "/TopBar/BackButton");
    }
    EXPECT_EQ(ShownScreens(), "MenuScreen") << button;
  }
}

TEST_F(MenuTest, LoadingLabelRunsFromZeroToNinetyNine) {
  const struct {
    float progress;
    float fill;
    const char* label;
  } cases[] = {{0.0f, 0.0f, "0 %"},   {0.005f, 0.005f / 0.9f, "0 %"}, {0.0099f, 0.0099f / 0.9f, "0 %"},
               {0.45f, 0.5f, "49 %"}, {0.9f, 1.0f, "99 %"},           {1.0f, 1.0f, "99 %"}};
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(Menu::LoadingFill(c.progress), c.fill) << c.progress;
    EXPECT_EQ(Menu::LoadingLabel(c.progress), c.label) << c.progress;
  }
}

TEST_F(MenuTest, PlayStoresTheLevelNumberAndLoadsTheStoryBehindTheBar) {
  EnterMenu();
  store->SetInt(StaticKey::LastStoryIndex, 2);
  store->SetInt("2LastLevelIndex", 4);
  menu().GamePlayButtonClicked();
  EXPECT_EQ(store->GetInt(StaticKey::LevelToPlay), 5);
  EXPECT_EQ(ShownScreens(), "LoadingScreen");
  EXPECT_EQ(TextAt("Canvas/LoadingScreen/Progress"), "0 %");
  // The story's level scene replaces the menu once it is built.
  for (int i = 0; i < 600 && engine.activeSceneName() == "Menu"; ++i) Frames(1);
  EXPECT_EQ(engine.activeSceneName(), "StorySummit") << engine.lastLoadError();
}

TEST_F(MenuTest, BackKeyOpensTheExitScreenOnlyFromTheMainScreen) {
  EnterMenu();
  Click(kMenu + "SettingsButton");
  PressBackKey();
  EXPECT_EQ(ShownScreens(), "SettingScreen");

  Click("Canvas/SettingScreen/TopBar/BackButton");
  PressBackKey();
  EXPECT_EQ(ShownScreens(), "ExitScreen");
  PressBackKey();
  EXPECT_EQ(ShownScreens(), "ExitScreen");

  Click("Canvas/ExitScreen/Panel/NoButton");
  EXPECT_EQ(ShownScreens(), "MenuScreen");
  rl::Application::ResetQuit();
  PressBackKey();
  Click("Canvas/ExitScreen/Panel/YesButton");
  EXPECT_TRUE(rl::Application::quitRequested());
  rl::Application::ResetQuit();
}

TEST_F(MenuTest, BackKeyClosesTheShopPopUpBeforeAnythingElse) {
  rl::EventSystem::Install(engine);  // the pointer and the back key, as the game runs them
  EnterMenu();
  menu().GoToPopUpFaildScreen();  // over the main screen, where the back key would open the exit screen
  PressBackKey();
  EXPECT_FALSE(Active("Canvas/PopUpFaildScreen"));
  EXPECT_EQ(ShownScreens(), "MenuScreen");
  PressBackKey();
  EXPECT_EQ(ShownScreens(), "ExitScreen");
}

TEST_F(MenuTest, OnlyBackToMenuRefreshesTheHeader) {
  EnterMenu();
  menu().GoToExitScreen();
  store->SetInt(StaticKey::Medal, 42);
  menu()._No_ExitGame();
  EXPECT_EQ(TextAt(kHeader + "MedalCounter/MedalText"), "5");
  menu().BackToMenuScreen();
  EXPECT_EQ(TextAt(kHeader + "MedalCounter/MedalText"), "42");
}

TEST_F(MenuTest, BackgroundMusicRestartsOnlyWhenComingFromALevel) {
  WriteClip("audio/music_menu");
  EnterMenu();
  AudioClipFiles& audio = *AudioClipFiles::instance.Get();
  const int fromLoading = audio.bankgroundMusicFileId;
  LoadMenu();
  EXPECT_EQ(audio.bankgroundMusicFileId, fromLoading);

  audio.commingFromGame = true;
  LoadMenu();
  EXPECT_NE(audio.bankgroundMusicFileId, fromLoading);
  EXPECT_TRUE(sound.GetAudio(audio.bankgroundMusicFileId).IsPlaying());
}

TEST_F(MenuTest, MusicStopsWhileTheWindowIsBehindAndTheClockRunsOn) {
  store->SetFloat(StaticKey::GlobalMusicVolume, 0.8f);
  EnterMenu();
  rl::Application::SetForeground(false);
  EXPECT_FLOAT_EQ(rl::SoundSystem::GlobalMusicVolume(), 0.0f);
  EXPECT_FLOAT_EQ(rl::Time::timeScale(), 1.0f);
  rl::Application::SetForeground(true);
  EXPECT_FLOAT_EQ(rl::SoundSystem::GlobalMusicVolume(), 0.8f);

  LoadMenu();  // the old menu's listener went with it
  rl::Application::SetForeground(false);
  rl::Application::SetForeground(true);
  EXPECT_FLOAT_EQ(rl::SoundSystem::GlobalMusicVolume(), 0.8f);
}

TEST_F(MenuTest, StorePageCarriesThePackageIdentifier) {
  EXPECT_EQ(Menu::StorePageAddress("https://s.example.com/store/apps/details?id=", "com.ridgeline.game"),
            "https://s.example.com/store/apps/details?id=com.ridgeline.game");
  // Nothing in an identifier can break out of the query value.
  EXPECT_EQ(Menu::StorePageAddress("https://s.example.com/d?id=", "a b&c"), "https://s.example.com/d?id=a%20b%26c");

  EnterMenu();
  std::string opened;
  rl::Application::SetUrlOpener([&opened](const std::string& url) {
    opened = url;
    return true;
  });
  rl::Application::SetIdentifier("com.ridgeline.game");
  rl::Settings::Set("storePageBase", "https://s.example.com/store/apps/details?id=");
  rl::Settings::Set("privacyPolicyUrl", "https://s.example.com/privacy");
  Click(kMenu + "RateButton");
  EXPECT_EQ(opened, "https://s.example.com/store/apps/details?id=com.ridgeline.game");
  Click(kMenu + "PrivacyButton");
  EXPECT_EQ(opened, "https://s.example.com/privacy");
  rl::Settings::Clear();
  rl::Application::SetUrlOpener(nullptr);
}

// Settings.

class SettingsTest : public MenuTest {
 protected:
  float Alpha(const char* button) {
    return At(std::string("Canvas/SettingScreen/Panel/") + button)->GetComponent<rl::Image>()->color.a;
  }
  rl::Slider& Aim() { return *At("Canvas/SettingScreen/Panel/AimRow/AimSlider")->GetComponent<rl::Slider>(); }
};

TEST_F(SettingsTest, FreshInstallHighlightsOnHighAndTheMiddleSlider) {
  EnterMenu();
  Click(kMenu + "SettingsButton");
  for (const char* chosen :
       {"SoundRow/SoundOn", "MusicRow/MusicOn", "GraphicsRow/GraphicHigh", "AutofireRow/AutoFireOn"}) {
    EXPECT_FLOAT_EQ(Alpha(chosen), 1.0f) << chosen;
  }
  for (const char* other :
       {"SoundRow/SoundOff", "MusicRow/MusicOff", "GraphicsRow/GraphicLow", "AutofireRow/AutoFireOff"}) {
    EXPECT_NEAR(Alpha(other), 100.0f / 255.0f, 1e-4f) << other;
  }
  EXPECT_FLOAT_EQ(Aim().value(), 0.5f);
}

TEST_F(SettingsTest, SliderValuesAreClampedWithoutEchoingBack) {
  EnterMenu();
  Click(kMenu + "SettingsButton");
  int echoes = 0;
  Aim().onValueChanged.AddListener([&echoes](float) { ++echoes; });
  const std::pair<float, float> cases[] = {{0.05f, 0.1f}, {0.95f, 0.9f}, {0.3f, 0.3f}};
  for (const auto& [dragged, stored] : cases) {
    menu().AIMSensitivityButtonClicked(dragged);
    EXPECT_FLOAT_EQ(store->GetFloat(StaticKey::AIMSensitivity), stored) << dragged;
    EXPECT_FLOAT_EQ(Aim().value(), stored) << dragged;
  }
  EXPECT_EQ(echoes, 0);
}

TEST_F(SettingsTest, SoundSwitchStoresAllThreeKeysAndActsAtOnce) {
  EnterMenu();
  Click(kMenu + "SettingsButton");
  Click("Canvas/SettingScreen/Panel/SoundRow/SoundOff");
  EXPECT_EQ(store->GetInt(StaticKey::SoundOnOff, 1), 0);
  EXPECT_FLOAT_EQ(store->GetFloat(StaticKey::GlobalSoundsVolume, 1.0f), 0.0f);
  EXPECT_FLOAT_EQ(store->GetFloat(StaticKey::GlobalUISoundsVolume, 1.0f), 0.0f);
  EXPECT_FLOAT_EQ(rl::SoundSystem::GlobalSoundsVolume(), 0.0f);
  EXPECT_FLOAT_EQ(rl::SoundSystem::GlobalUISoundsVolume(), 0.0f);
  EXPECT_FLOAT_EQ(Alpha("SoundRow/SoundOff"), 1.0f);

  Click("Canvas/SettingScreen/Panel/SoundRow/SoundOn");
  EXPECT_EQ(store->GetInt(StaticKey::SoundOnOff, 0), 1);
  EXPECT_FLOAT_EQ(store->GetFloat(StaticKey::GlobalSoundsVolume), 1.0f);
  EXPECT_FLOAT_EQ(store->GetFloat(StaticKey::GlobalUISoundsVolume), 1.0f);
  EXPECT_FLOAT_EQ(rl::SoundSystem::GlobalUISoundsVolume(), 1.0f);
}

TEST_F(SettingsTest, MusicOffSilencesThePlayingTrackWithoutStoppingIt) {
  WriteClip("audio/music_menu");
  EnterMenu();
  AudioClipFiles& audio = *AudioClipFiles::instance.Get();
  audio.PlayBackgroundMusic();
  Frames(90);  // past the fade-in
  const int track = audio.bankgroundMusicFileId;
  ASSERT_GT(sound.AudibleLevel(track), 0.0f);

  Click(kMenu + "SettingsButton");
  Click("Canvas/SettingScreen/Panel/MusicRow/MusicOff");
  Frames(1);
  EXPECT_TRUE(sound.GetAudio(track).IsPlaying());
  EXPECT_FLOAT_EQ(sound.AudibleLevel(track), 0.0f);
  EXPECT_FLOAT_EQ(store->GetFloat(StaticKey::GlobalMusicVolume, 1.0f), 0.0f);

  Click("Canvas/SettingScreen/Panel/MusicRow/MusicOn");
  Frames(1);
  EXPECT_GT(sound.AudibleLevel(track), 0.0f);
}

TEST_F(SettingsTest, AutoFireAndGraphicsOnlyStoreTheirChoice) {
  EnterMenu();
  Click(kMenu + "SettingsButton");
  Click("Canvas/SettingScreen/Panel/AutofireRow/AutoFireOff");
  Click("Canvas/SettingScreen/Panel/GraphicsRow/GraphicLow");
  EXPECT_EQ(store->GetInt(StaticKey::AutoFireOnOff, 1), 0);
  EXPECT_EQ(store->GetInt(StaticKey::GraphicHighLow, 1), 0);
  EXPECT_FLOAT_EQ(Alpha("GraphicsRow/GraphicLow"), 1.0f);
  EXPECT_FLOAT_EQ(rl::SoundSystem::GlobalMusicVolume(), 1.0f);
}

}  // namespace
