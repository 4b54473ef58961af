#include "render/ParticleField.h"

#include <algorithm>

namespace rl::gfx {
namespace {

constexpr std::size_t kMaxParticles = 600;

}  // namespace

float ParticleField::Jitter() {
  seed_ = seed_ * 1664525u + 1013904223u;
  return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
}

void ParticleField::Add(const Particle& p) {
  if (particles_.size() >= kMaxParticles) particles_.erase(particles_.begin());
  particles_.push_back(p);
}

void ParticleField::MuzzleSmoke(glm::vec3 at, glm::vec3 forward) {
  for (int i = 0; i < 3; ++i) {
    Particle p;
    p.position = at + forward * (0.05f * static_cast<float>(i));
    p.velocity = forward * 0.4f + glm::vec3(Jitter(), 0.6f + Jitter() * 0.2f, Jitter()) * 0.12f;
    p.life = 0.7f + Jitter() * 0.15f;
    p.size = 0.05f;
    p.grow = 0.25f;
    p.color = {0.75f, 0.75f, 0.72f, 0.35f};
    Add(p);
  }
}

void ParticleField::WallDust(glm::vec3 at, glm::vec3 normal, glm::vec4 color) {
  for (int i = 0; i < 6; ++i) {
    Particle p;
    p.position = at + normal * 0.03f;
    p.velocity = normal * (0.5f + Jitter() * 0.2f) + glm::vec3(Jitter(), Jitter() + 0.3f, Jitter()) * 0.35f;
    p.life = 0.6f + Jitter() * 0.2f;
    p.size = 0.06f;
    p.grow = 0.2f;
    p.gravity = 0.6f;
    p.color = glm::vec4(glm::vec3(color) * 0.9f + 0.1f, 0.6f);
    Add(p);
  }
}

void ParticleField::Sparks(glm::vec3 at, glm::vec3 normal) {
  for (int i = 0; i < 8; ++i) {
    Particle p;
    p.position = at + normal * 0.02f;
    p.velocity = normal * 1.5f + glm::vec3(Jitter(), Jitter() + 0.5f, Jitter()) * 1.6f;
    p.life = 0.25f + Jitter() * 0.08f;
    p.size = 0.025f;
    p.gravity = 6.0f;
    p.color = {2.0f, 1.5f, 0.6f, 1.0f};
    p.additive = true;
    Add(p);
  }
}

void ParticleField::GrenadeSmoke(glm::vec3 at) {
  for (int i = 0; i < 18; ++i) {
    Particle p;
    p.position = at + glm::vec3(Jitter(), 0.1f + std::abs(Jitter()) * 0.4f, Jitter()) * 0.5f;
    p.velocity = glm::vec3(Jitter() * 0.4f, 0.35f + Jitter() * 0.1f, Jitter() * 0.4f);
    p.life = 2.2f + Jitter() * 0.5f;
    p.size = 0.5f;
    p.grow = 0.5f;
    p.color = {0.38f, 0.37f, 0.35f, 0.55f};
    Add(p);
  }
  for (int i = 0; i < 3; ++i) Sparks(at + glm::vec3(0, 0.2f, 0), glm::vec3(0, 1, 0));
}

void ParticleField::Step(float dt) {
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity.y -= p.gravity * dt;
    p.velocity *= 1.0f - std::min(1.0f, dt * 1.5f);
    p.position += p.velocity * dt;
    p.position.y = std::max(p.position.y, 0.01f);
    p.size += p.grow * dt;
  }
  particles_.erase(
      std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.life; }),
      particles_.end());
}

void ParticleField::AppendTo(std::vector<SpriteParticle>& out) const {
  for (const Particle& p : particles_) {
    const float fade = 1.0f - p.age / p.life;
    glm::vec4 c = p.color;
    c.a *= fade;
    out.push_back({p.position, p.size, c, p.additive});
  }
}

}  // namespace rl::gfx
