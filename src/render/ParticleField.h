#pragma once

// Short-lived puffs, sparks, chunks and flashes in world space, moved by the
// level view's frame step (so they age with game time, drawn or not). A
// grenade's blast is a flash, a fireball, smoke, debris and a brief light; a
// bullet's impact depends on what it struck.

#include <vector>

#include <glm/glm.hpp>

#include "render/WorldFrame.h"

namespace rl::gfx {

// What a bullet strikes, as its impact shows it.
enum class Surface { Stone, Metal, Wood, Snow };

class ParticleField {
 public:
  struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float age = 0.0f;  // below 0: not yet born (a blast's smoke comes after its fire)
    float life = 1.0f;
    float size = 0.1f;
    float grow = 0.0f;     // size per second
    float gravity = 0.0f;  // units per second squared, down
    float drag = 1.5f;     // share of the speed lost a second
    glm::vec4 color{1.0f};
    glm::vec4 endColor{-1.0f};  // faded toward by the end of its life; negative: `color` throughout
    SpriteShape shape = SpriteShape::Puff;
    bool additive = false;
  };
  // A flash's light, dimming to nothing over its life.
  struct Flash {
    glm::vec3 position{0.0f};
    float radius = 6.0f;
    glm::vec3 color{1.0f};
    float age = 0.0f;
    float life = 0.3f;
  };

  void MuzzleSmoke(glm::vec3 at, glm::vec3 forward);
  // A bullet's strike at `at` on a face turned to `normal`; `color` tints its dust.
  void Impact(glm::vec3 at, glm::vec3 normal, Surface surface, glm::vec4 color);
  // A grenade going off on the ground at `at`; `ground` colours the dust it throws up.
  void Explosion(glm::vec3 at, glm::vec4 ground);
  void Step(float dt);
  void Clear() {
    particles_.clear();
    flashes_.clear();
  }
  void AppendTo(std::vector<SpriteParticle>& out) const;
  // The flashes' lights, brightest first, while room is left under kMaxLights.
  void AppendLights(std::vector<PointLight>& out) const;
  std::size_t size() const { return particles_.size(); }
  std::size_t flashes() const { return flashes_.size(); }

 private:
  void Add(const Particle& p);
  void Sparks(glm::vec3 at, glm::vec3 normal, int count, float speed);
  float Jitter();

  std::vector<Particle> particles_;
  std::vector<Flash> flashes_;
  unsigned seed_ = 12345u;  // its own sequence: the game's random draws stay as they were
};

}  // namespace rl::gfx
