#pragma once

// The squad soldier's brain. At rest it looks slowly around and walks between
// a few free cells near its post. It watches for the player (line of sight on
// the active GridMap, within viewRange and a viewAngle cone); the player's
// shots and blasts within hearingRange, and a hit on a squad mate within that
// range, turn it toward the player as well. Spotting the player, it calls out:
// squad mates within callOutRange walk round the walls to where the player was
// last seen. It raises its gun and reacts after 0.4-0.8 s, then fights: from
// cover when it finds some (a cell the player cannot see, beside a wall or
// crate, with a step aside to peek out and fire from), in the open otherwise,
// and some go round the player's side. Its magazine runs dry after `magazine`
// shots: it calls out, ducks back behind its cover if it was leaning out, and
// fires again after `reloadSeconds`; settled behind cover with half a magazine
// or less, it tops it up there. Losing sight of a player it was fighting, 3
// to 10 units off, it first lobs a grenade (it carries `grenades`; by default
// only a bold one carries one) at where he was, calling it out, to flush him
// out. Caught in the open behind its cover (the
// player came round), it moves to other cover. Its shots hit less often far
// away and when the player moves. Aggression (0..1) is how hard it presses:
// the bolder, the closer it keeps, the less it hides and the longer it hunts a
// player it lost. A SquadDifficulty above it sets these per level. Works with
// any rl::fps::Target on the same object (squad Health or CharacterDamage) and
// stops when that is dead.
//
//   { "type": "Soldier", "viewRange": 14, "viewAngle": 120, "preferredDistance": 6,
//     "patrolRadius": 2, "lookAroundAngle": 40, "aggression": 0.5, "coverUse": 0.6,
//     "flanking": 0.2, "callOutRange": 12 }

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rl::squad {

class Soldier : public Behaviour<Soldier> {
 public:
  static constexpr const char* kTypeName = "Soldier";

  float viewRange = 14.0f;
  float viewAngle = 120.0f;  // whole cone, degrees
  float reactionMin = 0.4f;
  float reactionMax = 0.8f;
  float preferredDistance = 6.0f;
  float moveSpeed = 1.7f;
  float fireRate = 1.1f;  // shots per second while engaged
  float damageMin = 4.0f;
  float damageMax = 8.0f;
  float accuracy = 0.75f;  // hit chance at point-blank against a still player
  float hearingRange = 9.0f;
  float radius = 0.28f;
  int patrolRadius = 2;           // cells around the post it strolls to at rest; 0 stays put
  float lookAroundAngle = 40.0f;  // degrees either side it scans at rest; 0 stares ahead
  float aggression = 0.5f;        // 0 hangs back and soon gives up, 1 closes in and keeps hunting
  float coverUse = 0.6f;          // 0 fights standing in the open, 1 from cover whenever it finds some
  float flanking = 0.2f;          // chance, each time it moves, that it goes round the player's side
  float callOutRange = 12.0f;     // squad mates this near hear its call when it spots the player
  int magazine = 8;               // shots between reloads; 0 never reloads
  float reloadSeconds = 2.2f;
  int grenades = -1;            // it carries; -1: one when bold (aggression 0.45 or more), else none
  float grenadeDamage = 30.0f;  // to a player at the blast's middle
  float grenadeRadius = 2.2f;   // world units; none past it

  // How it fights while engaged: in the open, on its way to cover or round the
  // player's side, hidden, or leaning out of cover to fire.
  enum class Tactic { Open, ToCover, Flanking, Hidden, Peeking };

  enum class State { Idle, Reacting, Engaging, Searching, Dead };

  void Reflect(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

  // Every living soldier's brain.
  static const std::vector<Soldier*>& All();

  State state() const { return state_; }
  Tactic tactic() const { return tactic_; }
  // Chance that one shot at the player hits now, from where the soldier stands.
  float HitChance(float distance, float playerSpeed) const;
  // The range it fights from, nearer the bolder it is.
  float FightingDistance() const;
  // How long it hunts a player it lost sight of.
  float SearchSeconds() const;
  // Turns toward the player at once (hurt, or heard a shot).
  void Alert();
  // Turns toward `where` at once: the player is there, or was.
  void Alert(Vec3 where);
  // A squad mate's call: the player was seen at `where`; it goes there unless it is fighting.
  void HearCallOut(Vec3 where);
  // Where it last knew the player to be.
  Vec3 lastKnownPosition() const { return lastSeen_; }
  // The cover it holds or heads for; false in the open.
  bool HoldsCover(Vec3& hide) const;
  // Reloading: it holds its fire until the magazine is in.
  bool reloading() const { return reloadLeft_ > 0.0f; }
  // Winding up or following through a throw: it stands while it does.
  bool throwing() const { return throwLeft_ > 0.0f; }
  int grenadesLeft() const { return grenadesLeft_; }
  // Alerts every other soldier that can hear `at` (a squad mate was hit there).
  static void AlertNear(Vec3 at, const Soldier* except = nullptr);
  // Where it strolls back to at rest.
  Vec3 post() const { return post_; }

 private:
  bool CanSeePlayer() const;
  void Think(float dt);
  void Engage(float dt, float distance);
  void FightInTheOpen(float dt, float distance);
  void ChooseTactic(float distance);
  // Follows path_ toward its end; true once there.
  bool FollowPath(float dt, float pace);
  void Search(float dt);
  void CallOut();
  void Shoot(float distance);
  void StartReload();
  // Starts a throw at where the player was last seen when it can; false when not.
  bool TryThrow();
  void MoveToward(Vec3 goal, float dt);
  void FaceToward(Vec3 point);
  void Rest(float dt);
  bool PickPatrolGoal();
  void SetYaw(float degrees);

  State state_ = State::Idle;
  float reactionLeft_ = 0.0f;
  float fireCooldown_ = 0.0f;
  float strafeLeft_ = 0.0f;
  float strafeSign_ = 1.0f;
  float lastHitPoints_ = -1.0f;
  int roundsLeft_ = 0;
  float reloadLeft_ = 0.0f;
  int grenadesLeft_ = 0;
  float throwLeft_ = 0.0f;  // of the whole throw
  bool released_ = false;
  Vec3 throwAt_;
  float searchLeft_ = 0.0f;
  Vec3 lastSeen_;
  bool sees_ = false;
  int heardNoise_ = 0;
  Vec3 post_;
  Vec3 patrolGoal_;
  bool patrolling_ = false;
  float restLeft_ = 0.0f;
  float restYaw_ = 0.0f;
  float scanPhase_ = 0.0f;
  float walkLeft_ = 0.0f;
  Tactic tactic_ = Tactic::Open;
  float tacticLeft_ = 0.0f;
  float unseenFor_ = 0.0f;
  float callOutLeft_ = 0.0f;
  float replanLeft_ = 0.0f;
  float stuckFor_ = 0.0f;
  bool flanked_ = false;
  Vec3 hide_;
  Vec3 peek_;
  std::vector<Vec3> path_;
};

}  // namespace rl::squad
