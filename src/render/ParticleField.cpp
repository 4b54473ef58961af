/*
 * Keeps the short-lived particles and light flashes of shots and blasts. The effect methods feed
 * two capped lists, Step ages and moves what is in them and removes what has run out, and AppendTo
 * and AppendLights turn the rest into sprites and lights for a frame without changing it. Both
 * lists stay in order of arrival, which lets the caps drop the oldest from the front. The random
 * spread comes from one seed that each draw advances, so an extra draw shifts those after it.
 */
#include "render/ParticleField.h"

#include <algorithm>
#include <cmath>

namespace rl::gfx {
namespace {

// Two blasts and a burst of fire at once still fit; beyond it the oldest go first.
constexpr std::size_t kMaxParticles = 600;
constexpr std::size_t kMaxFlashes = 4;

glm::vec4 Mix(const glm::vec4& a, const glm::vec4& b, float t) {
  return a + (b - a) * t;
}

}  // namespace

float ParticleField::Jitter() {
  // For a 32-bit seed the shift below leaves the top 24 bits, which a float holds exactly; they
  // map to -1 up to just under 1.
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
    p.shape = SpriteShape::Smoke;
    Add(p);
  }
}

void ParticleField::Sparks(glm::vec3 at, glm::vec3 normal, int count, float speed) {
  for (int i = 0; i < count; ++i) {
    Particle p;
    p.position = at + normal * 0.02f;
    // The 0.5 tips the spread upward. Off a floor at speed 4 the upward part lies between 4 * 0.45
    // = 1.8 and 4 * 2.65 = 10.6.
    p.velocity = (normal + glm::vec3(Jitter(), Jitter() + 0.5f, Jitter()) * 1.1f) * speed;
    p.life = 0.22f + Jitter() * 0.08f;
    p.size = 0.022f;
    p.gravity = 6.0f;
    p.drag = 0.8f;
    p.color = {2.0f, 1.5f, 0.6f, 1.0f};
    p.endColor = {1.4f, 0.5f, 0.1f, 0.6f};
    p.shape = SpriteShape::Chunk;
    p.additive = true;
    Add(p);
  }
}

// Picks the debris by surface. Only stone takes its look from color; metal, snow and wood use
// fixed colours.
void ParticleField::Impact(glm::vec3 at, glm::vec3 normal, Surface surface, glm::vec4 color) {
  switch (surface) {
    case Surface::Metal:
      Sparks(at, normal, 10, 1.6f);
      // A wisp of burnt paint behind the sparks.
      for (int i = 0; i < 2; ++i) {
        Particle p;
        p.position = at + normal * 0.03f;
        p.velocity = normal * 0.25f + glm::vec3(Jitter(), 0.2f, Jitter()) * 0.1f;
        p.life = 0.5f;
        p.size = 0.05f;
        p.grow = 0.2f;
        p.color = {0.35f, 0.34f, 0.33f, 0.35f};
        p.shape = SpriteShape::Smoke;
        Add(p);
      }
      return;
    case Surface::Snow:
      // A white burst that hangs and settles: snow is light.
      for (int i = 0; i < 9; ++i) {
        Particle p;
        p.position = at + normal * 0.04f;
        p.velocity = normal * (0.9f + Jitter() * 0.3f) + glm::vec3(Jitter(), Jitter() + 0.6f, Jitter()) * 0.5f;
        p.life = 0.9f + Jitter() * 0.25f;
        p.size = 0.07f + std::abs(Jitter()) * 0.04f;
        p.grow = 0.3f;
        p.gravity = 0.9f;
        // The fall levels off near gravity / drag = 0.9 / 2.5 = 0.36 units a second, so the burst
        // drifts down.
        p.drag = 2.5f;
        p.color = {0.96f, 0.97f, 1.0f, 0.8f};
        p.shape = SpriteShape::Smoke;
        Add(p);
      }
      for (int i = 0; i < 6; ++i) {
        Particle p;
        p.position = at + normal * 0.03f;
        p.velocity = normal * 1.2f + glm::vec3(Jitter(), Jitter() + 1.2f, Jitter()) * 0.9f;
        p.life = 0.6f;
        p.size = 0.018f;
        p.gravity = 5.0f;
        p.color = {1.0f, 1.0f, 1.0f, 0.95f};
        p.shape = SpriteShape::Chunk;
        Add(p);
      }
      return;
    case Surface::Stone:
    case Surface::Wood: {
      const bool wood = surface == Surface::Wood;
      const glm::vec4 dust = wood ? glm::vec4(0.55f, 0.42f, 0.3f, 1.0f) : color;
      for (int i = 0; i < 7; ++i) {
        Particle p;
        p.position = at + normal * 0.03f;
        p.velocity = normal * (0.6f + Jitter() * 0.2f) + glm::vec3(Jitter(), Jitter() + 0.3f, Jitter()) * 0.35f;
        p.life = 0.7f + Jitter() * 0.2f;
        p.size = 0.06f;
        p.grow = 0.3f;
        p.gravity = 0.5f;
        // Lightens dark colours and barely dims pale ones: a channel of 0 becomes 0.12 and 1
        // becomes 0.97.
        p.color = glm::vec4(glm::vec3(dust) * 0.85f + 0.12f, 0.6f);
        p.shape = SpriteShape::Smoke;
        Add(p);
      }
      // Chips (splinters off wood) that fall.
      for (int i = 0; i < 5; ++i) {
        Particle p;
        p.position = at + normal * 0.02f;
        p.velocity = normal * 1.4f + glm::vec3(Jitter(), Jitter() + 0.8f, Jitter()) * 1.1f;
        p.life = 0.55f;
        p.size = wood ? 0.024f : 0.016f;
        p.gravity = 9.0f;
        p.drag = 0.4f;
        p.color = glm::vec4(glm::vec3(dust) * 0.6f, 1.0f);
        p.shape = SpriteShape::Chunk;
        Add(p);
      }
      return;
    }
  }
}

void ParticleField::Explosion(glm::vec3 at, glm::vec4 ground) {
  // The flash: one blinding sphere for a few frames, and the light it throws.
  {
    Particle p;
    p.position = at + glm::vec3(0.0f, 0.35f, 0.0f);
    p.life = 0.1f;
    p.size = 1.8f;
    p.grow = 5.0f;
    p.color = {2.0f, 1.7f, 1.2f, 1.0f};
    p.endColor = {1.4f, 0.7f, 0.25f, 0.0f};
    p.shape = SpriteShape::Fire;
    p.additive = true;
    Add(p);
  }
  if (flashes_.size() >= kMaxFlashes) flashes_.erase(flashes_.begin());
  // This entry is the light, apart from the sprite above: radius 9 for 0.45 s, so it outlasts the
  // 0.1 s flash.
  flashes_.push_back({at + glm::vec3(0.0f, 0.6f, 0.0f), 9.0f, glm::vec3(4.0f, 2.6f, 1.1f), 0.0f, 0.45f});
  // The fireball: hot puffs that swell, rise and cool from yellow to a dull red.
  for (int i = 0; i < 12; ++i) {
    Particle p;
    p.position = at + glm::vec3(Jitter() * 0.35f, 0.2f + std::abs(Jitter()) * 0.4f, Jitter() * 0.35f);
    p.velocity = glm::vec3(Jitter() * 1.6f, 1.2f + std::abs(Jitter()) * 1.4f, Jitter() * 1.6f);
    p.life = 0.4f + std::abs(Jitter()) * 0.25f;
    p.size = 0.55f + std::abs(Jitter()) * 0.3f;
    p.grow = 2.4f;
    p.drag = 4.0f;
    p.color = {1.5f, 0.8f, 0.28f, 0.9f};
    p.endColor = {0.55f, 0.12f, 0.03f, 0.0f};
    p.shape = SpriteShape::Fire;
    p.additive = true;
    Add(p);
  }
  // Smoke after the fire: dark, thick, rising and spreading for a few seconds.
  for (int i = 0; i < 16; ++i) {
    Particle p;
    // A negative age is a delay: Step holds the puff still and AppendTo hides it for 0.08 to 0.23
    // s, while the fireball burns. Its life counts from zero, so the wait costs none of it.
    p.age = -0.08f - std::abs(Jitter()) * 0.15f;
    p.position = at + glm::vec3(Jitter() * 0.5f, 0.3f + std::abs(Jitter()) * 0.6f, Jitter() * 0.5f);
    p.velocity = glm::vec3(Jitter() * 0.5f, 0.55f + std::abs(Jitter()) * 0.35f, Jitter() * 0.5f);
    p.life = 2.6f + Jitter() * 0.6f;
    p.size = 0.7f + std::abs(Jitter()) * 0.3f;
    p.grow = 0.7f;
    p.drag = 0.6f;
    const float shade = 0.16f + std::abs(Jitter()) * 0.1f;
    p.color = {shade, shade * 0.95f, shade * 0.9f, 0.75f};
    p.endColor = {0.42f, 0.41f, 0.4f, 0.0f};
    p.shape = SpriteShape::Smoke;
    Add(p);
  }
  // A ring of the ground's dust rolling out along the floor.
  for (int i = 0; i < 12; ++i) {
    // Twelve directions 30 degrees apart, each off by at most 0.2 radians (about 11 degrees), so
    // the ring is uneven but neighbours never swap places.
    const float a = static_cast<float>(i) / 12.0f * 6.2831853f + Jitter() * 0.2f;
    Particle p;
    p.position = at + glm::vec3(std::cos(a) * 0.3f, 0.12f, std::sin(a) * 0.3f);
    p.velocity = glm::vec3(std::cos(a), 0.08f, std::sin(a)) * (3.0f + Jitter() * 0.6f);
    p.life = 1.4f + Jitter() * 0.3f;
    p.size = 0.45f;
    p.grow = 0.9f;
    p.drag = 2.6f;
    p.color = glm::vec4(glm::vec3(ground) * 0.8f + 0.1f, 0.55f);
    p.shape = SpriteShape::Smoke;
    Add(p);
  }
  // Debris: dark chunks thrown high that fall back and bounce.
  for (int i = 0; i < 16; ++i) {
    Particle p;
    p.position = at + glm::vec3(Jitter() * 0.2f, 0.15f, Jitter() * 0.2f);
    p.velocity = glm::vec3(Jitter() * 3.5f, 3.0f + std::abs(Jitter()) * 3.5f, Jitter() * 3.5f);
    p.life = 1.1f + std::abs(Jitter()) * 0.5f;
    p.size = 0.035f + std::abs(Jitter()) * 0.03f;
    p.gravity = 9.8f;
    p.drag = 0.2f;
    p.color = glm::vec4(glm::vec3(ground) * 0.35f, 1.0f);
    p.shape = SpriteShape::Chunk;
    Add(p);
  }
  Sparks(at + glm::vec3(0.0f, 0.2f, 0.0f), glm::vec3(0.0f, 1.0f, 0.0f), 18, 4.0f);
}

void ParticleField::Step(float dt) {
  for (Particle& p : particles_) {
    // Read before the clock advances: a particle whose age crosses zero in this step starts moving
    // in the next one. From -0.1 with dt 0.06 it goes to -0.04, then 0.02, and moves on the third
    // step.
    const bool born = p.age >= 0.0f;
    p.age += dt;
    if (!born) continue;
    p.velocity.y -= p.gravity * dt;
    // Capped at 1 so that a long step stops the particle instead of throwing it backward: drag 4
    // with dt 0.5 would otherwise give a factor of -1.
    p.velocity *= 1.0f - std::min(1.0f, dt * p.drag);
    p.position += p.velocity * dt;
    if (p.position.y < 0.01f) {
      // Chunks bounce off the floor, losing most of their speed; puffs just lie on it.
      p.position.y = 0.01f;
      // Falling at 4, a chunk leaves at 1.2 with half its sideways speed. One already rising is
      // left alone.
      if (p.shape == SpriteShape::Chunk && p.velocity.y < 0.0f) p.velocity = glm::vec3(0.5f, -0.3f, 0.5f) * p.velocity;
    }
    p.size += p.grow * dt;
  }
  particles_.erase(
      std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.life; }),
      particles_.end());
  for (Flash& f : flashes_) f.age += dt;
  flashes_.erase(std::remove_if(flashes_.begin(), flashes_.end(), [](const Flash& f) { return f.age >= f.life; }),
                 flashes_.end());
}

void ParticleField::AppendTo(std::vector<SpriteParticle>& out) const {
  for (const Particle& p : particles_) {
    if (p.age < 0.0f) continue;
    const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
    // A negative alpha in endColor means there is no end colour.
    glm::vec4 c = p.endColor.a >= 0.0f ? Mix(p.color, p.endColor, t) : p.color;
    // Smoke thickens in over its first tenth, then thins out; the rest fade from birth.
    const float fade = p.shape == SpriteShape::Smoke ? std::min(1.0f, t * 10.0f) * (1.0f - t) : 1.0f - t;
    // With an end colour, alpha already runs to its end value, so only smoke is faded on top of
    // that: at t = 0.05 its factor is 0.5 * 0.95 = 0.475.
    if (p.endColor.a < 0.0f || p.shape == SpriteShape::Smoke) c.a *= fade;
    out.push_back({p.position, p.size, c, p.additive, p.shape});
  }
}

void ParticleField::AppendLights(std::vector<PointLight>& out) const {
  // Newest first, so when lights already in out leave little room it is the oldest flashes that go
  // without.
  for (auto f = flashes_.rbegin(); f != flashes_.rend() && out.size() < kMaxLights; ++f) {
    // Bright at once, gone fast: the square of what is left.
    const float k = 1.0f - std::clamp(f->age / f->life, 0.0f, 1.0f);
    // Halfway through, k = 0.5: a blast's radius of 9 has shrunk to 7.2 and its colour to a
    // quarter.
    out.push_back({f->position, f->radius * (0.6f + 0.4f * k), f->color * (k * k)});
  }
}

}  // namespace rl::gfx
