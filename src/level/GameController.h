#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "kits/fps/LevelListener.h"
#include "render/RenderQuality.h"

namespace rl {
class Image;
class PreferenceStore;
class Slider;
class Text;
namespace fps {
class FpsPlayer;
class WeaponList;
}  // namespace fps
}  // namespace rl

namespace Level {
struct LevelInformation;
}

// The in-level controller: turns the stored choice of story, level and weapons
// into a running level, keeps the heads-up display, counts kills and shots, and
// ends the level with its results. The kits find it on the object "GameController".
class GameController : public rl::Behaviour<GameController>, public rl::fps::LevelListener {
 public:
  static constexpr const char* kTypeName = "GameController";

  int LevelToPlay = 0;
  rl::Ref<rl::GameObject> Player;
  rl::Ref<rl::GameObject> AllLevels;
  float totalBullets = 0.0f;
  int lastStoryIndex = 0;
  int lastLevelIndex = 0;
  rl::Ref<rl::Text> levelText;
  rl::Ref<rl::Text> levelText1;
  rl::Ref<rl::Text> levelText2;
  std::vector<rl::Ref<rl::Image>> levelStars;
  rl::Color32 starColor{255, 204, 51, 255};
  rl::Ref<rl::fps::WeaponList> WeaponRef;
  rl::Ref<rl::GameObject> gameControllerUi;
  rl::Ref<rl::GameObject> gamePauseScreen;
  rl::Ref<rl::GameObject> gameCompleteScreen;
  rl::Ref<rl::GameObject> gameFailScreen;
  rl::Ref<rl::GameObject> gameLoadingScreen;
  rl::Ref<rl::Image> loadingTopImage;
  rl::Ref<rl::Text> loadingScreenProgress;
  int TotalEnemy = 0;
  int TotalEnemyCount = 0;
  rl::Ref<rl::Text> TotalEnemyCountText;
  rl::Ref<rl::Text> TotalGrenadeCountText;
  rl::Ref<rl::Text> TotalGunAmoCountText;
  rl::Ref<rl::GameObject> PlayerHealth;
  rl::Ref<rl::Text> levelBounsText;
  rl::Ref<rl::Text> levelMedalText;
  rl::Ref<rl::Text> healthBounsText;
  rl::Ref<rl::Text> timeBounsText;
  rl::Ref<rl::Text> headShotBounsText;
  rl::Ref<rl::Text> totalBounsText;
  int levelBouns = 0;
  int levelMedal = 0;
  int healthBouns = 0;
  int timeBouns = 0;
  int headShotBouns = 0;
  int totalBouns = 0;
  rl::Ref<rl::Text> levelTimeText;
  // Fail screen: enemies down against the level's enemies, and how long the level ran.
  rl::Ref<rl::Text> failKillsText;
  rl::Ref<rl::Text> failTimeText;
  float levelTime = 0.0f;
  rl::Ref<rl::Slider> ScopeSlider;
  bool dontRunAd = false;
  std::vector<rl::Ref<rl::GameObject>> Gun;
  std::vector<rl::Ref<rl::GameObject>> Scope;
  // The kit's own flag, under the name the level uses.
  static inline bool& ShowSlider = rl::fps::ShowSliderFlag;
  // "GraphicHighLow" as the renderer's quality: handed to the level view on every level
  // frame, and to the renderer once at start-up so it gets ready for the player's quality
  // before the first level.
  static rl::gfx::RenderQuality StoredGraphics(const rl::PreferenceStore& store);

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void Reflect(rl::FieldVisitor& v) override;
  void Validate(std::vector<std::string>& problems) const override;

  void ZoomSlider();
  void PauseGame();
  void ResumeGame();
  void LevelFaild() override;
  void LevelComplete();
  void GoToMenu();
  void RestartLevel();
  void NextLevel();
  void NPCDie(const std::string& hitBody, float maximumDistance, const std::string& killBy) override;
  void UpdateLevelTimer(float totalSeconds);
  float PlayerBulletsCounts();
  void UpdateEnemyKillShot();
  void UpdateEnemyKillHeadShot();
  void UpdateShotAccuracy();
  void UpdateLongestShot(float shot);

  // True once the first LevelComplete or LevelFaild has decided the level.
  bool levelOver() const { return levelOver_; }
  // The level record in use (an empty one when the catalog has none to give).
  const Level::LevelInformation& levelRecord() const;

 private:
  rl::Routine LoadAsynchronously(const std::string& sceneName);
  rl::Routine WaitForCompleteScreen();
  rl::Routine WaitForFaildScreen();
  void LevelKillShotAdd();
  void LevelHeadShotAdd();
  void CalculateLevelBouns();
  void PlayerUiDisable();
  void PlayerUiEnaable();

  void ApplySettings();
  void ChooseLevelRecord();
  void ChooseLevelObject();
  void PlacePlayer();
  void EquipWeapons();
  void ShowScope(bool up);
  void OpenNextLevel();
  void RateLevel(float hitPoints);
  void FreezeForEndScreen();
  void RecordCompletion();
  void ShowFailScreen();
  void SettleEndBeforeLeaving();
  void ShowOwedEndScreen();
  void BeginLeaving(const std::string& sceneName);
  rl::GameObject* ActiveLevel() const;
  rl::fps::WeaponList* Weapons() const;
  rl::fps::FpsPlayer* FpsPlayerOfRig() const;

  void HandlePauseKeys();
  void Pause(bool offerInterstitial);
  void OnForegroundChanged(bool foreground);

  const Level::LevelInformation* record_ = nullptr;
  enum class Outcome { None, Complete, Failed };
  bool levelOver_ = false;
  Outcome outcome_ = Outcome::None;
  bool endSettled_ = false;     // the results are taken (or, for a failure, there are none)
  bool endScreenOwed_ = false;  // settled early by leaving; shown should the load fail
  bool leaving_ = false;
  int foregroundListener_ = 0;
  // The zoom last written to the weapon in hand, and its position.
  float zoomWritten_ = 0.0f;
  int zoomWrittenTo_ = -1;
};
