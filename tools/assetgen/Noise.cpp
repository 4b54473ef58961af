/*
 * Smooth noise comes from hashing the whole-number corners round a point and blending them, and
 * the fractal forms add finer, fainter copies of it. The result depends only on the arguments, so
 * calls need no order or shared state.
 */
#include "Noise.h"

#include <cmath>

#include "Rng.h"

namespace rl::assetgen {
namespace {

int Wrap(int v, int period) {
  if (period <= 0) return v;
  // The remainder of a negative number is negative in C++, so it is shifted up: with period 4,
  // cell -1 becomes 3.
  const int m = v % period;
  return m < 0 ? m + period : m;
}

float Fade(float t) {
  return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

}  // namespace

float ValueNoise(float x, float y, std::uint32_t seed, int periodX, int periodY) {
  const float fx = std::floor(x);
  const float fy = std::floor(y);
  const int ix = static_cast<int>(fx);
  const int iy = static_cast<int>(fy);
  const float tx = Fade(x - fx);
  const float ty = Fade(y - fy);
  const int x0 = Wrap(ix, periodX), x1 = Wrap(ix + 1, periodX);
  const int y0 = Wrap(iy, periodY), y1 = Wrap(iy + 1, periodY);
  const float a = HashUnit(x0, y0, seed), b = HashUnit(x1, y0, seed);
  const float c = HashUnit(x0, y1, seed), d = HashUnit(x1, y1, seed);
  const float top = a + (b - a) * tx;
  const float bottom = c + (d - c) * tx;
  return top + (bottom - top) * ty;
}

float Fbm(float x, float y, std::uint32_t seed, int octaves, int periodX, int periodY) {
  float sum = 0.0f;
  float norm = 0.0f;
  float amp = 1.0f;
  for (int i = 0; i < octaves; ++i) {
    sum += amp * ValueNoise(x, y, seed + static_cast<std::uint32_t>(i) * 101u, periodX, periodY);
    norm += amp;
    amp *= 0.5f;
    x *= 2.0f;
    y *= 2.0f;
    // The cell count doubles with the frequency, so the octaves repeat over the same span; a
    // period of 0 stays 0.
    periodX *= 2;
    periodY *= 2;
  }
  return sum / norm;
}

float Fbm1(float x, std::uint32_t seed, int octaves, int period) {
  return Fbm(x, 0.5f, seed, octaves, period, 0);
}

}  // namespace rl::assetgen
