/*
 * Models the weapons from boxes, tubes and ellipsoids, in a frame where +z points to the muzzle
 * and +y up. BuildGun picks the function for a GunKind and draws it through Parts, which applies
 * the caller's placement and notes which vertices form the magazine. PointsOf gives the muzzle,
 * support hand and eye positions for the same kinds; it does not measure the mesh, so shapes and
 * points have to be changed together. MakeFirstPersonModel joins both, adds hands and sleeves, and
 * sorts the vertices into parts by the order in which they were drawn.
 */
#include "ModelGuns.h"

#include <glm/gtc/matrix_transform.hpp>

#include "Palette.h"

namespace rl::assetgen {
namespace {

// Set on the root node, so the dimensions below are twice what the model shows: the default
// rifle's muzzle at z = 0.61 ends up at 0.305.
constexpr float kWorldScale = 0.5f;

const Rgba kBlack = Hex(0x1d2024);
const Rgba kMetal = pal::kGunmetal;
const Rgba kMetalLight = pal::kGunmetalLight;
const Rgba kPolymer = Hex(0x2b2d2a);
const Rgba kTanPolymer = Hex(0x8f7d58);
const Rgba kOlivePolymer = Hex(0x4d5236);
const Rgba kWood = pal::kWood;
const Rgba kWoodLight = pal::kWoodLight;
const Rgba kLens = Hex(0x28415a);
const Rgba kDot = Hex(0xff3a2a);
const Rgba kGlove = Hex(0x6a5a46);
const Rgba kGloveSeam = Hex(0x4e4234);
// Light and plain: the game tints the sleeves with the story's jacket.
const Rgba kSleeve = Hex(0xd4d4d0);
const Rgba kSleeveCuff = Hex(0xa9a9a4);

// A placement whose +y runs from a to b, origin halfway.
glm::mat4 Along(glm::vec3 a, glm::vec3 b) {
  // The two points must differ, or the direction cannot be normalised.
  const glm::vec3 y = glm::normalize(b - a);
  // The helper must not be parallel to y, or the cross product vanishes. A direction within 0.9 of
  // the z axis therefore uses the x axis instead.
  const glm::vec3 helper = std::abs(y.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
  const glm::vec3 x = glm::normalize(glm::cross(y, helper));
  // Already of unit length, since x and y are perpendicular unit vectors; this order keeps the
  // frame right-handed, so faces are not turned inside out.
  const glm::vec3 z = glm::cross(x, y);
  glm::mat4 m(1.0f);
  m[0] = glm::vec4(x, 0);
  m[1] = glm::vec4(y, 0);
  m[2] = glm::vec4(z, 0);
  m[3] = glm::vec4((a + b) * 0.5f, 1);
  return m;
}

// Every part is placed in the gun's frame and then by the caller's matrix.
struct Parts {
  MeshBuilder& b;
  glm::mat4 at;

  // The colour is set on the shared builder and stays in force until the next call, so code that
  // uses `b` directly has to set its own.
  void Box(Rgba c, glm::vec3 p, glm::vec3 half, glm::vec3 euler = glm::vec3(0.0f)) {
    b.SetColour(c);
    b.Box(at * assetgen::At(p, euler), half);
  }
  void Taper(Rgba c, glm::vec3 p, glm::vec3 half, glm::vec2 top, glm::vec3 euler = glm::vec3(0.0f)) {
    b.SetColour(c);
    b.TaperedBox(at * assetgen::At(p, euler), half, top);
  }
  // Along +z from p.
  void Tube(Rgba c, glm::vec3 p, float radius, float length, int sides = 8) {
    b.SetColour(c);
    b.Cylinder(at * assetgen::At(p), radius, length, sides);
  }
  void Round(Rgba c, glm::vec3 p, glm::vec3 radii) {
    b.SetColour(c);
    b.Ellipsoid(at * assetgen::At(p), radii, 10, 6);
  }
  // What `draw` adds is the magazine: a part of its own, which a reload takes out and puts back.
  template <class Draw>
  void Magazine(Draw draw) {
    // Records the half-open range of vertices that `draw` adds, from the count before it to the
    // count after. These are positions in the whole builder, so they hold even if it already
    // contained other shapes.
    const std::size_t first = b.Vertices().size();
    draw();
    magazine.push_back({first, b.Vertices().size()});
  }
  VertexRanges magazine;
};

// A rear sight the eye looks through, not at: a low base under the line of sight at `line`
// and two thin ears either side of a notch `gap` wide (half), so the target shows in it.
void NotchSight(Parts& g, float line, float z, float gap) {
  // The base reaches up to line - 0.004, and the ears start just below that, at line - 0.005, so
  // they join. The ears' inner faces lie exactly at the gap: for 0.0045 the centre is 0.0065 and
  // the half width 0.002.
  g.Box(kBlack, {0, line - 0.0075f, z}, {gap + 0.004f, 0.0035f, 0.004f});
  for (const float x : {-1.0f, 1.0f}) g.Box(kBlack, {x * (gap + 0.002f), line - 0.002f, z}, {0.002f, 0.003f, 0.004f});
}

void PistolGrip(Parts& g, Rgba c) {
  g.Taper(c, {0, -0.015f, -0.012f}, {0.016f, 0.05f, 0.022f}, {1.0f, 1.15f}, {14.0f, 0, 0});
  g.Box(kBlack, {0, 0.012f, 0.03f}, {0.004f, 0.004f, 0.026f});  // trigger guard
}

enum class Optic { Iron, RedDot, Holo, Scope };

// What tells the rifles of one family apart: furniture, lengths, magazine and sights.
struct RifleStyle {
  Rgba furniture = kTanPolymer;  // handguard and magazine
  Rgba stock = kPolymer;
  float handguardHalf = 0.1f;  // half its length; it starts in front of the receiver
  float barrel = 0.2f;         // bare barrel in front of the handguard
  float stockLength = 1.0f;    // of the full stock
  bool straightMagazine = false;
  Optic optic = Optic::RedDot;
};

// Lies 0.01 behind the front of the upper receiver, which ends at 0.175, so the handguard overlaps
// it and no gap shows.
constexpr float kHandguardStart = 0.165f;
constexpr float kMuzzleDevice = 0.05f;

// The default half length of 0.1 gives 0.365, the carbine's 0.085 gives 0.335.
float HandguardFront(const RifleStyle& r) {
  return kHandguardStart + 2.0f * r.handguardHalf;
}

// The height of the line of sight. Rifle builds the sights to it and RiflePoints puts the eye on
// it, so a change here moves both together.
float SightHeight(Optic optic) {
  switch (optic) {
    case Optic::Iron:
      return 0.122f;
    case Optic::RedDot:
      return 0.13f;
    case Optic::Holo:
      return 0.133f;
    case Optic::Scope:
      return 0.14f;
  }
  return 0.13f;
}

GunPoints RiflePoints(const RifleStyle& r) {
  const float front = HandguardFront(r);
  // Follows the barrel as Rifle draws it, including the 0.005 it starts inside the handguard:
  // 0.365 - 0.005 + 0.2 + 0.05 = 0.61 for the default rifle and 0.48 for the carbine.
  const float muzzle = front - 0.005f + r.barrel + kMuzzleDevice;
  // The scope's rear end is at -0.1, so the eye has to sit further back than with the open sights.
  const float eye = r.optic == Optic::Scope ? -0.12f : -0.06f;
  return {{0, 0.075f, muzzle}, {0, 0.035f, kHandguardStart + r.handguardHalf * 0.85f}, {0, SightHeight(r.optic), eye}};
}

// Draws the parts common to the family and lets the style vary lengths, colours, magazine and
// sight. The receiver is fixed; the barrel group is measured forward from the handguard's front
// and the stock backward from z = -0.09.
void Rifle(Parts& g, const RifleStyle& r = {}) {
  PistolGrip(g, kPolymer);
  g.Box(kMetal, {0, 0.045f, 0.03f}, {0.023f, 0.024f, 0.12f});
  g.Box(kMetalLight, {0, 0.083f, 0.035f}, {0.021f, 0.019f, 0.14f});
  g.Box(kBlack, {0, 0.106f, 0.05f}, {0.011f, 0.005f, 0.13f});  // rail
  const float front = HandguardFront(r);
  g.Taper(r.furniture, {0, 0.075f, kHandguardStart + r.handguardHalf}, {0.026f, 0.028f, r.handguardHalf}, {0.9f, 1.0f});
  // Starts slightly inside the handguard to hide the joint. RiflePoints repeats this offset, so
  // both must change together.
  g.Tube(kMetal, {0, 0.075f, front - 0.005f}, 0.009f, r.barrel);
  g.Tube(kBlack, {0, 0.075f, front - 0.005f + r.barrel}, 0.014f, kMuzzleDevice);
  // The front post's tip on the line of sight, thin, so it marks the aim and hides little.
  g.Box(kBlack, {0, 0.105f, front - 0.01f}, {0.0018f, SightHeight(r.optic) - 0.105f, 0.004f});
  g.Magazine([&] {
    if (r.straightMagazine) {
      g.Box(r.furniture, {0, -0.055f, 0.1f}, {0.014f, 0.07f, 0.028f}, {-4.0f, 0, 0});
    } else {
      // Two boxes, the lower one tilted more and set further forward, suggest a curved magazine.
      g.Box(r.furniture, {0, -0.035f, 0.1f}, {0.014f, 0.055f, 0.03f}, {-10.0f, 0, 0});
      g.Box(r.furniture, {0, -0.1f, 0.122f}, {0.014f, 0.03f, 0.028f}, {-24.0f, 0, 0});
    }
  });
  const float s = r.stockLength;
  // The tube starts further back by exactly its own length, so its front end stays at -0.09
  // whatever the stock length: from -0.24 at 1.0, from -0.2025 at 0.75.
  g.Tube(kBlack, {0, 0.08f, -0.09f - 0.15f * s}, 0.015f, 0.15f * s);
  g.Taper(r.stock, {0, 0.055f, -0.09f - 0.175f * s}, {0.022f, 0.05f, 0.06f}, {1.0f, 0.8f});
  g.Box(kBlack, {0, 0.05f, -0.09f - 0.237f * s}, {0.024f, 0.058f, 0.006f});
  switch (r.optic) {
    case Optic::Iron:
      NotchSight(g, SightHeight(r.optic), -0.03f, 0.0045f);
      break;
    case Optic::RedDot: {
      // An open tube round the line of sight with the dot in its middle: the target shows through.
      const float line = SightHeight(r.optic);
      g.Box(kBlack, {0, 0.11f, 0.0f}, {0.014f, 0.004f, 0.03f});  // mount
      // The walls' inner faces are 0.0185 from the centre; the bars above and below are 0.0235
      // wide to each side, which covers the walls' outer faces and closes the frame.
      for (const float x : {-0.021f, 0.021f}) g.Box(kBlack, {x, line, 0.0f}, {0.0025f, 0.02f, 0.016f});
      g.Box(kBlack, {0, line + 0.0185f, 0.0f}, {0.0235f, 0.0025f, 0.016f});
      g.Box(kBlack, {0, line - 0.0185f, 0.0f}, {0.0235f, 0.0025f, 0.016f});
      g.Box(kDot, {0, line, 0.015f}, {0.0006f, 0.0006f, 0.0004f});
      break;
    }
    case Optic::Holo: {
      // A window on two posts, no glass to speak of: the reticle seems to float on the target.
      const float line = SightHeight(r.optic);
      g.Box(kBlack, {0, 0.113f, 0.02f}, {0.017f, 0.004f, 0.04f});  // base
      // The posts end at line + 0.022, the middle of the bar that joins them, so the window has no
      // gap at its corners.
      for (const float x : {-0.024f, 0.024f}) g.Box(kBlack, {x, line + 0.002f, 0.03f}, {0.003f, 0.02f, 0.01f});
      g.Box(kBlack, {0, line + 0.022f, 0.03f}, {0.027f, 0.003f, 0.01f});
      g.Box(kDot, {0, line, 0.04f}, {0.0008f, 0.0008f, 0.0004f});
      break;
    }
    case Optic::Scope:
      // The three tubes overlap: the body runs from -0.07 to 0.1, the front bell from 0.08 to 0.13
      // and the eyepiece from -0.1 to -0.06.
      g.Tube(kBlack, {0, 0.14f, -0.07f}, 0.014f, 0.17f);
      g.Tube(kBlack, {0, 0.14f, 0.08f}, 0.02f, 0.05f);
      g.Tube(kBlack, {0, 0.14f, -0.1f}, 0.018f, 0.04f);
      // Reaches just past the bell's end at 0.13, so the lens shows in front of it.
      g.Box(kLens, {0, 0.14f, 0.131f}, {0.015f, 0.015f, 0.002f});
      for (const float z : {-0.03f, 0.05f}) g.Box(kBlack, {0, 0.118f, z}, {0.01f, 0.012f, 0.007f});
      break;
  }
}

// The values fill RifleStyle in the order of its fields, so a field added in the middle would
// shift those after it.
const RifleStyle kCarbine{kPolymer, kPolymer, 0.085f, 0.1f, 0.75f, false, Optic::Holo};
const RifleStyle kBattleRifle{kWoodLight, kWood, 0.12f, 0.24f, 1.1f, true, Optic::Iron};
const RifleStyle kTempest{kOlivePolymer, kPolymer, 0.135f, 0.14f, 1.0f, false, Optic::Scope};

// Marks no magazine, so BuildGun returns no ranges for it and the magazine part ends up without a
// mesh. The revolver, shotgun, bolt rifles and grenade work the same way.
void Pistol(Parts& g) {
  g.Taper(kPolymer, {0, -0.02f, 0.0f}, {0.015f, 0.055f, 0.024f}, {1.0f, 1.1f}, {12.0f, 0, 0});
  g.Box(kPolymer, {0, 0.048f, 0.05f}, {0.015f, 0.014f, 0.085f});
  g.Box(kMetalLight, {0, 0.075f, 0.055f}, {0.015f, 0.016f, 0.095f});
  // Slightly wider than the slide, 0.0155 against 0.015, so the ribs stand out from its sides.
  for (int i = 0; i < 4; ++i)
    g.Box(kBlack, {0, 0.075f, -0.025f + 0.01f * static_cast<float>(i)}, {0.0155f, 0.012f, 0.002f});
  // Ends at 0.156, the muzzle that PointsOf gives for the pistol.
  g.Tube(kBlack, {0, 0.07f, 0.15f}, 0.006f, 0.006f);
  g.Box(kBlack, {0, 0.095f, 0.14f}, {0.003f, 0.005f, 0.004f});
  // The same height as the eye in PointsOf, so the view passes through the notch.
  NotchSight(g, 0.097f, -0.03f, 0.004f);
  g.Box(kBlack, {0, 0.02f, 0.045f}, {0.004f, 0.004f, 0.028f});
}

void Revolver(Parts& g) {
  g.Taper(kWood, {0, -0.025f, -0.006f}, {0.014f, 0.05f, 0.022f}, {1.0f, 1.15f}, {18.0f, 0, 0});
  g.Box(kMetal, {0, 0.045f, 0.018f}, {0.012f, 0.03f, 0.036f});
  g.Tube(kMetalLight, {0, 0.056f, -0.004f}, 0.022f, 0.05f, 10);  // cylinder
  // Runs from 0.05 to 0.2, where PointsOf has the muzzle.
  g.Tube(kMetal, {0, 0.072f, 0.05f}, 0.008f, 0.15f);
  g.Box(kMetal, {0, 0.082f, 0.125f}, {0.004f, 0.004f, 0.075f});                 // rib
  g.Box(kBlack, {0, 0.092f, 0.192f}, {0.003f, 0.007f, 0.004f});                 // front sight
  g.Box(kBlack, {0, 0.086f, -0.03f}, {0.005f, 0.009f, 0.01f}, {-30.0f, 0, 0});  // hammer
  g.Box(kBlack, {0, 0.012f, 0.03f}, {0.004f, 0.004f, 0.022f});
}

// The Viper; the Hornet is its quiet sister, tan with a suppressor.
void Smg(Parts& g, bool suppressed = false) {
  const Rgba furniture = suppressed ? kTanPolymer : kPolymer;
  PistolGrip(g, kPolymer);
  g.Box(kMetal, {0, 0.065f, 0.06f}, {0.022f, 0.035f, 0.13f});
  g.Tube(kMetalLight, {0, 0.07f, 0.19f}, 0.018f, 0.1f);
  // The suppressor takes the place of the bare barrel and moves the muzzle from 0.35 to 0.43;
  // PointsOf has a separate entry for each.
  if (suppressed) {
    g.Tube(kBlack, {0, 0.07f, 0.29f}, 0.02f, 0.14f);
  } else {
    g.Tube(kMetal, {0, 0.07f, 0.29f}, 0.008f, 0.06f);
  }
  g.Magazine([&] {
    g.Box(suppressed ? furniture : kMetal, {0, -0.075f, 0.1f}, {0.011f, 0.085f, 0.017f}, {-6.0f, 0, 0});
  });
  // The support hand's z of 0.22 in PointsOf is the grip's.
  g.Box(furniture, {0, 0.0f, 0.22f}, {0.014f, 0.045f, 0.016f}, {-8.0f, 0, 0});  // fore grip
  // Two rods from -0.06 back to -0.26 carry the butt plate; their front ends reach into the
  // receiver, which ends at -0.07.
  for (const float x : {-0.018f, 0.018f}) g.Box(kBlack, {x, 0.07f, -0.16f}, {0.004f, 0.004f, 0.1f});
  g.Box(kBlack, {0, 0.055f, -0.26f}, {0.022f, 0.04f, 0.005f});
  g.Box(kBlack, {0, 0.108f, -0.04f}, {0.01f, 0.008f, 0.006f});
  g.Box(kBlack, {0, 0.1f, 0.17f}, {0.003f, 0.012f, 0.004f});
}

// Short and stubby, a red dot on top.
void Pdw(Parts& g) {
  PistolGrip(g, kOlivePolymer);
  g.Taper(kOlivePolymer, {0, 0.06f, 0.07f}, {0.026f, 0.04f, 0.12f}, {0.9f, 0.95f});
  g.Tube(kMetal, {0, 0.07f, 0.19f}, 0.008f, 0.07f);
  // Ends at 0.29, the muzzle in PointsOf.
  g.Tube(kBlack, {0, 0.07f, 0.26f}, 0.012f, 0.03f);
  g.Box(kBlack, {0, 0.104f, 0.06f}, {0.008f, 0.004f, 0.1f});   // rail
  // A closed box rather than an open frame; the lens below is set into its front face at z = 0.06.
  g.Box(kBlack, {0, 0.124f, 0.03f}, {0.014f, 0.015f, 0.03f});  // red dot
  g.Box(kLens, {0, 0.126f, 0.061f}, {0.01f, 0.01f, 0.002f});
  g.Box(kOlivePolymer, {0, 0.0f, 0.16f}, {0.012f, 0.04f, 0.015f}, {-10.0f, 0, 0});  // fore grip
  g.Magazine([&] { g.Box(kMetal, {0, -0.06f, 0.05f}, {0.011f, 0.06f, 0.018f}, {-4.0f, 0, 0}); });
  g.Taper(kPolymer, {0, 0.05f, -0.12f}, {0.02f, 0.045f, 0.07f}, {1.0f, 0.85f});
  g.Box(kBlack, {0, 0.048f, -0.195f}, {0.022f, 0.05f, 0.005f});
}

void Shotgun(Parts& g) {
  g.Box(kMetal, {0, 0.06f, 0.04f}, {0.024f, 0.034f, 0.1f});
  // The barrel ends at 0.66, the muzzle in PointsOf; the tube beneath it stops short at 0.58.
  g.Tube(kMetal, {0, 0.085f, 0.14f}, 0.012f, 0.52f);
  g.Tube(kMetalLight, {0, 0.052f, 0.14f}, 0.011f, 0.44f);
  // Centred at z = 0.34, where PointsOf puts the support hand.
  g.Taper(kWoodLight, {0, 0.052f, 0.34f}, {0.026f, 0.022f, 0.085f}, {0.95f, 1.0f});
  // Five ribs from z = 0.29 to 0.39, just wider than the wood at its base so that they show.
  for (int i = 0; i < 5; ++i)
    g.Box(kWood, {0, 0.03f, 0.29f + 0.025f * static_cast<float>(i)}, {0.0265f, 0.003f, 0.004f});
  g.Taper(kWood, {0, -0.01f, -0.02f}, {0.017f, 0.045f, 0.03f}, {1.0f, 1.2f}, {20.0f, 0, 0});
  g.Taper(kWood, {0, 0.035f, -0.22f}, {0.022f, 0.055f, 0.15f}, {0.9f, 0.85f}, {8.0f, 0, 0});
  g.Box(kBlack, {0, 0.02f, -0.37f}, {0.024f, 0.065f, 0.008f}, {8.0f, 0, 0});
  // The bead is centred at the height of the eye in PointsOf, 0.1.
  g.Round(kMetalLight, {0, 0.1f, 0.64f}, {0.004f, 0.004f, 0.004f});
  g.Box(kBlack, {0, 0.012f, 0.04f}, {0.004f, 0.004f, 0.026f});
}

// What tells the bolt rifles apart: furniture, barrel, brake, scope and bipod.
struct SniperStyle {
  Rgba furniture = kOlivePolymer;
  float barrel = 0.55f;  // in front of the action
  float barrelRadius = 0.011f;
  float brake = 0.05f;
  float brakeRadius = 0.017f;
  float objective = 0.025f;  // the scope's front lens radius
  bool bipodDown = false;
};

// Where the action ends and the barrel begins. Sniper draws from here and SniperMuzzle measures
// from here, so the two agree.
constexpr float kActionFront = 0.15f;

// The default style gives 0.15 + 0.55 + 0.05 = 0.75, the marksman 0.56 and the heavy rifle 0.825.
float SniperMuzzle(const SniperStyle& r) {
  return kActionFront + r.barrel + r.brake;
}

void Sniper(Parts& g, const SniperStyle& r = {}) {
  PistolGrip(g, r.furniture);
  g.Box(r.furniture, {0, 0.045f, 0.14f}, {0.026f, 0.03f, 0.2f});
  g.Taper(r.furniture, {0, 0.035f, -0.25f}, {0.024f, 0.06f, 0.1f}, {1.0f, 0.9f});
  g.Box(r.furniture, {0, 0.1f, -0.22f}, {0.02f, 0.012f, 0.07f});  // cheek rest
  g.Box(kBlack, {0, 0.025f, -0.355f}, {0.025f, 0.07f, 0.008f});
  // Runs from -0.09 to 0.15, so its front meets kActionFront; a change to one needs the other.
  g.Tube(kMetal, {0, 0.075f, -0.09f}, 0.018f, 0.24f);
  g.Box(kMetal, {-0.04f, 0.07f, -0.02f}, {0.02f, 0.004f, 0.004f});
  g.Round(kMetalLight, {-0.062f, 0.07f, -0.02f}, {0.009f, 0.009f, 0.009f});
  g.Tube(kMetal, {0, 0.075f, kActionFront}, r.barrelRadius, r.barrel);
  g.Tube(kBlack, {0, 0.075f, kActionFront + r.barrel}, r.brakeRadius, r.brake);
  g.Tube(kBlack, {0, 0.14f, -0.14f}, 0.016f, 0.28f);
  g.Tube(kBlack, {0, 0.14f, 0.11f}, r.objective, 0.08f);
  // The eyepiece ends at -0.2, which leaves 0.04 to the eye that PointsOf puts at -0.24.
  g.Tube(kBlack, {0, 0.14f, -0.2f}, 0.021f, 0.06f);
  // The lens is sized from the front bell, 0.019 to each side for a radius of 0.025, so a rim
  // remains around the flat edges.
  g.Box(kLens, {0, 0.14f, 0.191f}, {r.objective - 0.006f, r.objective - 0.006f, 0.002f});
  g.Tube(kMetal, {0, 0.14f, -0.01f}, 0.02f, 0.03f);  // turret ring
  g.Box(kMetal, {0, 0.17f, 0.0f}, {0.01f, 0.012f, 0.01f});
  g.Box(kMetal, {0.03f, 0.14f, 0.0f}, {0.012f, 0.01f, 0.01f});
  for (const float z : {-0.08f, 0.06f}) g.Box(kBlack, {0, 0.108f, z}, {0.012f, 0.02f, 0.008f});
  if (r.bipodDown) {
    for (const float x : {-1.0f, 1.0f}) {
      g.b.SetColour(kBlack);
      // Drawn on the builder directly because the leg is set by its two ends, not by a position
      // and angles. It must therefore apply g.at itself. The ends are about 0.198 apart, which the
      // half length of 0.1 covers.
      g.b.Box(g.at * Along({x * 0.012f, 0.03f, 0.36f}, {x * 0.05f, -0.16f, 0.4f}), {0.005f, 0.1f, 0.005f});
    }
  } else {
    // Folded, the legs lie along the barrel from z = 0.32 to 0.52.
    for (const float x : {-0.015f, 0.015f}) g.Box(kBlack, {x, 0.03f, 0.42f}, {0.004f, 0.004f, 0.1f});
  }
  g.Box(kBlack, {0, -0.01f, 0.04f}, {0.013f, 0.02f, 0.03f});
}

// Filled in field order: furniture, barrel, its radius, brake, its radius, scope lens, bipod.
const SniperStyle kMarksman{kTanPolymer, 0.38f, 0.01f, 0.03f, 0.014f, 0.02f, false};
const SniperStyle kHeavySniper{kPolymer, 0.6f, 0.015f, 0.075f, 0.024f, 0.028f, true};

// A magazine-fed semi-automatic: black polymer, box magazine, no pump.
void AutoShotgun(Parts& g) {
  PistolGrip(g, kPolymer);
  g.Box(kPolymer, {0, 0.06f, 0.06f}, {0.026f, 0.038f, 0.13f});
  // Barrel and muzzle device meet at 0.55, and the device ends at 0.6, the muzzle in PointsOf.
  g.Tube(kMetal, {0, 0.08f, 0.19f}, 0.013f, 0.36f);
  g.Taper(kPolymer, {0, 0.06f, 0.3f}, {0.027f, 0.026f, 0.11f}, {0.92f, 1.0f});
  g.Tube(kBlack, {0, 0.08f, 0.55f}, 0.018f, 0.05f);
  g.Magazine([&] { g.Box(kBlack, {0, -0.06f, 0.1f}, {0.02f, 0.07f, 0.04f}, {-4.0f, 0, 0}); });  // box magazine
  g.Box(kBlack, {0, 0.106f, 0.06f}, {0.01f, 0.004f, 0.12f});                                    // rail
  g.Box(kBlack, {0, 0.116f, -0.03f}, {0.008f, 0.01f, 0.006f});
  g.Box(kBlack, {0, 0.106f, 0.4f}, {0.004f, 0.014f, 0.005f});
  g.Taper(kPolymer, {0, 0.05f, -0.2f}, {0.024f, 0.055f, 0.13f}, {0.95f, 0.85f});
  g.Box(kBlack, {0, 0.045f, -0.335f}, {0.026f, 0.062f, 0.008f});
}

void Lmg(Parts& g) {
  PistolGrip(g, kPolymer);
  g.Box(kMetal, {0, 0.07f, 0.05f}, {0.034f, 0.048f, 0.16f});
  g.Box(kMetalLight, {0, 0.122f, 0.02f}, {0.03f, 0.006f, 0.12f});
  g.Tube(kMetal, {0, 0.08f, 0.21f}, 0.015f, 0.45f);
  // Overlaps the last 0.02 of the barrel and ends at 0.69, the muzzle in PointsOf.
  g.Tube(kBlack, {0, 0.08f, 0.64f}, 0.02f, 0.05f);
  g.Box(kBlack, {0, 0.104f, 0.3f}, {0.02f, 0.008f, 0.1f});  // heat shield
  // Its top is at 0.168, just under the eye height of 0.17 in PointsOf, so the view passes over
  // it. The two posts below reach into it.
  g.Box(kMetal, {0, 0.16f, 0.16f}, {0.008f, 0.008f, 0.06f});
  for (const float z : {0.11f, 0.21f}) g.Box(kMetal, {0, 0.14f, z}, {0.006f, 0.018f, 0.006f});
  g.Magazine([&] { g.Box(kOlivePolymer, {0.0f, -0.045f, 0.09f}, {0.05f, 0.05f, 0.06f}); });  // ammo box
  // Drawn outside Magazine, so it stays on the gun when a reload takes the box away.
  g.Box(kMetalLight, {0.04f, 0.05f, 0.09f}, {0.012f, 0.01f, 0.05f});                         // belt feed
  for (const float x : {-1.0f, 1.0f}) {
    g.b.SetColour(kBlack);
    g.b.Box(g.at * Along({x * 0.012f, 0.06f, 0.52f}, {x * 0.06f, -0.14f, 0.58f}), {0.005f, 0.1f, 0.005f});
  }
  g.Taper(kPolymer, {0, 0.05f, -0.2f}, {0.026f, 0.05f, 0.09f}, {1.0f, 0.85f});
  g.Box(kBlack, {0, 0.05f, -0.295f}, {0.028f, 0.058f, 0.008f});
  g.Box(kPolymer, {0, 0.03f, 0.26f}, {0.03f, 0.02f, 0.06f});
}

void Grenade(Parts& g) {
  g.Round(kOlivePolymer, {0, 0.035f, 0.035f}, {0.03f, 0.038f, 0.03f});
  // Square bands at heights 0.015, 0.035 and 0.055, a little wider than the body, so they stand
  // out as ridges.
  for (int i = 0; i < 3; ++i) {
    g.Box(Darken(kOlivePolymer, 0.2f), {0, 0.015f + 0.02f * static_cast<float>(i), 0.035f}, {0.031f, 0.002f, 0.031f});
  }
  g.b.SetColour(kMetalLight);
  // Tube has no rotation, so this goes to the builder directly. Turning by -90 about x points the
  // cylinder's +z axis up, from y = 0.068 to 0.09.
  g.b.Cylinder(g.at * assetgen::At({0, 0.068f, 0.035f}, {-90.0f, 0, 0}), 0.011f, 0.022f, 8);
  g.Box(kMetalLight, {0, 0.055f, 0.0f}, {0.007f, 0.03f, 0.003f}, {-12.0f, 0, 0});  // spoon
  g.Box(kMetal, {0.02f, 0.082f, 0.035f}, {0.012f, 0.012f, 0.002f});                // pin ring
}

// A gloved hand round a point: the palm, the fingers curled round under it and the thumb
// over the top, so it reads as a hand from behind.
void Hand(MeshBuilder& b, glm::vec3 hand, glm::vec3 elbow) {
  b.SetColour(kGlove);
  b.Box(assetgen::At(hand), {0.027f, 0.04f, 0.034f});
  // The trigger arm comes from negative x, so its fingers go to +x; the support arm comes from the
  // other side and is mirrored.
  const float side = elbow.x < hand.x ? 1.0f : -1.0f;  // the fingers wrap toward the gun's far side
  b.SetColour(kGloveSeam);
  for (int i = 0; i < 4; ++i) {
    // Fingers are 0.017 apart and 0.015 thick, which leaves a thin gap where the glove shows
    // between them.
    const float y = hand.y + 0.026f - 0.017f * static_cast<float>(i);
    b.Box(assetgen::At({hand.x + side * 0.028f, y, hand.z + 0.012f}), {0.007f, 0.0075f, 0.02f});
  }
  b.SetColour(kGlove);
  b.Box(assetgen::At({hand.x - side * 0.006f, hand.y + 0.044f, hand.z + 0.018f}, {0, 0, side * 20.0f}),
        {0.009f, 0.008f, 0.022f});
}

// Its sleeve from the wrist back toward the shoulder, with a cuff.
void Sleeve(MeshBuilder& b, glm::vec3 hand, glm::vec3 elbow) {
  // The wrist lies 0.05 from the hand's centre toward the elbow, so the elbow must be further away
  // than that, or the sleeve would point backward.
  const glm::vec3 wrist = hand + glm::normalize(elbow - hand) * 0.05f;
  b.SetColour(kSleeveCuff);
  b.TaperedBox(Along(wrist, wrist + glm::normalize(elbow - hand) * 0.03f), {0.033f, 0.015f, 0.036f}, {1.0f, 1.0f});
  b.SetColour(kSleeve);
  // Along places the origin halfway, so the half length is half the distance from wrist to elbow.
  b.TaperedBox(Along(wrist, elbow), {0.034f, glm::length(elbow - wrist) * 0.5f, 0.038f}, {1.3f, 1.25f});
}

}  // namespace

// Points are listed as muzzle, support hand and eye, in the gun's frame before kWorldScale. Rifles
// and bolt rifles derive the muzzle from their style; the other kinds repeat numbers from their
// drawing functions, which must be kept in step by hand.
GunPoints PointsOf(GunKind kind) {
  switch (kind) {
    case GunKind::Rifle:
      return RiflePoints({});
    case GunKind::Carbine:
      return RiflePoints(kCarbine);
    case GunKind::BattleRifle:
      return RiflePoints(kBattleRifle);
    case GunKind::Tempest:
      return RiflePoints(kTempest);
    case GunKind::Revolver:
      // The support hand sits close to the trigger hand, as in a two-handed pistol grip.
      return {{0, 0.072f, 0.2f}, {0.018f, -0.02f, 0.012f}, {0, 0.096f, -0.05f}};
    case GunKind::SmgSuppressed:
      return {{0, 0.07f, 0.43f}, {0, -0.02f, 0.22f}, {0, 0.112f, -0.06f}};
    case GunKind::Pdw:
      return {{0, 0.07f, 0.29f}, {0, -0.02f, 0.16f}, {0, 0.126f, -0.06f}};
    case GunKind::AutoShotgun:
      return {{0, 0.08f, 0.6f}, {0, 0.03f, 0.3f}, {0, 0.12f, -0.06f}};
    case GunKind::Marksman:
      return {{0, 0.075f, SniperMuzzle(kMarksman)}, {0, 0.015f, 0.2f}, {0, 0.14f, -0.24f}};
    case GunKind::HeavySniper:
      return {{0, 0.075f, SniperMuzzle(kHeavySniper)}, {0, 0.015f, 0.22f}, {0, 0.14f, -0.24f}};
    case GunKind::Pistol:
      return {{0, 0.07f, 0.156f}, {0.018f, -0.02f, 0.012f}, {0, 0.097f, -0.05f}};
    case GunKind::Smg:
      return {{0, 0.07f, 0.35f}, {0, -0.02f, 0.22f}, {0, 0.112f, -0.06f}};
    case GunKind::Shotgun:
      return {{0, 0.085f, 0.66f}, {0, 0.03f, 0.34f}, {0, 0.1f, -0.06f}};
    case GunKind::Sniper:
      return {{0, 0.075f, SniperMuzzle({})}, {0, 0.015f, 0.22f}, {0, 0.14f, -0.24f}};
    case GunKind::Lmg:
      return {{0, 0.08f, 0.69f}, {0, 0.015f, 0.26f}, {0, 0.17f, -0.03f}};
    case GunKind::Grenade:
      // The support point still becomes a node, although MakeFirstPersonModel draws no support
      // hand for the grenade.
      return {{0, 0.1f, 0.035f}, {0.045f, -0.01f, 0.06f}, {0, 0.1f, -0.1f}};
  }
  return {};
}

// Returns the magazine's vertex ranges within the whole builder, empty for kinds that mark none. A
// new GunKind needs a case here and one in PointsOf.
VertexRanges BuildGun(MeshBuilder& b, const glm::mat4& at, GunKind kind) {
  Parts g{b, at, {}};
  switch (kind) {
    case GunKind::Rifle:
      Rifle(g);
      break;
    case GunKind::Carbine:
      Rifle(g, kCarbine);
      break;
    case GunKind::BattleRifle:
      Rifle(g, kBattleRifle);
      break;
    case GunKind::Tempest:
      Rifle(g, kTempest);
      break;
    case GunKind::Revolver:
      Revolver(g);
      break;
    case GunKind::SmgSuppressed:
      Smg(g, true);
      break;
    case GunKind::Pdw:
      Pdw(g);
      break;
    case GunKind::AutoShotgun:
      AutoShotgun(g);
      break;
    case GunKind::Marksman:
      Sniper(g, kMarksman);
      break;
    case GunKind::HeavySniper:
      Sniper(g, kHeavySniper);
      break;
    case GunKind::Pistol:
      Pistol(g);
      break;
    case GunKind::Smg:
      Smg(g);
      break;
    case GunKind::Shotgun:
      Shotgun(g);
      break;
    case GunKind::Sniper:
      Sniper(g);
      break;
    case GunKind::Lmg:
      Lmg(g);
      break;
    case GunKind::Grenade:
      Grenade(g);
      break;
  }
  return g.magazine;
}

ModelDoc MakeFirstPersonModel(GunKind kind) {
  ModelPalette palette;
  MeshBuilder b(&palette);
  // The gun is built at the origin without rotation, because Hand and Sleeve take no placement and
  // use the points of PointsOf as they are.
  const VertexRanges magazine = BuildGun(b, glm::mat4(1.0f), kind);
  const GunPoints points = PointsOf(kind);
  const bool oneHand = kind == GunKind::Grenade;
  // The vertex counts taken between the drawing calls are the borders of the parts, so these calls
  // must keep their order.
  const std::size_t gunVertices = b.Vertices().size();
  const glm::vec3 triggerHand{0.0f, -0.01f, -0.012f};
  const glm::vec3 triggerElbow{-0.09f, -0.2f, -0.36f};
  const glm::vec3 supportElbow = points.support + glm::vec3(0.16f, -0.2f, -0.26f);
  Hand(b, triggerHand, triggerElbow);
  const std::size_t triggerHandVertices = b.Vertices().size();
  Sleeve(b, triggerHand, triggerElbow);
  const std::size_t triggerArmVertices = b.Vertices().size();
  // Without a support arm the counts around it are equal, so its parts get no vertices and end up
  // as materials without a mesh.
  if (!oneHand) Hand(b, points.support, supportElbow);
  const std::size_t supportHandVertices = b.Vertices().size();
  if (!oneHand) Sleeve(b, points.support, supportElbow);
  ModelDoc doc;
  // Nodes are listed parents first, as EncodeGlb requires. The scale sits on the root, so the mesh
  // and the three points shrink together.
  doc.nodes.push_back({"weapon", -1, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), glm::vec3(kWorldScale)});
  doc.nodes.push_back({"gun", 0});
  doc.nodes.push_back({"muzzle", 1, points.muzzle});
  doc.nodes.push_back({"support", 1, points.support});
  doc.nodes.push_back({"sight", 1, points.sight});
  // The mesh hangs on "gun", so AddMesh places the other parts beside it under "weapon", where
  // they share the scale.
  doc.meshNode = 1;
  doc.vertices = b.Vertices();
  doc.indices = b.Indices();
  // The arms are parts of their own, which a studio picture of the gun leaves out; the
  // support arm and the magazine are apart too, so that a reload moves them.
  // The sleeves are apart from the hands, so the game can put them in the story's jacket.
  for (std::size_t i = gunVertices; i < triggerHandVertices; ++i) doc.vertices[i].part = 1;
  // The numbers are positions in doc.parts below: 1 and 4 are the trigger hand and its sleeve, 2
  // and 5 those of the support arm.
  for (std::size_t i = triggerHandVertices; i < triggerArmVertices; ++i) doc.vertices[i].part = 4;
  for (std::size_t i = triggerArmVertices; i < supportHandVertices; ++i) doc.vertices[i].part = 2;
  for (std::size_t i = supportHandVertices; i < doc.vertices.size(); ++i) doc.vertices[i].part = 5;
  // The magazine was drawn in the middle of the gun, so it is picked out by its recorded ranges
  // rather than by a border.
  for (const auto& [first, end] : magazine) {
    for (std::size_t i = first; i < end; ++i) doc.vertices[i].part = 3;
  }
  // The order gives the part numbers used above, so an entry may be added at the end but not
  // moved. The picture carries the colours; the game can tint a part through its material.
  doc.parts = {{"gun", Rgba{}},         {kArmsPart, Rgba{}},   {kSupportArmPart, Rgba{}},
               {kMagazinePart, Rgba{}}, {kSleevePart, Rgba{}}, {kSupportSleevePart, Rgba{}}};
  // Taken after the drawing is done, so it includes the colours of the hands and sleeves.
  doc.picture = palette.Picture();
  return doc;
}

}  // namespace rl::assetgen
