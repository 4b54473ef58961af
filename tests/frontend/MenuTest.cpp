/*
 * Drives the loaded menu scene through its buttons, handlers and back key, then checks which
 * screen shows, what labels read, what was stored and what the sound, banner and link services
 * ended up with. A typical test calls EnterMenu, acts through Click, PressBackKey or a Menu
 * handler, and reads the outcome by scene path or from the in-memory store. Values the menu
 * applies at start have to be in place before it loads, so some tests call StartGame and LoadMenu
 * separately and change state between them. Settings, the URL opener, time scale and the quit flag
 * are reached through static calls, not fixture members, so a new fixture alone does not replace
 * them.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "ads/AdsManager.h"
#include "ads/CrossGamePromotion.h"
#include "engine/core/Application.h"
#include "engine/core/Settings.h"
#include "engine/core/WorldView.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiLayout.h"
#include "frontend/MenuTestScene.h"
#include "level/GameController.h"
#include "progress/GameData.h"
#include "services/adnet/SimulatedNetwork.h"
#include "services/sound/SoundSystem.h"
#include "state/StaticKey.h"

namespace {

// PressBackKey goes through the input state and a real frame, while the inherited Click invokes
// the button's handler directly. A test of key routing therefore needs the first, and a click
// takes effect without a frame.
class MenuTest : public MenuTestScene {
 protected:
  // Escape is held down for one engine frame and then released. EndFrame closes the input step
  // after the press and again after the release, so a second call in the same test is a new press
  // and not a key still held.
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
    // Names are joined in this fixed order with commas, and the result is empty when none shows.
    // Comparing it with a single name therefore also proves that the other seven screens are
    // hidden.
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
  // TextAt finds a label by path whether or not it is active, so the count can be read although
  // the badge itself is expected to be hidden.
  EXPECT_EQ(TextAt(kMenu + "QuestButton/ClaimBadge/ClaimCount"), "0");
  EXPECT_FALSE(Active(kMenu + "QuestButton/ClaimBadge"));
  EXPECT_EQ(ShownScreens(), "MenuScreen");
}

TEST_F(MenuTest, EveryScreenButtonShowsItsScreenAndBackReturns) {
  EnterMenu();
  // The screen buttons sit on the main screen and Click requires a shown button, so each route has
  // to return there before the next one can start.
  const std::pair<const char*, const char*> routes[] = {{"ShopButton", "InventoryScreen"},
                                                        {"QuestButton", "MedalScreen"},
                                                        {"ScoreButton", "ScoreScreen"},
                                                        {"SettingsButton", "SettingScreen"},
                                                        {"PlayButton", "StoryAndLevelScreen"}};
  for (const auto& [button, screen] : routes) {
    Click(kMenu + button);
    EXPECT_EQ(ShownScreens(), screen) << button;
    // The story screen's back button belongs to its mission panel, one level deeper than the
    // TopBar of the other screens.
    if (std::string(screen) == "StoryAndLevelScreen") {
      Click("Canvas/StoryAndLevelScreen/MissionScreen/TopBar/BackButton");
    } else {
      Click(std::string("Canvas/") + screen + "/TopBar/BackButton");
    }
    EXPECT_EQ(ShownScreens(), "MenuScreen") << button;
  }
}

TEST_F(MenuTest, PlayStoresTheLevelNumberAndLoadsTheStoryBehindTheBar) {
  EnterMenu();
  store->SetInt(StaticKey::LastStoryIndex, 2);
  // The level index is kept per story, with the story index as the key's prefix. It counts from
  // zero while LevelToPlay counts from one, so index 4 of story 2 has to come out as 5.
  store->SetInt("2LastLevelIndex", 4);
  menu().GamePlayButtonClicked();
  EXPECT_EQ(store->GetInt(StaticKey::LevelToPlay), 5);
  EXPECT_EQ(ShownScreens(), "LoadingScreen");
  EXPECT_EQ(TextAt("Canvas/LoadingScreen/Progress"), "0 %");
  // The story's level scene replaces the menu once it is built.
  for (int i = 0; i < 600 && engine.activeSceneName() == "Menu"; ++i) Frames(1);
  EXPECT_EQ(engine.activeSceneName(), "StorySummit") << engine.lastLoadError();
}

// A stored story the game cannot play (gone from the catalog, or the coming-soon
// story with no levels): the menu and then the level both play story 0, with
// story 0's stored level, whatever level number was left in the store.
class StoredStoryFallbackTest : public MenuTestScene, public ::testing::WithParamInterface<int> {};

// Runs once with story 7, outside the catalog, and once with story 3, which is in it but has no
// levels.
TEST_P(StoredStoryFallbackTest, MenuAndLevelPlayTheSameLevelOfTheFirstStory) {
  EnterMenu();
  // The ComingSoon case depends on story 3 being empty, so the test stops here if the catalog
  // gives it levels.
  ASSERT_TRUE(GameData::instance->allStoryInformation[3].allLevelInformation.empty()) << "story 3 is coming soon";
  store->SetInt(StaticKey::LastStoryIndex, GetParam());
  // Story 0's own index 2 must win and give level number 3. The 5 stored next is the leftover
  // number that has to be overwritten.
  store->SetInt("0LastLevelIndex", 2);
  store->SetInt(StaticKey::LevelToPlay, 5);
  menu().GamePlayButtonClicked();
  EXPECT_EQ(store->GetInt(StaticKey::LevelToPlay), 3);
  for (int i = 0; i < 600 && engine.activeSceneName() == "Menu"; ++i) Frames(1);
  ASSERT_EQ(engine.activeSceneName(), "StoryHarbor") << engine.lastLoadError();
  // The new scene's components get one frame to start before their fields are read.
  Frames(1);
  rl::GameObject* holder = rl::GameObject::Find("GameController");
  ASSERT_NE(holder, nullptr);
  const GameController& level = *holder->GetComponent<GameController>();
  EXPECT_EQ(level.lastStoryIndex, 0);
  // The same level seen both ways: index 2 in the story's list is level number 3.
  EXPECT_EQ(level.lastLevelIndex, 2);
  EXPECT_EQ(level.LevelToPlay, 3);
  EXPECT_EQ(level.levelRecord().levelTitle,
            GameData::instance->allStoryInformation[0].allLevelInformation[2].levelTitle);
  EXPECT_TRUE(rl::GameObject::Find("AllLevels")->GetChild(3)->activeSelf());
  EXPECT_TRUE(
      rl::Log::Contains("stored story " + std::to_string(GetParam()) + " has no levels to play; playing story 0"));
}

// The second argument to the macro names the cases by parameter, so a failure reads ComingSoon or
// Outside instead of a bare index.
INSTANTIATE_TEST_SUITE_P(Menu, StoredStoryFallbackTest, ::testing::Values(7, 3),
                         [](const auto& info) { return info.param == 3 ? std::string("ComingSoon") : "Outside"; });

// Covers three states: a sub-screen ignores the key, the main screen opens the exit question, and
// the exit question stays open when the key is pressed again.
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
  // The quit request is a static flag that outlives the test. It is cleared before the Yes click
  // so that only this click can set it, and again afterwards so that later tests do not see it.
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
  // The pop-up is not among the names ShownScreens knows, so it is checked by its own path. The
  // first press must be used up by closing it, and only the second may reach the main screen.
  EXPECT_FALSE(Active("Canvas/PopUpFaildScreen"));
  EXPECT_EQ(ShownScreens(), "MenuScreen");
  PressBackKey();
  EXPECT_EQ(ShownScreens(), "ExitScreen");
}

TEST_F(MenuTest, OnlyBackToMenuRefreshesTheHeader) {
  EnterMenu();
  menu().GoToExitScreen();
  // The store changes while the exit screen is open. Answering No shows the main screen with the
  // old 5 still in the label, and only BackToMenuScreen reads the 42.
  store->SetInt(StaticKey::Medal, 42);
  menu()._No_ExitGame();
  EXPECT_EQ(TextAt(kHeader + "MedalCounter/MedalText"), "5");
  menu().BackToMenuScreen();
  EXPECT_EQ(TextAt(kHeader + "MedalCounter/MedalText"), "42");
}

// Back on the main screen the promotion waits a moment: a click already on its
// way to PLAY counts and skips it; a player who stays sees it on every other return.
TEST_F(MenuTest, AClickRightAfterBackCountsAndThePromotionWaitsItsTurn) {
  EnterMenu();
  const auto shown = [] { return CrossGamePromotion::instance->_fg_ad->activeInHierarchy(); };
  Click(kMenu + "ScoreButton");
  Click("Canvas/ScoreScreen/TopBar/BackButton");
  // Click runs the handler without a frame, so this looks at the very moment of the return, before
  // any waiting time has passed.
  EXPECT_FALSE(shown()) << "nothing may open under the pointer at once";
  Frames(1);
  Click(kMenu + "PlayButton");
  EXPECT_EQ(ShownScreens(), "StoryAndLevelScreen");
  // 90 frames are 1.5 seconds, longer than the wait measured further down, so a promotion that was
  // merely late would have shown by now.
  Frames(90);
  EXPECT_FALSE(shown()) << "skipped by the click";

  Click("Canvas/StoryAndLevelScreen/MissionScreen/TopBar/BackButton");
  Click(kMenu + "ScoreButton");
  Click("Canvas/ScoreScreen/TopBar/BackButton");
  // Brackets the wait: still hidden after 30 frames (0.5 s), shown by frame 70 (about 1.17 s). A
  // changed delay has to stay between the two or these counts must change with it.
  Frames(30);
  EXPECT_FALSE(shown());
  Frames(40);
  EXPECT_TRUE(shown()) << "its turn came, since the player stayed";
  // Closed by hand so that the last check sees a new opening and not this one left on screen.
  CrossGamePromotion::instance->CloseFGAd();

  Click(kMenu + "ScoreButton");
  Click("Canvas/ScoreScreen/TopBar/BackButton");
  Frames(90);
  EXPECT_FALSE(shown()) << "every other return";
}

// The quit question dims everything behind it, the promoted game's icon too.
TEST_F(MenuTest, TheQuitDialogDimsThePromotionIcon) {
  rl::EventSystem::Install(engine);
  EnterMenu();
  Click(kMenu + "Header/ExitButton");
  Frames(1);
  rl::GameObject* icon = At("Canvas/ExitScreen/IconAd");
  ASSERT_NE(icon, nullptr);
  // The icon must really be showing, otherwise finding the dim layer at its place would prove
  // nothing.
  ASSERT_TRUE(icon->activeInHierarchy());
  const rl::Rect r = rl::UiLayout::WorldRect(*icon);
  // Probes the centre of the icon's rectangle. Getting Dim as the topmost hit means the dim layer
  // lies over the icon.
  rl::GameObject* top = rl::EventSystem::RaycastTopmost({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->name(), "Dim");
}

// A level left during its end screen stood at time scale 0; the menu runs anyway.
TEST_F(MenuTest, TheMenuStartsInRealTime) {
  // EnterMenu is split here so that the time scale can be set to 0 after start-up and before the
  // menu loads.
  StartGame();
  rl::Time::SetTimeScale(0.0f);
  LoadMenu();
  EXPECT_FLOAT_EQ(rl::Time::timeScale(), 1.0f);
}

TEST_F(MenuTest, BackgroundMusicRestartsOnlyWhenComingFromALevel) {
  // The clip has to exist before the menu starts, so that the music really plays and gets a file
  // id.
  WriteClip("audio/music_menu");
  EnterMenu();
  AudioClipFiles& audio = *AudioClipFiles::instance.Get();
  // The id identifies one playback: the same id after a reload means the track was left running, a
  // different one means it was started again.
  const int fromLoading = audio.bankgroundMusicFileId;
  LoadMenu();
  EXPECT_EQ(audio.bankgroundMusicFileId, fromLoading);

  audio.commingFromGame = true;
  LoadMenu();
  EXPECT_NE(audio.bankgroundMusicFileId, fromLoading);
  EXPECT_TRUE(sound.GetAudio(audio.bankgroundMusicFileId).IsPlaying());
}

TEST_F(MenuTest, MusicStopsWhileTheWindowIsBehindAndTheClockRunsOn) {
  // Stored before the menu loads, because menu start applies the stored volume. A value other than
  // 1 also shows that coming back restores the player's level and not full volume.
  store->SetFloat(StaticKey::GlobalMusicVolume, 0.8f);
  EnterMenu();
  rl::Application::SetForeground(false);
  EXPECT_FLOAT_EQ(rl::SoundSystem::GlobalMusicVolume(), 0.0f);
  EXPECT_FLOAT_EQ(rl::Time::timeScale(), 1.0f);
  rl::Application::SetForeground(true);
  EXPECT_FLOAT_EQ(rl::SoundSystem::GlobalMusicVolume(), 0.8f);

  LoadMenu();  // the old menu's listener went with it
  // The round trip is repeated after a reload, so that the new menu's handling is tested as well
  // as the first one's.
  rl::Application::SetForeground(false);
  rl::Application::SetForeground(true);
  EXPECT_FLOAT_EQ(rl::SoundSystem::GlobalMusicVolume(), 0.8f);
}

TEST_F(MenuTest, MenuStartAppliesTheStoredVolumesAndShowsAScreenWideBannerAtTheBottom) {
  struct Case {
    float sounds, music;
  };
  // Switching sounds and music off separately and then together shows that neither stored value
  // leaks into the other.
  for (const Case& k : {Case{0.0f, 1.0f}, Case{1.0f, 0.0f}, Case{0.0f, 0.0f}}) {
    SCOPED_TRACE(std::to_string(k.sounds) + " " + std::to_string(k.music));
    StartGame();
    // As a level or the settings might have left the package.
    rl::SoundSystem::SetGlobalSoundsVolume(0.5f);
    rl::SoundSystem::SetGlobalUISoundsVolume(0.5f);
    rl::SoundSystem::SetGlobalMusicVolume(0.5f);
    store->SetFloat(StaticKey::GlobalSoundsVolume, k.sounds);
    store->SetFloat(StaticKey::GlobalUISoundsVolume, k.sounds);
    store->SetFloat(StaticKey::GlobalMusicVolume, k.music);
    // Leaves the banner hidden and held back, as after a level. Menu start has to clear the flag
    // and also bring the banner up again.
    AdsManager::instance->dontShowBannerInGamePlay = true;
    AdsManager::instance->HideBanner();
    LoadMenu();
    EXPECT_FLOAT_EQ(rl::SoundSystem::GlobalSoundsVolume(), k.sounds);
    EXPECT_FLOAT_EQ(rl::SoundSystem::GlobalUISoundsVolume(), k.sounds);
    EXPECT_FLOAT_EQ(rl::SoundSystem::GlobalMusicVolume(), k.music);
    EXPECT_FALSE(AdsManager::instance->dontShowBannerInGamePlay);
    // Casting to a reference throws if another network is installed, so the test fails here
    // instead of going on with a null pointer.
    auto& network = dynamic_cast<rl::ads::SimulatedNetwork&>(rl::ads::AdsPackage::Instance());
    ASSERT_TRUE(network.IsBannerShown());
    const rl::RectTransform& banner = network.OverlayRoot()->FindChild("Banner")->rect;
    EXPECT_FLOAT_EQ(banner.anchor.y, 1.0f) << "at the bottom";
    EXPECT_FLOAT_EQ(banner.size.x, rl::Canvas::kReferenceWidth) << "screen-wide";
  }
}

// A pressed menu button plays the click first; the screen-returning handlers
// without it and the aim slider stay silent.
TEST_F(MenuTest, MenuButtonsClickAndTheAimSliderDoesNot) {
  // One row holds a control, the handler that brings up the screen it sits on, and whether
  // pressing it should play the click.
  struct Case {
    const char* control;
    void (Menu::*screen)();
    bool clicks;
  };
  const Case cases[] = {
      {"Canvas/MenuScreen/QuestButton", &Menu::GoToMenuScreen, true},
      {"Canvas/MenuScreen/SettingsButton", &Menu::GoToMenuScreen, true},
      {"Canvas/MenuScreen/FreeCashButton", &Menu::GoToMenuScreen, true},
      {"Canvas/MenuScreen/Header/ExitButton", &Menu::GoToMenuScreen, true},
      {"Canvas/SettingScreen/Panel/GraphicsRow/GraphicLow", &Menu::GoToSettingScreen, true},
      {"Canvas/SettingScreen/TopBar/BackButton", &Menu::GoToSettingScreen, true},
      {"Canvas/InventoryScreen/Detail/NextButton", &Menu::GoToInventoryScreen, true},
      {"Canvas/StoryAndLevelScreen/MissionScreen/TopBar/BackButton", &Menu::GoToStoryAndLevelScreen, false},
      {"Canvas/SettingScreen/Panel/AimRow/AimSlider", &Menu::GoToSettingScreen, false},
  };
  // Without a clip on disk there would be no playback, and so no new sound id to detect.
  WriteClip("audio/click");
  EnterMenu();
  AudioClipFiles& audio = *AudioClipFiles::instance.Get();
  for (const Case& k : cases) {
    (menu().*k.screen)();
    // A played click gets a new id, so comparing the id before and after tells whether this
    // control made a sound.
    const int before = audio.uiButtonSoundFileId;
    if (rl::Slider* slider = At(k.control)->GetComponent<rl::Slider>()) {
      // Picks a value away from the current one so that the slider really moves: from 0.5 it goes
      // to 0.7, from 0.7 to 0.3.
      slider->SetValue(slider->value() > 0.5f ? 0.3f : 0.7f);
    } else {
      Click(k.control);
    }
    EXPECT_EQ(audio.uiButtonSoundFileId != before, k.clicks) << k.control;
  }
}

TEST_F(MenuTest, GoingToTheMissionPanelSwitchesTheStoryScreensPanelsAndShowsTheMainScreen) {
  EnterMenu();
  Click(kMenu + "PlayButton");
  // Moves the story screen to its levels panel first, so that the switch back to the mission panel
  // is visible.
  ui().GameLevelScreenUI();
  ASSERT_TRUE(ui().levelsScreen->activeSelf());
  menu().GoToMissionScreen();
  EXPECT_EQ(ShownScreens(), "MenuScreen");
  // The story screen around these panels is hidden now, so their own flags are checked. Active
  // would be false for both, since it also needs every parent to be active. After the next Play
  // click it can be used again.
  EXPECT_TRUE(ui().missionScreen->activeSelf());
  EXPECT_FALSE(ui().levelsScreen->activeSelf());
  Click(kMenu + "PlayButton");
  EXPECT_TRUE(Active("Canvas/StoryAndLevelScreen/MissionScreen"));
  EXPECT_FALSE(Active("Canvas/StoryAndLevelScreen/LevelsScreen"));
}

TEST_F(MenuTest, BackKeyDuringLoadingDoesNothing) {
  EnterMenu();
  menu().GamePlayButtonClicked();
  ASSERT_EQ(ShownScreens(), "LoadingScreen");
  // PressBackKey advances only one frame, so the loading screen is still up when it is checked.
  PressBackKey();
  EXPECT_EQ(ShownScreens(), "LoadingScreen");
}

// Every reader of a link address (the menu's three links, the ads' privacy
// button, the promotion's page before any game is shown) opens the same
// address for the same settings, the built-in one when the settings leave it out.
struct LinkCase {
  // Used as the test's name suffix and in failure output, so it must be unique and made only of
  // characters GoogleTest accepts in names.
  const char* what;
  bool shipped;  // the game's own settings file, else the settings below
  // A null address leaves the key out of the settings, and the readers are then expected to use
  // the built-in address. The same holds for the two fields below.
  const char* storeBase;
  const char* developer;
  const char* privacy;
};

// GoogleTest finds this overload through the argument's namespace, so it has to stay beside
// LinkCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const LinkCase& k, std::ostream* out) {
  *out << k.what;
}

class LinkReadersTest : public MenuTestScene, public ::testing::WithParamInterface<LinkCase> {
 protected:
  // Runs even when an ASSERT ends the body early. The opener must go because it holds a reference
  // to a vector local to the test body, and the settings because the next test would read them.
  void TearDown() override {
    rl::Settings::Clear();
    rl::Application::SetUrlOpener(nullptr);
    MenuTestScene::TearDown();
  }
};

TEST_P(LinkReadersTest, EveryReaderOpensTheSameAddress) {
  const LinkCase& k = GetParam();
  rl::Settings::Clear();
  if (k.shipped) {
    std::string error;
    ASSERT_TRUE(rl::Settings::Load(RIDGELINE_SOURCE_DIR "/content/settings.json", error)) << error;
  }
  // Pairs the three setting keys with the case's addresses. The shipped case sets none of them, so
  // its addresses are checked against what the settings file itself holds.
  for (const auto& [key, value] : {std::pair{"storePageBase", k.storeBase}, std::pair{"developerPageUrl", k.developer},
                                   std::pair{"privacyPolicyUrl", k.privacy}}) {
    if (!k.shipped && value != nullptr) rl::Settings::Set(key, value);
  }
  std::vector<std::string> opened;
  // Records addresses in the order they are requested instead of opening a browser, and returns
  // true to report success.
  rl::Application::SetUrlOpener([&opened](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  rl::Application::SetIdentifier("com.ridgeline.game");
  EnterMenu();
  Click(kMenu + "RateButton");
  Click(kMenu + "MoreGamesButton");
  CrossGamePromotion::instance->FGAdClick();
  Click(kMenu + "PrivacyButton");
  AdsManager::instance->Privacy_Policy();

  // The fallback texts repeat the built-in addresses, so a change to those has to be made here
  // too.
  const std::string store =
      k.storeBase != nullptr ? k.storeBase : "https://store.ridgeline.example/store/apps/details?id=";
  const std::string developer =
      k.developer != nullptr ? k.developer : "https://store.ridgeline.example/store/apps/developer?id=Ridgeline+Studio";
  const std::string privacy = k.privacy != nullptr ? k.privacy : "https://ridgeline.example/privacy";
  // Follows the order of the five calls above: rate, more games, promotion, privacy button, ads
  // privacy. Only the rate link has the package identifier appended.
  const std::vector<std::string> expected = {store + "com.ridgeline.game", developer, developer, privacy, privacy};
  EXPECT_EQ(opened, expected);
}

INSTANTIATE_TEST_SUITE_P(Menu, LinkReadersTest,
                         ::testing::Values(
                             // The shipped addresses are the store's own forms.
                             LinkCase{"Shipped", true, "https://store.ridgeline.example/store/apps/details?id=",
                                      "https://store.ridgeline.example/store/apps/developer?id=Ridgeline+Studio",
                                      "https://ridgeline.example/privacy"},
                             LinkCase{"LeftOut", false, nullptr, nullptr, nullptr},
                             LinkCase{"Set", false, "https://s.example.com/store/apps/details?id=",
                                      "https://s.example.com/store/apps/developer?id=Someone",
                                      "https://s.example.com/privacy"}),
                         [](const auto& info) { return std::string(info.param.what); });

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
  // Set after the menu has loaded, so the buttons must read the settings when clicked and not keep
  // a copy from start-up.
  rl::Settings::Set("storePageBase", "https://s.example.com/store/apps/details?id=");
  rl::Settings::Set("privacyPolicyUrl", "https://s.example.com/privacy");
  Click(kMenu + "RateButton");
  EXPECT_EQ(opened, "https://s.example.com/store/apps/details?id=com.ridgeline.game");
  Click(kMenu + "PrivacyButton");
  EXPECT_EQ(opened, "https://s.example.com/privacy");
  // The base fixture resets neither of these, and the opener refers to a local string that is
  // about to go away.
  rl::Settings::Clear();
  rl::Application::SetUrlOpener(nullptr);
}

// Settings.

class SettingsTest : public MenuTest {
 protected:
  // A switch shows its choice through the opacity of its two button images: 1 for the chosen one,
  // 100/255 (about 0.39) for the other.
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

// Values are held between 0.1 and 0.9, so 0.05 is stored as 0.1 and 0.95 as 0.9, while 0.3 passes
// unchanged.
TEST_F(SettingsTest, SliderValuesAreClampedWithoutEchoingBack) {
  EnterMenu();
  Click(kMenu + "SettingsButton");
  int echoes = 0;
  // The handler writes the clamped value back to the slider. If that raised the change event, the
  // handler would be called again from inside itself, so the count must stay 0.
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
  // The default passed here is the opposite of the expected value, so a key that was never written
  // fails the check. The other reads with a default in these tests work the same way.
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
  // The track must be audible first, or the silence checked after MusicOff would mean nothing.
  ASSERT_GT(sound.AudibleLevel(track), 0.0f);

  Click(kMenu + "SettingsButton");
  Click("Canvas/SettingScreen/Panel/MusicRow/MusicOff");
  Frames(1);
  // The track goes on at level 0, so MusicOn can make the same playback id audible again without
  // starting a new one.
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
  // Neither switch may touch the sound settings, so the music volume is still at its full starting
  // value.
  EXPECT_FLOAT_EQ(rl::SoundSystem::GlobalMusicVolume(), 1.0f);
}

// The note under the graphics switch shows only while High is chosen and its picture was lowered
// to keep up in this run; the stored choice stays what the player set.
TEST_F(SettingsTest, GraphicsNoteSaysWhenHighLoweredItsResolution) {
  struct Case {
    bool lowered;
    bool high;
    bool shown;
  };
  // Only lowered together with High shows the note. The last row keeps the lowered flag and picks
  // Low, which has to hide it again.
  const Case cases[] = {{false, true, false}, {true, true, true}, {true, false, false}};
  EnterMenu();
  Click(kMenu + "SettingsButton");
  for (const Case& c : cases) {
    rl::WorldView::SetLoweredToKeepUp(c.lowered);
    Click(std::string("Canvas/SettingScreen/Panel/GraphicsRow/") + (c.high ? "GraphicHigh" : "GraphicLow"));
    // No frame runs between the click and this check, so the note has to be right as soon as the
    // click returns.
    EXPECT_EQ(At("Canvas/SettingScreen/Panel/GraphicsRow/KeepUpNote")->activeSelf(), c.shown) << c.lowered << c.high;
    EXPECT_EQ(store->GetInt(StaticKey::GraphicHighLow, 1), c.high ? 1 : 0);
  }
  // The flag is static and would otherwise carry over into later tests.
  rl::WorldView::SetLoweredToKeepUp(false);
}

}  // namespace
