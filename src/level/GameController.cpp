/*
 * Runs one level from scene load to departure. Awake settles which level is meant, then places and
 * arms the player; Start resets the counters; Update hands settings to the kits and figures to the
 * screen. NPCDie counts the enemies down, and the last one leads to LevelComplete, which after a
 * short wait pays out and shows its screen. Each way out goes through BeginLeaving, which first
 * settles an end still waiting. The flags levelOver_, endSettled_, endScreenOwed_ and leaving_
 * keep these paths from paying twice or crossing each other.
 */
#include "level/GameController.h"

#include <algorithm>
#include <cstddef>

#include "ads/AdsManager.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/WorldView.h"
#include "engine/input/Bindings.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "frontend/AimSensitivity.h"
#include "frontend/AudioClipFiles.h"
#include "frontend/ControlsScreen.h"
#include "frontend/LoadingBar.h"
#include "kits/fps/FpsPlayer.h"
#include "kits/fps/MiniMap.h"
#include "kits/fps/MouseLook.h"
#include "kits/fps/WeaponList.h"
#include "level/HitAnalyser.h"
#include "level/LevelRules.h"
#include "progress/GameData.h"
#include "services/prefs/PreferenceStore.h"
#include "services/sound/AudioSource.h"
#include "state/GameEconomy.h"
#include "state/SettingKey.h"
#include "state/StaticKey.h"
#include "view/LevelView.h"

namespace {

constexpr int kDefaultPrimary = 7;
constexpr int kDefaultFirstDrawn = 15;
// Tested before the list is asked, so having no second gun is not logged as a missing position.
constexpr int kNoSecondary = -1;
constexpr int kGunsHiddenByScope = 4;
constexpr float kEndScreenDelay = 2.0f;

rl::PreferenceStore& Store() {
  return rl::PreferenceStore::Active();
}

// The fallback answers only when nothing is stored; EquipWeapons passes a different one for the
// weapon drawn first.
int PrimaryPosition(int fallback = kDefaultPrimary) {
  return Store().GetInt(StaticKey::VexoPrimaryWeapon, fallback);
}
int SecondaryPosition() {
  return Store().GetInt(StaticKey::VexoSecondaryWeapon, kNoSecondary);
}

// Spare plus loaded bullets of one position; a position the list lacks holds none.
int BulletsAt(rl::fps::WeaponList& list, int position) {
  const rl::fps::Weapon* weapon = list.At(position);
  return weapon != nullptr ? weapon->spareAmmo + weapon->loadedBullets : 0;
}

// Marks a stored weapon position as carried with the level's ammunition; a
// position the list lacks (say, from a build with more weapons) is skipped.
void Carry(rl::fps::WeaponList& list, int position, int ammunition, const char* what) {
  rl::fps::Weapon* weapon = list.At(position);
  if (weapon == nullptr) {
    rl::Log::Write(std::string("no weapon at ") + what + " position " + std::to_string(position) + ", left out");
    return;
  }
  weapon->owned = true;
  weapon->spareAmmo = ammunition;
}

// Takes the record's place when there is none, so levelRecord can hand out a reference without a
// null check at its callers. It is built once and lives as long as the program, which keeps that
// reference good.
const Level::LevelInformation& EmptyLevel() {
  static const Level::LevelInformation empty = [] {
    Level::LevelInformation level;
    level.timeToCompleteLevel = 1.0f;
    return level;
  }();
  return empty;
}

}  // namespace

void GameController::Reflect(rl::FieldVisitor& v) {
  rl::Field(v, "levelText", levelText);
  rl::Field(v, "levelText1", levelText1);
  rl::Field(v, "levelText2", levelText2);
  rl::Field(v, "levelStars", levelStars);
  rl::Field(v, "starColor", starColor);
  rl::Field(v, "gameControllerUi", gameControllerUi);
  rl::Field(v, "gamePauseScreen", gamePauseScreen);
  rl::Field(v, "gameCompleteScreen", gameCompleteScreen);
  rl::Field(v, "gameFailScreen", gameFailScreen);
  rl::Field(v, "gameLoadingScreen", gameLoadingScreen);
  rl::Field(v, "loadingTopImage", loadingTopImage);
  rl::Field(v, "loadingScreenProgress", loadingScreenProgress);
  rl::Field(v, "TotalEnemyCountText", TotalEnemyCountText);
  rl::Field(v, "TotalGrenadeCountText", TotalGrenadeCountText);
  rl::Field(v, "TotalGunAmoCountText", TotalGunAmoCountText);
  rl::Field(v, "levelBounsText", levelBounsText);
  rl::Field(v, "levelMedalText", levelMedalText);
  rl::Field(v, "healthBounsText", healthBounsText);
  rl::Field(v, "timeBounsText", timeBounsText);
  rl::Field(v, "headShotBounsText", headShotBounsText);
  rl::Field(v, "totalBounsText", totalBounsText);
  rl::Field(v, "levelTimeText", levelTimeText);
  rl::Field(v, "failKillsText", failKillsText);
  rl::Field(v, "failTimeText", failTimeText);
  rl::Field(v, "ScopeSlider", ScopeSlider);
  rl::Field(v, "Gun", Gun);
  rl::Field(v, "Scope", Scope);
}

// Only reports. ShowScope and RateLevel check the sizes again themselves, so a scene with short
// lists still runs and simply shows less.
void GameController::Validate(std::vector<std::string>& problems) const {
  if (levelStars.size() < 3) problems.push_back("levelStars: needs at least 3 star images");
  if (Gun.size() < static_cast<std::size_t>(kGunsHiddenByScope)) {
    problems.push_back("Gun: needs at least 4 objects hidden by the scope");
  }
  if (Scope.empty()) problems.push_back("Scope: needs the scope overlay as its first entry");
}

const Level::LevelInformation& GameController::levelRecord() const {
  return record_ != nullptr ? *record_ : EmptyLevel();
}

// ---- set-up ---------------------------------------------------------------

void GameController::Awake() {
  // Read first because both steps after it may correct the number: ChooseLevelRecord when the
  // stored story or index had to be replaced, ChooseLevelObject when the scene has no such child.
  // PlacePlayer and everything later rely on the corrected one.
  LevelToPlay = Store().GetInt(StaticKey::LevelToPlay, 1);
  ChooseLevelRecord();

  AllLevels = rl::GameObject::Find("AllLevels");
  ChooseLevelObject();

  Player = rl::GameObject::Find("Player");
  // Has to follow the search for Player, since Weapons() looks beneath it to pass on the auto-fire
  // setting.
  ApplySettings();
  if (Player == nullptr) {
    rl::Log::Write("level scene has no active \"Player\"");
    return;
  }
  const bool soundOn = Store().GetFloat(StaticKey::GlobalSoundsVolume, 1.0f) != 0.0f;
  std::vector<rl::AudioSource*> sources;
  // Sound off at level start disables the sources on the player's rig one by one; other sources in
  // the scene are not touched here.
  Player->GetComponentsInChildren(sources);
  for (rl::AudioSource* source : sources) source->SetEnabled(soundOn);

  PlacePlayer();
  EquipWeapons();

  if (rl::GameObject* camera = Player->FindChild("FPS Camera")) {
    if (auto* look = camera->GetComponent<rl::fps::MouseLook>()) {
      std::string notice;
      // The kit works on a scale ten times the stored one: a stored 0.5 becomes 5. The
      // controller's sensitivity gets the same factor in ApplySettings.
      look->sensitivity = AimSensitivity::Stored(Store(), notice) * 10.0f;
      if (!notice.empty()) rl::Log::Write(notice);
      look->invertY = StaticKey::GetFlag(Store(), SettingKey::InvertY, false);
    }
  }
  if (rl::GameObject* view = rl::GameObject::Find("View")) {
    if (auto* picture = view->GetComponent<rl::view::LevelView>()) {
      picture->fieldOfView = SettingKey::StoredFieldOfView(Store());
      const Story::StoryInformation* story =
          GameData::instance.Get() != nullptr ? GameData::instance.Get()->FindStory(lastStoryIndex) : nullptr;
      if (story != nullptr) picture->SetStory(story->storyName);
    }
  }
  // Taken after EquipWeapons so that it holds the full load for the level; UpdateShotAccuracy
  // compares it with what is left at the end.
  totalBullets = PlayerBulletsCounts();
}

// The story comes from the same rule the menu plays by; when the stored choice
// had to be replaced, the level index and the map follow the replacement so
// that record, map and written keys all name one level.
void GameController::ChooseLevelRecord() {
  record_ = nullptr;
  const int storedStory = Store().GetInt(StaticKey::LastStoryIndex, 0);
  const GameData* data = GameData::instance.Get();
  lastStoryIndex = data != nullptr ? data->PlayableStoryIndex(storedStory) : storedStory;
  // Each story keeps its own last level index, so the story must be settled before this key can be
  // built.
  lastLevelIndex = Store().GetInt(StaticKey::ForStory(lastStoryIndex, StaticKey::LastLevelIndex), 0);
  if (data == nullptr) {
    rl::Log::Write("no story catalog; the level runs without its record");
    // Without the catalog nothing can be checked: the stored story and index stand, and record_
    // stays null.
    return;
  }
  bool replaced = lastStoryIndex != storedStory;
  if (data->FindLevel(lastStoryIndex, lastLevelIndex) == nullptr) {
    rl::Log::Write("stored level index " + std::to_string(lastLevelIndex) + " is not in story " +
                   std::to_string(lastStoryIndex) + "; using level 0");
    lastLevelIndex = 0;
    replaced = true;
  }
  record_ = data->FindLevel(lastStoryIndex, lastLevelIndex);
  // The index counts from 0 and LevelToPlay from 1, so index 0 plays level 1. When nothing was
  // replaced, the stored LevelToPlay is kept as it is.
  if (replaced && record_ != nullptr) LevelToPlay = lastLevelIndex + 1;
}

void GameController::ChooseLevelObject() {
  if (AllLevels == nullptr) {
    rl::Log::Write("level scene has no active \"AllLevels\"");
    return;
  }
  const int count = AllLevels->childCount();
  // Child 0 is no numbered level: with 11 children the levels run from 1 to 10, and a stored 11
  // falls back to 1. Child 0 is used only when there is no other.
  if (LevelToPlay < 1 || LevelToPlay >= count) {
    const int fallback = count > 1 ? 1 : 0;
    rl::Log::Write("stored level number " + std::to_string(LevelToPlay) + " is not in this scene; using " +
                   std::to_string(fallback));
    LevelToPlay = fallback;
  }
  // Switching all off first leaves exactly one level active, whatever the scene was saved with.
  for (int i = 0; i < count; ++i) AllLevels->GetChild(i)->SetActive(false);
  if (count > 0) AllLevels->GetChild(LevelToPlay)->SetActive(true);
}

// Null without AllLevels or when it has no children, so callers must check.
rl::GameObject* GameController::ActiveLevel() const {
  if (AllLevels == nullptr || LevelToPlay < 0 || LevelToPlay >= AllLevels->childCount()) return nullptr;
  return AllLevels->GetChild(LevelToPlay);
}

// Expects Player to be set, which Awake makes sure of by returning early, and the level to be
// chosen already. A level without the marker leaves the player where the scene put him.
void GameController::PlacePlayer() {
  rl::GameObject* level = ActiveLevel();
  rl::GameObject* start = level != nullptr ? level->FindChild("PlayerPosition") : nullptr;
  if (start == nullptr) {
    rl::Log::Write("level " + std::to_string(LevelToPlay) + " has no \"PlayerPosition\"");
    return;
  }
  Player->SetWorldPosition(start->WorldPosition());
  Player->SetWorldEulerAngles(start->WorldEulerAngles());
  Player->transform.SetLocalScale(start->transform.localScale());
}

void GameController::EquipWeapons() {
  rl::Log::Write("weapon-" + std::to_string(PrimaryPosition()));
  rl::fps::WeaponList* list = Weapons();
  if (list == nullptr) {
    rl::Log::Write("player rig has no weapon list on \"FPS Weapons\"");
    return;
  }
  const Level::LevelInformation& level = levelRecord();
  // Carry replaces the spare ammunition and does not add to it, so if both stored positions are
  // the same, the secondary's amount is the one that remains.
  Carry(*list, PrimaryPosition(), level.PrimaryWeaponAmo, "primary");
  if (SecondaryPosition() != kNoSecondary) {
    Carry(*list, SecondaryPosition(), level.SecondaryWeaponAmo, "secondary");
  }
  // With no grenades in the record, the list's own grenade entry keeps its ownership and count.
  if (level.GrenadeAmo != 0) Carry(*list, rl::fps::kGrenadePosition, level.GrenadeAmo, "grenade");
  list->firstWeapon = PrimaryPosition(kDefaultFirstDrawn);
  // The number keys and the wheel go by the loadout's slots.
  list->primarySlot = PrimaryPosition();
  list->secondarySlot = SecondaryPosition();
}

void GameController::OnEnable() {
  // The callback holds this, so it must not outlive the controller: OnDisable takes it off again
  // by the stored number.
  foregroundListener_ = rl::Application::AddForegroundListener([this](bool front) { OnForegroundChanged(front); });
}

void GameController::OnDisable() {
  rl::Application::RemoveForegroundListener(foregroundListener_);
  foregroundListener_ = 0;
}

void GameController::Start() {
  ShowSlider = false;
  if (AudioClipFiles* audio = AudioClipFiles::instance.Get()) audio->commingFromGame = true;
  dontRunAd = false;
  if (AdsManager* ads = AdsManager::instance.Get()) {
    ads->dontShowBannerInGamePlay = true;
    ads->HideBanner();
  }
  if (AudioClipFiles* audio = AudioClipFiles::instance.Get()) {
    audio->SettingGlobalSoundAndMusicVolume();
    audio->PlayStoryMusic(lastStoryIndex);
  }
  // These two counters live in the store and not in members. NPCDie raises them, the end of the
  // level reads them, and without this reset the kills of the last run would be paid again.
  Store().SetInt(StaticKey::LevelKillShot, 0);
  Store().SetInt(StaticKey::LevelHeadShot, 0);
  Store().SetInt(StaticKey::MiniMapSize, 1);

  rl::GameObject* level = ActiveLevel();
  rl::GameObject* enemies = level != nullptr ? level->FindChild("LevelEnemy") : nullptr;
  // Counts the direct children of "LevelEnemy". The level is won after that many NPCDie reports,
  // so an enemy placed elsewhere is not in the total though its death still lowers the count.
  TotalEnemy = enemies != nullptr ? enemies->childCount() : 0;
  TotalEnemyCount = TotalEnemy;

  rl::GameObject* healthRoot = rl::GameObject::Find("PlayerHealth");
  PlayerHealth = healthRoot != nullptr ? healthRoot->FindChild("Health") : nullptr;

  levelBouns = healthBouns = timeBouns = headShotBouns = totalBouns = 0;
  levelTime = levelRecord().timeToCompleteLevel;
  // Kept for ZoomSlider; the other methods look the list up anew each time.
  WeaponRef = Weapons();
  if (ScopeSlider != nullptr) ScopeSlider->gameObject()->SetActive(false);
}

// ---- kit lookups ------------------------------------------------------------

rl::fps::WeaponList* GameController::Weapons() const {
  rl::GameObject* holder = Player != nullptr ? Player->FindChild("FPS Weapons") : nullptr;
  return holder != nullptr ? holder->GetComponent<rl::fps::WeaponList>() : nullptr;
}

rl::fps::FpsPlayer* GameController::FpsPlayerOfRig() const {
  rl::GameObject* holder = Player != nullptr ? Player->FindChild("FPS Player") : nullptr;
  return holder != nullptr ? holder->GetComponent<rl::fps::FpsPlayer>() : nullptr;
}

// Grenades are left out. Spare and loaded bullets are added together, so a reload does not change
// the sum; only shots and pickups do.
float GameController::PlayerBulletsCounts() {
  rl::fps::WeaponList* list = Weapons();
  if (list == nullptr) return 0.0f;
  int sum = BulletsAt(*list, PrimaryPosition());
  if (SecondaryPosition() != kNoSecondary) sum += BulletsAt(*list, SecondaryPosition());
  return static_cast<float>(sum);
}

// ---- per frame ----------------------------------------------------------------

// The kits and the view know no setting: the graphics and auto-fire settings are
// handed to them every frame (read from memory), so a change acts on the next frame.
rl::gfx::RenderQuality GameController::StoredGraphics(const rl::PreferenceStore& store) {
  rl::gfx::RenderQuality quality;  // its default is the setting's
  quality.high = store.GetInt(StaticKey::GraphicHighLow, quality.high ? 1 : 0) != 0;
  return quality;
}

void GameController::ApplySettings() {
  // The cast gives null when the current view is of another kind, and the graphics setting is then
  // passed over.
  if (auto* view = dynamic_cast<rl::view::LevelView*>(rl::WorldView::Current()))
    view->quality = StoredGraphics(Store());
  if (rl::fps::WeaponList* list = Weapons()) list->autoFire = Store().GetInt(StaticKey::AutoFireOnOff, 1) != 0;
  // The mini-map's size is the stored one, which every level start sets to 1.
  if (rl::fps::MiniMap* map = rl::fps::MiniMap::Active()) {
    map->size = static_cast<float>(Store().GetInt(StaticKey::MiniMapSize, 1));
  }
  // The controller's look can change on the Controls screen of the pause screen.
  if (rl::fps::MouseLook* look = rl::fps::MouseLook::Active()) {
    look->padSensitivity = SettingKey::StoredPadSensitivity(Store()) * 10.0f;
    look->padInvertY = StaticKey::GetFlag(Store(), SettingKey::PadInvertY, false);
  }
}

void GameController::Update() {
  ApplySettings();
  // Shows the enemies left over the total: after 5 kills out of 8 it reads "3 / 8".
  rl::Widgets::SetText(TotalEnemyCountText, std::to_string(TotalEnemyCount) + " / " + std::to_string(TotalEnemy));
  const std::string objective =
      levelRecord().levelTitle + " : Kill " + std::to_string(TotalEnemyCount) + " More Enemey To Complete Level.";
  rl::Widgets::SetText(levelText2, objective);
  rl::Widgets::SetText(levelText1, objective);
  rl::Widgets::SetText(levelText, objective);

  if (rl::fps::WeaponList* list = Weapons()) {
    if (const rl::fps::Weapon* grenade = list->At(rl::fps::kGrenadePosition)) {
      rl::Widgets::SetText(TotalGrenadeCountText, std::to_string(grenade->spareAmmo));
    }
    // With a grenade in hand the gun's text keeps the last figures, as the grenades have their
    // own.
    if (list->currentWeapon != rl::fps::kGrenadePosition) {
      if (const rl::fps::Weapon* inHand = list->Current()) {
        rl::Widgets::SetText(TotalGunAmoCountText,
                             std::to_string(inHand->spareAmmo) + " / " + std::to_string(inHand->loadedBullets));
      }
    }
  }
  if (const rl::fps::FpsPlayer* player = FpsPlayerOfRig()) {
    rl::Image* bar = PlayerHealth != nullptr ? PlayerHealth->GetComponent<rl::Image>() : nullptr;
    // Guards the division; 75 of 100 hit points fill the bar to 0.75.
    if (bar != nullptr && player->maximumHitPoints > 0.0f) {
      bar->SetFillAmount(player->hitPoints / player->maximumHitPoints);
    }
  }
  // The same value later feeds the time bonus, the rating and the time on the fail screen, so a
  // change to how it runs changes the pay as well.
  levelTime -= rl::Time::deltaTime();
  UpdateLevelTimer(levelTime);
  // Applied again each frame, so whatever flips ShowSlider need not touch the slider, the guns or
  // the overlay.
  ShowScope(ShowSlider);
  HandlePauseKeys();
}

// The back key (and the pause binding, P at first) pause and resume: while the mouse looks around, the
// cursor is hidden, so a key is the way to the pause screen.
void GameController::HandlePauseKeys() {
  // Once the level is over or a load has begun, a pause would lie over the end or loading screen,
  // and resuming would start time again beneath it.
  if (levelOver_ || leaving_) return;
  // While the Controls screen is up, keys are for it (Escape closes it, not the pause screen).
  if (ControlsScreen::HasBackKey()) return;
  if (!rl::Input::GetKeyDown(rl::KeyCode::Escape) && !rl::Bindings::Pressed(rl::Action::Pause) &&
      !rl::Gamepad::ButtonDown(rl::PadButton::Start)) {
    return;
  }
  // The pause screen itself tells which way to go. When it is down and time stands still,
  // something else has stopped the game and the key does nothing.
  if (gamePauseScreen != nullptr && gamePauseScreen->activeSelf()) {
    ResumeGame();
  } else if (rl::Time::timeScale() > 0.0f) {
    PauseGame();
  }
}

void GameController::ShowScope(bool up) {
  if (ScopeSlider != nullptr) ScopeSlider->gameObject()->SetActive(up);
  // The zoom is written only while the scope is up, so a gun keeps its last zoom when it goes
  // down.
  if (up) ZoomSlider();
  const std::size_t guns = std::min(Gun.size(), static_cast<std::size_t>(kGunsHiddenByScope));
  for (std::size_t i = 0; i < guns; ++i) rl::Widgets::SetActive(Gun[i], !up);
  if (!Scope.empty()) rl::Widgets::SetActive(Scope[0], up);
}

// Ties the slider and the gun's zoom together in both directions. If the zoom differs from what
// was last written to this same weapon, the kit has changed it and the slider follows; otherwise
// the slider decides. With 40 written and the wheel turning it to 30, the slider moves to 30.
// After a change of weapon the new gun takes over the slider's value.
void GameController::ZoomSlider() {
  if (WeaponRef == nullptr || ScopeSlider == nullptr) return;
  rl::fps::Weapon* inHand = WeaponRef->Current();
  if (inHand == nullptr) return;
  // The wheel zooms through the kit; the slider goes where it went.
  if (zoomWrittenTo_ == WeaponRef->currentWeapon && inHand->zoomFov != zoomWritten_) {
    // Set without notice so that following the wheel does not count as the player dragging the
    // slider.
    ScopeSlider->SetValueWithoutNotify(inHand->zoomFov);
  }
  inHand->zoomFov = ScopeSlider->value();
  // Both are remembered together, since the value says nothing once another weapon is in hand.
  zoomWritten_ = inHand->zoomFov;
  zoomWrittenTo_ = WeaponRef->currentWeapon;
}

void GameController::UpdateLevelTimer(float totalSeconds) {
  rl::Widgets::SetText(levelTimeText, LevelRules::ClockText(totalSeconds, levelTime));
}

// ---- pause ----------------------------------------------------------------------

// A player who looks away finds the pause screen on coming back; going on
// is his choice. No interstitial plays to an empty room.
void GameController::OnForegroundChanged(bool foreground) {
  if (foreground || levelOver_ || leaving_) return;
  // Already paused, so a second Pause would only repeat its steps.
  if (gamePauseScreen != nullptr && gamePauseScreen->activeSelf()) return;
  Pause(false);
}

void GameController::PauseGame() {
  Pause(true);
}

void GameController::Pause(bool offerInterstitial) {
  // While this is set, GoToMenu offers no interstitial of its own, so pausing and then leaving
  // does not show two. ResumeGame clears it.
  dontRunAd = true;
  PlayerUiDisable();
  rl::Time::SetTimeScale(0.0f);
  rl::Widgets::SetActive(gameControllerUi, false);
  rl::Widgets::SetActive(gamePauseScreen, true);
  if (AudioClipFiles* audio = AudioClipFiles::instance.Get()) audio->PauseAllMusic();
  if (!offerInterstitial) return;
  // Comes last, when time and music have already stopped.
  if (AdsManager* ads = AdsManager::instance.Get()) ads->ShowInterstitial();
}

void GameController::ResumeGame() {
  dontRunAd = false;
  PlayerUiEnaable();
  rl::Time::SetTimeScale(1.0f);
  rl::Widgets::SetActive(gameControllerUi, true);
  rl::Widgets::SetActive(gamePauseScreen, false);
  if (AudioClipFiles* audio = AudioClipFiles::instance.Get()) audio->ResumeAllMusic();
}

void GameController::PlayerUiDisable() {
  if (rl::fps::FpsPlayer* player = FpsPlayerOfRig()) {
    rl::Widgets::SetActive(player->painFade, false);
    rl::Widgets::SetActive(player->crosshair, false);
    rl::Widgets::SetActive(player->hitMarker, false);
  }
}

// The hit marker is the kit's to show, on a hit: shown here it would claim a
// hit that never happened. Under the scope its reticle is the crosshair, and
// the kit brings the normal one back when the scope goes down.
void GameController::PlayerUiEnaable() {
  if (rl::fps::FpsPlayer* player = FpsPlayerOfRig()) rl::Widgets::SetActive(player->crosshair, !ShowSlider);
}

// ---- kills and shots --------------------------------------------------------------

void GameController::NPCDie(const std::string& hitBody, float maximumDistance, const std::string& killBy) {
  if (killBy == "Player") {
    // One kill report is one change of the level's counters.
    const rl::PreferenceStore::Batch kill(Store());
    // A head shot is counted here and again as an ordinary kill below, so the head shots are a
    // part of the kills and not beside them.
    if (hitBody == "NeckHead") {
      LevelHeadShotAdd();
      rl::GameObject* popup = rl::GameObject::Find("HitAnalyser");
      // The popup is optional: without the object or its component the head shot still counts.
      if (HitAnalyser* analyser = popup != nullptr ? popup->GetComponent<HitAnalyser>() : nullptr) {
        analyser->OnSetHit(hitBody, 100);
      }
    }
    LevelKillShotAdd();
    UpdateLongestShot(maximumDistance);
  }
  // Runs for every killer. An enemy killed by anyone but "Player" brings the end nearer but adds
  // to no shot counter, and so to no bonus.
  TotalEnemyCount -= 1;
  // Late reports can push the count below zero; LevelComplete then turns them away by levelOver_.
  if (TotalEnemyCount <= 0) LevelComplete();
}

void GameController::LevelKillShotAdd() {
  Store().SetInt(StaticKey::LevelKillShot, Store().GetInt(StaticKey::LevelKillShot, 0) + 1);
}

void GameController::LevelHeadShotAdd() {
  Store().SetInt(StaticKey::LevelHeadShot, Store().GetInt(StaticKey::LevelHeadShot, 0) + 1);
}

void GameController::UpdateLongestShot(float shot) {
  if (shot > Store().GetFloat(StaticKey::LongestShot)) Store().SetFloat(StaticKey::LongestShot, shot);
}

void GameController::UpdateEnemyKillShot() {
  // Adds this level's count to the running total without clearing it, so it must run just once per
  // level. RecordCompletion is the only caller, which means a failed level adds nothing.
  Store().SetInt(StaticKey::TotalEnemyKillShot,
                 Store().GetInt(StaticKey::TotalEnemyKillShot) + Store().GetInt(StaticKey::LevelKillShot, 0));
}

void GameController::UpdateEnemyKillHeadShot() {
  Store().SetInt(StaticKey::TotalEnemyKillHeadShot,
                 Store().GetInt(StaticKey::TotalEnemyKillHeadShot) + Store().GetInt(StaticKey::LevelHeadShot, 0));
}

void GameController::UpdateShotAccuracy() {
  // Compares the bullets held at the start with those held now; the result is then worked into the
  // stored accuracy and does not simply replace it.
  const float level = LevelRules::LevelAccuracy(totalBullets, PlayerBulletsCounts(), TotalEnemy);
  Store().SetFloat(StaticKey::ShotAccuracy,
                   LevelRules::NextShotAccuracy(Store().GetFloat(StaticKey::ShotAccuracy), level));
}

// ---- level end --------------------------------------------------------------------

// The first end decides the level: a late kill or a death during the wait
// starts no second screen and pays nothing more.
void GameController::LevelComplete() {
  if (levelOver_) return;
  levelOver_ = true;
  // Set before the wait begins, because SettleEndBeforeLeaving may need to know the outcome before
  // the screen is up.
  outcome_ = Outcome::Complete;
  StartCoroutine(WaitForCompleteScreen());
}

void GameController::LevelFaild() {
  if (levelOver_) return;
  levelOver_ = true;
  outcome_ = Outcome::Failed;
  StartCoroutine(WaitForFaildScreen());
}

void GameController::FreezeForEndScreen() {
  PlayerUiDisable();
  if (AudioClipFiles* audio = AudioClipFiles::instance.Get()) audio->PauseAllMusic();
  rl::Time::SetTimeScale(0.0f);
  rl::Widgets::SetActive(gameControllerUi, false);
}

rl::Routine GameController::WaitForCompleteScreen() {
  // The level goes on during this wait: levelTime keeps falling and hits still land, and the
  // bonuses are worked out from the values at its end.
  co_await rl::WaitForSeconds{kEndScreenDelay};
  FreezeForEndScreen();
  rl::Widgets::SetActive(gameCompleteScreen, true);
  RecordCompletion();
}

rl::Routine GameController::WaitForFaildScreen() {
  co_await rl::WaitForSeconds{kEndScreenDelay};
  FreezeForEndScreen();
  ShowFailScreen();
}

void GameController::RecordCompletion() {
  // Marked before any step, so that leaving from the complete screen does not pay a second time.
  endSettled_ = true;
  // The level's results are saved as one: a kill part-way pays all of them or none.
  const rl::PreferenceStore::Batch results(Store());
  OpenNextLevel();
  UpdateEnemyKillShot();
  UpdateEnemyKillHeadShot();
  UpdateShotAccuracy();
  // Ends with the star rating; it reads the level's head shots, which the steps before it leave as
  // they were.
  CalculateLevelBouns();
}

void GameController::ShowFailScreen() {
  endSettled_ = true;
  rl::Widgets::SetText(failKillsText,
                       std::to_string(TotalEnemy - TotalEnemyCount) + " / " + std::to_string(TotalEnemy));
  // Time used is the allowance less what is left: 180 seconds with 130 remaining shows as 50.
  rl::Widgets::SetText(failTimeText, LevelRules::ElapsedText(levelRecord().timeToCompleteLevel - levelTime));
  rl::Widgets::SetActive(gameFailScreen, true);
}

// Leaving during the 2 s after the end: the end routine must not run on
// into the next scene (it would freeze it), and a win counts whenever the
// player leaves, as it would had he waited for the screen.
void GameController::SettleEndBeforeLeaving() {
  if (!levelOver_ || endSettled_) return;
  // Has to happen before BeginLeaving starts the load, which is a coroutine of this object as well
  // and would be stopped with the rest.
  StopAllCoroutines();
  if (outcome_ == Outcome::Complete) {
    RecordCompletion();
  } else {
    // A failed level has nothing to record; its texts are filled in only if the screen is shown
    // after all.
    endSettled_ = true;
  }
  // Remembered in case the load fails and the player stays here.
  endScreenOwed_ = true;
}

// Opens the next level for selection; completing the last one writes nothing.
void GameController::OpenNextLevel() {
  // With 11 children, level 9 gives 10 and goes on, while level 10 gives 11 and returns.
  if (AllLevels == nullptr || LevelToPlay + 1 >= AllLevels->childCount()) return;
  const std::string key = StaticKey::ForStory(lastStoryIndex, StaticKey::StoryLevelCompleted);
  // The stored number only rises, so replaying level 2 after finishing level 6 closes nothing.
  if (LevelToPlay > Store().GetInt(key, 0)) Store().SetInt(key, LevelToPlay);
}

void GameController::CalculateLevelBouns() {
  const Level::LevelInformation& level = levelRecord();
  const rl::fps::FpsPlayer* player = FpsPlayerOfRig();
  // Without a player rig the health bonus and the rating are worked out from 0 hit points.
  const float hitPoints = player != nullptr ? player->hitPoints : 0.0f;

  levelBouns = level.levelCashReward;
  levelMedal = level.levelMedalReward;
  healthBouns = LevelRules::HealthBonus(hitPoints);
  timeBouns = LevelRules::TimeBonus(levelTime);
  // Ten cash for each head shot: 4 of them pay 40.
  headShotBouns = Store().GetInt(StaticKey::LevelHeadShot, 0) * 10;
  totalBouns = LevelRules::TotalCash(levelBouns, headShotBouns, healthBouns, timeBouns);

  rl::Widgets::SetText(levelBounsText, std::to_string(levelBouns));
  rl::Widgets::SetText(healthBounsText, std::to_string(healthBouns));
  rl::Widgets::SetText(timeBounsText, std::to_string(timeBouns));
  rl::Widgets::SetText(headShotBounsText, std::to_string(headShotBouns));
  rl::Widgets::SetText(totalBounsText, std::to_string(totalBouns));
  rl::Widgets::SetText(levelMedalText, std::to_string(levelMedal));

  // Without the economy object the screen still shows the amounts, but nothing is credited.
  if (GameEconomy* economy = GameEconomy::instance.Get()) {
    economy->AddCash(totalBouns);
    economy->AddMedal(levelMedal);
  }
  RateLevel(hitPoints);
}

void GameController::RateLevel(float hitPoints) {
  const float score = LevelRules::RatingScore(levelTime, levelRecord().timeToCompleteLevel, hitPoints);
  const int stars = LevelRules::StarsForScore(score);
  // Stars are kept under the index from 0, so level 1 writes to index 0.
  Store().SetInt(StaticKey::ForStoryLevel(lastStoryIndex, StaticKey::StoryLevelStars, LevelToPlay - 1), stars);
  if (GameEconomy* economy = GameEconomy::instance.Get()) economy->AddStar(stars);
  const rl::Color earned = starColor.ToColor();
  // Bounded by the images as well as the stars, since Validate only reports a short list.
  for (int i = 0; i < stars && i < static_cast<int>(levelStars.size()); ++i) {
    if (levelStars[i] != nullptr) levelStars[i]->color = earned;
  }
}

// ---- leaving ----------------------------------------------------------------------

void GameController::GoToMenu() {
  if (leaving_) return;
  if (!dontRunAd) {
    if (AdsManager* ads = AdsManager::instance.Get()) ads->ShowInterstitial();
  }
  // Pausing and the end screens leave the time scale at 0, and the menu must not open with time
  // stopped.
  rl::Time::SetTimeScale(1.0f);
  BeginLeaving("Menu");
}

void GameController::RestartLevel() {
  if (leaving_) return;
  if (AdsManager* ads = AdsManager::instance.Get()) ads->ShowInterstitial();
  // Writes no new choice, so Awake in the reloaded scene reads the same stored level again.
  BeginLeaving(rl::SceneManager::GetActiveSceneName());
}

void GameController::NextLevel() {
  if (leaving_) return;
  if (AdsManager* ads = AdsManager::instance.Get()) ads->ShowInterstitial();
  int n = LevelToPlay;
  const rl::PreferenceStore::Batch choice(Store());
  if (AllLevels != nullptr && n + 1 < AllLevels->childCount()) {
    // The number of this level is also the index of the next one: leaving level 3 stores index 3
    // and LevelToPlay 4. On the last level the index stays and the same level is loaded again.
    Store().SetInt(StaticKey::ForStory(lastStoryIndex, StaticKey::LastLevelIndex), n);
    n += 1;
  }
  Store().SetInt(StaticKey::LevelToPlay, n);
  BeginLeaving(rl::SceneManager::GetActiveSceneName());
}

// One load at a time: a second press while the scene loads changes nothing.
void GameController::BeginLeaving(const std::string& sceneName) {
  // Goes first, because it may stop every coroutine of this object and the load below is one.
  SettleEndBeforeLeaving();
  leaving_ = true;
  rl::Widgets::SetActive(gameLoadingScreen, true);
  StartCoroutine(LoadAsynchronously(sceneName));
}

// Not a coroutine itself: it reads the name before it returns, so the reference may point to a
// temporary such as the one GoToMenu passes.
rl::Routine GameController::LoadAsynchronously(const std::string& sceneName) {
  // A load that failed leaves the player on the end screen.
  return LoadingBar::Follow(rl::SceneManager::LoadSceneAsync(sceneName), loadingTopImage, loadingScreenProgress,
                            [this] {
                              rl::Widgets::SetActive(gameLoadingScreen, false);
                              // Lets the buttons work again, so the player can try another way
                              // out.
                              leaving_ = false;
                              ShowOwedEndScreen();
                            });
}

// A load that failed after the end was settled early: the player stays, so he
// gets the end screen he left before.
void GameController::ShowOwedEndScreen() {
  if (!endScreenOwed_) return;
  endScreenOwed_ = false;
  rl::Widgets::SetActive(gamePauseScreen, false);
  // Needed again because GoToMenu has set time running before the load failed.
  FreezeForEndScreen();
  // The win was already recorded when he left, so its screen is only shown; the fail screen has
  // not been filled yet and goes through ShowFailScreen.
  if (outcome_ == Outcome::Complete) {
    rl::Widgets::SetActive(gameCompleteScreen, true);
  } else {
    ShowFailScreen();
  }
}
