#include "MaterialArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "Noise.h"
#include "Palette.h"
#include "Rng.h"
#include "Studio.h"

namespace rl::assetgen {
namespace {

// Big enough for a wall seen from a step away, small enough that fourteen of them with their
// mipmaps stay near 11 MB on the GPU.
constexpr int kSize = 256;
constexpr float kPi = 3.14159265f;

// What one texel of a material is: its colour, how high it stands (0..1) and how rough it is.
struct Texel {
  Rgba colour;
  float height = 0.5f;
  float rough = 0.8f;
};

using TexelFn = Texel (*)(int x, int y);

struct Material {
  const char* name;
  TexelFn texel;
  float bump;  // height 0..1 in pixels of relief, for the normal map
};

int Wrap(int v, int period = kSize) {
  return ((v % period) + period) % period;
}

// Noise that repeats every kSize pixels, with `cellsX` by `cellsY` cells across.
float Tile(float x, float y, std::uint32_t seed, int cellsX, int cellsY, int octaves = 4) {
  return Fbm(x * float(cellsX) / kSize, y * float(cellsY) / kSize, seed, octaves, cellsX, cellsY);
}
float Tile(int x, int y, std::uint32_t seed, int cells, int octaves = 4) {
  return Tile(float(x), float(y), seed, cells, cells, octaves);
}

// Distance on the torus the picture tiles over, so features near an edge show on the other side too.
float WrapDistance(float x, float y, float cx, float cy) {
  float dx = std::fabs(x - cx), dy = std::fabs(y - cy);
  dx = std::min(dx, kSize - dx);
  dy = std::min(dy, kSize - dy);
  return std::sqrt(dx * dx + dy * dy);
}

Rgba Shade(Rgba c, float by) {
  return by >= 0.0f ? Lighten(c, std::min(by, 1.0f)) : Darken(c, std::min(-by, 1.0f));
}

// Thin dark lines where the noise crosses its middle, broken up by a second noise so they run
// as cracks and veins rather than closed loops.
float Crack(int x, int y, std::uint32_t seed, int cells, float width) {
  const float n = Tile(x, y, seed, cells, 3);
  const float runs = SmoothStep(0.5f, 0.62f, Tile(x, y, seed + 7u, cells, 2));
  return (1.0f - SmoothStep(0.0f, width, std::fabs(n - 0.5f))) * runs;
}

float Smooth01(float t) {
  t = Clamp01(t);
  return t * t * (3.0f - 2.0f * t);
}

// A joint between blocks: 0 in the joint, rising to 1 over `bevel` pixels from its edge.
float Bevel(float distanceToEdge, float joint, float bevel) {
  return SmoothStep(joint, joint + bevel, distanceToEdge);
}

// --- Stencil lettering: a blocky 3x5 face with the gaps stencils leave.
constexpr std::array<const char*, 14> kGlyphs = {
    "###"
    "# #"
    "# #"
    "# #"
    "###",  // 0
    " # "
    "## "
    " # "
    " # "
    "###",  // 1
    "###"
    "  #"
    "###"
    "#  "
    "###",  // 2
    "###"
    "  #"
    " ##"
    "  #"
    "###",  // 3
    "# #"
    "# #"
    "###"
    "  #"
    "  #",  // 4
    "###"
    "#  "
    "###"
    "  #"
    "###",  // 5
    "###"
    "#  "
    "###"
    "# #"
    "###",  // 6
    "###"
    "  #"
    " # "
    " # "
    " # ",  // 7
    "###"
    "# #"
    "###"
    "# #"
    "###",  // 8
    "###"
    "# #"
    "###"
    "  #"
    "###",  // 9
    "## "
    "# #"
    "## "
    "# #"
    "# #",  // R
    "## "
    "# #"
    "# #"
    "# #"
    "## ",  // D
    "###"
    "#  "
    "# #"
    "# #"
    "###",  // G
    "#  "
    "#  "
    "#  "
    "#  "
    "###",  // L
};

int GlyphIndex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  switch (c) {
    case 'R':
      return 10;
    case 'D':
      return 11;
    case 'G':
      return 12;
    case 'L':
      return 13;
    default:
      return -1;
  }
}

// True where the text, set from (left, top) with `cell`-pixel squares, paints.
bool StencilAt(int x, int y, int left, int top, int cell, const char* text) {
  if (y < top || y >= top + 5 * cell || x < left) return false;
  const int column = (x - left) / cell;
  const int glyph = column / 4;  // three squares and a space
  const int within = column % 4;
  const int length = static_cast<int>(std::char_traits<char>::length(text));
  if (glyph >= length || within == 3) return false;
  const int index = GlyphIndex(text[glyph]);
  if (index < 0) return false;
  const int row = (y - top) / cell;
  // The bridges a stencil needs to hold its inner parts: a gap down the middle of each glyph.
  if (within == 1 && (x - left) % cell == cell / 2) return false;
  return kGlyphs[static_cast<std::size_t>(index)][row * 3 + within] == '#';
}

// --- The materials.

Texel Concrete(int x, int y) {
  const float mottle = Tile(x, y, 101u, 4);
  const float grain = HashUnit(x, y, 102u);
  const float pores = HashUnit(x / 2, y / 2, 103u) > 0.985f ? 1.0f : 0.0f;
  Texel t;
  t.colour = Shade(Hex(0x8e8f8b), (mottle - 0.5f) * 0.45f + (grain - 0.5f) * 0.1f - pores * 0.35f);
  t.height = 0.6f + (Tile(x, y, 104u, 16, 3) - 0.5f) * 0.25f - pores * 0.4f;
  // Formwork seams a quarter from the top and bottom, and the tie holes the forms leave between them.
  const float seam = float(std::min(std::abs(y - 64), std::abs(y - 192)));
  const float seamDepth = 1.0f - SmoothStep(0.5f, 2.5f, seam);
  t.height -= seamDepth * 0.3f;
  t.colour = Shade(t.colour, -seamDepth * 0.25f);
  for (const float cx : {64.0f, 192.0f}) {
    const float d = WrapDistance(float(x) + 0.5f, float(y) + 0.5f, cx, 128.0f);
    if (d < 5.0f) {
      t.height -= (1.0f - d / 5.0f) * 0.5f;
      t.colour = Shade(t.colour, -0.4f * (1.0f - d / 6.0f));
    }
  }
  // Rain streaks down from the seam.
  const float streak = Tile(float(x), float(y), 105u, 32, 2, 2);
  t.colour = Shade(t.colour, -SmoothStep(0.6f, 0.8f, streak) * 0.12f);
  t.rough = 0.82f + (grain - 0.5f) * 0.1f;
  return t;
}

Texel Asphalt(int x, int y) {
  const float stone = HashUnit(x / 2, y / 2, 201u);
  const float fine = HashUnit(x, y, 202u);
  const float wear = Tile(x, y, 203u, 4);
  Texel t;
  Rgba base = Mix(Hex(0x2f3033), Hex(0x45464a), wear);
  if (stone > 0.86f) base = Mix(base, Hex(0x8a867e), (stone - 0.86f) * 5.0f);  // aggregate showing through
  t.colour = Shade(base, (fine - 0.5f) * 0.12f);
  t.height = 0.5f + (stone > 0.86f ? 0.25f : 0.0f) + (fine - 0.5f) * 0.1f;
  const float crack = Crack(x, y, 204u, 3, 0.012f) * SmoothStep(0.45f, 0.6f, Tile(x, y, 205u, 2, 2));
  t.colour = Shade(t.colour, -crack * 0.6f);
  t.height -= crack * 0.5f;
  // A tar-sealed patch: smoother and blacker.
  const float patch = SmoothStep(0.62f, 0.66f, Tile(x, y, 206u, 2, 3));
  t.colour = Mix(t.colour, Hex(0x1e1f21), patch * 0.8f);
  t.rough = Mixf(0.9f, 0.55f, patch) - (stone > 0.86f ? 0.1f : 0.0f);
  return t;
}

Texel QuayStone(int x, int y) {
  // Granite blocks, 128 by 64, each course shifted by half a block.
  const int course = y / 64;
  const int shifted = Wrap(x + (course % 2) * 64);
  const int block = shifted / 128;
  const float u = float(shifted % 128), v = float(y % 64);
  const float edge = std::min({u, 127.0f - u, v, 63.0f - v});
  const float shape = Bevel(edge, 2.0f, 5.0f);
  const float tone = HashUnit(block, course, 301u);
  const float speck = HashUnit(x, y, 302u);
  Rgba c = Mix(Hex(0x6f6e6a), Hex(0x8c8a84), tone);
  if (speck > 0.92f) c = Lighten(c, 0.25f);
  if (speck < 0.06f) c = Darken(c, 0.3f);
  const float weather = Tile(x, y, 303u, 8);
  c = Shade(c, (weather - 0.5f) * 0.3f);
  Texel t;
  t.height = shape * (0.75f + (Tile(x, y, 304u, 8, 3) - 0.5f) * 0.2f);
  t.colour = Mix(Hex(0x3a3936), c, 0.35f + 0.65f * shape);  // dark joints, grime in them
  // Chipped corners.
  const float chip = SmoothStep(0.7f, 0.75f, Tile(x, y, 305u, 16, 2)) * (1.0f - Bevel(edge, 6.0f, 8.0f));
  t.height -= chip * 0.3f;
  t.rough = 0.72f - shape * 0.08f + chip * 0.1f;
  return t;
}

// Sheet painted one colour, ridges running up the picture.
Texel CorrugatedMetal(int x, int y) {
  const float phase = 2.0f * kPi * float(x) / 32.0f;  // eight ridges across
  const float ridge = 0.5f + 0.5f * std::sin(phase);
  const float facing = std::cos(phase);  // paint wears on the crests
  Texel t;
  t.height = ridge;
  const Rgba paint = Hex(0x5f7a78);
  const float wear = Tile(x, y, 401u, 8) * SmoothStep(0.6f, 1.0f, ridge);
  const float rust = SmoothStep(0.58f, 0.72f, Tile(float(x), float(y), 402u, 16, 4, 4));
  Rgba c = Shade(paint, (Tile(x, y, 403u, 4) - 0.5f) * 0.25f + facing * 0.04f);
  c = Mix(c, Hex(0xa9b3b2), SmoothStep(0.55f, 0.7f, wear) * 0.5f);
  // Rust runs down from the seams: streaky noise, stretched along y.
  c = Mix(c, Mix(Hex(0x7a4325), Hex(0xa0582c), HashUnit(x, y, 404u)), rust * 0.8f);
  t.colour = c;
  t.rough = Mixf(0.45f, 0.9f, rust);
  return t;
}

Texel RustedSteel(int x, int y) {
  const float rustField = Tile(x, y, 501u, 4, 5);
  const float rust = SmoothStep(0.45f, 0.6f, rustField);
  const float pit = HashUnit(x, y, 502u);
  Rgba steel = Shade(Hex(0x5c6166), (Tile(float(x), float(y), 503u, 2, 32, 3) - 0.5f) * 0.2f);
  Rgba rustColour = Mix(Hex(0x6a3418), Hex(0xb0612a), Tile(x, y, 504u, 16, 3));
  if (pit > 0.95f) rustColour = Darken(rustColour, 0.35f);
  Texel t;
  t.colour = Mix(steel, rustColour, rust);
  t.height = 0.5f + rust * 0.15f + (pit > 0.95f ? -0.15f : 0.0f) * rust;
  // Plates welded at the picture's edges, with a rivet row.
  const int plateEdge = std::min(Wrap(y), kSize - Wrap(y));
  const float seam = 1.0f - SmoothStep(1.0f, 3.0f, float(plateEdge));
  t.height += seam * 0.2f;
  for (int i = 0; i < 8; ++i) {
    const float d = WrapDistance(float(x) + 0.5f, float(y) + 0.5f, 16.0f + 32.0f * float(i), 8.0f);
    if (d < 4.0f) t.height += std::sqrt(1.0f - (d * d) / 16.0f) * 0.35f;
  }
  t.rough = Mixf(0.4f, 0.92f, rust);
  return t;
}

// Neutral paint, so one container texture serves every colour the scene tints it with.
Texel Container(int x, int y) {
  // Trapezoid ribs, four across; the picture's edges fall on a rib's flat face.
  const int u = (x + 16) % 64;
  const float rib = u < 8 ? float(u) / 8.0f : (u < 32 ? 1.0f : (u < 40 ? 1.0f - float(u - 32) / 8.0f : 0.0f));
  Texel t;
  t.height = 0.25f + rib * 0.55f;
  // Dents: soft dips the forklifts left.
  for (int i = 0; i < 5; ++i) {
    const float cx = 256.0f * HashUnit(i, 0, 601u), cy = 256.0f * HashUnit(i, 1, 601u);
    const float r = 10.0f + 14.0f * HashUnit(i, 2, 601u);
    const float d = WrapDistance(float(x), float(y), cx, cy) / r;
    if (d < 1.0f) t.height -= 0.18f * (1.0f - d * d) * (1.0f - d * d);
  }
  const Rgba paint = Shade(Hex(0xb9b6b0), (Tile(x, y, 602u, 4) - 0.5f) * 0.15f);
  Rgba c = Shade(paint, (rib - 0.5f) * 0.06f);
  // Stencilled number, white, worn.
  const bool letter = StencilAt(x, y, 20, 30, 6, "RDGL") || StencilAt(x, y, 20, 70, 6, "402817");
  if (letter && HashUnit(x, y, 603u) > 0.12f) c = Hex(0xf4f2ec);
  // Scratches to the primer and rust at the bottom edge.
  const float scratch = Crack(x, y, 604u, 4, 0.006f) * SmoothStep(0.55f, 0.7f, Tile(x, y, 605u, 4, 2));
  c = Mix(c, Hex(0x8a4b2c), scratch * 0.85f);
  const float grime = SmoothStep(170.0f, 240.0f, float(y)) * (1.0f - SmoothStep(246.0f, 256.0f, float(y))) *
                      Tile(float(x), float(y), 606u, 32, 4, 3);
  c = Shade(c, -grime * 0.35f);
  t.colour = c;
  t.rough = letter ? 0.5f : 0.6f + scratch * 0.3f;
  return t;
}

Texel WoodPlanks(int x, int y) {
  // Planks 32 pixels wide lying across the picture, their ends staggered.
  const int plank = y / 32;
  const float v = float(y % 32);
  const int endAt = static_cast<int>(HashUnit(plank, 0, 701u) * 256.0f);
  const int along = Wrap(x - endAt);
  const int piece = along < 128 ? 0 : 1;
  const float gapV = std::min(v, 31.0f - v);
  const float gapU = float(std::min(along % 128, 127 - along % 128));
  const float shape = Bevel(std::min(gapV, gapU), 0.6f, 2.0f);
  const std::uint32_t seed = 702u + std::uint32_t(plank * 2 + piece);
  const float warp = Tile(float(x), float(y), seed, 2, 8, 3) * 10.0f;
  const float grain = 0.5f + 0.5f * std::sin((v + warp) * 1.1f + HashUnit(plank, piece, 703u) * 6.0f);
  const float fibre = Tile(float(x), float(y), seed + 50u, 64, 8, 2);
  const float tone = HashUnit(plank, piece, 704u);
  Rgba c = Mix(Hex(0x6b4428), Hex(0x9c6c40), tone * 0.5f + grain * 0.35f + fibre * 0.15f);
  // A knot now and then.
  const float kx = 256.0f * HashUnit(plank, 5, 705u), ky = float(plank * 32 + 16);
  const float knot = WrapDistance(float(x), float(y), kx, ky);
  if (knot < 6.0f) c = Mix(c, Hex(0x3e2614), (1.0f - knot / 6.0f) * 0.8f);
  // Nails near the plank ends.
  for (const int end : {4, 124}) {
    if (std::fabs(float(along % 128) - float(end)) < 1.6f && std::fabs(v - 16.0f) < 1.6f) c = Hex(0x3b3e42);
  }
  Texel t;
  t.colour = Mix(Darken(c, 0.55f), c, shape);
  t.height = shape * (0.7f + grain * 0.08f) - (knot < 6.0f ? 0.05f : 0.0f);
  t.rough = 0.78f - grain * 0.08f;
  return t;
}

Texel CanvasCloth(int x, int y) {
  // Over-under weave, four pixels a thread.
  const float warpThread = 0.5f + 0.5f * std::sin(2.0f * kPi * float(x) / 4.0f);
  const float weftThread = 0.5f + 0.5f * std::sin(2.0f * kPi * float(y) / 4.0f);
  const bool over = ((x / 4 + y / 4) % 2) == 0;
  const float weave = over ? warpThread : weftThread;
  const float fold = Tile(x, y, 801u, 2, 3);
  Texel t;
  t.height = weave * 0.3f + fold * 0.7f;
  Rgba c = Shade(Hex(0x7b7453), (weave - 0.5f) * 0.15f + (fold - 0.5f) * 0.3f);
  const float stain = SmoothStep(0.6f, 0.75f, Tile(x, y, 802u, 4));
  c = Mix(c, Hex(0x4f4935), stain * 0.5f);
  t.colour = c;
  t.rough = 0.95f;
  return t;
}

Texel Sand(int x, int y) {
  // Wind ripples: a steep lee side and a gentle stoss side, bent by noise.
  const float bend = Tile(x, y, 901u, 2, 3) * 40.0f + Tile(x, y, 902u, 8, 2) * 6.0f;
  const float phase = std::fmod((float(y) + bend) / 32.0f + 8.0f, 1.0f);  // eight ripples down
  const float ripple = phase < 0.7f ? phase / 0.7f : (1.0f - phase) / 0.3f;
  const float grain = HashUnit(x, y, 903u);
  Texel t;
  t.height = 0.25f + Smooth01(ripple) * 0.55f + (grain - 0.5f) * 0.06f;
  Rgba c = Mix(pal::kSandDark, pal::kSand, 0.55f + 0.3f * Tile(x, y, 904u, 4));
  c = Shade(c, (grain - 0.5f) * 0.16f + (ripple - 0.5f) * 0.08f);
  if (grain > 0.985f) c = Hex(0x6e5b40);  // darker grains gather in the troughs
  t.colour = c;
  t.rough = 0.93f;
  return t;
}

Texel Snow(int x, int y) {
  const float drift = Tile(x, y, 1001u, 4, 5);
  const float crust = Tile(x, y, 1002u, 32, 2);
  // Packed snow: boot and tyre tracks leave smoother, icier bands.
  const float pack = SmoothStep(0.52f, 0.66f, Tile(float(x), float(y), 1003u, 4, 6, 3));
  Texel t;
  t.height = drift * 0.7f + crust * 0.2f * (1.0f - pack);
  Rgba c = Mix(Hex(0xdfe6ee), Hex(0xf4f7fa), drift);
  c = Mix(c, Hex(0xcfdbe6), pack * 0.45f);
  c = Shade(c, (drift - 0.5f) * 0.12f);
  const float sparkle = HashUnit(x, y, 1004u);
  if (sparkle > 0.993f) c = Hex(0xffffff);
  t.colour = c;
  t.rough = Mixf(0.75f, 0.35f, pack) - (sparkle > 0.993f ? 0.3f : 0.0f);
  return t;
}

Texel Rock(int x, int y) {
  // Strata along the picture, bent, split by cracks.
  const float bend = Tile(x, y, 1101u, 2, 3) * 60.0f;
  const float layer = 0.5f + 0.5f * std::sin((float(y) + bend) * 2.0f * kPi / 32.0f);
  const float body = Tile(x, y, 1102u, 8, 5);
  const float crack = Crack(x, y, 1103u, 3, 0.01f);
  Texel t;
  t.height = body * 0.7f + layer * 0.25f - crack * 0.45f;
  const float tone = Tile(x, y, 1105u, 2, 3);
  Rgba c = Mix(Hex(0x4d4741), Hex(0x9a8e80), body * 0.6f + layer * 0.25f + tone * 0.3f - 0.1f);
  const float lichen = SmoothStep(0.68f, 0.75f, Tile(x, y, 1104u, 8, 3));
  c = Mix(c, Hex(0x7d8451), lichen * 0.45f);
  c = Shade(c, -crack * 0.55f);
  t.colour = c;
  t.rough = 0.86f;
  return t;
}

Texel Adobe(int x, int y) {
  const float trowel = Tile(x, y, 1201u, 4, 3);
  // Where the plaster has fallen away the mud bricks show.
  const float spall = SmoothStep(0.63f, 0.67f, Tile(x, y, 1202u, 2, 4));
  const int course = y / 32;
  const int bx = Wrap(x + (course % 2) * 32) % 64;
  const float brickEdge = std::min({float(bx), 63.0f - float(bx), float(y % 32), 31.0f - float(y % 32)});
  const float brick = Bevel(brickEdge, 1.5f, 2.0f);
  Rgba plaster = Shade(Hex(0xcba37b), (trowel - 0.5f) * 0.25f + (HashUnit(x, y, 1203u) - 0.5f) * 0.06f);
  const Rgba mud = Shade(Mix(Hex(0x8e6443), Hex(0xa3734c), HashUnit(course, bx / 64, 1204u)), -(1.0f - brick) * 0.4f);
  const float crack = Crack(x, y, 1205u, 3, 0.008f) * (1.0f - spall);
  plaster = Shade(plaster, -crack * 0.4f);
  Texel t;
  t.colour = Mix(plaster, mud, spall);
  t.height = Mixf(0.7f + trowel * 0.2f - crack * 0.3f, 0.3f * brick, spall);
  t.rough = Mixf(0.88f, 0.95f, spall);
  return t;
}

Texel Brick(int x, int y) {
  // Bricks 64 by 16 with 3-pixel mortar, each course shifted by half a brick.
  const int course = y / 16;
  const int shifted = Wrap(x + (course % 2) * 32);
  const float u = float(shifted % 64), v = float(y % 16);
  const float edge = std::min({u, 63.0f - u, v, 15.0f - v});
  const float shape = Bevel(edge, 1.5f, 1.5f);
  const float tone = HashUnit(shifted / 64, course, 1301u);
  const float grain = HashUnit(x, y, 1302u);
  Rgba brick = Mix(Hex(0x8a4630), Hex(0xad6641), tone);
  if (tone > 0.9f) brick = Darken(brick, 0.3f);  // an over-fired one
  brick = Shade(brick, (grain - 0.5f) * 0.18f + (Tile(x, y, 1303u, 8, 3) - 0.5f) * 0.3f);
  const Rgba mortar = Shade(Hex(0xa19a8d), (grain - 0.5f) * 0.2f);
  Texel t;
  t.colour = Mix(mortar, brick, shape);
  t.height = 0.3f + shape * (0.55f + (Tile(x, y, 1304u, 16, 2) - 0.5f) * 0.15f);
  t.rough = Mixf(0.95f, 0.78f, shape);
  return t;
}

Texel CamoCloth(int x, int y) {
  // Four-colour woodland blotches, with the weave under them.
  const float a = Tile(x, y, 1401u, 4, 4);
  const float b = Tile(x, y, 1402u, 4, 4);
  const float c = Tile(x, y, 1403u, 8, 3);
  Rgba colour = Hex(0x6f7650);                        // field green
  if (a > 0.55f) colour = Hex(0x4a4f33);              // dark green
  if (b > 0.6f) colour = Hex(0x7a6646);               // brown
  if (c > 0.66f && a < 0.5f) colour = Hex(0x26261f);  // black strokes
  const bool over = ((x / 2 + y / 2) % 2) == 0;
  const float weave = 0.5f + 0.5f * std::sin(2.0f * kPi * (float(over ? x : y) + 0.5f) / 4.0f);
  Texel t;
  t.colour = Shade(colour, (HashUnit(x, y, 1404u) - 0.5f) * 0.1f + (over ? 0.03f : -0.03f));
  t.height = 0.5f + weave * 0.2f + (Tile(x, y, 1405u, 2, 3) - 0.5f) * 0.5f;
  t.rough = 0.96f;
  return t;
}

const std::array<Material, 14> kMaterials = {{{"concrete", Concrete, 2.0f},
                                              {"asphalt", Asphalt, 1.5f},
                                              {"quay_stone", QuayStone, 3.0f},
                                              {"corrugated_metal", CorrugatedMetal, 4.0f},
                                              {"rusted_steel", RustedSteel, 2.0f},
                                              {"container", Container, 4.0f},
                                              {"wood_planks", WoodPlanks, 3.0f},
                                              {"canvas", CanvasCloth, 1.5f},
                                              {"sand", Sand, 2.5f},
                                              {"snow", Snow, 2.0f},
                                              {"rock", Rock, 4.0f},
                                              {"adobe", Adobe, 2.5f},
                                              {"brick", Brick, 3.0f},
                                              {"camo_cloth", CamoCloth, 1.0f}}};

std::uint8_t Byte(float v) {
  return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0f));
}

MaterialMaps PaintMaps(const Material& m) {
  std::vector<Texel> texels(GridCells(kSize, kSize));
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) texels[GridIndex(x, y, kSize)] = m.texel(x, y);
  }
  auto height = [&](int x, int y) { return texels[GridIndex(Wrap(x), Wrap(y), kSize)].height; };
  MaterialMaps maps{Canvas(kSize, kSize), Canvas(kSize, kSize)};
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const Texel& t = texels[GridIndex(x, y, kSize)];
      maps.color.Blend(x, y, WithAlpha(t.colour, 1.0f), 1.0f);
      // Slopes by central differences on the wrapped picture; the picture's rows run down, +y runs up.
      const float dx = (height(x + 1, y) - height(x - 1, y)) * 0.5f * m.bump;
      const float dy = (height(x, y - 1) - height(x, y + 1)) * 0.5f * m.bump;
      const float length = std::sqrt(dx * dx + dy * dy + 1.0f);
      // Never quite 0, so the picture keeps the normal where the surface is smoothest.
      const float rough = std::max(float(Byte(t.rough)), 4.0f) / 255.0f;
      const Rgba n{(-dx / length) * 0.5f + 0.5f, (-dy / length) * 0.5f + 0.5f, (1.0f / length) * 0.5f + 0.5f, rough};
      // Written whole (not blended), so the colour stays exact whatever the alpha.
      maps.normal.At(x, y) = Pixel{n.r * rough, n.g * rough, n.b * rough, rough};
    }
  }
  return maps;
}

}  // namespace

const std::vector<std::string>& MaterialNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    all.reserve(kMaterials.size());
    for (const Material& m : kMaterials) all.emplace_back(m.name);
    return all;
  }();
  return names;
}

MaterialMaps MakeMaterial(const std::string& name) {
  for (const Material& m : kMaterials) {
    if (name == m.name) return PaintMaps(m);
  }
  throw std::invalid_argument("no material named " + name);
}

void QueueMaterialArt(JobQueue& queue) {
  for (const Material& m : kMaterials) {
    const std::string name = m.name;
    queue.Add("materials/" + name, [name](Studio& studio) {
      const MaterialMaps maps = MakeMaterial(name);
      studio.Save("materials/" + name + "_color", maps.color);
      studio.Save("materials/" + name + "_normal", maps.normal);
    });
  }
}

}  // namespace rl::assetgen
