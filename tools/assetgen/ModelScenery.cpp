/*
 * Builds scenery, from shipping containers to mountain ranges, out of coloured boxes, cylinders
 * and domes, and queues one save job per model. Each Make function hands Finish a lambda that
 * draws through Props; Finish gives it an empty palette and builder, runs it, and then packs the
 * result into a ModelDoc. Catalogue pairs each model's name with its Make function, and
 * QueueSceneryModels turns that list into jobs. Models share no state: those with random shapes
 * seed their own generator. Boxes are placed by centre and half size, so moving one part often
 * means adjusting the parts that touch it.
 */
#include "ModelScenery.h"

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Rng.h"

namespace rl::assetgen {
namespace {

// World units: one map cell is one unit (about two metres); models stand on y = 0, centred on x and z.
struct Props {
  // Borrowed from Finish, which owns the builder for the length of one build call. Helpers set the
  // colour before the shape because the builder applies its current colour to the vertices that
  // follow.
  MeshBuilder& b;

  void Box(Rgba c, glm::vec3 p, glm::vec3 half, glm::vec3 euler = glm::vec3(0.0f)) {
    b.SetColour(c);
    b.Box(At(p, euler), half);
  }
  // A box with its edges cut off, for anything a player looks at close up.
  void Bevel(Rgba c, glm::vec3 p, glm::vec3 half, float bevel, glm::vec3 euler = glm::vec3(0.0f)) {
    b.SetColour(c);
    b.BevelBox(At(p, euler), half, bevel);
  }
  // A wheel on the side `side` (+1: +z), its axle along z: tyre with tread, rim and hub.
  void Wheel(glm::vec3 centre, float radius, float width, float side) {
    // The cylinder grows along its local +z, so `out` starts at the tyre's inner face and, for
    // side -1, turns half round to grow towards -z. With centre z = 0.64 and width 0.22 the tyre
    // runs from 0.53 to 0.75; at -0.64 it runs from -0.53 to -0.75.
    const glm::mat4 out = At(centre - glm::vec3(0, 0, side * width * 0.5f), {0, side > 0 ? 0.0f : 180.0f, 0});
    b.SetColour(Hex(0x1d1d1f));
    b.Cylinder(out, radius, width, 18);
    b.SetColour(Hex(0x2a2a2c));
    for (int i = 0; i < 12; ++i) {  // tread blocks
      const float a = static_cast<float>(i) * 30.0f;
      // Read right to left: the block moves out to the radius, turns to its angle about the axle,
      // then goes to the middle of the tyre's width. Half of its 0.03 depth sits inside the tyre,
      // leaving 0.015 outside.
      b.Box(out * At({0, 0, width * 0.5f}, {0, 0, a}) * At({radius, 0, 0}), {0.015f, radius * 0.07f, width * 0.44f});
    }
    b.SetColour(Hex(0x4f4d36));
    b.Cylinder(out * At({0, 0, width}), radius * 0.62f, 0.02f, 14);  // rim
    b.SetColour(Hex(0x3a3d38));
    b.Cylinder(out * At({0, 0, width + 0.02f}), radius * 0.22f, 0.05f, 8);  // hub
  }
  void Taper(Rgba c, glm::vec3 p, glm::vec3 half, glm::vec2 top, glm::vec3 euler = glm::vec3(0.0f)) {
    b.SetColour(c);
    b.TaperedBox(At(p, euler), half, top);
  }
  // Standing up from p.
  void Post(Rgba c, glm::vec3 p, float radius, float height, int sides = 8) {
    b.SetColour(c);
    // Turning -90 degrees about x takes the cylinder's +z to +y, so p is the foot of the post and
    // not its middle.
    b.Cylinder(At(p, {-90.0f, 0.0f, 0.0f}), radius, height, sides);
  }
  void Round(Rgba c, glm::vec3 p, glm::vec3 radii, int segments = 10, int rings = 6, float lowest = -1.0f) {
    b.SetColour(c);
    b.Ellipsoid(At(p), radii, segments, rings, lowest);
  }
};

// The order matters: build has to run first, because drawing is what fills both the vertex list
// and the palette that Picture reads. The name goes to the single node that holds the mesh. build
// is called before Finish returns, so lambdas may capture their caller's arguments by reference.
ModelDoc Finish(const std::string& name, const std::function<void(Props&)>& build) {
  ModelPalette palette;
  MeshBuilder b(&palette);
  Props p{b};
  build(p);
  ModelDoc doc;
  doc.nodes.push_back({name});
  doc.meshNode = 0;
  doc.vertices = b.Vertices();
  doc.indices = b.Indices();
  doc.picture = palette.Picture();
  return doc;
}

// ---------------------------------------------------------------- harbor ----

// A 3 x 1 cell shipping container along x, ribbed sides and doors at +x.
void Container(Props& p, Rgba body, float y) {
  const Rgba dark = Mix(body, Hex(0x101214), 0.35f);
  p.Bevel(body, {0, y + 0.62f, 0}, {1.48f, 0.6f, 0.5f}, 0.03f);
  // The corner castings reach from y - 0.005 to y + 1.245, which fits the 1.25 step used for
  // stacking: the upper container's castings start where the lower one's end.
  for (const float x : {-1.46f, 1.46f}) {
    for (const float cy : {0.04f, 1.2f}) {
      for (const float z : {-0.48f, 0.48f}) p.Box(Hex(0x2c2e30), {x, y + cy, z}, {0.05f, 0.045f, 0.05f});  // castings
    }
  }
  for (int i = -6; i <= 6; ++i) {
    const float x = static_cast<float>(i) * 0.22f;
    // One rib goes right through the body and shows on both long sides, its half depth of 0.52
    // standing 0.02 proud of the body's 0.5. Thirteen of them, 0.22 apart, are centred from x =
    // -1.32 to 1.32.
    p.Bevel(dark, {x, y + 0.62f, 0}, {0.03f, 0.56f, 0.52f}, 0.012f);
  }
  p.Box(dark, {1.49f, y + 0.62f, 0}, {0.02f, 0.58f, 0.48f});
  p.Box(Hex(0x9aa0a6), {1.51f, y + 0.62f, 0.15f}, {0.01f, 0.5f, 0.02f});
  p.Box(Hex(0x9aa0a6), {1.51f, y + 0.62f, -0.15f}, {0.01f, 0.5f, 0.02f});
  p.Box(Mix(body, Hex(0xffffff), 0.15f), {0, y + 1.23f, 0}, {1.49f, 0.02f, 0.51f});
}

ModelDoc MakeContainer(const std::string& name, Rgba body, Rgba top) {
  return Finish(name, [&](Props& p) {
    Container(p, body, 0.0f);
    // An alpha of 0 in `top` means a single container; a positive one adds a second on the first
    // one's roof.
    if (top.a > 0.0f) Container(p, top, 1.25f);
  });
}

ModelDoc MakeCrane() {
  return Finish("crane", [](Props& p) {
    const Rgba yellow = Hex(0xd9a520);
    const Rgba dark = Hex(0x3a3f45);
    for (const float x : {-3.0f, 3.0f}) {
      for (const float z : {-2.0f, 2.0f}) p.Box(yellow, {x, 5.0f, z}, {0.18f, 5.0f, 0.18f});
      p.Box(yellow, {x, 0.4f, 0}, {0.35f, 0.4f, 2.3f});
      p.Box(yellow, {x, 6.0f, 0}, {0.12f, 0.12f, 2.0f}, {35.0f, 0, 0});
    }
    p.Box(yellow, {0, 10.2f, -2.0f}, {3.3f, 0.25f, 0.25f});
    p.Box(yellow, {0, 10.2f, 2.0f}, {3.3f, 0.25f, 0.25f});
    // The boom reaches out over the water (+z).
    p.Box(yellow, {0, 10.8f, 5.0f}, {0.5f, 0.3f, 11.0f});
    p.Box(dark, {0, 11.6f, -1.0f}, {1.2f, 0.8f, 1.4f});  // machinery house
    p.Box(Hex(0x9bc1d6), {0, 11.7f, 0.42f}, {0.9f, 0.35f, 0.02f});
    p.Box(dark, {0, 10.3f, 9.0f}, {0.6f, 0.3f, 0.6f});  // trolley
    p.Box(dark, {0, 7.0f, 9.0f}, {0.03f, 3.2f, 0.03f});
    p.Box(Hex(0x2b2e33), {0, 3.8f, 9.0f}, {1.3f, 0.1f, 0.5f});  // spreader
  });
}

ModelDoc MakeShipHull() {
  return Finish("ship_hull", [](Props& p) {
    const Rgba hull = Hex(0x29384a);
    const Rgba red = Hex(0x8c2a22);
    p.Box(red, {0, -0.2f, 0}, {11.0f, 0.6f, 2.4f});
    p.Box(hull, {0, 1.3f, 0}, {11.0f, 1.0f, 2.5f});
    // A top factor of 1.6 makes the bow lean out: it ends at x = 13.2 at the bottom and at 12 +
    // 1.2 * 1.6 = 13.92 at the top. Its rear overlaps the hull, which ends at x = 11.
    p.Taper(hull, {12.0f, 1.0f, 0}, {1.2f, 1.3f, 2.5f}, {1.6f, 0.9f});  // bow
    p.Box(Hex(0xc9ccce), {0, 2.35f, 0}, {11.0f, 0.06f, 2.5f});
    p.Box(Hex(0xe8e6df), {-8.5f, 3.6f, 0}, {1.6f, 1.3f, 2.0f});  // bridge
    p.Box(Hex(0x1f2a35), {-7.0f, 4.3f, 0}, {0.05f, 0.3f, 1.7f});
    p.Box(Hex(0xe8e6df), {-8.8f, 5.3f, 0}, {1.0f, 0.4f, 1.4f});
    p.Post(Hex(0x2d2f33), {-9.5f, 5.6f, 0}, 0.35f, 1.5f);
    for (int i = 0; i < 4; ++i) {
      const Rgba c = i % 2 == 0 ? Hex(0x3d6f9e) : Hex(0xb5542c);
      p.Box(c, {-3.5f + static_cast<float>(i) * 3.2f, 3.0f, 0}, {1.5f, 0.6f, 2.0f});
    }
  });
}

ModelDoc MakeWarehouse(const std::string& name, Rgba walls, Rgba roof) {
  // Footprint 8 x 5 cells.
  return Finish(name, [&](Props& p) {
    p.Box(walls, {0, 1.5f, 0}, {4.0f, 1.5f, 2.5f});
    // Top factors of 1.0 and 0.15 keep the full length but narrow the half depth from 2.65 to
    // about 0.4, which makes a ridge along x.
    p.Taper(roof, {0, 3.35f, 0}, {4.1f, 0.35f, 2.65f}, {1.0f, 0.15f});
    for (int i = -3; i <= 3; ++i) {
      p.Box(Mix(walls, Hex(0x000000), 0.2f), {static_cast<float>(i) * 1.1f, 1.5f, 2.51f}, {0.04f, 1.45f, 0.01f});
      p.Box(Mix(walls, Hex(0x000000), 0.2f), {static_cast<float>(i) * 1.1f, 1.5f, -2.51f}, {0.04f, 1.45f, 0.01f});
    }
    // Doors reach z = 2.53 and the wall strips only 2.52, so a door hides the strips behind it and
    // they do not flicker on a shared plane.
    p.Box(Hex(0x3b4046), {-1.5f, 0.9f, 2.52f}, {1.0f, 0.9f, 0.01f});  // roller doors
    p.Box(Hex(0x3b4046), {1.8f, 0.9f, -2.52f}, {1.0f, 0.9f, 0.01f});
    p.Box(Hex(0x9bb3c4), {4.01f, 2.2f, 0}, {0.01f, 0.3f, 1.4f});
  });
}

ModelDoc MakeBollard() {
  return Finish("bollard", [](Props& p) {
    p.Post(Hex(0x2a2c2f), {0, 0, 0}, 0.14f, 0.3f);
    p.Round(Hex(0x2a2c2f), {0, 0.3f, 0}, {0.19f, 0.08f, 0.19f}, 8, 4);
  });
}

ModelDoc MakeLamp() {
  return Finish("lamp", [](Props& p) {
    p.Box(Hex(0x3c4046), {0, 0.08f, 0}, {0.16f, 0.08f, 0.16f});
    p.Post(Hex(0x50555c), {0, 0, 0}, 0.05f, 3.0f, 6);
    p.Box(Hex(0x50555c), {0.3f, 3.0f, 0}, {0.35f, 0.04f, 0.05f});
    p.Box(Hex(0xfff2c0), {0.6f, 2.93f, 0}, {0.14f, 0.04f, 0.1f});
  });
}

ModelDoc MakeLighthouse() {
  return Finish("lighthouse", [](Props& p) {
    for (int i = 0; i < 6; ++i) {
      const float y = static_cast<float>(i) * 1.6f;
      // Each tier is 1.6 high and its half width 0.1 less than the one below. The taper of 0.92
      // brings 1.3 down to 1.196, nearly the next tier's 1.2, so the wall looks continuous. Six
      // tiers end at y = 9.6, where the gallery starts.
      const float w0 = 1.3f - static_cast<float>(i) * 0.1f;
      p.Taper(i % 2 == 0 ? Hex(0xf2f0ea) : Hex(0xb8322a), {0, y + 0.8f, 0}, {w0, 0.8f, w0}, {0.92f, 0.92f},
              {0, 22.5f, 0});
    }
    p.Box(Hex(0x2d3033), {0, 9.7f, 0}, {0.95f, 0.1f, 0.95f});
    p.Box(Hex(0xffe9a0), {0, 10.3f, 0}, {0.55f, 0.5f, 0.55f}, {0, 45.0f, 0});
    p.Taper(Hex(0x2d3033), {0, 11.1f, 0}, {0.7f, 0.3f, 0.7f}, {0.1f, 0.1f}, {0, 45.0f, 0});
    p.Box(Hex(0xe7e3da), {1.6f, 0.8f, 0}, {0.7f, 0.8f, 0.9f});  // keeper's hut
  });
}

ModelDoc MakeStall() {
  return Finish("market_stall", [](Props& p) {
    const Rgba wood = Hex(0x7a5a3a);
    for (const float x : {-0.9f, 0.9f}) {
      for (const float z : {-0.4f, 0.4f}) p.Post(wood, {x, 0, z}, 0.04f, 1.3f, 6);
    }
    p.Box(Hex(0xcfd9e0), {0, 0.5f, 0}, {0.95f, 0.08f, 0.42f});  // ice
    p.Box(wood, {0, 0.25f, 0}, {0.95f, 0.25f, 0.4f});
    // Five strips 0.4 wide at a pitch of 0.4 touch edge to edge from x = -1 to 1. The 8 degree
    // turn about x lowers the +z edge.
    for (int i = 0; i < 5; ++i) {
      p.Box(i % 2 == 0 ? Hex(0x2f6fa8) : Hex(0xeeeeea), {-0.8f + static_cast<float>(i) * 0.4f, 1.38f, 0},
            {0.2f, 0.04f, 0.55f}, {8.0f, 0, 0});
    }
  });
}

ModelDoc MakeQuay() {
  // Concrete ground for the land side of a harbor, its top just under the level's floor.
  return Finish("quay", [](Props& p) {
    p.Box(Hex(0x5d6167), {0, -0.3f, 0}, {45.0f, 0.29f, 20.0f});
    p.Box(Hex(0x4c5055), {0, -0.45f, 20.0f}, {45.0f, 0.3f, 0.3f});
  });
}

// The surface is at -0.42 + 0.02 = -0.4, between the quay's top at -0.01 and its underside at
// -0.59, so the quay rises out of it with no gap beneath.
ModelDoc MakeWater() {
  return Finish("water", [](Props& p) { p.Box(Hex(0x2e5366), {0, -0.42f, 0}, {260.0f, 0.02f, 260.0f}); });
}

// ---------------------------------------------------------------- desert ----

ModelDoc MakeAdobeBlock(const std::string& name, Rgba c, float height) {
  return Finish(name, [&](Props& p) {
    p.Taper(c, {0, height * 0.5f, 0}, {0.5f, height * 0.5f, 0.5f}, {0.96f, 0.96f});
    p.Box(Mix(c, Hex(0xffffff), 0.12f), {0, height + 0.03f, 0}, {0.49f, 0.03f, 0.49f});
  });
}

ModelDoc MakeAdobeHouse() {
  // Footprint 4 x 4 cells.
  return Finish("adobe_house", [](Props& p) {
    const Rgba wall = Hex(0xc49a6c);
    p.Box(wall, {0, 1.1f, 0}, {2.0f, 1.1f, 2.0f});
    p.Box(Mix(wall, Hex(0xffffff), 0.1f), {0, 2.3f, 0}, {2.05f, 0.1f, 2.05f});
    p.Box(wall, {0.8f, 2.7f, 0.8f}, {1.0f, 0.5f, 1.0f});
    p.Box(Hex(0x4a3424), {0, 0.65f, 2.01f}, {0.35f, 0.65f, 0.01f});
    p.Box(Hex(0x2a2420), {-1.2f, 1.4f, 2.01f}, {0.25f, 0.25f, 0.01f});
    p.Box(Hex(0x2a2420), {2.01f, 1.4f, -0.8f}, {0.01f, 0.25f, 0.25f});
    for (const float x : {-1.5f, -0.5f, 0.5f}) p.Post(Hex(0x6b4c30), {x, 2.0f, 2.0f}, 0.04f, 0.3f, 5);
  });
}

ModelDoc MakePalm(const std::string& name, float lean) {
  return Finish(name, [&](Props& p) {
    const Rgba trunk = Hex(0x7a6048);
    glm::vec3 at(0.0f);
    for (int i = 0; i < 6; ++i) {
      // `at` tracks the top of the trunk so far. The sideways step grows with i and adds up to
      // lean * 0.12 * 15 = lean * 1.8, so the crown sits at x = 1.8 for a lean of 1 and at 4.32
      // for 2.4, at y = 3.6 in both.
      const glm::vec3 next = at + glm::vec3(lean * 0.12f * static_cast<float>(i), 0.6f, 0.0f);
      p.Taper(i % 2 == 0 ? trunk : Mix(trunk, Hex(0x000000), 0.15f), (at + next) * 0.5f, {0.11f, 0.3f, 0.11f},
              {0.85f, 0.85f}, {0, 0, -lean * 8.0f * static_cast<float>(i) / 6.0f});
      at = next;
    }
    for (int f = 0; f < 7; ++f) {
      const float yaw = static_cast<float>(f) * 360.0f / 7.0f;
      const float a = glm::radians(yaw);
      // Centres the frond 0.75 out from the crown in its yaw direction. The 18 degree pitch is
      // applied before the yaw, so each frond slopes down away from the trunk whichever way it
      // faces.
      const glm::vec3 mid = at + glm::vec3(std::sin(a) * 0.75f, -0.15f, std::cos(a) * 0.75f);
      p.Box(f % 2 == 0 ? Hex(0x4f7a32) : Hex(0x3e6628), mid, {0.12f, 0.02f, 0.8f}, {18.0f, yaw, 0});
    }
    p.Round(Hex(0x5a4632), at, {0.18f, 0.14f, 0.18f}, 6, 4);
  });
}

ModelDoc MakeRock(const std::string& name, Rgba c, Rgba top, unsigned seed) {
  return Finish(name, [&](Props& p) {
    // The shape depends on the seed and on the order of the draws, so adding, removing or moving a
    // Range call reshapes the rocks.
    Rng rng(seed);
    for (int i = 0; i < 4; ++i) {
      // One draw per statement: the order of a call's arguments is the compiler's choice.
      const float x = rng.Range(-0.25f, 0.25f);
      const float z = rng.Range(-0.25f, 0.25f);
      const float rx = rng.Range(0.3f, 0.5f);
      const float ry = rng.Range(0.35f, 0.7f);
      const float rz = rng.Range(0.3f, 0.5f);
      const glm::vec3 at(x, 0.0f, z);
      const glm::vec3 r(rx, ry, rz);
      p.Round(i == 0 ? top : c, at, r, 7, 4, 0.0f);
    }
  });
}

ModelDoc MakeTent() {
  // Footprint 3 x 2 cells.
  return Finish("tent", [](Props& p) {
    const Rgba cloth = Hex(0xb8a27a);
    p.Taper(cloth, {0, 0.6f, 0}, {1.5f, 0.6f, 1.0f}, {0.9f, 0.05f});
    // The end wall leans in to about x = 1.4 at this box's top height of 0.8, and the box reaches
    // 1.51, so the dark opening stays in front of the cloth.
    p.Box(Hex(0x3a3026), {1.36f, 0.4f, 0}, {0.15f, 0.4f, 0.3f});
    p.Post(Hex(0x5c4630), {1.45f, 0, 0}, 0.03f, 1.3f, 5);
    p.Post(Hex(0x5c4630), {-1.45f, 0, 0}, 0.03f, 1.3f, 5);
  });
}

ModelDoc MakePlainCrate(const std::string& name, Rgba wood, float size) {
  return Finish(name, [&](Props& p) {
    const Rgba dark = Mix(wood, Hex(0x000000), 0.3f);
    const float h = size * 0.5f;
    p.Bevel(wood, {0, h, 0}, {h, h, h}, h * 0.08f);
    for (const float s : {-1.0f, 1.0f}) {
      p.Box(dark, {s * h, h, 0}, {0.01f, h * 0.9f, h * 0.12f}, {0, 0, 45.0f});
      p.Box(dark, {0, h, s * h}, {h * 0.12f, h * 0.9f, 0.01f}, {0, 0, 0});
    }
  });
}

ModelDoc MakeDunes() {
  // A ring of dunes about 90 units round the level's middle.
  return Finish("backdrop_dunes", [](Props& p) {
    Rng rng(404);
    for (int i = 0; i < 26; ++i) {
      // Each dune gets an equal share of the circle, 6.28 / 26 = 0.24 radians, plus a jitter of at
      // most 0.08. That is less than half a share, so neighbours never swap places.
      const float a = static_cast<float>(i) / 26.0f * 6.2831853f + rng.Range(-0.08f, 0.08f);
      const float d = rng.Range(78.0f, 100.0f);
      const glm::vec3 at(std::sin(a) * d, -1.0f, std::cos(a) * d);
      const float rx = rng.Range(18.0f, 30.0f);
      const float ry = rng.Range(5.0f, 11.0f);
      const float rz = rng.Range(12.0f, 18.0f);
      const glm::vec3 r(rx, ry, rz);
      const Rgba c = i % 3 == 0 ? Hex(0xd2ad76) : (i % 3 == 1 ? Hex(0xc79d66) : Hex(0xdcb985));
      // Round takes no rotation, so this goes to the builder directly and has to set the colour
      // itself.
      p.b.SetColour(c);
      p.b.Ellipsoid(At(at, {0, glm::degrees(a) + 90.0f, 0}), r, 14, 5, 0.0f);
    }
    for (int i = 0; i < 5; ++i) {  // far mesas
      // Angles run from 0.4 to 5.6 radians at a distance of 130, behind the farthest dune centre
      // at 100. The tops at 6 + 7 = 13 rise above the highest possible dune, -1 + 11 = 10.
      const float a = static_cast<float>(i) * 1.3f + 0.4f;
      p.Taper(Hex(0xa8694a), {std::sin(a) * 130.0f, 6.0f, std::cos(a) * 130.0f}, {14.0f, 7.0f, 10.0f}, {0.7f, 0.7f},
              {0, glm::degrees(a), 0});
    }
  });
}

ModelDoc MakePipeline() {
  // 6 cells along x on trestles.
  return Finish("pipeline", [](Props& p) {
    p.b.SetColour(Hex(0x8d8f86));
    p.b.Cylinder(At({-3.0f, 0.6f, 0}, {0, 90.0f, 0}), 0.3f, 6.0f, 10);
    for (const float x : {-2.5f, 0.0f, 2.5f}) {
      p.Box(Hex(0x5d5548), {x, 0.3f, 0}, {0.08f, 0.3f, 0.35f});
      p.Box(Hex(0x6e6a60), {x, 0.6f, 0}, {0.06f, 0.34f, 0.34f});
    }
  });
}

ModelDoc MakeTruck() {
  // 4 x 2 cells, cab at +x: a military cargo truck with a canvas tilt over its bed.
  return Finish("truck", [](Props& p) {
    const Rgba paint = Hex(0x6d6a48);
    const Rgba darkPaint = Hex(0x55533a);
    const Rgba canvas = Hex(0x7b7453);
    const Rgba glass = Hex(0x23303a);
    const Rgba steel = Hex(0x2c2e2a);
    p.Box(steel, {0.1f, 0.42f, 0}, {1.9f, 0.07f, 0.42f});  // chassis
    // Bed and its drop sides.
    p.Bevel(paint, {-0.55f, 0.62f, 0}, {1.3f, 0.12f, 0.76f}, 0.03f);
    for (const float z : {-0.74f, 0.74f}) p.Bevel(darkPaint, {-0.55f, 0.85f, z}, {1.3f, 0.14f, 0.03f}, 0.012f);
    p.Bevel(darkPaint, {-1.83f, 0.85f, 0}, {0.03f, 0.14f, 0.74f}, 0.012f);
    // The tilt: canvas over hoops, rounded on top.
    p.b.SetColour(canvas);
    // Rolled by -90 degrees about z, the lathe's axis lies along +x and its x radius becomes the
    // height. The rings of 0.62 and 0.77 therefore put the top at y = 1.62 and the sides at z =
    // 0.77 either way. The zero rings at both ends close the canvas.
    p.b.Lathe(At({-0.55f, 1.0f, 0}, {0, 0, -90.0f}),
              {{-1.28f, 0.0f, 0.0f},
               {-1.28f, 0.6f, 0.76f},
               {-1.25f, 0.62f, 0.77f},
               {1.25f, 0.62f, 0.77f},
               {1.28f, 0.6f, 0.76f},
               {1.28f, 0.0f, 0.0f}},
              16);
    for (const float x : {-1.5f, -0.9f, -0.3f, 0.3f})
      p.Box(Mix(canvas, Hex(0x000000), 0.25f), {x, 1.32f, 0}, {0.025f, 0.3f, 0.78f});
    // Cab: bonnet, cabin with windows, doors and roof.
    p.Bevel(paint, {1.62f, 0.72f, 0}, {0.38f, 0.24f, 0.62f}, 0.06f);        // bonnet
    p.Bevel(paint, {1.05f, 1.0f, 0}, {0.3f, 0.5f, 0.72f}, 0.06f);           // cabin
    p.Bevel(darkPaint, {1.05f, 1.52f, 0}, {0.32f, 0.03f, 0.74f}, 0.02f);    // roof
    p.Box(glass, {1.36f, 1.18f, 0}, {0.01f, 0.22f, 0.62f}, {0, 0, -8.0f});  // windscreen
    for (const float z : {-0.725f, 0.725f}) {
      p.Box(glass, {1.05f, 1.2f, z}, {0.22f, 0.16f, 0.01f});           // side window
      p.Box(darkPaint, {1.05f, 0.82f, z}, {0.26f, 0.22f, 0.012f});     // door panel
      // Multiplying z moves a part outwards on both sides alike: the handle lands at 0.7395 or
      // -0.7395, where adding an offset would push one side inwards.
      p.Box(steel, {0.9f, 0.9f, z * 1.02f}, {0.05f, 0.012f, 0.012f});  // handle
      p.Box(steel, {1.4f, 1.25f, z * 1.14f}, {0.02f, 0.09f, 0.05f});   // mirror
      p.Box(steel, {0.55f, 0.45f, z * 0.9f}, {0.06f, 0.04f, 0.1f});    // step
    }
    // Grille, bumper, lamps.
    p.Box(steel, {2.005f, 0.72f, 0}, {0.01f, 0.18f, 0.42f});
    for (int i = -3; i <= 3; ++i) p.Box(Hex(0x454840), {2.02f, 0.72f, float(i) * 0.11f}, {0.01f, 0.16f, 0.02f});
    p.Bevel(steel, {2.06f, 0.42f, 0}, {0.06f, 0.07f, 0.74f}, 0.02f);
    for (const float z : {-0.5f, 0.5f}) {
      p.b.SetColour(Hex(0xfff2c0));
      p.b.Cylinder(At({2.0f, 0.8f, z}, {0, 90.0f, 0}), 0.07f, 0.03f, 10);
    }
    // Fuel tank and spare wheel.
    p.b.SetColour(steel);
    p.b.Cylinder(At({0.2f, 0.5f, 0.55f}, {0, 90.0f, 0}), 0.13f, 0.5f, 12);
    // Wheels: one axle under the cab, two under the bed, mudguards above them.
    for (const float x : {-1.25f, -0.55f, 1.55f}) {
      for (const float z : {-0.64f, 0.64f}) {
        // The centre height equals the radius, so the tyre touches y = 0. The bed's axles are 0.7
        // apart for wheels about 0.67 across with their tread, which leaves some 0.03 between
        // them.
        p.Wheel({x, 0.32f, z}, 0.32f, 0.22f, z > 0 ? 1.0f : -1.0f);
        p.Bevel(darkPaint, {x, 0.68f, z * 1.1f}, {0.36f, 0.02f, 0.13f}, 0.01f);
      }
    }
  });
}

ModelDoc MakeRadarDish() {
  return Finish("radar_dish", [](Props& p) {
    p.Box(Hex(0x7e8286), {0, 1.5f, 0}, {0.2f, 1.5f, 0.2f});
    p.Box(Hex(0xb9bcbf), {0, 3.1f, 0}, {0.4f, 0.15f, 0.4f});
    p.b.SetColour(Hex(0xe2e4e6));
    p.b.Ellipsoid(At({0, 4.2f, 0.2f}, {-60.0f, 0, 0}), {1.8f, 0.5f, 1.8f}, 14, 4, 0.0f);
    p.Box(Hex(0x7e8286), {0, 4.5f, -0.3f}, {0.05f, 0.05f, 0.9f}, {-30.0f, 0, 0});
  });
}

ModelDoc MakePlane() {
  return Finish("cargo_plane", [](Props& p) {
    const Rgba body = Hex(0x8a9076);
    p.b.SetColour(body);
    p.b.Cylinder(At({0, 1.6f, -6.0f}), 1.1f, 12.0f, 12);
    // Turned 90 degrees about x, the box's tapered +y end faces +z and its y half size becomes
    // half its length. The nose then spans z = 5.9 to 7.7 and overlaps the fuselage, which ends at
    // 6.0.
    p.Taper(body, {0, 1.7f, 6.8f}, {1.05f, 0.9f, 0.8f}, {0.4f, 0.5f}, {90.0f, 0, 0});
    p.Box(body, {0, 2.5f, 0.8f}, {9.0f, 0.12f, 1.3f});
    p.Box(body, {0, 2.4f, -6.4f}, {3.0f, 0.08f, 0.7f});
    p.Box(body, {0, 3.5f, -6.5f}, {0.08f, 1.3f, 0.8f});
    for (const float x : {-4.5f, -2.2f, 2.2f, 4.5f}) {
      p.b.SetColour(Hex(0x555a4a));
      p.b.Cylinder(At({x, 2.2f, 0.4f}), 0.35f, 1.6f, 8);
    }
    p.Box(Hex(0x222222), {0, 0.3f, 1.5f}, {1.4f, 0.3f, 0.3f});
    p.Box(Hex(0x222222), {0, 0.3f, -3.5f}, {1.0f, 0.3f, 0.3f});
  });
}

ModelDoc MakeColumn() {
  return Finish("ruin_column", [](Props& p) {
    const Rgba stone = Hex(0xcfb58a);
    p.Box(Mix(stone, Hex(0x000000), 0.1f), {0, 0.1f, 0}, {0.45f, 0.1f, 0.45f});
    p.Post(stone, {0, 0.2f, 0}, 0.3f, 2.0f, 10);
    p.Box(Mix(stone, Hex(0xffffff), 0.1f), {0, 2.28f, 0}, {0.45f, 0.1f, 0.45f});
  });
}

// ---------------------------------------------------------------- summit ----

ModelDoc MakePine(const std::string& name, float height) {
  return Finish(name, [&](Props& p) {
    p.Post(Hex(0x4a3626), {0, 0, 0}, 0.07f, height * 0.3f, 6);
    const Rgba green = Hex(0x21402e);
    for (int i = 0; i < 3; ++i) {
      // y steps through 0.2, 0.45 and 0.7 of the height, and each tier spans y - 0.02 to y + 0.38
      // of it, so tiers overlap. The last ends at 1.08, which makes a pine of height 2.6 stand
      // about 2.81 tall.
      const float y = height * (0.2f + 0.25f * static_cast<float>(i));
      const float w = 0.6f * (1.0f - 0.25f * static_cast<float>(i));
      p.Taper(green, {0, y + height * 0.18f, 0}, {w, height * 0.2f, w}, {0.15f, 0.15f},
              {0, 45.0f * static_cast<float>(i), 0});
      p.Taper(Hex(0xeef3f7), {0, y + height * 0.33f, 0}, {w * 0.35f, height * 0.05f, w * 0.35f}, {0.3f, 0.3f},
              {0, 45.0f * static_cast<float>(i), 0});
    }
  });
}

ModelDoc MakeBunker() {
  // Footprint 4 x 3 cells, the firing slit facing +z.
  return Finish("bunker", [](Props& p) {
    const Rgba concrete = Hex(0x8b8e8a);
    p.Taper(concrete, {0, 0.75f, 0}, {2.0f, 0.75f, 1.5f}, {0.92f, 0.9f});
    // The sloped front has come in to about z = 1.405 at this height; the dark box reaches 1.48,
    // so the slit shows.
    p.Box(Hex(0x1b1d1e), {0, 0.95f, 1.42f}, {1.2f, 0.09f, 0.06f});
    p.Box(Hex(0xf0f4f8), {0, 1.53f, 0}, {1.86f, 0.04f, 1.36f});  // snow on the roof
    p.Box(Hex(0x2b2d2e), {-2.0f, 0.5f, -0.6f}, {0.02f, 0.5f, 0.35f});
  });
}

ModelDoc MakeSandbags() {
  return Finish("sandbags", [](Props& p) {
    for (int row = 0; row < 3; ++row) {
      for (int i = 0; i < 3; ++i) {
        const float x = -0.33f + static_cast<float>(i) * 0.33f + (row % 2 == 1 ? 0.16f : 0.0f);
        // The shift of odd rows would put their third bag at 0.49, past the stack's end, so they
        // hold two bags and the whole stack eight.
        if (x > 0.4f) continue;
        p.Round(row % 2 == 0 ? Hex(0x8c7b57) : Hex(0x7f6f4e), {x, 0.09f + static_cast<float>(row) * 0.16f, 0},
                {0.18f, 0.09f, 0.24f}, 8, 4);
      }
    }
  });
}

ModelDoc MakeMountains() {
  return Finish("backdrop_mountains", [](Props& p) {
    Rng rng(909);
    for (int i = 0; i < 22; ++i) {
      const float a = static_cast<float>(i) / 22.0f * 6.2831853f + rng.Range(-0.1f, 0.1f);
      const float d = rng.Range(92.0f, 125.0f);
      const float h = rng.Range(22.0f, 45.0f);
      const float w = rng.Range(18.0f, 30.0f);
      // Puts the foot at y = -2 whatever the height, so the base stays below y = 0.
      const glm::vec3 at(std::sin(a) * d, h * 0.5f - 2.0f, std::cos(a) * d);
      const float turn = rng.Range(0.0f, 90.0f);
      p.Taper(i % 2 == 0 ? Hex(0x6c7684) : Hex(0x5d6673), at, {w, h * 0.5f, w * 0.8f}, {0.08f, 0.1f}, {0, turn, 0});
      p.Taper(Hex(0xf4f7fa), at + glm::vec3(0, h * 0.3f, 0), {w * 0.42f, h * 0.2f, w * 0.34f}, {0.18f, 0.22f},
              {0, turn, 0});
    }
    // Snow fields at the foot of the range.
    for (int i = 0; i < 14; ++i) {
      const float a = static_cast<float>(i) / 14.0f * 6.2831853f;
      p.b.SetColour(Hex(0xe6ebf0));
      p.b.Ellipsoid(At({std::sin(a) * 72.0f, -1.0f, std::cos(a) * 72.0f}), {24.0f, 5.0f, 16.0f}, 12, 4, 0.0f);
    }
  });
}

ModelDoc MakeCableStation() {
  return Finish("cable_station", [](Props& p) {
    const Rgba wall = Hex(0x8a5a3c);
    p.Box(Hex(0x9a9c98), {0, 0.4f, 0}, {2.5f, 0.4f, 2.0f});
    p.Box(wall, {0, 1.6f, 0}, {2.3f, 0.8f, 1.8f});
    p.Taper(Hex(0x3d3f42), {0, 2.7f, 0}, {2.5f, 0.3f, 2.0f}, {1.0f, 0.2f});
    p.Box(Hex(0x9bb3c4), {0, 1.7f, 1.81f}, {1.6f, 0.35f, 0.01f});
    p.Box(Hex(0x5b5e62), {0, 4.0f, -2.8f}, {0.15f, 4.0f, 0.15f});
    // Tilted up towards +z. The low end comes to z = 6 - 9 * cos(12 degrees) = -2.8, which is the
    // post behind the station, at a height of about 5.73.
    p.Box(Hex(0x2b2d30), {0, 7.6f, 6.0f}, {0.02f, 0.02f, 9.0f}, {-12.0f, 0, 0});
    p.Box(Hex(0xc43a2c), {0, 6.6f, 4.0f}, {0.5f, 0.45f, 0.7f});  // the car
  });
}

ModelDoc MakeMast() {
  return Finish("radio_mast", [](Props& p) {
    for (int i = 0; i < 8; ++i) {
      // Each section's top, 0.9 of its width, roughly meets the next one's foot: 0.5 narrows to
      // 0.45, which is section 1's own width. Eight sections of 1.5 reach y = 12.
      const float y = static_cast<float>(i) * 1.5f;
      const float w = 0.5f - static_cast<float>(i) * 0.05f;
      p.Taper(i % 2 == 0 ? Hex(0xc7402f) : Hex(0xeeeeee), {0, y + 0.75f, 0}, {w, 0.75f, w}, {0.9f, 0.9f});
    }
    p.Box(Hex(0xcccccc), {0.3f, 9.0f, 0}, {0.05f, 0.4f, 0.3f});
    p.Box(Hex(0x62666a), {1.2f, 0.6f, 0}, {0.6f, 0.6f, 0.5f});
  });
}

ModelDoc MakeDome() {
  return Finish("observatory", [](Props& p) {
    p.Post(Hex(0xb8b4ac), {0, 0, 0}, 2.2f, 2.0f, 16);
    // Cut at 0.0, the dome starts at the drum's top, and its radius of 2.25 overhangs the drum's
    // 2.2 by 0.05.
    p.Round(Hex(0xdfe4e8), {0, 2.0f, 0}, {2.25f, 2.0f, 2.25f}, 16, 6, 0.0f);
    p.Box(Hex(0x2a2d30), {0, 3.0f, 1.3f}, {0.35f, 0.9f, 0.6f}, {-35.0f, 0, 0});
  });
}

ModelDoc MakeHotel() {
  // Footprint 10 x 6 cells.
  return Finish("hotel", [](Props& p) {
    const Rgba wall = Hex(0xd6cbb6);
    p.Box(wall, {0, 2.6f, 0}, {5.0f, 2.6f, 3.0f});
    p.Taper(Hex(0x5c3a2a), {0, 5.7f, 0}, {5.3f, 0.5f, 3.3f}, {1.0f, 0.2f});
    p.Box(Hex(0xf0f4f8), {0, 6.22f, 0}, {5.25f, 0.04f, 0.6f});
    for (int floor = 0; floor < 3; ++floor) {
      for (int i = -4; i <= 4; ++i) {
        p.Box(Hex(0x3a4a5a), {static_cast<float>(i) * 1.05f, 0.9f + static_cast<float>(floor) * 1.5f, 3.01f},
              {0.25f, 0.35f, 0.01f});
      }
    }
  });
}

struct Made {
  const char* name;
  std::function<ModelDoc()> make;
};

std::vector<Made> Catalogue() {
  // Zero alpha tells MakeContainer to leave out the second container. The lambdas copy it with
  // [=], since this local is gone by the time they run.
  const Rgba none = Hex(0x000000, 0.0f);
  // The first name ends up in the path handed to save, while the Make function names the node, so
  // keep the two the same when adding a model.
  return {
      {"container_red", [=] { return MakeContainer("container_red", Hex(0x9c3427), none); }},
      {"container_blue", [=] { return MakeContainer("container_blue", Hex(0x2f5b8c), none); }},
      {"container_green", [=] { return MakeContainer("container_green", Hex(0x3e6b45), none); }},
      {"container_stack", [=] { return MakeContainer("container_stack", Hex(0xc36a2a), Hex(0x2f5b8c)); }},
      {"container_stack_grey", [=] { return MakeContainer("container_stack_grey", Hex(0x7d8288), Hex(0x9c3427)); }},
      {"crane", MakeCrane},
      {"ship_hull", MakeShipHull},
      {"warehouse", [] { return MakeWarehouse("warehouse", Hex(0x8c949b), Hex(0x5b6168)); }},
      {"warehouse_brick", [] { return MakeWarehouse("warehouse_brick", Hex(0x8a4e3b), Hex(0x3f4348)); }},
      {"bollard", MakeBollard},
      {"lamp", MakeLamp},
      {"lighthouse", MakeLighthouse},
      {"market_stall", MakeStall},
      {"water", MakeWater},
      {"quay", MakeQuay},
      {"adobe_wall", [] { return MakeAdobeBlock("adobe_wall", Hex(0xc49a6c), 1.2f); }},
      {"adobe_wall_high", [] { return MakeAdobeBlock("adobe_wall_high", Hex(0xb98c5e), 2.0f); }},
      {"adobe_house", MakeAdobeHouse},
      {"palm", [] { return MakePalm("palm", 1.0f); }},
      {"palm_leaning", [] { return MakePalm("palm_leaning", 2.4f); }},
      {"rock_sand", [] { return MakeRock("rock_sand", Hex(0xa2774f), Hex(0xb4875c), 11); }},
      {"rock_snow", [] { return MakeRock("rock_snow", Hex(0x6a6f76), Hex(0xe9eef2), 12); }},
      {"rock_grey", [] { return MakeRock("rock_grey", Hex(0x6d6a66), Hex(0x807b75), 13); }},
      {"tent", MakeTent},
      {"crate_wood", [] { return MakePlainCrate("crate_wood", Hex(0x8a6a42), 0.8f); }},
      {"crate_ammo", [] { return MakePlainCrate("crate_ammo", Hex(0x56603c), 0.7f); }},
      {"backdrop_dunes", MakeDunes},
      {"pipeline", MakePipeline},
      {"truck", MakeTruck},
      {"radar_dish", MakeRadarDish},
      {"cargo_plane", MakePlane},
      {"ruin_column", MakeColumn},
      {"pine", [] { return MakePine("pine", 2.6f); }},
      {"pine_tall", [] { return MakePine("pine_tall", 3.6f); }},
      {"bunker", MakeBunker},
      {"sandbags", MakeSandbags},
      {"backdrop_mountains", MakeMountains},
      {"cable_station", MakeCableStation},
      {"radio_mast", MakeMast},
      {"observatory", MakeDome},
      {"hotel", MakeHotel},
  };
}

}  // namespace

void QueueSceneryModels(JobQueue& queue, const SaveModelFn& save) {
  for (const Made& m : Catalogue()) {
    const std::string name = std::string("models/") + m.name;
    // The job may run after this loop has ended and the list is gone, so it captures copies of the
    // name, the function and save instead of a reference to m. The model is built inside the job.
    auto make = m.make;
    queue.Add(name, [=](Studio& studio) { save(studio, name, make()); });
  }
}

}  // namespace rl::assetgen
