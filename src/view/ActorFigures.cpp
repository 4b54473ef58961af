/*
 * Builds a soldier out of boxes and appends it to a mesh in world space. Parts are laid out in an
 * upright body space as fractions of the figure's height, then carried into the world by one body
 * matrix that places, turns and topples them together. The rifle has its own frame inside the
 * body, chosen by pose, and the hands are derived from it, so the arms follow the gun. The muzzle
 * query reuses the same two frames and so agrees with the drawn flash.
 */
#include "view/ActorFigures.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace rl::view {
namespace {

const glm::vec4 kSkin{0.80f, 0.62f, 0.48f, 1.0f};
const glm::vec4 kBoots{0.12f, 0.11f, 0.10f, 1.0f};
const glm::vec4 kGun{0.17f, 0.17f, 0.19f, 1.0f};
const glm::vec4 kGunMetal{0.32f, 0.33f, 0.36f, 1.0f};
const glm::vec4 kFlash{2.2f, 1.5f, 0.5f, 1.0f};  // brighter than any light makes it

glm::vec4 Mixed(glm::vec4 c, glm::vec4 flash) {
  // The flash's alpha is the blend weight: 0 keeps the part's colour, 1 replaces it, and the
  // result is opaque either way.
  return glm::vec4(glm::mix(glm::vec3(c), glm::vec3(flash), flash.a), 1.0f);
}

// The body's frame: feet on the ground, turned to face `facingYaw`, tipped backward as it falls.
glm::mat4 BodyFrame(const SoldierLook& look) {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), look.feet);
  m = glm::rotate(m, glm::radians(look.facingYaw), glm::vec3(0, 1, 0));
  // Falls backward about the heels, ending flat on the ground.
  m = glm::translate(m, glm::vec3(0, 0.02f * look.height, -0.1f * look.height));
  m = glm::rotate(m, glm::radians(-88.0f * look.fallen), glm::vec3(1, 0, 0));
  // Takes back the shift along z but not the small lift, so a standing figure too sits 0.02 of its
  // height above `feet`.
  return glm::translate(m, glm::vec3(0, 0, 0.1f * look.height));
}

bool Raised(fps::Pose pose) {
  return pose == fps::Pose::Aim || pose == fps::Pose::Fire;
}

// Rifle pose relative to the body, in body units of height.
glm::mat4 RifleFrame(const SoldierLook& look) {
  const float h = look.height;
  glm::mat4 m(1.0f);
  if (Raised(look.pose)) {
    m = glm::translate(m, glm::vec3(0.06f * h, 0.74f * h, 0.22f * h));
  } else {
    m = glm::translate(m, glm::vec3(0.02f * h, 0.58f * h, 0.16f * h));
    // A point meets these turns in reverse: the barrel, lying along +z, is first swung 40 degrees
    // toward -x, then tipped 35 degrees down, so it crosses the body with its muzzle low.
    m = glm::rotate(m, glm::radians(35.0f), glm::vec3(1, 0, 0));
    m = glm::rotate(m, glm::radians(-40.0f), glm::vec3(0, 1, 0));
  }
  return m;
}

}  // namespace

void AddSoldier(MeshData& out, const SoldierLook& look) {
  const float h = look.height;
  const glm::mat4 body = BodyFrame(look);
  // `centre` and `half` are fractions of the height and are scaled here; the translation inside
  // `local` must already be scaled by h.
  const auto box = [&](glm::mat4 local, glm::vec3 centre, glm::vec3 half, glm::vec4 colour) {
    out.AddBox(body * glm::translate(local, centre * h), half * h, Mixed(colour, look.flash));
  };
  const glm::mat4 id(1.0f);
  const glm::vec4 kUniform = look.uniform;
  // At most 0.35 radians either way; once the body starts to fall the legs stay straight.
  const float swing = look.fallen > 0.0f ? 0.0f : std::sin(look.walkPhase) * 0.35f;
  for (const float side : {-1.0f, 1.0f}) {
    // The frame sits at the hip and the boxes hang below it, so the leg swings from its top;
    // `side` gives the two legs opposite angles.
    glm::mat4 leg = glm::translate(id, glm::vec3(side * 0.075f * h, 0.44f * h, 0));
    leg = glm::rotate(leg, side * swing, glm::vec3(1, 0, 0));
    box(leg, {0, -0.2f, 0}, {0.06f, 0.2f, 0.07f}, kUniform);
    box(leg, {0, -0.42f, 0.02f}, {0.065f, 0.03f, 0.1f}, kBoots);
  }
  box(id, {0, 0.6f, 0}, {0.16f, 0.17f, 0.09f}, kUniform);
  // Slightly wider than the torso and shifted forward, so it shows at the front and sides instead
  // of sharing a surface with the body.
  if (look.vest) box(id, {0, 0.63f, 0.015f}, {0.165f, 0.11f, 0.1f}, look.gear);
  box(id, {0, 0.83f, 0}, {0.07f, 0.07f, 0.075f}, kSkin);
  if (look.headgear == SoldierLook::Headgear::Helmet) {
    box(id, {0, 0.9f, 0}, {0.085f, 0.035f, 0.09f}, look.gear);
  } else if (look.headgear == SoldierLook::Headgear::Cap) {
    box(id, {0, 0.9f, 0}, {0.074f, 0.02f, 0.078f}, look.uniform * glm::vec4(0.8f, 0.8f, 0.8f, 1.0f));
    box(id, {0, 0.885f, 0.09f}, {0.06f, 0.006f, 0.03f}, look.uniform * glm::vec4(0.7f, 0.7f, 0.7f, 1.0f));
  }
  const glm::mat4 rifle = RifleFrame(look);
  for (const float side : {-1.0f, 1.0f}) {
    const glm::vec3 shoulder(side * 0.2f, 0.74f, 0.0f);
    // The right hand holds the grip, the left the fore-end.
    const glm::vec3 hand = glm::vec3(rifle * glm::vec4(0.0f, -0.03f * h, (side < 0 ? 0.2f : 0.0f) * h, 1.0f)) / h;
    const glm::vec3 mid = (shoulder + hand) * 0.5f;
    const glm::vec3 d = hand - shoulder;
    const float length = glm::length(d);
    glm::mat4 arm = glm::translate(id, mid * h);
    if (length > 1e-4f) {
      // Turns the box's downward axis onto the line from shoulder to hand. The clamp keeps
      // rounding from pushing the cosine outside what acos accepts, and a near-zero axis means the
      // arm is already vertical and needs no turn.
      const glm::vec3 axis = glm::cross(glm::vec3(0, -1, 0), d / length);
      const float angle = std::acos(glm::clamp(glm::dot(glm::vec3(0, -1, 0), d / length), -1.0f, 1.0f));
      if (glm::length(axis) > 1e-4f) arm = glm::rotate(arm, angle, glm::normalize(axis));
    }
    out.AddBox(body * arm, glm::vec3(0.04f, length * 0.5f, 0.04f) * h, Mixed(kUniform, look.flash));
  }
  out.AddBox(body * rifle * glm::translate(id, glm::vec3(0, 0, 0.1f * h)), glm::vec3(0.025f, 0.04f, 0.2f) * h,
             Mixed(kGun, look.flash));
  out.AddBox(body * rifle * glm::translate(id, glm::vec3(0, 0.005f * h, 0.38f * h)),
             glm::vec3(0.012f, 0.012f, 0.09f) * h, Mixed(kGunMetal, look.flash));
  if (look.pose == fps::Pose::Fire && look.fallen <= 0.0f) {
    // The barrel box ends at 0.38 + 0.09 = 0.47 of the height, just where this flash begins, being
    // 0.03 deep on either side of 0.5. SoldierMuzzle uses the same point: change both together.
    const glm::mat4 tip = body * rifle * glm::translate(id, glm::vec3(0, 0.005f * h, 0.5f * h));
    out.AddBox(tip, glm::vec3(0.05f, 0.05f, 0.03f) * h, kFlash);
  }
}

glm::vec3 SoldierMuzzle(const SoldierLook& look) {
  return glm::vec3(BodyFrame(look) * RifleFrame(look) * glm::vec4(0, 0.005f * look.height, 0.5f * look.height, 1));
}

}  // namespace rl::view
