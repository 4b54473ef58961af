/*
 * Tests rays against the bones of an animated enemy and offers points on them to aim at. A
 * BodyPart lists capsules in the space of named bones, and CapsuleInWorld moves them into the
 * world with the shown pose, so hits follow the animation. Closest does the geometry for
 * RayHitsPart. Each public function goes through LoadedModel first and reports nothing when there
 * is no model to use.
 */
#include "kits/fps/SkeletonHits.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "kits/fps/Damage.h"
#include "model/ModelRenderer.h"

namespace rl::fps {
namespace {

// A placeholder counts as no model, which makes TraceShot fall back to the sprite's bands.
const model::ModelRenderer* LoadedModel(const GameObject& enemy) {
  const auto* r = enemy.GetComponent<model::ModelRenderer>();
  if (r == nullptr || r->data().placeholder) return nullptr;
  return r;
}

// Only the end points go through the matrix; the radius is used as it stands, in world units, even
// on a scaled model. A bone name the model lacks gives false and leaves a and b unset.
bool CapsuleInWorld(const model::ModelRenderer& r, const BoneCapsule& c, glm::vec3& a, glm::vec3& b) {
  const int node = r.data().FindNode(c.bone);
  if (node < 0) return false;
  const glm::mat4 m = r.ShownNodeWorld(node);
  a = glm::vec3(m * glm::vec4(c.from.x, c.from.y, c.from.z, 1.0f));
  b = glm::vec3(m * glm::vec4(c.to.x, c.to.y, c.to.z, 1.0f));
  return true;
}

// Ray parameter where the ray passes closest to segment ab, and that distance.
void Closest(glm::vec3 o, glm::vec3 d, glm::vec3 a, glm::vec3 b, float& t, float& distance) {
  const glm::vec3 u = b - a;
  const glm::vec3 w = o - a;
  const float uu = glm::dot(u, u), ud = glm::dot(u, d), uw = glm::dot(u, w), dw = glm::dot(d, w);
  // Zero when the ray runs parallel to the segment; every point is then equally near the line, and
  // s falls back to the start a.
  const float denom = uu - ud * ud;  // d has unit length
  float s = denom > 1e-8f ? (uw - ud * dw) / denom : 0.0f;
  s = uu > 1e-12f ? std::clamp(s, 0.0f, 1.0f) : 0.0f;
  // From origin 0 along +z, with a at (-1, 0, 5) and b at (3, 0, 5), s is 4 / 16 = 0.25, the point
  // is (0, 0, 5), t is 5 and the distance 0. A point behind the origin is measured from the origin
  // itself.
  const glm::vec3 onSegment = a + u * s;
  t = std::max(0.0f, glm::dot(onSegment - o, d));
  distance = glm::length(o + d * t - onSegment);
}

}  // namespace

// Needs a loaded model and at least one child part with bones; otherwise the sprite bands decide.
bool FollowsSkeleton(const GameObject& enemy) {
  if (LoadedModel(enemy) == nullptr) return false;
  for (const auto& child : enemy.children()) {
    const auto* part = child->GetComponent<BodyPart>();
    if (part != nullptr && !part->bones.empty()) return true;
  }
  return false;
}

// dir must have unit length. t is written only on a hit, and the nearest capsule within maxT sets
// it.
bool RayHitsPart(const GameObject& enemy, const BodyPart& part, glm::vec3 origin, glm::vec3 dir, float maxT, float& t) {
  const model::ModelRenderer* r = LoadedModel(enemy);
  if (r == nullptr) return false;
  bool hit = false;
  for (const BoneCapsule& c : part.bones) {
    glm::vec3 a, b;
    if (!CapsuleInWorld(*r, c, a, b)) continue;
    float along = 0.0f, distance = 0.0f;
    Closest(origin, dir, a, b, along, distance);
    if (distance > c.radius) continue;
    // Steps back from the closest point to where the ray enters: radius 0.5 passed at 0.3 gives
    // 0.4, so closest at 5 means entry at 4.6. This treats the capsule as a ball around that
    // point. Starting inside gives 0.
    const float entry = std::max(0.0f, along - std::sqrt(c.radius * c.radius - distance * distance));
    if (entry > maxT || (hit && entry >= t)) continue;
    t = entry;
    hit = true;
  }
  return hit;
}

// Uses the middle of the part's first capsule only, and fails if that bone is missing, even when
// others exist.
bool PartCentre(const GameObject& enemy, const BodyPart& part, Vec3& out) {
  const model::ModelRenderer* r = LoadedModel(enemy);
  if (r == nullptr || part.bones.empty()) return false;
  glm::vec3 a, b;
  if (!CapsuleInWorld(*r, part.bones.front(), a, b)) return false;
  const glm::vec3 c = (a + b) * 0.5f;
  out = {c.x, c.y, c.z};
  return true;
}

void PartAimPoints(const GameObject& enemy, const BodyPart& part, Vec3 eye, std::vector<AimPoint>& out) {
  out.clear();
  const model::ModelRenderer* r = LoadedModel(enemy);
  if (r == nullptr) return;
  struct Ranked {
    AimPoint point;
    float rank;
  };
  std::vector<Ranked> ranked;
  for (std::size_t i = 0; i < part.bones.size(); ++i) {
    const BoneCapsule& c = part.bones[i];
    glm::vec3 a, b;
    if (!CapsuleInWorld(*r, c, a, b)) continue;
    const glm::vec3 mid = (a + b) * 0.5f;
    // Taking the height from mid keeps the sight line level, so it is never parallel to the up
    // axis and the cross product below has a length.
    glm::vec3 sight = mid - glm::vec3(eye.x, mid.y, eye.z);
    sight = glm::length(sight) > 1e-4f ? glm::normalize(sight) : glm::vec3(0, 0, 1);
    const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), sight));
    const glm::vec3 up = glm::cross(sight, right);
    // A grid over the capsule as seen from the eye; the middle of the first capsule ranks best.
    const glm::vec3 half = (b - a) * 0.5f;
    // Half the capsule's extent as seen from the eye: upright, with half length 0.3 and radius
    // 0.1, it is 0.1 across and 0.4 high.
    const float across = c.radius + std::fabs(glm::dot(half, right));
    const float high = c.radius + std::fabs(glm::dot(half, up));
    constexpr int kSteps = 4;
    for (int u = -kSteps; u <= kSteps; ++u) {
      for (int v = -kSteps; v <= kSteps; ++v) {
        // Runs from -0.9 to 0.9 in nine steps each way, 81 points per capsule, short of the outer
        // edge.
        const float fu = 0.9f * static_cast<float>(u) / kSteps;
        const float fv = 0.9f * static_cast<float>(v) / kSteps;
        const glm::vec3 p = mid + right * (across * fu) + up * (high * fv);
        // The squares add up to 1.62 at most, so the 10 per capsule keeps all points of an earlier
        // one ahead of the next.
        const float rank = static_cast<float>(i) * 10.0f + fu * fu + fv * fv;
        ranked.push_back({{{p.x, p.y, p.z}, c.radius * 0.3f}, rank});
      }
    }
  }
  // Stable, so points of equal rank keep their grid order and the list comes out the same each
  // time.
  std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& x, const Ranked& y) { return x.rank < y.rank; });
  for (const Ranked& k : ranked) out.push_back(k.point);
}

}  // namespace rl::fps
