#pragma once

// Plays the active level the way someone new to the game does, through the
// same keys and mouse a person uses: walks forward toward the nearest enemy it
// knows of, stops when it spots one (only inside its narrow field of view, or
// the one that just shot it), takes at least half a second to react, turns
// onto the target at a human pace with an aim error drawn afresh for each
// burst, and fires short bursts with pauses between them. It reloads when the
// magazine is empty; with nothing left to load it does what the HUD then says:
// switches to the other gun with the wheel, or, both dry, walks to the nearest
// ammunition lying about. It never uses the scope or grenades.
//
//   NewPlayerBot bot(seed);
//   each input step: bot.Step(dt);   // until bot.outcome() != Outcome::Playing
//
// The seed draws the bot's own choices; seed the game's random numbers too
// before the level starts (the scenario command does) and a seed replays the
// same fight.

#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/Math.h"

namespace rl {
class GameObject;
}

namespace rl::fps {

class GridMap;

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

 private:
  void Count(bool hurt);
  GameObject* Spot(const std::vector<GameObject*>& living, bool hurt);
  void Fight(float dt);
  // Toward `destination` along the map's floor.
  void Walk(float dt, Vec3 destination);
  // True while the gun in hand has nothing left to load: it switches or goes for ammunition instead of fighting.
  bool HandleDryGun(float dt);
  // Turns toward yaw/pitch at a human pace; returns the degrees still to go.
  float TurnToward(float yaw, float pitch, float dt);
  bool PlanPath(const GridMap& map, Vec3 from, Vec3 to);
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
  int lastWeapon_ = -1;
  int lastLoaded_ = 0;
  float enemyHitPoints_ = -1.0f;

  GameObject* target_ = nullptr;
  float reactionLeft_ = 0.0f;
  float unseenFor_ = 0.0f;
  float aimErrorYaw_ = 0.0f;
  float aimErrorPitch_ = 0.0f;
  bool bursting_ = false;
  float burstLeft_ = 0.0f;
  float pauseLeft_ = 0.0f;
  float clickLeft_ = 0.0f;
  bool trigger_ = false;
  bool reloadKey_ = false;
  float switchLeft_ = 0.0f;

  std::vector<Vec3> path_;
  float replanLeft_ = 0.0f;
  float stuckFor_ = 0.0f;
  float sidestepLeft_ = 0.0f;
  bool sidestepLeftKey_ = false;
  Vec3 lastPosition_;
};

}  // namespace rl::fps
