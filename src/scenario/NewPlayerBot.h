#pragma once

// Plays the active level the way someone new to the game does, through the
// same keys and mouse a person uses, and knowing only what a person at the
// screen knows: the soldiers in view (ahead, inside the field of view, no wall
// between), the ones the HUD's mini-map shows (those who fired in the last
// seconds), the side a hit came from (the damage arc, roughly), and once only
// one soldier is left, where the mini-map's marker puts him. Without a
// mini-map it goes by what it hears: a soldier firing within earshot. With nothing known it explores:
// it walks to the nearest part of the level it has not looked at yet.
//
// It takes at least half a second to react, turns onto a target at a human
// pace with an aim error drawn afresh for each burst, aims down the sights
// beyond close range, keeps to its gun's range (closing in with a shotgun,
// backing off a soldier too close for a scoped rifle), and fires short bursts
// with pauses between them. Low on bullets with a soldier in view, it steps
// out of his sight to reload. It throws a grenade at a soldier who hides
// behind cover a throw away, or at two standing together. With nothing left
// to load it does what the HUD then says: switches to the other gun with the
// wheel, or, both dry, walks to the nearest ammunition lying about.
//
//   NewPlayerBot bot(seed);
//   each input step: bot.Step(dt);   // until bot.outcome() != Outcome::Playing
//
// The seed draws the bot's own choices; seed the game's random numbers too
// before the level starts (the scenario command does) and a seed replays the
// same fight.

#include <cstdint>
#include <map>
#include <random>
#include <vector>

#include "engine/core/Math.h"

namespace rl {
class GameObject;
}

namespace rl::fps {

class GridMap;
struct Weapon;

class NewPlayerBot {
 public:
  enum class Outcome { Playing, Won, Lost, OutOfTime };

  static constexpr float kReactionMin = 0.5f;
  static constexpr float kReactionMax = 0.9f;

  NewPlayerBot(std::uint64_t seed, float secondsAllowed);

  // Sets this frame's keys and mouse; stops and lets go of them once the level is decided.
  void Step(float dt);
  // Lets go of every key and button it holds.
  void Release();

  Outcome outcome() const { return outcome_; }
  float seconds() const { return seconds_; }
  float hitPointsLeft() const { return hitPointsLeft_; }
  // Shots it fired, shots that drew blood, and the hits it took: the figures a player's
  // results would show.
  int shotsFired() const { return shotsFired_; }
  int shotsHit() const { return shotsHit_; }
  int hitsTaken() const { return hitsTaken_; }
  int grenadesThrown() const { return grenadesThrown_; }
  // Whether it knows where `enemy` is (or was a moment ago): seen, heard, or marked.
  bool Knows(const GameObject* enemy) const;

  // The range a gun is at its best, world units: where a person would stand to use it.
  struct Range {
    float nearest = 0.0f;
    float farthest = 20.0f;
  };
  static Range RangeOf(const Weapon& gun);

 private:
  // What it knows of one soldier: where it was last seen or heard, and when.
  struct Known {
    Vec3 position;
    float at = -1e9f;
  };

  void Count(bool hurt);
  void Perceive(const std::vector<GameObject*>& living, bool hurt, float dt);
  bool InView(const GameObject* enemy) const;
  static float ViewHalfAngle();
  GameObject* Spot(const std::vector<GameObject*>& living);
  void Fight(float dt, bool hurt);
  bool Reload(float dt, const Vec3& threat);
  // Backs out of sight for a breath when hit again and again.
  bool Retreat(float dt, const Vec3& threat, bool hurt);
  // Reloads a half-empty gun while nobody is in view.
  bool TopUp();
  Vec3 HideFrom(const Vec3& threat) const;
  bool ThrowGrenade(float dt, const std::vector<GameObject*>& living);
  void Explore(float dt);
  // Toward `destination` along the map's floor; `facing` keeps the view on a point instead of the way.
  void Walk(float dt, Vec3 destination, const Vec3* facing = nullptr);
  // True while the gun in hand has nothing left to load: it switches or goes for ammunition instead of fighting.
  bool HandleDryGun(float dt);
  // Turns toward yaw/pitch at a human pace; returns the degrees still to go.
  float TurnToward(float yaw, float pitch, float dt);
  void AimDownSights(bool want);
  void Trigger(bool down);
  bool PlanPath(const GridMap& map, Vec3 from, Vec3 to);
  void MarkSeen(const GridMap& map);
  float Uniform(float lo, float hi);
  float Normal(float sigma);

  std::mt19937_64 rng_;
  float secondsAllowed_;
  Outcome outcome_ = Outcome::Playing;
  float seconds_ = 0.0f;
  float hitPointsLeft_ = 0.0f;
  float lastHitPoints_ = -1.0f;
  int shotsFired_ = 0;
  int shotsHit_ = 0;
  int hitsTaken_ = 0;
  int grenadesThrown_ = 0;
  int lastWeapon_ = -1;
  int lastLoaded_ = 0;
  float enemyHitPoints_ = -1.0f;

  std::map<const GameObject*, Known> known_;
  float lastOneFor_ = 0.0f;
  float hurtYaw_ = 0.0f;
  float lookRoundLeft_ = 0.0f;

  GameObject* target_ = nullptr;
  float reactionLeft_ = 0.0f;
  float unseenFor_ = 0.0f;
  float aimErrorYaw_ = 0.0f;
  float aimErrorPitch_ = 0.0f;
  float trackedFor_ = 0.0f;
  bool bursting_ = false;
  float burstLeft_ = 0.0f;
  float pauseLeft_ = 0.0f;
  float clickLeft_ = 0.0f;
  bool trigger_ = false;
  bool reloadKey_ = false;
  bool zoomKey_ = false;
  float zoomWait_ = 0.0f;
  bool grenadeKey_ = false;
  float grenadeWait_ = 0.0f;
  float holdLeft_ = 0.0f;
  float switchLeft_ = 0.0f;
  bool hiding_ = false;
  Vec3 hideAt_;
  float hurtRecently_ = 0.0f;
  float retreatLeft_ = 0.0f;
  Vec3 retreatFrom_;

  std::vector<std::uint8_t> seen_;  // map cells it has looked at
  float markLeft_ = 0.0f;
  bool exploring_ = false;
  Vec3 exploreGoal_;

  std::vector<Vec3> path_;
  Vec3 pathGoal_;
  float replanLeft_ = 0.0f;
  float stuckFor_ = 0.0f;
  float sidestepLeft_ = 0.0f;
  bool sidestepLeftKey_ = false;
  Vec3 lastPosition_;
};

}  // namespace rl::fps
