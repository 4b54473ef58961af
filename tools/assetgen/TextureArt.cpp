/*
 * Computes 64x64 surface textures pixel by pixel. Each surface is a function from a pixel position
 * to a colour, with no state between calls, and PaintCanvas runs it over a whole canvas.
 * QueueTextureArt saves the full set in one job, while TextureCanvas paints a single one on
 * request, so both give the same pixels. Seams are avoided by using noise that repeats with the
 * texture and pattern sizes that divide 64.
 */
#include "TextureArt.h"

#include <cmath>
#include <functional>
#include <stdexcept>
#include <utility>

#include "Noise.h"
#include "Palette.h"
#include "Rng.h"

namespace rl::assetgen {
namespace {

// The pattern steps of 16 and 32 pixels below must divide this size, or the last brick, plank or
// plate would be cut at the edge.
constexpr int kSize = 64;

// Noise that repeats every 64 pixels, at `cells` cells across.
float TileNoise(float x, float y, std::uint32_t seed, int cells, int octaves = 4) {
  // Converts pixels to noise cells: with 4 cells, one cell is 16 pixels wide. The same count is
  // passed as the period, which makes the noise meet itself at the edge.
  const float k = static_cast<float>(cells) / kSize;
  return Fbm(x * k, y * k, seed, octaves, cells, cells);
}

// Streaky noise: more cells along one axis than the other.
float StreakNoise(float x, float y, std::uint32_t seed, int cellsX, int cellsY) {
  return Fbm(x * float(cellsX) / kSize, y * float(cellsY) / kSize, seed, 3, cellsX, cellsY);
}

int Wrap(int v, int period) {
  // The % operator keeps the sign of v, so the period is added once more: Wrap(-6, 64) gives 58,
  // not -6.
  return ((v % period) + period) % period;
}

// Takes a signed amount, so callers can add up grain, stain and edge light and apply the sum in
// one go.
Rgba Shade(Rgba c, float by) {
  return by >= 0.0f ? Lighten(c, by) : Darken(c, -by);
}

using TexelFn = std::function<Rgba(int x, int y)>;

Canvas PaintCanvas(const TexelFn& texel) {
  Canvas canvas(kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    // Alpha is forced to 1, so the texture is opaque whatever the shading did to the colour.
    for (int x = 0; x < kSize; ++x) canvas.Blend(x, y, WithAlpha(texel(x, y), 1.0f), 1.0f);
  }
  return canvas;
}

void PaintTexture(Studio& studio, const char* name, const TexelFn& texel) {
  studio.Save(name, PaintCanvas(texel));
}

// Light on the top and left edge of a block, shade on the bottom and right.
float EdgeLight(int u, int v, int w, int h) {
  // The light test comes first, so the top right and bottom left corner pixels are light.
  if (u == 0 || v == 0) return 0.12f;
  if (u == w - 1 || v == h - 1) return -0.18f;
  return 0.0f;
}

Rgba Brick(int x, int y) {
  const int row = y / 16;
  // Odd rows move by half a brick. In such a row x = 63 becomes 79 and wraps to 15, which is brick
  // 0, the same as x = 0 at 16, so a brick cut by the texture edge keeps one tone.
  const int shifted = Wrap(x + (row % 2) * 16, kSize);
  const int u = shifted % 32;
  const int v = y % 16;
  const float grain = TileNoise(float(x), float(y), 11u, 16, 3);
  // The first two pixels each way are mortar, which leaves the 30x14 face that EdgeLight gets
  // below.
  if (u < 2 || v < 2) return Shade(Hex(0x9c948a), (grain - 0.5f) * 0.3f);
  const float tone = HashUnit(shifted / 32, row, 5u);
  const Rgba base = Mix(Hex(0x8e4a32), Hex(0xa8643f), tone);
  const float stain = TileNoise(float(x), float(y), 12u, 4) - 0.5f;
  return Shade(base, (grain - 0.5f) * 0.35f + stain * 0.25f + EdgeLight(u - 2, v - 2, 30, 14));
}

Rgba Concrete(int x, int y) {
  const float stain = TileNoise(float(x), float(y), 21u, 4);
  const float grain = HashUnit(x, y, 22u);
  Rgba c = Shade(Hex(0x8a8d8f), (stain - 0.5f) * 0.4f + (grain - 0.5f) * 0.12f);
  // A dark row with a lighter one beneath it reads as a groove, repeated every 32 pixels.
  if (y == 0 || y == 32) c = Darken(c, 0.3f);
  if (y == 1 || y == 33) c = Lighten(c, 0.1f);
  for (const Vec2 hole : {Vec2{16.0f, 16.0f}, Vec2{48.0f, 16.0f}, Vec2{16.0f, 48.0f}, Vec2{48.0f, 48.0f}}) {
    const float d = (Vec2{float(x) + 0.5f, float(y) + 0.5f} - hole).Length();
    if (d < 2.2f) c = Darken(c, 0.45f);
  }
  return c;
}

Rgba Metal(int x, int y) {
  const int u = x % 32;
  const int v = y % 32;
  const float brushed = StreakNoise(float(x), float(y), 31u, 2, 32);
  Rgba c = Shade(Hex(0x6b7480), (brushed - 0.5f) * 0.3f + EdgeLight(u, v, 32, 32));
  // The second factor is 0 down to row 18 of a plate and reaches 1 at row 31, so rust gathers at
  // the lower edge.
  const float rust = TileNoise(float(x), float(y), 32u, 4) * SmoothStep(18.0f, 31.0f, float(v));
  c = Mix(c, Hex(0x7a4a2e), SmoothStep(0.55f, 0.8f, rust) * 0.6f);
  for (int corner = 0; corner < 4; ++corner) {
    const Vec2 rivet{corner % 2 == 0 ? 4.5f : 27.5f, corner < 2 ? 4.5f : 27.5f};
    const Vec2 d = Vec2{float(u) + 0.5f, float(v) + 0.5f} - rivet;
    // The half of the rivet towards the top left is lit, the other half shaded.
    if (d.Length() < 2.0f) c = Shade(Hex(0x9aa3ad), d.x + d.y < 0.0f ? 0.2f : -0.3f);
  }
  return c;
}

Rgba Wood(int x, int y) {
  const int plank = x / 16;
  const int u = x % 16;
  if (u == 0) return Hex(0x2e1d10);
  const float tone = HashUnit(plank, 0, 41u);
  // Each plank has its own seed, so the grain breaks at the joints instead of running across them.
  const float warp = TileNoise(float(x), float(y), 42u + std::uint32_t(plank), 4) * 6.0f;
  const float rings = 0.5f + 0.5f * std::sin((float(u) + warp) * 1.3f);
  Rgba c = Mix(Hex(0x6e4426), Hex(0x9a6638), tone * 0.6f + rings * 0.3f);
  if (u == 1) c = Lighten(c, 0.1f);
  if (u == 15) c = Darken(c, 0.2f);
  for (const int nailY : {6, 38}) {
    if ((Vec2{float(u) - 7.5f, float(Wrap(y - nailY, kSize))}).Length() < 1.6f) c = Hex(0x3a3f46);
  }
  return c;
}

Rgba Rock(int x, int y) {
  const float n = TileNoise(float(x), float(y), 51u, 4, 5);
  // Noise close to 0.5 forms thin winding lines, and those become the cracks.
  const float crack = std::fabs(TileNoise(float(x), float(y), 52u, 4, 3) - 0.5f);
  // The slope of the noise along the diagonal. Seed, cells and octaves must match those of n, or
  // the difference would no longer be a slope.
  const float light = TileNoise(float(x + 1), float(y + 1), 51u, 4, 5) - n;
  Rgba c = Mix(Hex(0x5d5650), Hex(0x8a7f72), n);
  c = Shade(c, -light * 3.0f);
  if (crack < 0.018f) c = Darken(c, 0.5f);
  return c;
}

Rgba Crate(int x, int y) {
  // Distance to the nearest side, so the 7 pixel frame is where it runs from 0 to 6.
  const int edge = std::min({x, y, kSize - 1 - x, kSize - 1 - y});
  const float grain = StreakNoise(float(x), float(y), 61u, 3, 16);
  const Rgba wood = Mix(Hex(0x9a6a3c), Hex(0xb8844e), grain);
  if (edge < 7) return Shade(Darken(wood, 0.1f), edge == 0 ? -0.5f : (edge == 6 ? -0.25f : (edge == 1 ? 0.12f : 0.0f)));
  // Dividing by the square root of 2 gives the true distance from the diagonal, so the brace is
  // 4.5 pixels to each side with a darker rim beyond 3.5.
  const float diag = std::fabs(float(x) - float(y)) / 1.4142f;
  if (diag < 4.5f) return Shade(Darken(wood, 0.05f), diag > 3.5f ? -0.3f : 0.05f);
  const int board = (y - 7) / 10;
  // Boards are 10 pixels high and start below the frame, with dark joints at rows 7, 17, 27, 37
  // and 47.
  if ((y - 7) % 10 == 0) return Darken(wood, 0.45f);
  return Shade(wood, (HashUnit(board, 1, 62u) - 0.5f) * 0.2f);
}

Rgba Floor(int x, int y) {
  const int u = x % 32;
  const int v = y % 32;
  if (u == 0 || v == 0) return Hex(0x4a4540);
  const float tone = HashUnit(x / 32, y / 32, 71u);
  const float n = TileNoise(float(x), float(y), 72u, 8);
  const Rgba c = Mix(Hex(0x8a7a62), Hex(0xa49278), tone);
  return Shade(c, (n - 0.5f) * 0.35f + EdgeLight(u - 1, v - 1, 31, 31));
}

Rgba Ceiling(int x, int y) {
  const int u = x % 32;
  const int v = y % 32;
  const float n = TileNoise(float(x), float(y), 81u, 8, 3);
  Rgba c = Shade(Hex(0x5a5e63), (n - 0.5f) * 0.2f);
  if (u == 0 || v == 0) return Hex(0x2c2f33);
  if (u == 1 || v == 1) return Lighten(c, 0.1f);
  // Even columns from 12 to 20 give five dark slots, each nine pixels high, in every panel.
  if (u >= 12 && u <= 20 && v >= 12 && v <= 20 && (u % 2 == 0)) return Darken(c, 0.45f);
  return c;
}

}  // namespace

Canvas TextureCanvas(const std::string& name) {
  // Names here lack the "textures/" prefix used when saving. A new surface needs an entry both
  // here and in QueueTextureArt.
  static const std::pair<const char*, Rgba (*)(int, int)> kTexels[] = {
      {"wall_brick", Brick}, {"wall_concrete", Concrete}, {"wall_metal", Metal},
      {"wall_wood", Wood},   {"wall_rock", Rock},         {"crate", Crate},
      {"floor", Floor},      {"ceiling", Ceiling}};
  for (const auto& [shortName, texel] : kTexels) {
    if (name == shortName) return PaintCanvas(texel);
  }
  // An unknown name throws, so a misspelt texture does not pass as a blank canvas.
  throw std::invalid_argument("no texture named " + name);
}

void QueueTextureArt(JobQueue& queue) {
  queue.Add("textures", [](Studio& studio) {
    PaintTexture(studio, "textures/wall_brick", Brick);
    PaintTexture(studio, "textures/wall_concrete", Concrete);
    PaintTexture(studio, "textures/wall_metal", Metal);
    PaintTexture(studio, "textures/wall_wood", Wood);
    PaintTexture(studio, "textures/wall_rock", Rock);
    PaintTexture(studio, "textures/crate", Crate);
    PaintTexture(studio, "textures/floor", Floor);
    PaintTexture(studio, "textures/ceiling", Ceiling);
  });
}

}  // namespace rl::assetgen
