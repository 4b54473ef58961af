/*
 * Lets a scenario script play, rig and judge an fps level. The handlers check their words and the
 * objects they need and act on the live game; all but expect-bots then ask for frames through
 * context.framesToRun. A failure returns false with a message in context.error. Work that outlasts
 * the call, such as following an aimed enemy, letting go of a held key or playing the bot, is a
 * callback added to onInputStep that keeps its state in a shared_ptr. CurrentLock holds the aim in
 * force, and BotGames carries results from bot to a later expect-bots.
 */
#include "scenario/KitScenarioCommands.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/ScriptTime.h"
#include "engine/input/Input.h"
#include "kits/fps/Billboard.h"
#include "kits/fps/Damage.h"
#include "kits/fps/FpsPlayer.h"
#include "kits/fps/GridMap.h"
#include "kits/fps/MouseLook.h"
#include "kits/fps/ShotTrace.h"
#include "kits/fps/SkeletonHits.h"
#include "kits/fps/WeaponList.h"
#include "scenario/NewPlayerBot.h"
#include "scenario/ScenarioCommands.h"
#include "scenario/TouchScenarioCommands.h"

namespace rl::fps {
namespace {

using Args = std::vector<std::string>;

// Turns waits in seconds into framesToRun, for fire and bot.
constexpr float kFramesPerSecond = 60.0f;

bool Fail(ScenarioContext& context, const std::string& expected, const std::string& found) {
  context.error = "expected " + expected + ", found " + found;
  return false;
}

// The whole text must be one finite number: "1.5" passes, while "1.5x", "inf" and an empty word
// fail. The value may be overwritten even when the result is false.
bool ParseFloat(const std::string& text, float& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  value = std::strtof(text.c_str(), &end);
  return end != nullptr && *end == '\0' && std::isfinite(value);
}

// Optional "part NAME" and "by NAME" after the first word.
bool ParseOptions(const Args& args, std::size_t from, std::string& part, std::string& by, ScenarioContext& context) {
  // Words are taken in pairs, so the step is two. An option that is not given leaves the caller's
  // default in place, which is how kill keeps "Player"; one given twice keeps the later name.
  for (std::size_t i = from; i < args.size(); i += 2) {
    if (i + 1 >= args.size()) return Fail(context, "a name after \"" + args[i] + "\"", "the end of the line");
    if (args[i] == "part") {
      part = args[i + 1];
    } else if (args[i] == "by") {
      by = args[i + 1];
    } else {
      return Fail(context, "\"part NAME\" or \"by NAME\"", "\"" + args[i] + "\"");
    }
  }
  return true;
}

// Looks through the direct children before going deeper, so a child wins over a grandchild of the
// same name. The root itself is not matched, and null means no such name below it.
GameObject* FindDescendant(GameObject* root, const std::string& name) {
  for (const auto& child : root->children()) {
    if (child->name() == name) return child.get();
  }
  for (const auto& child : root->children()) {
    if (GameObject* found = FindDescendant(child.get(), name)) return found;
  }
  return nullptr;
}

// The middle of a body part's band, as a height above the floor.
float PartHeight(const GameObject& enemy, const GameObject* part) {
  // Bands are shares of the height counted from the top down, hence the 1 - fromTop at the end.
  // With no billboard and no part the result is 0.9 * (1 - 0.45) = 0.495; a band from 0 to 0.2 on
  // a height of 2 gives 2 * (1 - 0.1) = 1.8.
  const auto* look = enemy.GetComponent<Billboard>();
  const float height = look != nullptr ? look->height : 0.9f;
  float fromTop = 0.45f;
  if (part != nullptr) {
    if (const auto* band = part->GetComponent<BodyPart>()) fromTop = (band->top + band->bottom) * 0.5f;
  }
  return height * (1.0f - fromTop);
}

// How far StrikesPart traces; a part beyond this does not count as struck.
constexpr float kAimRange = 500.0f;

// Handlers that use Engine::Get() or scene objects call this first, so a script run without a game
// gets a message.
bool NeedEngine(ScenarioContext& context) {
  if (Engine::Exists()) return true;
  return Fail(context, "a running game", "none");
}

// An `aim` keeps the view on its target until the next shot leaves, so a
// soldier that strolls or turns meanwhile is still struck where aimed. A
// `look` or another `aim` lets go.
struct AimLock {
  // A plain pointer that does not keep the object alive: check the life token before following it.
  GameObject* enemy = nullptr;
  std::shared_ptr<const LifeToken> alive;
  GameObject* part = nullptr;
  // Set once a shot has been seen pending. It tells "not fired yet" from "already fired", since
  // ShotPending() is false in both cases.
  bool shotSeen = false;
  // Nothing here takes the callback off onInputStep, so this flag is what silences it for good.
  bool released = false;
};

// The lock of the latest aim, or null. The step callback owns a second reference, so resetting
// this one does not end the lock by itself.
std::shared_ptr<AimLock>& CurrentLock() {
  static std::shared_ptr<AimLock> lock;
  return lock;
}

void ReleaseAimLock() {
  // Flag first, then let go: after the reset the old lock can no longer be reached from here, and
  // its callback would go on turning the view.
  if (CurrentLock() != nullptr) CurrentLock()->released = true;
  CurrentLock().reset();
}

// Aims from the eye at the point and traces that very shot. True only if the part it reports is
// this one, so another part in the way makes it false.
bool StrikesPart(Vec3 eye, Vec3 point, const GameObject& part) {
  float yaw = 0.0f, pitch = 0.0f;
  AimAt(eye, point, point.y, yaw, pitch);
  ShotHit hit;
  return TraceShot(eye, yaw, pitch, kAimRange, hit) && hit.part == &part;
}

// A part that follows the model's bones is aimed at a point of it that this
// frame's pose leaves in view (a raised rifle may cover the middle of the
// head), with the part all round it, so the shot lands on it as drawn.
bool AimAtVisiblePoint(const GameObject& enemy, const GameObject& part, Vec3 eye, float& yaw, float& pitch) {
  const auto* band = part.GetComponent<BodyPart>();
  // False sends AimOnce back to the middle of the band, the way to aim at a part that has no band
  // or does not follow a skeleton.
  if (band == nullptr || !FollowsSkeleton(enemy)) return false;
  std::vector<AimPoint> points;
  PartAimPoints(enemy, *band, eye, points);
  if (points.empty()) return false;
  // Used when no point has clear room all round: the first one offered is still better than giving
  // up.
  const AimPoint* best = &points.front();
  for (const AimPoint& p : points) {
    // Up to seven traces are made for a point: the point itself, then one margin away both ways
    // along each axis. The first miss ends the test, so a point near an edge or partly covered is
    // passed over.
    const float m = p.margin;
    bool clear = StrikesPart(eye, p.at, part);
    for (const Vec3 d : {Vec3{0, m, 0}, Vec3{0, -m, 0}, Vec3{m, 0, 0}, Vec3{-m, 0, 0}, Vec3{0, 0, m}, Vec3{0, 0, -m}}) {
      if (!clear) break;
      clear = StrikesPart(eye, {p.at.x + d.x, p.at.y + d.y, p.at.z + d.z}, part);
    }
    // The first clear point wins, so the order in which PartAimPoints lists them is the order of
    // preference.
    if (clear) {
      best = &p;
      break;
    }
  }
  AimAt(eye, best->at, best->at.y, yaw, pitch);
  return true;
}

void AimOnce(const GameObject& enemy, const GameObject* part, MouseLook& look) {
  float yaw = 0.0f;
  float pitch = 0.0f;
  const Vec3 eye = look.EyePosition();
  // The visible point is tried first because it depends on this frame's pose. The fallback aims
  // above the enemy's position at the height PartHeight gives, and also serves an aim that names
  // no part.
  if (part == nullptr || !AimAtVisiblePoint(enemy, *part, eye, yaw, pitch)) {
    AimAt(eye, enemy.WorldPosition(), PartHeight(enemy, part), yaw, pitch);
  }
  look.SetYawPitch(yaw, pitch);
  // Aiming at an enemy is with the sights: a scripted shot lands where a careful player's would.
  if (WeaponList* list = WeaponList::Active(); list != nullptr && enemy.GetComponent<Target>() != nullptr) {
    list->RaiseSights();
  }
}

// Runs at every input step while the lock holds.
void FollowAimLock(AimLock& lock) {
  if (lock.released) return;
  // The token is tested before the enemy is touched, because the object may be gone by now and the
  // pointer would dangle.
  const auto* target = lock.alive != nullptr && lock.alive->alive ? lock.enemy->GetComponent<Target>() : nullptr;
  const WeaponList* list = WeaponList::Active();
  MouseLook* look = MouseLook::Active();
  if (target == nullptr || target->IsDead() || look == nullptr) {
    lock.released = true;
    return;
  }
  // Before fire is called neither branch applies and the view just follows. While the shot is
  // pending the view still follows, so it leaves on target; the first step after that with nothing
  // pending lets go.
  if (list != nullptr && list->ShotPending()) {
    lock.shotSeen = true;
  } else if (lock.shotSeen) {
    lock.released = true;  // the shot is gone; the player has the view again
    return;
  }
  AimOnce(*lock.enemy, lock.part, *look);
}

bool Aim(const Args& args, ScenarioContext& context) {
  if (!NeedEngine(context)) return false;
  if (args.empty()) return Fail(context, "aim PATH [part NAME]", "no path");
  std::string partName;
  std::string by;
  if (!ParseOptions(args, 1, partName, by, context)) return false;
  // ParseOptions also accepts "by" for the sake of kill, so a name given that way has to be
  // refused here.
  if (!by.empty()) return Fail(context, "aim PATH [part NAME]", "\"by\"");
  GameObject* enemy = GameObject::Find(args[0]);
  if (enemy == nullptr) return Fail(context, "an active object at " + args[0], "none");
  GameObject* part = nullptr;
  if (!partName.empty()) {
    part = FindDescendant(enemy, partName);
    if (part == nullptr) return Fail(context, "a part " + partName + " under " + args[0], "none");
  }
  MouseLook* look = MouseLook::Active();
  if (look == nullptr) return Fail(context, "the player's camera \"FPS Camera\"", "none");
  AimOnce(*enemy, part, *look);
  // The former lock must go before a new one is stored, or two callbacks would pull the view to
  // different targets at each input step.
  ReleaseAimLock();
  // Something without a Target, such as a piece of scenery, is aimed at once and not followed.
  if (enemy->GetComponent<Target>() != nullptr) {
    auto lock = std::make_shared<AimLock>();
    lock->enemy = enemy;
    lock->alive = enemy->LifeTokenOf();
    lock->part = part;
    CurrentLock() = lock;
    // The callback holds its own copy of the shared pointer, so the lock stays valid after
    // CurrentLock drops it.
    Engine::Get().onInputStep.push_back([lock] { FollowAimLock(*lock); });
  }
  // The larger value is kept, so a longer run already asked for is not cut short.
  context.framesToRun = std::max(context.framesToRun, 1);
  return true;
}

bool Fire(const Args& args, ScenarioContext& context) {
  if (!NeedEngine(context)) return false;
  if (!args.empty()) return Fail(context, "fire with nothing after it", "\"" + args[0] + "\"");
  WeaponList* list = WeaponList::Active();
  if (list == nullptr) return Fail(context, "the player's weapons \"FPS Weapons\"", "none");
  if (list->Current() == nullptr) return Fail(context, "a weapon in hand", "none");
  // The shot is only requested here; it leaves during the frames asked for below. An aim lock sees
  // it pending meanwhile and keeps the view on target.
  list->RequestShot();
  // Run until the weapon is ready (drawn, cooled down), plus the frame of the shot.
  const float wait = std::max(list->cooldown(), list->drawFraction() * 0.35f);
  // Rounded up so that a part of a frame still counts. A cooldown of 0.5 s with the weapon fully
  // drawn gives 30 frames of waiting and 1 for the shot, 31 in all.
  context.framesToRun = std::max(context.framesToRun, 1 + static_cast<int>(std::ceil(wait * kFramesPerSecond)));
  return true;
}

// Gives either a mouse button or a key. For mouse0 to mouse2 the button is set and key is left as
// it was; for anything else mouseButton is -1, which is what Hold tests to choose between them.
bool KeyFromName(const std::string& name, KeyCode& key, int& mouseButton) {
  mouseButton = -1;
  if (name.size() == 6 && name.rfind("mouse", 0) == 0 && name[5] >= '0' && name[5] <= '2') {
    mouseButton = name[5] - '0';
    return true;
  }
  if (name == "shift") {
    key = KeyCode::LeftShift;
    return true;
  }
  key = KeyCodeFromName(name);
  return key != KeyCode::None;
}

bool Hold(const Args& args, ScenarioContext& context) {
  if (!NeedEngine(context)) return false;
  if (args.size() != 2) return Fail(context, "hold KEY SECONDS", std::to_string(args.size()) + " words");
  KeyCode key = KeyCode::None;
  int button = -1;
  if (!KeyFromName(args[0], key, button))
    return Fail(context, "a key name such as w, shift or mouse0", "\"" + args[0] + "\"");
  int frames = 0;
  // ParseSeconds is handed context.error to fill, so there is no Fail here.
  if (!ScriptTime::ParseSeconds(args[1], frames, context.error)) return false;
  // At least one frame, so that a time rounding to zero still makes a press.
  frames = std::max(1, frames);
  if (button >= 0) {
    Input::SetMouseButton(button, true);
  } else {
    Input::SetKey(key, true);
  }
  // Let go at the input step after the last held frame.
  auto left = std::make_shared<int>(frames);
  Engine::Get().onInputStep.push_back([left, key, button] {
    // The count goes below zero after the release, and from then on the callback does nothing.
    // With 2 frames the steps find 2, 1 and 0: the first two only count down, the third lets go
    // and leaves -1. Without this test a later hold of the same key could be disturbed.
    if (*left < 0) return;
    if (*left == 0) {
      if (button >= 0) {
        Input::SetMouseButton(button, false);
      } else {
        Input::SetKey(key, false);
      }
    }
    --*left;
  });
  context.framesToRun = std::max(context.framesToRun, frames);
  return true;
}

bool Look(const Args& args, ScenarioContext& context) {
  if (!NeedEngine(context)) return false;
  float dx = 0.0f;
  float dy = 0.0f;
  if (args.size() != 2 || !ParseFloat(args[0], dx) || !ParseFloat(args[1], dy)) {
    return Fail(context, "look DX DY with two numbers", args.empty() ? "nothing" : "\"" + args[0] + "...\"");
  }
  // The lock has to go first, or its next step would set the view back on the enemy and undo this
  // movement.
  ReleaseAimLock();
  Input::AddMouseDelta({dx, dy});
  context.framesToRun = std::max(context.framesToRun, 1);
  return true;
}

bool KillOne(GameObject* enemy, const std::string& path, const std::string& partName, const std::string& by,
             ScenarioContext& context) {
  // Kills through the ordinary TakeDamage path, so the death follows from a hit of the chosen
  // kind. The names are checked before the enemy's state: a wrong part name fails even on a dead
  // enemy.
  auto* target = enemy->GetComponent<Target>();
  if (target == nullptr) return Fail(context, "an enemy with hit points at " + path, "an object without them");
  GameObject* part = nullptr;
  if (!partName.empty()) {
    part = FindDescendant(enemy, partName);
    if (part == nullptr) return Fail(context, "a part " + partName + " under " + path, "none");
  } else if (by != "Explosion") {
    // A bullet strikes something: the first part that is not the head.
    for (const auto& child : enemy->children()) {
      if (child->GetComponent<BodyPart>() != nullptr && child->name() != "NeckHead") {
        part = child.get();
        break;
      }
    }
  }
  // Already dead counts as done, and no second hit is dealt.
  if (target->IsDead()) return true;
  Damage d;
  // Well above what is left, so the hit has plenty to spare: 100 hit points left make a hit of
  // 1100.
  d.amount = target->HitPointsLeft() + 1000.0f;
  // A blast strikes no single part. A part named along with it must still exist, but is not passed
  // on.
  d.part = by == "Explosion" ? nullptr : part;
  if (by == "Player") {
    d.kind = DamageKind::Weapon;
    d.byPlayer = true;
  } else if (by == "Explosion") {
    d.kind = DamageKind::Explosion;
    d.byPlayer = true;
  } else {
    // Any name other than Player or Explosion ends up here, and byPlayer keeps its default.
    d.kind = DamageKind::Other;
  }
  // The hit comes from where the weapons are, else from the player, else from the enemy's own
  // place, so a position is set even in a scene without a player.
  if (const WeaponList* list = WeaponList::Active()) {
    d.attackerPosition = list->gameObject()->WorldPosition();
  } else if (const FpsPlayer* player = FpsPlayer::Active()) {
    d.attackerPosition = player->Position();
  } else {
    d.attackerPosition = enemy->WorldPosition();
  }
  target->TakeDamage(d);
  return true;
}

bool Kill(const Args& args, ScenarioContext& context) {
  if (!NeedEngine(context)) return false;
  // By default the kill is the player's. "all" goes through the billboards, anything else is a
  // path; a path to a dead enemy succeeds and changes nothing.
  if (args.empty()) return Fail(context, "kill PATH|all [part NAME] [by NAME]", "no path");
  std::string partName;
  std::string by = "Player";
  if (!ParseOptions(args, 1, partName, by, context)) return false;
  if (args[0] == "all") {
    // Copy: deaths change the set.
    const std::vector<Billboard*> all = Billboard::All();
    for (Billboard* b : all) {
      GameObject* enemy = b->gameObject();
      const auto* target = enemy->GetComponent<Target>();
      // Tested when its turn comes, not when the list was copied, so an enemy that an earlier
      // death in this loop killed or switched off is passed over. If none is left to kill, the
      // command still succeeds.
      if (target == nullptr || target->IsDead() || !enemy->activeInHierarchy()) continue;
      // The first failure stops the loop, and the enemies killed before it stay dead.
      if (!KillOne(enemy, enemy->name(), partName, by, context)) return false;
    }
  } else {
    GameObject* enemy = GameObject::Find(args[0]);
    if (enemy == nullptr) return Fail(context, "an active object at " + args[0], "none");
    if (!KillOne(enemy, args[0], partName, by, context)) return false;
  }
  context.framesToRun = std::max(context.framesToRun, 1);
  return true;
}

bool PlayerHp(const Args& args, ScenarioContext& context) {
  if (!NeedEngine(context)) return false;
  float value = 0.0f;
  if (args.size() != 1 || !ParseFloat(args[0], value)) {
    return Fail(context, "player-hp N with one number", args.empty() ? "nothing" : "\"" + args[0] + "\"");
  }
  FpsPlayer* player = FpsPlayer::Active();
  if (player == nullptr) return Fail(context, "the player \"Player/FPS Player\"", "none");
  // The number is passed on as given, zero included; ParseFloat has only made sure that it is
  // finite.
  player->SetHitPoints(value);
  context.framesToRun = std::max(context.framesToRun, 1);
  return true;
}

// A hit on the player from an object of the scene, as a soldier standing there would deal it.
bool PlayerHurt(const Args& args, ScenarioContext& context) {
  if (!NeedEngine(context)) return false;
  float amount = 0.0f;
  if (args.size() != 3 || !ParseFloat(args[0], amount) || args[1] != "from") {
    return Fail(context, "player-hurt N from PATH", args.empty() ? "nothing" : "\"" + args[0] + "\"");
  }
  const GameObject* shooter = GameObject::Find(args[2]);
  if (shooter == nullptr) return Fail(context, "an active object at " + args[2], "none");
  FpsPlayer* player = FpsPlayer::Active();
  if (player == nullptr) return Fail(context, "the player \"Player/FPS Player\"", "none");
  // Only the place of the object is used, so it needs neither a weapon nor hit points of its own.
  player->TakeDamage(amount, shooter->WorldPosition());
  context.framesToRun = std::max(context.framesToRun, 1);
  return true;
}

// The games the bot played since the last expect-bots.
struct BotGame {
  std::uint64_t seed = 0;
  NewPlayerBot::Outcome outcome = NewPlayerBot::Outcome::Playing;
  float hitPoints = 0.0f;
  float seconds = 0.0f;
};

// Filled by the callback of bot when a game ends and emptied by expect-bots. It outlives level
// loads, so several bot commands in a row add up to one batch.
std::vector<BotGame>& BotGames() {
  static std::vector<BotGame> games;
  return games;
}

const char* OutcomeName(NewPlayerBot::Outcome outcome) {
  switch (outcome) {
    case NewPlayerBot::Outcome::Won:
      return "won";
    case NewPlayerBot::Outcome::Lost:
      return "lost";
    case NewPlayerBot::Outcome::OutOfTime:
      return "out of time";
    case NewPlayerBot::Outcome::Playing:
      break;
  }
  return "still playing";
}

// Whole numbers from 0 to 1000000. A float holds every whole number in that range exactly, so the
// cast loses nothing: "12" passes, "1.5" and "-1" do not.
bool ParseCount(const std::string& text, int& value) {
  float f = 0.0f;
  if (!ParseFloat(text, f) || f < 0.0f || f > 1e6f || std::floor(f) != f) return false;
  value = static_cast<int>(f);
  return true;
}

// bot newplayer SEED [SECONDS]: plays the active level until it is won, lost or the time is up.
bool Bot(const Args& args, ScenarioContext& context) {
  if (!NeedEngine(context)) return false;
  if (args.size() < 2 || args.size() > 3 || args[0] != "newplayer") {
    return Fail(context, "bot newplayer SEED [SECONDS]", args.empty() ? "nothing" : "\"" + args[0] + "\"");
  }
  int seed = 0;
  if (!ParseCount(args[1], seed)) return Fail(context, "a whole number seed", "\"" + args[1] + "\"");
  float seconds = 300.0f;
  // Without a third word the limit stays at 300 seconds. Zero itself is refused, 3600 is allowed.
  if (args.size() == 3 && (!ParseFloat(args[2], seconds) || seconds <= 0.0f || seconds > 3600.0f)) {
    return Fail(context, "a time from 0 to 3600 seconds", "\"" + args[2] + "\"");
  }
  if (FpsPlayer::Active() == nullptr) return Fail(context, "a level being played", "no player");
  // The bot turns the view itself, and an aim still in force would fight it for the mouse.
  ReleaseAimLock();
  const std::uint64_t seedValue = static_cast<std::uint64_t>(seed);
  auto bot = std::make_shared<NewPlayerBot>(seedValue, seconds);
  // Shared by the step callback, which sets it, and context.until, which reads it after this
  // function has returned.
  auto recorded = std::make_shared<bool>(false);
  auto seeded = std::make_shared<bool>(false);
  // The level starts afresh with the game's random numbers seeded as it wakes, so the soldiers
  // stroll and shoot the same way for the same seed, whatever happened before.
  Engine& engine = Engine::Get();
  engine.LoadScene(engine.activeSceneName());
  engine.onInputStep.push_back([bot, recorded, seeded, seedValue] {
    if (*recorded) return;
    // The first input step after the load only seeds. The bot makes its first move at the next
    // one.
    if (!*seeded) {
      *seeded = true;
      Random::Seed(seedValue);
      return;
    }
    bot->Step(Time::deltaTime());
    // Once the outcome is settled the game is stored a single time; the flag set below turns later
    // steps away at the top.
    if (bot->outcome() == NewPlayerBot::Outcome::Playing) return;
    *recorded = true;
    BotGames().push_back({seedValue, bot->outcome(), bot->hitPointsLeft(), bot->seconds()});
    char line[200];
    std::snprintf(line, sizeof line,
                  "bot newplayer %llu: %s, %.0f hit points left, %.1f s, %d shots, %d hits, %d hits taken",
                  static_cast<unsigned long long>(seedValue), OutcomeName(bot->outcome()),
                  static_cast<double>(bot->hitPointsLeft()), static_cast<double>(bot->seconds()), bot->shotsFired(),
                  bot->shotsHit(), bot->hitsTaken());
    Log::Write(line);
  });
  // Real time runs on while the game is paused; a margin covers the frames of the end.
  context.framesToRun = static_cast<int>(std::ceil((seconds + 2.0f) * kFramesPerSecond));
  // Tells the runner when the game is over, so the frame count is the upper limit: 300 seconds
  // allow (300 + 2) * 60 = 18120 frames.
  context.until = [recorded] { return *recorded; };
  return true;
}

// expect-bots MIN MAX [hp H]: of the games since the last expect-bots, MIN..MAX were won with H hit points left.
bool ExpectBots(const Args& args, ScenarioContext& context) {
  int low = 0;
  int high = 0;
  float hp = 0.0f;
  // hp is filled in only for the four-word form. Otherwise it stays 0 and asks nothing more of a
  // won game than hit points that are not negative.
  const bool withHp = args.size() == 4 && args[2] == "hp" && ParseFloat(args[3], hp);
  if ((args.size() != 2 && !withHp) || !ParseCount(args[0], low) || !ParseCount(args[1], high)) {
    return Fail(context, "expect-bots MIN MAX [hp H]", std::to_string(args.size()) + " words");
  }
  std::vector<BotGame> games;
  // Takes the games and leaves the shared list empty, so the next batch starts afresh even if this
  // check fails. A badly written line has returned above and keeps them.
  games.swap(BotGames());
  int won = 0;
  std::string list;
  for (const BotGame& g : games) {
    // Both are needed, the win and the hit points. Of a win with 40, a win with 10 and a loss,
    // "expect-bots 1 2 hp 25" counts one, which lies within 1 to 2.
    if (g.outcome == NewPlayerBot::Outcome::Won && g.hitPoints >= hp) ++won;
    char item[96];
    std::snprintf(item, sizeof item, "%sseed %llu %s (%.0f hp)", list.empty() ? "" : ", ",
                  static_cast<unsigned long long>(g.seed), OutcomeName(g.outcome), static_cast<double>(g.hitPoints));
    list += item;
  }
  char summary[96];
  std::snprintf(summary, sizeof summary, "bots: %d of %zu games won with at least %.0f hit points", won, games.size(),
                static_cast<double>(hp));
  Log::Write(summary);
  // Both ends are included. With no games played the count is 0, so this passes only if MIN is 0.
  if (won >= low && won <= high) return true;
  return Fail(
      context,
      std::to_string(low) + " to " + std::to_string(high) + " games won with at least " + args.back() + " hit points",
      std::to_string(won) + " of " + std::to_string(games.size()) + ": " + list);
}

// The gun in hand's magazine and spare bullets, as a long fight leaves them.
bool PlayerAmmo(const Args& args, ScenarioContext& context) {
  if (!NeedEngine(context)) return false;
  float loaded = 0.0f;
  float spare = 0.0f;
  // The upper limit keeps the casts to int below in range. Fractions are accepted and cut off
  // there, so 7.9 becomes 7.
  if (args.size() != 2 || !ParseFloat(args[0], loaded) || !ParseFloat(args[1], spare) || loaded < 0.0f ||
      spare < 0.0f || loaded > 1e6f || spare > 1e6f) {
    return Fail(context, "player-ammo LOADED SPARE with two counts",
                args.empty() ? "nothing" : "\"" + args[0] + (args.size() > 1 ? " " + args[1] : "") + "\"");
  }
  WeaponList* list = WeaponList::Active();
  if (list == nullptr) return Fail(context, "the player's weapons \"FPS Weapons\"", "none");
  Weapon* gun = list->Current();
  if (gun == nullptr || gun->IsGrenade()) return Fail(context, "a gun in hand", gun == nullptr ? "none" : "a grenade");
  // No more than the magazine holds: 50 asked of a magazine of 30 loads 30. The spare bullets have
  // no such limit.
  gun->loadedBullets = std::min(static_cast<int>(loaded), gun->magazineSize);
  gun->spareAmmo = static_cast<int>(spare);
  context.framesToRun = std::max(context.framesToRun, 1);
  return true;
}

// Puts the player at map cell coordinates of the active level, for looking at
// something from a chosen place (close-up screenshots).
bool PlayerAt(const Args& args, ScenarioContext& context) {
  float x = 0.0f, z = 0.0f, yaw = 0.0f;
  const bool hasYaw = args.size() == 3;
  // The third number is parsed only when it is there, since args[2] does not exist in the two-word
  // form.
  if ((args.size() != 2 && !hasYaw) || !ParseFloat(args[0], x) || !ParseFloat(args[1], z) ||
      (hasYaw && !ParseFloat(args[2], yaw))) {
    std::string found;
    for (const std::string& a : args) found += (found.empty() ? "" : " ") + a;
    return Fail(context, "player-at X Z [YAW] with numbers", "\"" + found + "\"");
  }
  FpsPlayer* player = FpsPlayer::Active();
  const GridMap* map = GridMap::Active();
  // A player without a rig is treated as no player, because the rig is what gets moved.
  if (player == nullptr || player->Rig() == nullptr) return Fail(context, "the player \"Player/FPS Player\"", "none");
  if (map == nullptr) return Fail(context, "a level", "none");
  const Vec3 at = map->ToWorld({x, z});
  // Tested before anything changes, so a refused place leaves both the player and the aim lock as
  // they were.
  if (map->IsWallAt(at.x, at.z)) return Fail(context, "an open cell", "a wall at " + args[0] + " " + args[1]);
  ReleaseAimLock();
  // Only x and z come from the map; the rig keeps its present height.
  player->Rig()->SetWorldPosition({at.x, player->Rig()->WorldPosition().y, at.z});
  // A given yaw also levels the view, with pitch 0. Without one the player goes on looking the
  // same way from the new place.
  if (MouseLook* look = MouseLook::Active(); look != nullptr && hasYaw) look->SetYawPitch(yaw, 0.0f);
  context.framesToRun = std::max(context.framesToRun, 1);
  return true;
}

}  // namespace

// Ties the script words to their handlers. A new handler does nothing for scripts until it is
// added here; the touch commands register themselves through their own function.
void RegisterKitScenarioCommands() {
  ScenarioCommands& commands = ScenarioCommands::Instance();
  commands.Add("aim", Aim);
  commands.Add("fire", Fire);
  commands.Add("hold", Hold);
  commands.Add("look", Look);
  commands.Add("kill", Kill);
  commands.Add("player-hp", PlayerHp);
  commands.Add("player-hurt", PlayerHurt);
  commands.Add("bot", Bot);
  commands.Add("expect-bots", ExpectBots);
  commands.Add("player-ammo", PlayerAmmo);
  RegisterTouchScenarioCommands();
  commands.Add("player-at", PlayerAt);
}

}  // namespace rl::fps

void RegisterKitScenarioCommands() {
  rl::fps::RegisterKitScenarioCommands();
}
