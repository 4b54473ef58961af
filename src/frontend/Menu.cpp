/*
 * Runs the main menu as a set of screens of which one is shown at a time, with pop-ups laid over
 * it. A typical handler clicks, lets UpdateUI refresh the figures, then switches screen through
 * ShowOnly. Settings go to the preference store first and are then read back by a refresh. Play
 * stores the level number, shows the loading screen and follows the scene load. The click counter
 * is shared by the handlers and lets the delayed cross-promotion notice that the player has moved
 * on.
 */
#include "frontend/Menu.h"

#include <cmath>
#include <memory>
#include <string>

#include "ads/AdsManager.h"
#include "ads/CrossGamePromotion.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "frontend/AimSensitivity.h"
#include "frontend/AudioClipFiles.h"
#include "frontend/LoadingBar.h"
#include "progress/GameData.h"
#include "services/prefs/PreferenceStore.h"
#include "services/sound/SoundSystem.h"
#include "shop/GameInventory.h"
#include "state/LinkAddress.h"
#include "state/StaticKey.h"
#include "state/UpdateUI.h"

namespace {

// These amounts reach AdsManager through its rewardAmount field, since ShowRewardedVideo is given
// only the kind of reward.
constexpr int kRewardedCash = 25;
constexpr int kRewardedMedals = 3;

constexpr float kPromotionDelay = 1.0f;

// Every handler clicks first, so the count says whether the player pressed anything.
int& ClickCount() {
  // Lives as long as the program and is never reset, which does no harm: it is only compared with
  // an earlier reading of itself.
  static int clicks = 0;
  return clicks;
}

// The count goes up even when there is no audio component, so the promotion check does not depend
// on sound.
void PlayClick() {
  ++ClickCount();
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
  // The first live menu keeps the instance; a later one does not displace it.
  if (!instance.IsLive()) instance = this;
  // Whatever the last scene left behind (a level's end screen stands at 0),
  // the menu runs in real time; only an open consent question holds it.
  const AdsManager* ads = AdsManager::instance.Get();
  // A missing manager, a missing consent object and a hidden one all count as no open question.
  if (ads == nullptr || ads->GDPR == nullptr || !ads->GDPR->activeSelf()) rl::Time::SetTimeScale(1.0f);
  // Cash or medals paid by a rewarded video show on the menu's counters at once.
  AdsManager::rewardPaid.Listen(*this, [this] {
    // Only the menu that holds the instance refreshes the counters, so a second one does not
    // repeat the work.
    if (instance.Get() != this) return;
    if (UpdateUI* ui = UpdateUI::instance.Get()) ui->GameMenuScreenUI();
  });
}

// In the menu nothing runs against the clock, so the time scale stands; only
// the music stops while the window is behind.
void Menu::OnEnable() {
  // The listener captures nothing and looks the audio component up on each call, so it holds no
  // pointer that could go stale. The returned id is kept because OnDisable needs it to remove the
  // listener.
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
  rl::RequiredField(v, "menuScreen", menuScreen);
  rl::RequiredField(v, "medalScreen", medalScreen);
  rl::RequiredField(v, "scoreScreen", scoreScreen);
  rl::RequiredField(v, "inventoryScreen", inventoryScreen);
  rl::RequiredField(v, "storyAndLevelScreen", storyAndLevelScreen);
  rl::RequiredField(v, "settingScreen", settingScreen);
  rl::RequiredField(v, "loadingScreen", loadingScreen);
  rl::RequiredField(v, "exitScreen", exitScreen);
  rl::RequiredField(v, "popUpSuccessfulScreen", popUpSuccessfulScreen);
  rl::RequiredField(v, "popUpFaildScreen", popUpFaildScreen);
  rl::RequiredField(v, "loadingTopImage", loadingTopImage);
  rl::RequiredField(v, "loadingScreenProgress", loadingScreenProgress);
}

void Menu::Start() {
  // The volumes are set before any music is started below, so a track does not begin at the wrong
  // loudness.
  if (AudioClipFiles* audio = AudioClipFiles::instance.Get()) audio->SettingGlobalSoundAndMusicVolume();
  GoToMenuScreen();
  // Back from a level the level's music is playing; from the loading scene ours already is.
  if (AudioClipFiles* audio = AudioClipFiles::instance.Get(); audio != nullptr && audio->commingFromGame) {
    audio->PlayBackgroundMusic();
  }
  if (AdsManager* ads = AdsManager::instance.Get()) {
    // Cleared before the request, so ShowBanner already runs with the flag off.
    ads->dontShowBannerInGamePlay = false;
    ads->ShowBanner();
  }
}

void Menu::Update() {
  // Escape counts only while the main screen is active; on the menu's other screens this does
  // nothing.
  if (menuScreen != nullptr && menuScreen->activeSelf() && rl::Input::GetKeyDown(rl::KeyCode::Escape)) {
    GoToExitScreen();
  }
}

// The pop-ups are in the list too, so every change of screen also closes an open pop-up.
void Menu::DisableAllScreen() {
  for (rl::GameObject* screen : {menuScreen, medalScreen, scoreScreen, inventoryScreen, storyAndLevelScreen,
                                 settingScreen, loadingScreen, exitScreen, popUpSuccessfulScreen, popUpFaildScreen}) {
    rl::Widgets::SetActive(screen, false);
  }
}

// Hiding comes first, so a screen that is already showing is switched off and on again.
void Menu::ShowOnly(rl::GameObject* screen) {
  DisableAllScreen();
  rl::Widgets::SetActive(screen, true);
}

// Plays no click, and must not: BackToMenuScreen calls it right after handing the click count to
// OfferCrossPromotion, and one more click would make that routine give up every time. Start also
// calls it, when nobody has pressed anything.
void Menu::GoToMenuScreen() {
  if (UpdateUI* ui = Screens()) ui->GameMenuScreenUI();
  ShowOnly(menuScreen);
}

// Shows the same object as GoToMenuScreen; only the UpdateUI refresh differs.
void Menu::GoToMissionScreen() {
  if (UpdateUI* ui = Screens()) ui->GameMissionScreenUI();
  ShowOnly(menuScreen);
}

// The refresh runs before the switch, so the screen appears with current figures. The other screen
// handlers below keep the same order.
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

// Reached from a button and from the Escape key in Update.
void Menu::GoToExitScreen() {
  ShowInterstitial();
  PlayClick();
  ShowOnly(exitScreen);
}

// The cross-promotion's turn comes a moment after the main screen is back: shown
// at once, it opened under a pointer already on its way to PLAY and took that
// click. A player who presses something first skips it, and the turn waits.
void Menu::BackToMenuScreen() {
  PlayClick();
  if (CrossGamePromotion* promotion = CrossGamePromotion::instance.Get()) {
    if (promotion->showsNext()) {
      // The count is read after this handler's own click, so only later presses make it differ.
      StartCoroutine(OfferCrossPromotion(ClickCount()));
    } else {
      promotion->ShowCrossPromoAd();  // a return without the panel; the next one has it
    }
  }
  GoToMenuScreen();
}

// If the count was 7 on return and the player presses another button within the second, it is 8
// and the routine ends without an offer. The screen is tested as well, because some ways off the
// main screen play no click. The promotion is looked up again after the wait, since the object
// found earlier may be gone by then.
rl::Routine Menu::OfferCrossPromotion(int clicksBefore) {
  co_await rl::WaitForSeconds{kPromotionDelay};
  if (ClickCount() != clicksBefore || menuScreen == nullptr || !menuScreen->activeSelf()) co_return;
  if (CrossGamePromotion* promotion = CrossGamePromotion::instance.Get()) promotion->ShowCrossPromoAd();
}

void Menu::_Yes_ExitGame() {
  PlayClick();
  rl::Application::Quit();
}

// Goes straight back without the promotion step that BackToMenuScreen takes.
void Menu::_No_ExitGame() {
  PlayClick();
  ShowOnly(menuScreen);
}

// Only `identifier` is escaped; `address` is kept as it is. Letters, digits, dot, underscore and
// hyphen pass through, and any other byte becomes a percent sign and two hex digits: "a b" turns
// into "a%20b", as a space is 0x20. An empty identifier leaves the address alone.
std::string Menu::StorePageAddress(const std::string& address, const std::string& identifier) {
  static const char* const kHex = "0123456789ABCDEF";
  std::string url = address;
  for (const char c : identifier) {
    // Plain char may be signed; without the cast a byte above 0x7F could give a negative index
    // into kHex.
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
  return StorePageAddress(LinkAddress(Link::StorePage), rl::Application::identifier());
}

std::string Menu::MoreGamesAddress() {
  return LinkAddress(Link::DeveloperPage);
}

std::string Menu::PrivacyPolicyAddress() {
  return LinkAddress(Link::PrivacyPolicy);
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

// Laid over the current screen without ShowOnly, so the inventory stays visible beneath, and it is
// refreshed to show the new state.
void Menu::GoToPopUpSuccessfulScreen() {
  rl::Widgets::SetActive(popUpSuccessfulScreen, true);
  if (UpdateUI* ui = Screens()) ui->GameInventoryScreenUI();
}

void Menu::GoToPopUpFaildScreen() {
  rl::Widgets::SetActive(popUpFaildScreen, true);
  if (UpdateUI* ui = Screens()) ui->GameInventoryScreenUI();
}

// Hides both pop-ups, so one handler serves whichever is open.
void Menu::BackFromPopUpScreen() {
  PlayClick();
  rl::Widgets::SetActive(popUpSuccessfulScreen, false);
  rl::Widgets::SetActive(popUpFaildScreen, false);
}

void Menu::ShowRewardedVideCash() {
  PlayClick();
  if (AdsManager* ads = AdsManager::instance.Get()) {
    // The amount must be set before the video is asked for. Once the reward is paid, the listener
    // from Awake updates the counters.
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

// This and the next three handlers add the click and pass the work to GameInventory; without one,
// only the click remains.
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
  // Covers both missing game data and an unknown story. Returning here, before ShowOnly, leaves
  // the player on the current screen with nothing stored.
  if (chosen == nullptr) {
    rl::Log::Write("Menu: no story " + std::to_string(story) + " to play");
    return;
  }
  ShowOnly(loadingScreen);
  rl::PreferenceStore& store = rl::PreferenceStore::Active();
  // A story with no stored index counts as 0, so level 1 is played; a stored 4 gives level 5. The
  // number is written before the load starts, so it is in place when the new scene reads it.
  const int level = store.GetInt(StaticKey::ForStory(story, StaticKey::LastLevelIndex), 0);
  store.SetInt(StaticKey::LevelToPlay, level + 1);
  StartCoroutine(LoadAsynchronously(chosen->storySceneName));
}

rl::Routine Menu::LoadAsynchronously(const std::string& sceneName) {
  // A load that could not be built leaves the menu on the story screen.
  return LoadingBar::Follow(rl::SceneManager::LoadSceneAsync(sceneName), loadingTopImage, loadingScreenProgress,
                            [this] {
                              // Runs only after a failed load. The story screen is restored
                              // without a click, as the player pressed nothing.
                              if (UpdateUI* ui = Screens()) ui->GameStoryAndLevleScreenUI();
                              ShowOnly(storyAndLevelScreen);
                            });
}

// Sets effects and interface sounds together to full or silent, both live and in the store. This
// is apart from the 0 to 100 level in PlayerSettings, which has its own key and its own
// SoundSystem call. The refresh comes last so that it reads the new values.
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

// Only stores the flag and refreshes the screen; nothing else is applied here.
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

// A slider handler, so it plays no click, which would otherwise sound throughout a drag. NaN
// compares false with any bound and could slip through a clamp, so it is turned into kMin first;
// infinities end at the nearer limit.
void Menu::AIMSensitivityButtonClicked(float val) {
  const float sensitivity =
      std::isnan(val) ? AimSensitivity::kMin : rl::Clamp(val, AimSensitivity::kMin, AimSensitivity::kMax);
  rl::PreferenceStore::Active().SetFloat(StaticKey::AIMSensitivity, sensitivity);
  if (UpdateUI* ui = Screens()) ui->GameSettingScreenUI();
}
