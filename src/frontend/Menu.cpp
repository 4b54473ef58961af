#include "frontend/Menu.h"

#include <cmath>
#include <memory>
#include <string>

#include "ads/AdsManager.h"
#include "ads/CrossGamePromotion.h"
#include "frontend/AudioClipFiles.h"
#include "frontend/UpdateUI.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Math.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Settings.h"
#include "platform/input/Input.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/sound/SoundSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/GameData.h"
#include "shop/GameInventory.h"
#include "state/StaticKey.h"

namespace {

constexpr int kRewardedCash = 25;
constexpr int kRewardedMedals = 3;
constexpr float kLoadBuildShare = 0.9f;  // a load reports 0.9 once the new scene is built
constexpr float kAimMin = 0.1f;
constexpr float kAimMax = 0.9f;
constexpr const char* kStorePageBase = "https://store.ridgeline.example/store/apps/details?id=";
constexpr const char* kDeveloperPage = "https://store.ridgeline.example/store/apps/developer?id=Ridgeline+Studio";
constexpr const char* kPrivacyPolicy = "https://ridgeline.example/privacy";

void PlayClick() {
  if (AudioClipFiles* audio = AudioClipFiles::instance.Get()) audio->PlayUIButtonSound();
}

void ShowInterstitial() {
  if (AdsManager* ads = AdsManager::instance.Get()) ads->ShowInterstitial();
}

UpdateUI* Screens() {
  return UpdateUI::instance.Get();
}

}  // namespace

void Menu::Awake() {
  if (!instance.IsLive()) instance = this;
}

// In the menu nothing runs against the clock, so the time scale stands; only
// the music stops while the window is behind.
void Menu::OnEnable() {
  foregroundListener_ = rl::Application::AddForegroundListener([](bool front) {
    AudioClipFiles* audio = AudioClipFiles::instance.Get();
    if (audio == nullptr) return;
    if (front) {
      audio->ResumeAllMusic();
    } else {
      audio->PauseAllMusic();
    }
  });
}

void Menu::OnDisable() {
  rl::Application::RemoveForegroundListener(foregroundListener_);
  foregroundListener_ = 0;
}

void Menu::Reflect(rl::FieldVisitor& v) {
  rl::Field(v, "menuScreen", menuScreen);
  rl::Field(v, "medalScreen", medalScreen);
  rl::Field(v, "scoreScreen", scoreScreen);
  rl::Field(v, "inventoryScreen", inventoryScreen);
  rl::Field(v, "storyAndLevelScreen", storyAndLevelScreen);
  rl::Field(v, "settingScreen", settingScreen);
  rl::Field(v, "loadingScreen", loadingScreen);
  rl::Field(v, "exitScreen", exitScreen);
  rl::Field(v, "popUpSuccessfulScreen", popUpSuccessfulScreen);
  rl::Field(v, "popUpFaildScreen", popUpFaildScreen);
  rl::Field(v, "loadingTopImage", loadingTopImage);
  rl::Field(v, "loadingScreenProgress", loadingScreenProgress);
}

void Menu::Validate(std::vector<std::string>& problems) const {
  const std::pair<const char*, const void*> required[] = {
      {"menuScreen", menuScreen},
      {"medalScreen", medalScreen},
      {"scoreScreen", scoreScreen},
      {"inventoryScreen", inventoryScreen},
      {"storyAndLevelScreen", storyAndLevelScreen},
      {"settingScreen", settingScreen},
      {"loadingScreen", loadingScreen},
      {"exitScreen", exitScreen},
      {"popUpSuccessfulScreen", popUpSuccessfulScreen},
      {"popUpFaildScreen", popUpFaildScreen},
      {"loadingTopImage", loadingTopImage},
      {"loadingScreenProgress", loadingScreenProgress},
  };
  for (const auto& [name, widget] : required) {
    if (widget == nullptr) problems.push_back(std::string(name) + ": missing; the menu needs this screen");
  }
}

void Menu::Start() {
  if (AudioClipFiles* audio = AudioClipFiles::instance.Get()) audio->SettingGlobalSoundAndMusicVolume();
  GoToMenuScreen();
  // Back from a level the level's music is playing; from the loading scene ours already is.
  if (AudioClipFiles* audio = AudioClipFiles::instance.Get(); audio != nullptr && audio->commingFromGame) {
    audio->PlayBackgroundMusic();
  }
  if (AdsManager* ads = AdsManager::instance.Get()) {
    ads->dontShowBannerInGamePlay = false;
    ads->ShowBanner();
  }
}

void Menu::Update() {
  if (menuScreen != nullptr && menuScreen->activeSelf() && rl::Input::GetKeyDown(rl::KeyCode::Escape)) {
    GoToExitScreen();
  }
}

void Menu::DisableAllScreen() {
  for (rl::GameObject* screen : {menuScreen, medalScreen, scoreScreen, inventoryScreen, storyAndLevelScreen,
                                 settingScreen, loadingScreen, exitScreen, popUpSuccessfulScreen, popUpFaildScreen}) {
    UpdateUI::SetActive(screen, false);
  }
}

void Menu::ShowOnly(rl::GameObject* screen) {
  DisableAllScreen();
  UpdateUI::SetActive(screen, true);
}

void Menu::GoToMenuScreen() {
  if (UpdateUI* ui = Screens()) ui->GameMenuScreenUI();
  ShowOnly(menuScreen);
}

void Menu::GoToMissionScreen() {
  if (UpdateUI* ui = Screens()) ui->GameMissionScreenUI();
  ShowOnly(menuScreen);
}

void Menu::GoToMedalScreen() {
  PlayClick();
  if (UpdateUI* ui = Screens()) ui->GameQuestScreenUI();
  ShowOnly(medalScreen);
}

void Menu::GoToScoreScreen() {
  PlayClick();
  if (UpdateUI* ui = Screens()) ui->GameScoreScreenUI();
  ShowOnly(scoreScreen);
}

void Menu::GoToInventoryScreen() {
  PlayClick();
  if (UpdateUI* ui = Screens()) ui->GameInventoryScreenUI();
  ShowOnly(inventoryScreen);
}

void Menu::GoToStoryAndLevelScreen() {
  PlayClick();
  if (UpdateUI* ui = Screens()) ui->GameStoryAndLevleScreenUI();
  ShowOnly(storyAndLevelScreen);
}

void Menu::GoToSettingScreen() {
  PlayClick();
  if (UpdateUI* ui = Screens()) ui->GameSettingScreenUI();
  ShowOnly(settingScreen);
}

void Menu::GoToExitScreen() {
  ShowInterstitial();
  PlayClick();
  ShowOnly(exitScreen);
}

void Menu::BackToMenuScreen() {
  PlayClick();
  if (CrossGamePromotion* promotion = CrossGamePromotion::instance.Get()) promotion->ShowCrossPromoAd();
  GoToMenuScreen();
}

void Menu::_Yes_ExitGame() {
  PlayClick();
  rl::Application::Quit();
}

void Menu::_No_ExitGame() {
  PlayClick();
  ShowOnly(menuScreen);
}

std::string Menu::StorePageAddress(const std::string& address, const std::string& identifier) {
  static const char* const kHex = "0123456789ABCDEF";
  std::string url = address;
  for (const char c : identifier) {
    const auto u = static_cast<unsigned char>(c);
    const bool plain =
        (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || c == '.' || c == '_' || c == '-';
    if (plain) {
      url += c;
    } else {
      url += '%';
      url += kHex[u >> 4];
      url += kHex[u & 0xF];
    }
  }
  return url;
}

std::string Menu::RateUsAddress() {
  return StorePageAddress(rl::Settings::GetText("storePageBase", kStorePageBase), rl::Application::identifier());
}

std::string Menu::MoreGamesAddress() {
  return rl::Settings::GetText("developerPageUrl", kDeveloperPage);
}

std::string Menu::PrivacyPolicyAddress() {
  return rl::Settings::GetText("privacyPolicyUrl", kPrivacyPolicy);
}

// OpenURL refuses anything but http and https, so a bad setting only costs a log line.
void Menu::RateUs() {
  PlayClick();
  rl::Application::OpenURL(RateUsAddress());
}

void Menu::MoreGames() {
  PlayClick();
  rl::Application::OpenURL(MoreGamesAddress());
}

void Menu::PrivacyPolicy() {
  PlayClick();
  rl::Application::OpenURL(PrivacyPolicyAddress());
}

void Menu::GoToPopUpSuccessfulScreen() {
  UpdateUI::SetActive(popUpSuccessfulScreen, true);
  if (UpdateUI* ui = Screens()) ui->GameInventoryScreenUI();
}

void Menu::GoToPopUpFaildScreen() {
  UpdateUI::SetActive(popUpFaildScreen, true);
  if (UpdateUI* ui = Screens()) ui->GameInventoryScreenUI();
}

void Menu::BackFromPopUpScreen() {
  PlayClick();
  UpdateUI::SetActive(popUpSuccessfulScreen, false);
  UpdateUI::SetActive(popUpFaildScreen, false);
}

void Menu::ShowRewardedVideCash() {
  PlayClick();
  if (AdsManager* ads = AdsManager::instance.Get()) {
    ads->rewardAmount = kRewardedCash;
    ads->ShowRewardedVideo(AdsManager::RewardType::Cash);
  }
}

void Menu::ShowRewardedVideMedal() {
  PlayClick();
  if (AdsManager* ads = AdsManager::instance.Get()) {
    ads->rewardAmount = kRewardedMedals;
    ads->ShowRewardedVideo(AdsManager::RewardType::Medal);
  }
}

void Menu::ItemBuyFromInventory() {
  PlayClick();
  if (GameInventory* shop = GameInventory::instance.Get()) shop->ItemBuyFromInventory();
}

void Menu::ItemUseFromInventory() {
  PlayClick();
  if (GameInventory* shop = GameInventory::instance.Get()) shop->ItemUseFromInventory();
}

void Menu::NextInventoryWeapon() {
  PlayClick();
  if (GameInventory* shop = GameInventory::instance.Get()) shop->NextInventoryWeapon();
}

void Menu::PreviousInventoryWeapon() {
  PlayClick();
  if (GameInventory* shop = GameInventory::instance.Get()) shop->PreviousInventoryWeapon();
}

void Menu::GamePlayButtonClicked() {
  ShowInterstitial();
  PlayClick();
  const GameData* data = GameData::instance.Get();
  const int story = UpdateUI::ChosenStoryIndex();
  const Story::StoryInformation* chosen = data != nullptr ? data->FindStory(story) : nullptr;
  if (chosen == nullptr) {
    rl::Log::Write("Menu: no story " + std::to_string(story) + " to play");
    return;
  }
  ShowOnly(loadingScreen);
  rl::PreferenceStore& store = rl::PreferenceStore::Active();
  const int level = store.GetInt(StaticKey::ForStory(story, StaticKey::LastLevelIndex), 0);
  store.SetInt(StaticKey::LevelToPlay, level + 1);
  StartCoroutine(LoadAsynchronously(chosen->storySceneName));
}

float Menu::LoadingFill(float progress) {
  return rl::Clamp01(progress / kLoadBuildShare);
}

std::string Menu::LoadingLabel(float progress) {
  const int n = static_cast<int>(LoadingFill(progress) * 100.0f);
  return std::to_string(n >= 1 ? n - 1 : n) + " %";
}

void Menu::ShowLoadProgress(float progress) {
  if (loadingTopImage != nullptr) loadingTopImage->SetFillAmount(LoadingFill(progress));
  UpdateUI::SetText(loadingScreenProgress, LoadingLabel(progress));
}

rl::Routine Menu::LoadAsynchronously(std::string sceneName) {
  const std::shared_ptr<rl::AsyncOperation> load = rl::SceneManager::LoadSceneAsync(sceneName);
  while (!load->isDone()) {
    ShowLoadProgress(load->progress());
    co_await rl::NextFrame{};
  }
  // A load that could not be built leaves the menu here; the engine has said why.
  if (load->failed()) {
    if (UpdateUI* ui = Screens()) ui->GameStoryAndLevleScreenUI();
    ShowOnly(storyAndLevelScreen);
  }
}

void Menu::SetSound(bool on) {
  PlayClick();
  const float volume = on ? 1.0f : 0.0f;
  rl::PreferenceStore& store = rl::PreferenceStore::Active();
  store.SetInt(StaticKey::SoundOnOff, on ? 1 : 0);
  rl::SoundSystem::SetGlobalSoundsVolume(volume);
  rl::SoundSystem::SetGlobalUISoundsVolume(volume);
  store.SetFloat(StaticKey::GlobalSoundsVolume, volume);
  store.SetFloat(StaticKey::GlobalUISoundsVolume, volume);
  if (UpdateUI* ui = Screens()) ui->GameSettingScreenUI();
}

void Menu::SetMusic(bool on) {
  PlayClick();
  const float volume = on ? 1.0f : 0.0f;
  rl::PreferenceStore& store = rl::PreferenceStore::Active();
  store.SetInt(StaticKey::MusicOnOff, on ? 1 : 0);
  // The track keeps running; only its category goes quiet.
  rl::SoundSystem::SetGlobalMusicVolume(volume);
  store.SetFloat(StaticKey::GlobalMusicVolume, volume);
  if (UpdateUI* ui = Screens()) ui->GameSettingScreenUI();
}

void Menu::SetSwitch(std::string_view key, bool on) {
  PlayClick();
  rl::PreferenceStore::Active().SetInt(key, on ? 1 : 0);
  if (UpdateUI* ui = Screens()) ui->GameSettingScreenUI();
}

void Menu::SoundOnButtonClicked() {
  SetSound(true);
}
void Menu::SoundOffButtonClicked() {
  SetSound(false);
}
void Menu::MusicOnButtonClicked() {
  SetMusic(true);
}
void Menu::MusicOffButtonClicked() {
  SetMusic(false);
}
void Menu::AutoFireOnButtonClicked() {
  SetSwitch(StaticKey::AutoFireOnOff, true);
}
void Menu::AutoFireOffButtonClicked() {
  SetSwitch(StaticKey::AutoFireOnOff, false);
}
void Menu::GraphicHighButtonClicked() {
  SetSwitch(StaticKey::GraphicHighLow, true);
}
void Menu::GraphicLowButtonClicked() {
  SetSwitch(StaticKey::GraphicHighLow, false);
}

void Menu::AIMSensitivityButtonClicked(float val) {
  const float sensitivity = std::isnan(val) ? kAimMin : rl::Clamp(val, kAimMin, kAimMax);
  rl::PreferenceStore::Active().SetFloat(StaticKey::AIMSensitivity, sensitivity);
  if (UpdateUI* ui = Screens()) ui->GameSettingScreenUI();
}
