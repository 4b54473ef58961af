#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "render/DecalRing.h"
#include "render/ParticleField.h"

namespace {

using rl::gfx::DecalKind;
using rl::gfx::DecalRing;
using rl::gfx::ParticleField;
using rl::gfx::PointLight;
using rl::gfx::SpriteParticle;
using rl::gfx::SpriteShape;

std::vector<SpriteParticle> Sprites(const ParticleField& field) {
  std::vector<SpriteParticle> out;
  field.AppendTo(out);
  return out;
}

int Count(const std::vector<SpriteParticle>& sprites, SpriteShape shape, bool additive) {
  return static_cast<int>(std::count_if(sprites.begin(), sprites.end(), [&](const SpriteParticle& s) {
    return s.shape == shape && s.additive == additive;
  }));
}

float Brightest(const ParticleField& field) {
  std::vector<PointLight> lights;
  field.AppendLights(lights);
  float most = 0.0f;
  for (const PointLight& l : lights) most = std::max(most, l.color.r);
  return most;
}

// A blast: at once a flash and a fireball that glow, debris, and a light; the smoke comes a
// moment later and outlasts the fire; the light dims fast and everything is gone in seconds.
TEST(ParticleFieldTest, ABlastFlashesBurnsSmokesThrowsDebrisAndClearsAway) {
  ParticleField field;
  field.Explosion({3.0f, 0.0f, 4.0f}, {0.5f, 0.45f, 0.4f, 1.0f});
  const std::vector<SpriteParticle> first = Sprites(field);
  EXPECT_GE(Count(first, SpriteShape::Fire, true), 10) << "flash and fireball";
  EXPECT_GE(Count(first, SpriteShape::Chunk, false), 10) << "debris";
  EXPECT_EQ(Count(first, SpriteShape::Smoke, false), 12) << "only the ground's dust ring until the fire has burst";
  const float atOnce = Brightest(field);
  EXPECT_GT(atOnce, 2.0f);

  field.Step(0.3f);
  const std::vector<SpriteParticle> later = Sprites(field);
  EXPECT_GT(Count(later, SpriteShape::Smoke, false), 20) << "the smoke has come";
  EXPECT_LT(Brightest(field), atOnce * 0.3f) << "the light dims fast";
  // Debris thrown up falls back to the floor and stays above it.
  for (const SpriteParticle& s : later) EXPECT_GE(s.position.y, 0.0f);

  field.Step(0.5f);
  EXPECT_EQ(field.flashes(), 0u) << "the light is brief";
  EXPECT_EQ(Count(Sprites(field), SpriteShape::Fire, true), 0) << "the fire is out";
  EXPECT_GT(Count(Sprites(field), SpriteShape::Smoke, false), 0) << "the smoke hangs on";
  for (int i = 0; i < 40; ++i) field.Step(0.1f);
  EXPECT_EQ(field.size(), 0u);
}

// Each surface answers a bullet its own way.
TEST(ParticleFieldTest, ImpactsDependOnTheSurfaceStruck) {
  struct Case {
    rl::gfx::Surface surface;
    bool sparks;    // glowing chunks
    float whitest;  // the least of the brightest smoke's channels, at least
    float reddest;  // its red over its blue, at least
  };
  const Case cases[] = {
      {rl::gfx::Surface::Metal, true, 0.0f, 0.0f},
      {rl::gfx::Surface::Snow, false, 0.9f, 0.0f},
      {rl::gfx::Surface::Wood, false, 0.0f, 1.3f},
      {rl::gfx::Surface::Stone, false, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    ParticleField field;
    field.Impact({1.0f, 1.0f, 1.0f}, {-1.0f, 0.0f, 0.0f}, c.surface, {0.5f, 0.5f, 0.5f, 1.0f});
    const std::vector<SpriteParticle> s = Sprites(field);
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(Count(s, SpriteShape::Chunk, true) > 0, c.sparks) << static_cast<int>(c.surface);
    float whitest = 0.0f;
    float reddest = 0.0f;
    for (const SpriteParticle& p : s) {
      if (p.shape != SpriteShape::Smoke) continue;
      whitest = std::max(whitest, std::min({p.color.r, p.color.g, p.color.b}));
      reddest = std::max(reddest, p.color.r / std::max(0.01f, p.color.b));
    }
    EXPECT_GE(whitest, c.whitest) << static_cast<int>(c.surface);
    EXPECT_GE(reddest, c.reddest) << static_cast<int>(c.surface);
    // Thrown off the face struck, toward the shooter's side.
    field.Step(0.05f);
    for (const SpriteParticle& p : Sprites(field)) EXPECT_LT(p.position.x, 1.0f) << static_cast<int>(c.surface);
  }
  // The stone's dust takes the colour it is given.
  ParticleField sand;
  sand.Impact({0, 0.5f, 0}, {0, 0, -1}, rl::gfx::Surface::Stone, {0.9f, 0.7f, 0.4f, 1.0f});
  const SpriteParticle puff = Sprites(sand).front();
  EXPECT_GT(puff.color.r, puff.color.b + 0.3f);
}

TEST(ParticleFieldTest, ManyBlastsStayWithinTheCaps) {
  ParticleField field;
  for (int i = 0; i < 30; ++i) field.Explosion({static_cast<float>(i), 0.0f, 0.0f}, glm::vec4(0.5f));
  EXPECT_LE(field.size(), 600u);
  EXPECT_LE(field.flashes(), 4u);
  std::vector<PointLight> lights(6);
  field.AppendLights(lights);
  EXPECT_EQ(lights.size(), rl::gfx::kMaxLights) << "the flashes take only the room left";
}

rl::gfx::Decal Mark(float x, DecalKind kind = DecalKind::BulletHole) {
  rl::gfx::Decal d;
  d.position = {x, 0.0f, 0.0f};
  d.kind = kind;
  return d;
}

// The ring never holds more than its cap: past it the oldest mark is the one replaced, and
// marks come out oldest first, so newer ones are drawn over older ones.
TEST(DecalRingTest, KeepsTheNewestMarksUpToItsCapOldestFirst) {
  DecalRing ring;
  const auto n = static_cast<int>(DecalRing::kCapacity);
  for (int i = 0; i < n + 5; ++i) ring.Add(Mark(static_cast<float>(i)));
  EXPECT_EQ(ring.size(), DecalRing::kCapacity);
  std::vector<rl::gfx::Decal> out;
  ring.AppendTo(out);
  ASSERT_EQ(out.size(), DecalRing::kCapacity);
  EXPECT_FLOAT_EQ(out.front().position.x, 5.0f);
  EXPECT_FLOAT_EQ(out.back().position.x, static_cast<float>(n + 4));
  for (std::size_t i = 1; i < out.size(); ++i) EXPECT_LT(out[i - 1].position.x, out[i].position.x);
  ring.Clear();
  out.clear();
  ring.AppendTo(out);
  EXPECT_TRUE(out.empty());
}

TEST(DecalRingTest, FootprintsFillInWhileHolesAndScorchesStay) {
  DecalRing ring;
  ring.Add(Mark(0.0f, DecalKind::Footprint));
  ring.Add(Mark(1.0f, DecalKind::BulletHole));
  ring.Add(Mark(2.0f, DecalKind::Scorch));
  const auto alphaOf = [&](DecalKind kind) {
    std::vector<rl::gfx::Decal> out;
    ring.AppendTo(out);
    for (const rl::gfx::Decal& d : out)
      if (d.kind == kind) return d.alpha;
    return -1.0f;
  };
  EXPECT_FLOAT_EQ(alphaOf(DecalKind::Footprint), 1.0f);
  ring.Step(DecalRing::kFootprintSeconds * 0.9f);
  EXPECT_GT(alphaOf(DecalKind::Footprint), 0.0f);
  EXPECT_LT(alphaOf(DecalKind::Footprint), 0.5f);
  ring.Step(DecalRing::kFootprintSeconds * 0.2f);
  EXPECT_EQ(alphaOf(DecalKind::Footprint), -1.0f) << "gone";
  EXPECT_FLOAT_EQ(alphaOf(DecalKind::BulletHole), 1.0f);
  EXPECT_FLOAT_EQ(alphaOf(DecalKind::Scorch), 1.0f);
}

}  // namespace
