#pragma once

// Short-lived puffs and sparks in world space, moved by the level view's
// frame step (so they age with game time, drawn or not).

#include <vector>

#include <glm/glm.hpp>

#include "render/WorldFrame.h"

namespace rl::gfx {

class ParticleField {
 public:
  struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
    float life = 1.0f;
    float size = 0.1f;
    float grow = 0.0f;     // size per second
    float gravity = 0.0f;  // units per second squared, down
    glm::vec4 color{1.0f};
    bool additive = false;
  };

  void MuzzleSmoke(glm::vec3 at, glm::vec3 forward);
  void WallDust(glm::vec3 at, glm::vec3 normal, glm::vec4 color);
  void Sparks(glm::vec3 at, glm::vec3 normal);
  void GrenadeSmoke(glm::vec3 at);
  void Step(float dt);
  void Clear() { particles_.clear(); }
  void AppendTo(std::vector<SpriteParticle>& out) const;
  std::size_t size() const { return particles_.size(); }

 private:
  void Add(const Particle& p);
  float Jitter();

  std::vector<Particle> particles_;
  unsigned seed_ = 12345u;  // its own sequence: the game's random draws stay as they were
};

}  // namespace rl::gfx
