/*
 * Gives the kit tests a level that runs without scene files. The constructor resets shared state,
 * puts the controller and the map in the scene, and builds the player rig but holds it back. A
 * test then arms weapons or changes the rig, calls Begin to bring it in, places enemies and moves
 * time on with Step or Seconds. Objects belong to the scene once added, and tests work through raw
 * pointers to them.
 */
#pragma once

// A small level built in code: a walled map, the player rig, a controller
// that records what the kits tell it, and enemies placed by the test.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "kits/fps/Billboard.h"
#include "kits/fps/CharacterDamage.h"
#include "kits/fps/FpsPlayer.h"
#include "kits/fps/GridMap.h"
#include "kits/fps/LevelListener.h"
#include "kits/fps/MouseLook.h"
#include "kits/fps/ShotTrace.h"
#include "kits/fps/WeaponList.h"
#include "kits/squad/Health.h"
#include "kits/squad/HitBox.h"
#include "kits/squad/Soldier.h"
#include "services/prefs/PreferenceStore.h"

namespace kittest {

struct Report {
  std::string hitBody;
  float distance = 0.0f;
  std::string killBy;
};

// Stands in for the level's controller and keeps what it is told. Failures are counted rather than
// flagged, so a test can tell one report from two.
class RecordingController : public rl::Behaviour<RecordingController>, public rl::fps::LevelListener {
 public:
  static constexpr const char* kTypeName = "RecordingController";
  void NPCDie(const std::string& hitBody, float maximumDistance, const std::string& killBy) override {
    reports.push_back({hitBody, maximumDistance, killBy});
  }
  void LevelFaild() override { ++failed; }
  std::vector<Report> reports;
  int failed = 0;
};

// The magazine starts full, but owned and spareAmmo keep their defaults until Arm sets them.
inline rl::fps::Weapon MakeWeapon(const char* name, rl::fps::WeaponFamily family, int magazine, float zoom = 0.0f,
                                  bool automatic = false) {
  rl::fps::Weapon w;
  w.name = name;
  w.family = family;
  w.magazineSize = magazine;
  w.loadedBullets = magazine;
  w.damage = 30.0f;
  w.fireRate = 8.0f;
  w.automatic = automatic;
  w.spread = 2.0f;
  w.range = 60.0f;
  w.reloadTime = 0.5f;
  w.zoomFov = zoom;
  return w;
}

class World {
 public:
  // A 12 x 12 room with an inner wall from (6,2) to (6,8).
  static std::vector<std::string> DefaultRows() {
    return {"############", "#..........#", "#.....#....#", "#.....#....#", "#.....#....#", "#.....#....#",
            "#.....#....#", "#.....#....#", "#.....#....#", "#..........#", "#..........#", "############"};
  }

  // Log, input, random numbers, the active preference store and the slider flag are shared by the
  // whole process, so they are reset first, before any object can use them. The fixed seed makes
  // random draws repeat from run to run.
  explicit World(std::vector<std::string> rows = DefaultRows()) {
    rl::Log::SetEcho(nullptr);
    rl::Log::Clear();
    rl::Input::Reset();
    rl::Random::Seed(7);
    store_ = rl::PreferenceStore::OpenInMemory();
    rl::PreferenceStore::SetActive(store_.get());
    rl::fps::ShowSliderFlag = false;

    auto controller = std::make_unique<rl::GameObject>("GameController");
    // The local pointer hides the member of the same name, hence this->.
    this->controller = controller->AddComponent<RecordingController>();
    Add(std::move(controller));

    auto level = std::make_unique<rl::GameObject>("Level");
    map = level->AddComponent<rl::fps::GridMap>();
    // The rows must be set before Add, which activates the level and so gets the map built.
    map->rows = std::move(rows);
    levelObject = Add(std::move(level));

    auto rig = std::make_unique<rl::GameObject>("Player");
    rig->transform.SetLocalPosition({2.5f, 0.0f, 2.5f});
    auto weaponsObject = std::make_unique<rl::GameObject>("FPS Weapons");
    weapons = weaponsObject->AddComponent<rl::fps::WeaponList>();
    using F = rl::fps::WeaponFamily;
    // Every position is filled first so that an index is the weapon's position; 0, 7, 9 and 10 are
    // then replaced with the kinds the tests need.
    for (int i = 0; i < rl::fps::kWeaponPositions; ++i) {
      weapons->weapons.push_back(MakeWeapon("gun", F::rifle, 30));
    }
    weapons->weapons[0] = MakeWeapon("pistol", F::pistol, 12);
    weapons->weapons[7] = MakeWeapon("rifle", F::rifle, 30, 0.0f, true);
    weapons->weapons[9] = MakeWeapon("sniper", F::sniper, 5, 25.0f);
    weapons->weapons[10] = MakeWeapon("grenade", F::grenade, 1);
    weapons->weapons[10].damage = 150.0f;
    weapons->weapons[10].range = 4.0f;
    weapons->weapons[10].fireRate = 1.0f;
    weapons->firstWeapon = 7;
    auto camera = std::make_unique<rl::GameObject>("FPS Camera");
    look = camera->AddComponent<rl::fps::MouseLook>();
    auto playerObject = std::make_unique<rl::GameObject>("FPS Player");
    player = playerObject->AddComponent<rl::fps::FpsPlayer>();
    auto crosshair = std::make_unique<rl::GameObject>("Crosshair");
    auto marker = std::make_unique<rl::GameObject>("HitMarker");
    auto pain = std::make_unique<rl::GameObject>("PainFade");
    // The raw pointers are taken before the objects are handed to the rig. They stay good, since
    // only ownership moves and not the objects.
    player->crosshair = crosshair.get();
    player->hitMarker = marker.get();
    player->painFade = pain.get();
    rig->AdoptDetachedChild(std::move(weaponsObject));
    rig->AdoptDetachedChild(std::move(camera));
    rig->AdoptDetachedChild(std::move(playerObject));
    rig->AdoptDetachedChild(std::move(crosshair));
    rig->AdoptDetachedChild(std::move(marker));
    rig->AdoptDetachedChild(std::move(pain));
    this->rig = rig.get();
    // The rig stays out of the scene, so none of its components start until Begin and a test can
    // still change their fields.
    pendingRig_ = std::move(rig);
  }

  // The active store is unset before store_ is destroyed, as members go only after this body has
  // run, so no pointer to a dead store is left behind.
  ~World() { rl::PreferenceStore::SetActive(nullptr); }

  // Weapons are armed by the test before the rig enters the world (as the level set-up does).
  void Arm(std::initializer_list<int> positions, int spare = 60) {
    for (int p : positions) {
      weapons->weapons[static_cast<std::size_t>(p)].owned = true;
      weapons->weapons[static_cast<std::size_t>(p)].spareAmmo = spare;
    }
  }

  // Puts the rig in the world and runs its first frame.
  void Begin() {
    // The move leaves pendingRig_ null, so a second call would only step one more frame.
    if (pendingRig_ != nullptr) Add(std::move(pendingRig_));
    Step();
  }

  // Takes ownership, hangs the object under parent or at the scene's root, and returns a borrowed
  // pointer. Set components up before the call, because activation happens inside it.
  rl::GameObject* Add(std::unique_ptr<rl::GameObject> object, rl::GameObject* parent = nullptr) {
    rl::GameObject* raw = object.get();
    if (parent != nullptr) {
      parent->AdoptDetachedChild(std::move(object));
    } else {
      engine.activeScene().AddRoot(std::move(object));
    }
    // Asked only once the object is attached, since an inactive parent keeps it inactive too; in
    // that case no activation is delivered.
    if (raw->activeInHierarchy()) rl::Engine::DeliverActivation(*raw, true);
    return raw;
  }

  // Works for both kits because BodyPart and HitBox share these field names. Heights run from 0 at
  // the top to 1 at the bottom, and head and body meet at 0.22, leaving no gap between them. The
  // body keeps its default damage multiplier.
  template <class Part>
  static void AddParts(rl::GameObject& enemy) {
    auto head = std::make_unique<rl::GameObject>("NeckHead");
    auto* h = head->AddComponent<Part>();
    h->top = 0.0f;
    h->bottom = 0.22f;
    h->halfWidth = 0.12f;
    h->damageMultiplier = 2.5f;
    auto body = std::make_unique<rl::GameObject>("Body");
    auto* b = body->AddComponent<Part>();
    b->top = 0.22f;
    b->bottom = 1.0f;
    b->halfWidth = 0.24f;
    enemy.AdoptDetachedChild(std::move(head));
    enemy.AdoptDetachedChild(std::move(body));
  }

  // A first-person kit enemy standing at (x, z).
  rl::GameObject* AddCharacter(const std::string& name, float x, float z, float hp = 100.0f) {
    auto enemy = std::make_unique<rl::GameObject>(name);
    enemy->transform.SetLocalPosition({x, 0.0f, z});
    // Health is set while the enemy is still detached, so it is in place when Add activates him.
    enemy->AddComponent<rl::fps::CharacterDamage>()->hitPoints = hp;
    enemy->AddComponent<rl::fps::Billboard>();
    AddParts<rl::fps::BodyPart>(*enemy);
    return Add(std::move(enemy), levelObject);
  }

  // A squad soldier standing at (x, z), facing `yaw`; with or without its brain.
  rl::GameObject* AddSoldier(const std::string& name, float x, float z, bool brain = true, float yaw = 180.0f) {
    auto enemy = std::make_unique<rl::GameObject>(name);
    enemy->transform.SetLocalPosition({x, 0.0f, z});
    enemy->transform.SetLocalEulerAngles({0.0f, yaw, 0.0f});
    enemy->AddComponent<rl::squad::Health>();
    enemy->AddComponent<rl::fps::Billboard>();
    // Without the Soldier component he can still be seen and hurt but does not act, which gives
    // tests a still target.
    if (brain) enemy->AddComponent<rl::squad::Soldier>();
    AddParts<rl::squad::HitBox>(*enemy);
    return Add(std::move(enemy), levelObject);
  }

  // Every frame is a fixed 1/60 second, so results do not depend on the machine's speed. EndFrame
  // closes the input for that frame, while a key set with SetKey stays down until it is released.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      engine.Frame(1.0f / 60.0f);
      rl::Input::EndFrame();
    }
  }
  // Adding 0.5 rounds to the nearest frame, so a product just under a whole number does not lose
  // one: 0.1 seconds is 6 frames, and 0.25 is 15.
  void Seconds(float s) { Step(static_cast<int>(s * 60.0f + 0.5f)); }

  rl::Engine engine;
  // Borrowed pointers, valid from construction on. The controller and the level belong to the
  // scene; the rig and its parts belong to pendingRig_ until Begin hands them over.
  RecordingController* controller = nullptr;
  rl::fps::GridMap* map = nullptr;
  rl::GameObject* levelObject = nullptr;
  rl::GameObject* rig = nullptr;
  rl::fps::WeaponList* weapons = nullptr;
  rl::fps::MouseLook* look = nullptr;
  rl::fps::FpsPlayer* player = nullptr;

 private:
  std::unique_ptr<rl::PreferenceStore> store_;
  std::unique_ptr<rl::GameObject> pendingRig_;
};

}  // namespace kittest
