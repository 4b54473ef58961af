#pragma once

// The squad soldier's brain. At rest it looks slowly around and walks between
// a few free cells near its post. It watches for the player (line of sight on
// the active GridMap, within viewRange and a viewAngle cone); the player's
// shots and blasts within hearingRange, and a hit on a squad mate within that
// range, turn it toward the player as well. It raises its gun, reacts after
// 0.4-0.8 s, then keeps a preferred distance, strafes toward cover next to
// walls and shoots. Its shots hit less often far away and when the player
// moves. Aggression (0..1) is how hard it presses: the bolder, the closer it
// keeps and the longer it hunts a player it lost. A SquadDifficulty above it
// sets these per level. Works with any rl::fps::Target on the same object (squad Health or
// CharacterDamage) and stops when that is dead.
//
//   { "type": "Soldier", "viewRange": 14, "viewAngle": 120, "preferredDistance": 6,
//     "patrolRadius": 2, "lookAroundAngle": 40, "aggression": 0.5 }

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

  enum class State { Idle, Reacting, Engaging, Searching, Dead };

  void Reflect(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

  // Every living soldier's brain.
  static const std::vector<Soldier*>& All();

  State state() const { return state_; }
  // Chance that one shot at the player hits now, from where the soldier stands.
  float HitChance(float distance, float playerSpeed) const;
  // The range it fights from, nearer the bolder it is.
  float FightingDistance() const;
  // How long it hunts a player it lost sight of.
  float SearchSeconds() const;
  // Turns toward the player at once (hurt, or heard a shot).
  void Alert();
  // Alerts every other soldier that can hear `at` (a squad mate was hit there).
  static void AlertNear(Vec3 at, const Soldier* except = nullptr);
  // Where it strolls back to at rest.
  Vec3 post() const { return post_; }

 private:
  bool CanSeePlayer() const;
  void Think(float dt);
  void Engage(float dt, float distance);
  void Shoot(float distance);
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
  float searchLeft_ = 0.0f;
  Vec3 lastSeen_;
  Vec3 coverGoal_;
  bool hasCover_ = false;
  int heardNoise_ = 0;
  Vec3 post_;
  Vec3 patrolGoal_;
  bool patrolling_ = false;
  float restLeft_ = 0.0f;
  float restYaw_ = 0.0f;
  float scanPhase_ = 0.0f;
  float walkLeft_ = 0.0f;
};

}  // namespace rl::squad
