/*
 * Builds a whole level scene in code, so that tests can run the real controller on it.
 * MakeLevelScene puts the root objects together and points the controller's fields at the widgets
 * it creates, CodeSceneSource hands such a tree to the engine under a scene name, and FindWidgets
 * collects pointers from the loaded scene for the tests. LevelFixture ties these together: SetUp
 * registers the scenes, then StartLevel adds the story data, loads the level and fills w. Each
 * load makes new objects, so pointers taken before a load have to be fetched again.
 */
#include "LevelFixture.h"

#include "engine/core/EngineTestSupport.h"

namespace leveltest {

namespace {

using rl::test::ReadyBuild;

// Sets the active flag before the child joins its parent. Ownership passes to the parent, so the
// returned plain pointer is good only while the parent keeps the child.
rl::GameObject* AddChild(rl::GameObject& parent, const std::string& name, bool active = true) {
  auto child = std::make_unique<rl::GameObject>(name);
  child->SetActive(active);
  rl::GameObject* raw = child.get();
  parent.AdoptDetachedChild(std::move(child));
  return raw;
}

rl::Text* AddText(rl::GameObject& parent, const std::string& name) {
  return AddChild(parent, name)->AddComponent<rl::Text>();
}

rl::fps::Weapon MakeWeapon(const char* name, rl::fps::WeaponFamily family, int loaded, float zoom = 0.0f) {
  rl::fps::Weapon weapon;
  weapon.name = name;
  weapon.family = family;
  weapon.loadedBullets = loaded;
  // The magazine never drops below 1: the pistol with 12 loaded gets 12, while the grenade with 0
  // loaded still gets 1.
  weapon.magazineSize = loaded > 0 ? loaded : 1;
  weapon.zoomFov = zoom;
  return weapon;
}

std::unique_ptr<rl::GameObject> MakePlayer() {
  auto rig = std::make_unique<rl::GameObject>("Player");
  rl::GameObject* weapons = AddChild(*rig, "FPS Weapons");
  auto* list = weapons->AddComponent<rl::fps::WeaponList>();
  // The list needs its full length before slots are written by index, and kWeaponPositions has to
  // be above 12 for the sniper's slot. Slots not written below keep a default Weapon.
  list->weapons.resize(rl::fps::kWeaponPositions);
  list->weapons[2] = MakeWeapon("Pistol", rl::fps::WeaponFamily::pistol, 12);
  list->weapons[7] = MakeWeapon("Rifle", rl::fps::WeaponFamily::rifle, 30);
  list->weapons[10] = MakeWeapon("Grenade", rl::fps::WeaponFamily::grenade, 0);
  // The one grenade is held as spare ammo, with nothing loaded.
  list->weapons[10].spareAmmo = 1;
  list->weapons[12] = MakeWeapon("Sniper", rl::fps::WeaponFamily::sniper, 5, 30.0f);
  weapons->AddComponent<rl::AudioSource>();
  AddChild(*rig, "FPS Camera")->AddComponent<rl::fps::MouseLook>();
  rl::GameObject* body = AddChild(*rig, "FPS Player");
  auto* player = body->AddComponent<rl::fps::FpsPlayer>();
  player->painFade = AddChild(*body, "Pain", false);
  player->crosshair = AddChild(*body, "Crosshair");
  player->hitMarker = AddChild(*body, "HitMarker", false);
  return rig;
}

std::unique_ptr<rl::GameObject> MakeLevels(const LevelLayout& layout) {
  auto all = std::make_unique<rl::GameObject>("AllLevels");
  for (std::size_t n = 0; n < layout.enemiesPerLevel.size(); ++n) {
    rl::GameObject* level = AddChild(*all, "Level " + std::to_string(n), n == 0);
    rl::GameObject* start = AddChild(*level, "PlayerPosition");
    // Each level starts 1 further along x than the one before, so a player placed at the wrong
    // level's start can be told by position: with startX 0, level 2 starts at x 2.
    start->transform.SetLocalPosition({layout.startX + static_cast<float>(n), 0.0f, 2.0f});
    start->transform.SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    start->transform.SetLocalScale({1.0f, 1.0f, 1.0f});
    rl::GameObject* enemies = AddChild(*level, "LevelEnemy");
    for (int e = 0; e < layout.enemiesPerLevel[n]; ++e) AddChild(*enemies, "Soldier " + std::to_string(e + 1));
  }
  return all;
}

// Makes the canvas and, on the way, points the fields of c at the new widgets. Those pointers stay
// good when the canvas is handed to the scene, because moving a unique_ptr leaves the objects
// where they are.
std::unique_ptr<rl::GameObject> MakeScreens(GameController& c) {
  auto canvas = std::make_unique<rl::GameObject>("Canvas");
  rl::GameObject* ui = AddChild(*canvas, "HUD");
  c.gameControllerUi = ui;
  c.levelText = AddText(*ui, "Objective");
  c.levelText1 = AddText(*ui, "Objective1");
  c.levelText2 = AddText(*ui, "Objective2");
  c.TotalEnemyCountText = AddText(*ui, "Kills");
  c.TotalGrenadeCountText = AddText(*ui, "Grenades");
  c.TotalGunAmoCountText = AddText(*ui, "Ammo");
  c.levelTimeText = AddText(*ui, "Clock");
  c.ScopeSlider = AddChild(*ui, "ScopeSlider")->AddComponent<rl::Slider>();
  c.ScopeSlider->minValue = 10.0f;
  c.ScopeSlider->maxValue = 40.0f;
  // Set without notifying, so that building the scene sets off no change handler.
  c.ScopeSlider->SetValueWithoutNotify(20.0f);
  for (int i = 0; i < 4; ++i) c.Gun.push_back(AddChild(*ui, "Gun" + std::to_string(i)));
  c.Scope.push_back(AddChild(*ui, "ScopeOverlay", false));

  c.gamePauseScreen = AddChild(*canvas, "PauseScreen", false);
  rl::GameObject* complete = AddChild(*canvas, "CompleteScreen", false);
  c.gameCompleteScreen = complete;
  c.levelBounsText = AddText(*complete, "LevelBonus");
  c.levelMedalText = AddText(*complete, "Medal");
  c.healthBounsText = AddText(*complete, "HealthBonus");
  c.timeBounsText = AddText(*complete, "TimeBonus");
  c.headShotBounsText = AddText(*complete, "HeadShotBonus");
  c.totalBounsText = AddText(*complete, "Total");
  for (int i = 0; i < 3; ++i) {
    auto* star = AddChild(*complete, "Star" + std::to_string(i))->AddComponent<rl::Image>();
    // Stars start dark grey, so one painted in starColor can be told from one that was not earned.
    star->color = {0.2f, 0.2f, 0.2f, 1.0f};
    c.levelStars.push_back(star);
  }
  c.gameFailScreen = AddChild(*canvas, "FailScreen", false);
  c.failKillsText = AddText(*c.gameFailScreen, "Kills");
  c.failTimeText = AddText(*c.gameFailScreen, "TimePlayed");
  rl::GameObject* loading = AddChild(*canvas, "LoadingScreen", false);
  c.gameLoadingScreen = loading;
  c.loadingTopImage = AddChild(*loading, "Bar")->AddComponent<rl::Image>();
  c.loadingScreenProgress = AddText(*loading, "Percent");
  c.starColor = {255, 200, 0, 255};
  return canvas;
}

}  // namespace

std::unique_ptr<rl::SceneBuild> CodeSceneSource::BeginBuild(const std::string& name, std::string& error) {
  const Maker* maker = FindMaker(name);
  if (maker == nullptr) {
    error = "no scene named \"" + name + "\"";
    return nullptr;
  }
  // Counted only once the name is found, so failed requests leave builds unchanged.
  ++builds;
  // The maker runs here in full, so each load gets a fresh tree, made from whatever the maker
  // reads at this moment.
  return std::make_unique<ReadyBuild>((*maker)());
}

std::vector<std::unique_ptr<rl::GameObject>> MakeLevelScene(const LevelLayout& layout) {
  std::vector<std::unique_ptr<rl::GameObject>> roots;
  auto controllerObject = std::make_unique<rl::GameObject>("GameController");
  // This pointer stays valid after the owner is moved into roots, and it is needed at the end,
  // when MakeScreens fills the controller's fields.
  auto* controller = controllerObject->AddComponent<GameController>();
  roots.push_back(std::move(controllerObject));
  roots.push_back(MakeLevels(layout));
  roots.push_back(MakePlayer());

  auto health = std::make_unique<rl::GameObject>("PlayerHealth");
  AddChild(*health, "Health")->AddComponent<rl::Image>();
  roots.push_back(std::move(health));

  auto popupRoot = std::make_unique<rl::GameObject>("HitAnalyser");
  auto* analyser = popupRoot->AddComponent<HitAnalyser>();
  analyser->Obj = AddChild(*popupRoot, "Popup");
  analyser->hitPointName = AddText(*analyser->Obj, "Part");
  analyser->scoreValue = AddText(*analyser->Obj, "Score");
  roots.push_back(std::move(popupRoot));

  roots.push_back(MakeScreens(*controller));
  return roots;
}

// Takes most widgets from the controller's own fields and finds the others by object name. Without
// a GameController everything in the result is null. With one, the HitAnalyser, Player and
// PlayerHealth roots and their named children must exist too, because they are used directly.
LevelWidgets FindWidgets() {
  LevelWidgets w;
  rl::GameObject* holder = rl::GameObject::Find("GameController");
  if (holder == nullptr) return w;
  GameController* c = w.controller = holder->GetComponent<GameController>();
  w.objective[0] = c->levelText;
  w.objective[1] = c->levelText1;
  w.objective[2] = c->levelText2;
  w.counter = c->TotalEnemyCountText;
  w.grenades = c->TotalGrenadeCountText;
  w.ammo = c->TotalGunAmoCountText;
  w.clock = c->levelTimeText;
  // Must keep the order given at LevelWidgets::bonus, since a bonus is told apart only by its
  // index.
  rl::Text* bonus[6] = {c->levelBounsText, c->levelMedalText,    c->healthBounsText,
                        c->timeBounsText,  c->headShotBounsText, c->totalBounsText};
  for (int i = 0; i < 6; ++i) w.bonus[i] = bonus[i];
  w.loadingText = c->loadingScreenProgress;
  w.loadingBar = c->loadingTopImage;
  w.stars.assign(c->levelStars.begin(), c->levelStars.end());
  w.slider = c->ScopeSlider;
  w.ui = c->gameControllerUi;
  w.pause = c->gamePauseScreen;
  w.complete = c->gameCompleteScreen;
  w.fail = c->gameFailScreen;
  w.loading = c->gameLoadingScreen;
  w.guns.assign(c->Gun.begin(), c->Gun.end());
  w.scope = c->Scope.empty() ? nullptr : c->Scope[0];
  w.popup = rl::GameObject::Find("HitAnalyser")->FindChild("Popup");
  w.rig = rl::GameObject::Find("Player");
  w.weapons = w.rig->FindChild("FPS Weapons")->GetComponent<rl::fps::WeaponList>();
  w.gunSound = w.rig->FindChild("FPS Weapons")->GetComponent<rl::AudioSource>();
  w.look = w.rig->FindChild("FPS Camera")->GetComponent<rl::fps::MouseLook>();
  w.player = w.rig->FindChild("FPS Player")->GetComponent<rl::fps::FpsPlayer>();
  w.healthBar = rl::GameObject::Find("PlayerHealth")->FindChild("Health")->GetComponent<rl::Image>();
  return w;
}

// Derives the numbers from the level's index so that levels differ: index 0 gives 90 and 24
// bullets, no grenades, 120 s, 500 cash and 2 medals, while index 3 gives 93, 27, 2 grenades, 150
// s, 800 cash and 5 medals.
Story::StoryInformation MakeStory(const std::string& name, int levels) {
  Story::StoryInformation story;
  story.storyName = name;
  story.storySceneName = "Story" + name;
  story.stroySatuts = true;
  for (int i = 0; i < levels; ++i) {
    Level::LevelInformation level;
    level.levelTitle = name;
    level.PrimaryWeaponAmo = 90 + i;
    level.SecondaryWeaponAmo = 24 + i;
    level.GrenadeAmo = i == 0 ? 0 : 2;
    level.timeToCompleteLevel = 120.0f + 10.0f * static_cast<float>(i);
    level.levelCashReward = 500 + 100 * i;
    level.levelMedalReward = 2 + i;
    story.allLevelInformation.push_back(level);
  }
  return story;
}

void LevelFixture::SetUp() {
  rl::Log::SetEcho(nullptr);
  rl::Log::Clear();
  prefs = rl::PreferenceStore::OpenInMemory();
  rl::PreferenceStore::SetActive(prefs.get());
  engine.SetSceneSource(&scenes);
  // Reads layout only when the scene is built, so a test can still change it after SetUp, as long
  // as it does so before StartLevel.
  scenes.Add("StoryHarbor", [this] { return MakeLevelScene(layout); });
  scenes.Add("Menu", [] {
    std::vector<std::unique_ptr<rl::GameObject>> roots;
    roots.push_back(std::make_unique<rl::GameObject>("MenuRoot"));
    return roots;
  });
}

void LevelFixture::TearDown() {
  // The fixture's prefs is destroyed after TearDown, so the active store is unset while the object
  // still exists.
  rl::PreferenceStore::SetActive(nullptr);
}

// The story data has to be in the scene and activated before the load, which creates the
// controller. The catalog is handed over here, so a test that wants other stories must change it
// before this call.
void LevelFixture::StartLevel() {
  auto keeper = std::make_unique<rl::GameObject>("GameData");
  auto* data = keeper->AddComponent<GameData>();
  data->allStoryInformation = catalog;
  keeper->AddComponent<GameEconomy>();
  rl::GameObject* added = engine.activeScene().AddRoot(std::move(keeper));
  rl::Engine::DeliverActivation(*added, true);

  std::string error;
  // A failed ASSERT leaves only this function and the calling test goes on; if the load failed, w
  // has not been filled.
  ASSERT_TRUE(engine.LoadFirstScene("StoryHarbor", error)) << error;
  w = FindWidgets();
  ASSERT_NE(w.controller, nullptr);
}

}  // namespace leveltest
