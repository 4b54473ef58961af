/*
 * Paints a complete background scene from a SceneRecipe. PaintLandscape makes a short-lived Artist
 * whose DrawScene works from back to front: sky, sun or moon, clouds, the ground for the theme,
 * then snow, night tint and vignette. Positions and sizes are mostly fractions of the canvas or
 * multiples of u_, so the scene scales with the picture. Material colours go through Layer, which
 * fades distant things into the horizon colour. Most random choices come from the shared rng_ in
 * drawing order, so adding or removing one draw shifts the choices made after it.
 */
#include "Landscape.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "Draw.h"
#include "Filters.h"
#include "Noise.h"
#include "Palette.h"
#include "Rng.h"
#include "ShapeOps.h"

namespace rl::assetgen {
namespace {

// Colours and brightness for one time of day. horizon is also the haze colour in Layer, sun also
// colours rims and glints, and ambient scales how bright materials look, with 1 for full daylight.
struct SkyLight {
  Rgba zenith;
  Rgba middle;
  Rgba horizon;
  Rgba sun;
  float ambient;
};

SkyLight LightFor(DayTime time) {
  switch (time) {
    case DayTime::Dawn:
      return {Hex(0x2f3a5c), Hex(0x8a6a8e), Hex(0xf2b488), Hex(0xfff0c8), 0.62f};
    case DayTime::Day:
      return {Hex(0x3e6e9e), Hex(0x86aecb), Hex(0xdcd8c8), Hex(0xfffbe8), 1.0f};
    case DayTime::Dusk:
      return {Hex(0x1c2540), Hex(0x5a3f62), Hex(0xf09a4a), Hex(0xffd08a), 0.45f};
    case DayTime::Night:
      break;
  }
  // Night is returned after the switch, so the function has a result on every path.
  return {Hex(0x060a16), Hex(0x101b33), Hex(0x2b3d57), Hex(0xe8eef5), 0.24f};
}

const Rgba kContainerColours[] = {Hex(0x8e4a32), Hex(0x3f6680), Hex(0x5a6a3a), Hex(0xa4855a), Hex(0x6d3b3b)};

// Paints one scene. It keeps references to the canvas and the recipe, so both must outlive it.
class Artist {
 public:
  // u_ and horizonY_ are computed from h_, so h_ has to stay declared before them. u_ is 1 on a
  // canvas 180 high and 6 on one 1080 high. The theme goes into the seed so that the same seed
  // gives different choices in different themes.
  Artist(Canvas& canvas, const SceneRecipe& recipe)
      : c_(canvas),
        r_(recipe),
        rng_(recipe.seed * 7919u + static_cast<std::uint32_t>(recipe.theme) * 104729u),
        light_(LightFor(recipe.time)),
        w_(float(canvas.Width())),
        h_(float(canvas.Height())),
        u_(h_ / 180.0f),
        horizonY_(recipe.horizon * h_) {}

  void DrawScene() {
    Sky();
    SunAndMoon();
    Clouds();
    switch (r_.theme) {
      case Theme::Harbour:
        Harbour();
        break;
      case Theme::Desert:
        Desert();
        break;
      case Theme::Mountain:
        Mountain();
        break;
      case Theme::Forest:
        Forest();
        break;
    }
    // Flakes go in before the night tint, so they are darkened along with the scene, and the
    // vignette closes over everything.
    if (r_.snowfall) Snowfall();
    if (r_.time == DayTime::Night) TintCanvas(c_, Hex(0x1a2a48), 0.18f);
    Vignette(c_, 0.35f, 0.5f);
  }

 private:
  // Colour of a material at a depth: 0 lies in the haze at the horizon, 1 is right in front.
  Rgba Layer(Rgba material, float depth) const {
    // Even without ambient light a material keeps 0.3 of its brightness; at night, with 0.24, it
    // gets about 0.47.
    const Rgba lit = Scaled(material, 0.3f + 0.7f * light_.ambient);
    // Depth 0.5 mixes in 36 percent haze and depth 0 72 percent, so the farthest layer still keeps
    // some of its own colour.
    return Mix(lit, light_.horizon, (1.0f - depth) * 0.72f);
  }
  Rgba Rim() const { return WithAlpha(light_.sun, 0.25f + 0.25f * light_.ambient); }
  bool Dark() const { return r_.time == DayTime::Night || r_.time == DayTime::Dusk; }
  // Turns a fraction of the width into x and flips it for mirrored scenes: 0.57 becomes 0.43 of
  // the width.
  float SideX(float f) const { return r_.mirror ? w_ * (1.0f - f) : w_ * f; }
  // -1 when the sun stands in the left half, otherwise 1.
  float SunSide() const { return r_.sunX < 0.5f ? -1.0f : 1.0f; }

  // Samples f at each pixel column's centre. The results are y values, so a smaller number means
  // higher ground, and entry i belongs to column i.
  std::vector<float> Profile(const std::function<float(float)>& f) const {
    std::vector<float> heights(static_cast<std::size_t>(c_.Width()));
    for (std::size_t i = 0; i < heights.size(); ++i) heights[i] = f(static_cast<float>(i) + 0.5f);
    return heights;
  }
  // scale is in u_ units, so hills keep their proportions at other picture sizes. A different salt
  // gives a different line from the same seed.
  float Noise1(float x, float scale, std::uint32_t salt, int octaves = 4) const {
    return Fbm1(x / (scale * u_), r_.seed * 31u + salt, octaves);
  }

  void Sky() {
    const float top = 0.0f;
    // The gradient ends slightly below the horizon, where the ground layers cover it.
    FillAll(c_, Vertical(top, horizonY_ + 4.0f * u_,
                         Gradient({{0.0f, light_.zenith}, {0.55f, light_.middle}, {1.0f, light_.horizon}})));
  }

  // At dawn and dusk the sun stands 0.09 of the height above the horizon. By day and at night its
  // height is a fixed fraction of the canvas, whatever the horizon is.
  Vec2 SunPos() const {
    float y = horizonY_ - 0.09f * h_;
    if (r_.time == DayTime::Day) y = 0.2f * h_;
    if (r_.time == DayTime::Night) y = 0.22f * h_;
    return {r_.sunX * w_, y};
  }

  void SunAndMoon() {
    const Vec2 sun = SunPos();
    const Rgba glow = WithAlpha(light_.sun, r_.time == DayTime::Night ? 0.25f : 0.55f);
    // The glow is added to the sky and fades to nothing at its edge, so no circle shows.
    Fill(c_, Circle(sun, 0.55f * h_), Radial(sun, 0.55f * h_, Gradient(glow, WithAlpha(glow, 0.0f))),
         {.mode = BlendMode::Add});
    if (r_.time == DayTime::Night) {
      Stars();
      const float rad = 0.045f * h_;
      // A disc minus a smaller disc shifted to the upper right leaves a crescent. The stars are
      // painted before it, so they do not shine through it.
      Fill(c_, Subtract(Circle(sun, rad), Circle(sun + Vec2{rad * 0.45f, -rad * 0.2f}, rad * 0.85f)), light_.sun,
           {.softness = 1.2f});
      return;
    }
    Fill(c_, Circle(sun, 0.05f * h_), Lighten(light_.sun, 0.3f), {.softness = 1.5f});
  }

  void Stars() {
    // Stars use their own generator. Their number depends on the canvas size, and drawing them
    // from rng_ would change the rest of the scene with it.
    Rng stars(r_.seed + 99u);
    // A 320x180 canvas gets 57600 / 900 = 64 stars.
    const int count = static_cast<int>(w_ * h_ / 900.0f);
    for (int i = 0; i < count; ++i) {
      const Vec2 p{stars.Range(0.0f, w_), stars.Range(0.0f, horizonY_ * 0.85f)};
      // The second factor never falls below 1, which keeps stars visible on small canvases.
      const float size = stars.Range(0.35f, 0.9f) * std::max(1.0f, u_ * 0.8f);
      Fill(c_, Circle(p, size), WithAlpha(pal::kSnow, stars.Range(0.3f, 0.9f)));
    }
  }

  void Clouds() {
    const int count = rng_.Int(2, 5);
    const Rgba tint = Mix(light_.middle, light_.sun, r_.time == DayTime::Day ? 0.75f : 0.45f);
    for (int i = 0; i < count; ++i) {
      const Vec2 centre{rng_.Range(0.0f, w_), rng_.Range(0.08f, 0.5f) * horizonY_};
      const Vec2 radii{rng_.Range(0.08f, 0.2f) * w_, rng_.Range(0.01f, 0.025f) * h_};
      // The blur follows the cloud's height, so thin clouds stay thin. The second, smaller ellipse
      // sits up and to the right and breaks the plain oval.
      Fill(c_, Ellipse(centre, radii), WithAlpha(tint, rng_.Range(0.25f, 0.45f)), {.softness = radii.y * 1.6f});
      Fill(c_, Ellipse(centre + Vec2{radii.x * 0.3f, -radii.y * 0.6f}, radii * 0.55f), WithAlpha(tint, 0.3f),
           {.softness = radii.y * 1.2f});
    }
  }

  // A hazy range behind everything else.
  void Ridge(float baseY, float amplitude, float scale, Rgba material, float depth, std::uint32_t salt) {
    const auto heights = Profile([&](float x) { return baseY - amplitude * Noise1(x, scale, salt, 5); });
    // The fill runs down to the bottom of the canvas, so no gap can open between this range and
    // the layers painted over it.
    Fill(c_, BelowTable(heights, h_), Layer(material, depth));
  }

  // base is the foot of the trunk. The tiers start at 0.12, 0.38 and 0.64 of the height and are
  // 0.42 tall, so they overlap and the tip ends at 1.06 of the height.
  void Pine(Vec2 base, float height, Rgba colour) {
    const float width = height * 0.42f;
    Fill(c_, RectFromTo(base - Vec2{width * 0.06f, height * 0.2f}, base + Vec2{width * 0.06f, 0.0f}),
         Darken(colour, 0.3f));
    for (int tier = 0; tier < 3; ++tier) {
      const float t = static_cast<float>(tier);
      const float bottom = base.y - height * (0.12f + 0.26f * t);
      const float half = width * (0.5f - 0.12f * t);
      const float top = bottom - height * 0.42f;
      Fill(c_, Polygon({{base.x - half, bottom}, {base.x + half, bottom}, {base.x, top}}), colour);
    }
  }

  void RoundTree(Vec2 base, float height, Rgba colour) {
    Fill(c_, Capsule(base, base - Vec2{0.0f, height * 0.5f}, height * 0.05f), Darken(colour, 0.35f));
    Fill(c_, Circle(base - Vec2{0.0f, height * 0.62f}, height * 0.34f), colour);
    Fill(c_, Circle(base - Vec2{height * 0.2f, height * 0.5f}, height * 0.24f), colour);
    // Subtracting a negative x moves this circle to the right, opposite the one before.
    Fill(c_, Circle(base - Vec2{-height * 0.2f, height * 0.48f}, height * 0.22f), colour);
  }

  void Window(Vec2 centre, Vec2 half, Rgba wall) {
    // By day the test stops at Dark and takes nothing from rng_. In dark scenes each window takes
    // at least one number, so the same seed lays out the later things differently.
    const bool lit = Dark() && rng_.Chance(0.55f);
    const Rgba colour = lit ? Mix(pal::kAmber, pal::kSunGlow, rng_.Unit() * 0.5f) : Darken(wall, 0.35f);
    Fill(c_, RoundRect(centre, half), colour);
    if (lit) {
      Fill(c_, Circle(centre, half.x * 4.0f), WithAlpha(pal::kAmber, 0.12f),
           {.softness = half.x * 4.0f, .mode = BlendMode::Add});
    }
  }

  // x is the left edge and groundY the foot of the walls. depth sets the haze for walls and roof.
  void Building(float x, float width, float height, float groundY, float depth) {
    const Rgba wallMaterial = Mix(pal::kSand, pal::kMist, rng_.Unit() * 0.6f);
    const Rgba wall = Layer(wallMaterial, depth);
    // The walls go 4 units below the ground line, which hides gaps on uneven ground.
    const Shape body = RectFromTo({x, groundY - height}, {x + width, groundY + 4.0f * u_});
    Fill(c_, body, wall);
    // The offset points away from the sun, which puts the light edge on the sunny side.
    FillRim(c_, body, {-SunSide() * 2.0f * u_, 0.0f}, Rim());
    if (rng_.Chance(0.5f)) {
      const Rgba roof = Layer(Hex(0x8e4a32), depth);
      Fill(c_,
           Polygon({{x - width * 0.08f, groundY - height},
                    {x + width * 1.08f, groundY - height},
                    {x + width * 0.5f, groundY - height - width * 0.4f}}),
           roof);
    }
    // Window size in pixels. The lower limit of 0.7 takes over on canvases less than about 115
    // high and also keeps the loop steps below from becoming tiny.
    const float win = std::max(0.7f, 1.1f * u_);
    for (float wy = groundY - height + 3.0f * win; wy < groundY - 2.0f * win; wy += 4.0f * win) {
      for (float wx = x + 2.5f * win; wx < x + width - 1.5f * win; wx += 3.5f * win) {
        Window({wx, wy}, {win * 0.7f, win}, wall);
      }
    }
  }

  void Containers(float x0, float x1, float groundY, float depth) {
    const float cw = 0.035f * w_;
    const float ch = 0.022f * h_;
    // Stops before a container would cross x1. The step of 1.05 leaves a narrow gap between
    // stacks, and a stack of 0 leaves an empty place.
    for (float x = x0; x + cw < x1; x += cw * 1.05f) {
      const int stack = rng_.Int(0, 3);
      for (int s = 0; s < stack; ++s) {
        // The upper bound has to stay within the five entries of kContainerColours.
        const Rgba colour = Layer(kContainerColours[rng_.Int(0, 4)], depth);
        const float y = groundY - ch * static_cast<float>(s + 1);
        Fill(c_, RectFromTo({x, y}, {x + cw, y + ch * 0.95f}), colour);
        Fill(c_, RectFromTo({x, y}, {x + cw, y + ch * 0.15f}), Lighten(colour, 0.15f));
      }
    }
  }

  // x is the middle between the legs and groundY their foot. The legs lean inwards, from span at
  // the ground to 0.3 of it at the top.
  void Crane(float x, float groundY, float height, float reach, float depth) {
    const Rgba steel = Layer(Hex(0xc0673a), depth);
    // The other line widths are multiples of leg, which is at least one pixel so that small
    // pictures keep their cranes.
    const float leg = std::max(1.0f, 1.2f * u_);
    const float span = height * 0.28f;
    const float topY = groundY - height;
    Fill(c_, Capsule({x - span, groundY}, {x - span * 0.3f, topY}, leg), steel);
    Fill(c_, Capsule({x + span, groundY}, {x + span * 0.3f, topY}, leg), steel);
    Fill(c_,
         Capsule({x - span * 0.8f, groundY - height * 0.35f}, {x + span * 0.8f, groundY - height * 0.35f}, leg * 0.8f),
         steel);
    const float boomY = topY + height * 0.08f;
    Fill(c_, RectFromTo({x - reach * 0.35f, boomY - leg}, {x + reach, boomY + leg}), steel);
    // Stays run from an apex 0.18 of the height above the legs to the two ends of the boom.
    Fill(c_, Capsule({x, topY - height * 0.18f}, {x + reach, boomY}, leg * 0.45f), steel);
    Fill(c_, Capsule({x, topY - height * 0.18f}, {x - reach * 0.35f, boomY}, leg * 0.45f), steel);
    Fill(c_, Capsule({x, topY - height * 0.18f}, {x, boomY}, leg * 0.8f), steel);
    Fill(c_, RectFromTo({x + span * 0.2f, boomY + leg}, {x + span * 0.8f, boomY + 4.5f * leg}), Darken(steel, 0.2f));
    Fill(c_, Capsule({x + reach * 0.7f, boomY}, {x + reach * 0.7f, boomY + height * 0.35f}, leg * 0.3f), steel);
    if (Dark()) Fill(c_, Circle({x, topY - height * 0.18f}, leg * 1.4f), pal::kRed);
  }

  // x is the middle of the hull and waterY the waterline; the hull goes a little below it.
  void Ship(float x, float waterY, float length, float depth) {
    const Rgba hull = Layer(pal::kSlateDeep, depth);
    const float hh = length * 0.09f;
    const float dir = SunSide();
    Fill(c_,
         Polygon({{x - length * 0.5f, waterY - hh},
                  {x + length * 0.5f, waterY - hh * 1.3f},
                  {x + length * 0.44f, waterY + hh * 0.2f},
                  {x - length * 0.46f, waterY + hh * 0.2f}}),
         hull);
    // The bridge stands at the end away from the sun. The cargo below is shifted by 0.05 of the
    // length the other way, so its nearest edge is at 0.245 of the length from the middle and the
    // bridge starts at 0.31.
    const float bridgeX = x - dir * length * 0.36f;
    Fill(c_, RectFromTo({bridgeX - length * 0.05f, waterY - hh * 3.2f}, {bridgeX + length * 0.05f, waterY - hh}),
         Layer(pal::kMist, depth));
    for (int i = 0; i < 6; ++i) {
      const float cx = x - length * 0.25f + length * 0.1f * static_cast<float>(i) + dir * length * 0.05f;
      const Rgba colour = Layer(kContainerColours[rng_.Int(0, 4)], depth);
      Fill(c_,
           RectFromTo({cx - length * 0.045f, waterY - hh * (2.0f + float(rng_.Int(0, 1)))},
                      {cx + length * 0.045f, waterY - hh}),
           colour);
    }
  }

  // topY has to lie above the bottom of the canvas, because the distance between them is a divisor
  // below.
  void Sea(float topY) {
    const Rgba near = Layer(pal::kSlate, 0.8f);
    Fill(c_, RectFromTo({0.0f, topY}, {w_, h_}),
         Vertical(topY, h_, Gradient(Mix(light_.horizon, pal::kSlateMid, 0.45f), near)));
    const Vec2 sun = SunPos();
    // A separate generator again, since the number of glints depends on the canvas width.
    Rng waves(r_.seed + 5u);
    for (int i = 0; i < static_cast<int>(w_ / 5.0f); ++i) {
      const float y = waves.Range(topY + 1.0f, h_);
      // 0 at the far edge of the water and 1 at the bottom of the picture. Glints get longer and
      // thicker with it, which gives the water its perspective.
      const float depthT = (y - topY) / (h_ - topY);
      // On a canvas 320 wide the path of light widens from 12.8 pixels to each side at the top to
      // 92.8 at the bottom.
      const float spread = (0.04f + 0.25f * depthT) * w_;
      const float x = sun.x + waves.Signed() * spread;
      const float len = (0.01f + 0.04f * depthT) * w_ * waves.Range(0.4f, 1.0f);
      // Full strength below the sun and zero at the edge of the path.
      const float glint = std::max(0.0f, 1.0f - std::fabs(x - sun.x) / spread);
      Fill(c_, Capsule({x - len, y}, {x + len, y}, std::max(0.4f, 0.5f * u_ * (0.5f + depthT))),
           WithAlpha(light_.sun, 0.45f * glint * (r_.time == DayTime::Night ? 0.4f : 1.0f)), {.mode = BlendMode::Add});
    }
  }

  // The town stands on one side and the port on the other; mirroring swaps them. The sea is
  // painted over the foot of the distant ridge, and the land then goes over the sea.
  void Harbour() {
    Ridge(horizonY_ - 0.01f * h_, 0.12f * h_, 70.0f, pal::kSlateMid, 0.15f, 1);
    Sea(horizonY_);
    // Town on its hill at one side.
    const float townY = horizonY_ + 0.06f * h_;
    const auto hill = Profile([&](float x) {
      // Mirrors the position instead of the finished table, so the formula below is written for a
      // town on the right.
      const float f = r_.mirror ? 1.0f - x / w_ : x / w_;
      const float rise = SmoothStep(0.5f, 0.95f, f);
      // The hill climbs between 0.5 and 0.95 of the width. Left of 0.48 the last term adds a full
      // canvas height, which pushes the line below the picture and leaves open water.
      return townY - rise * 0.18f * h_ - 0.02f * h_ * Noise1(x, 20.0f, 2) + (1.0f - SmoothStep(0.48f, 0.56f, f)) * h_;
    });
    Fill(c_, BelowTable(hill, h_), Layer(pal::kOlive, 0.55f));
    // The clamp is needed because a house near the edge can ask for a column beyond the table.
    const auto hillAt = [&](float x) { return hill[std::size_t(Clamp(x, 0.0f, w_ - 1.0f))]; };
    if (rng_.Chance(0.6f)) {
      const float lx = SideX(0.57f);
      // The lighthouse stands 2 units inside the hill, so its flat foot does not show on the
      // slope.
      const float ly = hillAt(lx) + 2.0f * u_;
      const Rgba white = Layer(pal::kOffWhite, 0.6f);
      Fill(c_,
           Polygon({{lx - 3.0f * u_, ly},
                    {lx + 3.0f * u_, ly},
                    {lx + 1.8f * u_, ly - 26.0f * u_},
                    {lx - 1.8f * u_, ly - 26.0f * u_}}),
           white);
      Fill(c_, RectFromTo({lx - 2.6f * u_, ly - 16.0f * u_}, {lx + 2.6f * u_, ly - 11.0f * u_}),
           Layer(pal::kRed, 0.6f));
      Fill(c_, RectFromTo({lx - 2.4f * u_, ly - 30.0f * u_}, {lx + 2.4f * u_, ly - 26.0f * u_}),
           Dark() ? pal::kSunGlow : white);
      if (Dark()) {
        Fill(c_, Circle({lx, ly - 28.0f * u_}, 14.0f * u_), WithAlpha(pal::kSunGlow, 0.35f),
             {.softness = 14.0f * u_, .mode = BlendMode::Add});
      }
    }
    // The step is sometimes smaller than a house is wide, so houses can overlap, the later one in
    // front.
    for (float f = 0.62f; f < 0.99f; f += rng_.Range(0.035f, 0.06f)) {
      const float width = rng_.Range(0.03f, 0.055f) * w_;
      // Building takes a left edge, so the mirrored case subtracts the width as well: a house from
      // 0.62 to 0.66 lands at 0.34 to 0.38.
      const float x = r_.mirror ? w_ * (1.0f - f) - width : w_ * f;
      // The larger y is the lower ground, so neither corner of the house hangs in the air.
      const float ground = std::max(hillAt(x), hillAt(x + width));
      Building(x, width, rng_.Range(0.05f, 0.13f) * h_, ground, 0.62f);
    }
    // Port: quay, containers, cranes, maybe a ship.
    const float quayTop = horizonY_ + 0.1f * h_;
    // The quay takes 42 percent of the width at the side away from the town.
    const float quayX0 = r_.mirror ? 0.58f * w_ : 0.0f;
    const float quayX1 = r_.mirror ? w_ : 0.42f * w_;
    Fill(c_, RectFromTo({quayX0, quayTop}, {quayX1, quayTop + 0.05f * h_}), Layer(pal::kGreyDark, 0.7f));
    Containers(quayX0 + 0.02f * w_, quayX1 - 0.02f * w_, quayTop, 0.7f);
    const int cranes = rng_.Int(2, 3);
    for (int i = 0; i < cranes; ++i) {
      // Gives 0.08, 0.21 and 0.34 of the width, which keeps the feet of up to three cranes on the
      // quay.
      const float f = 0.08f + 0.13f * static_cast<float>(i);
      const float reach = (r_.mirror ? -1.0f : 1.0f) * 0.09f * w_;
      Crane(SideX(f), quayTop, rng_.Range(0.24f, 0.32f) * h_, reach, 0.72f);
    }
    // Painted after the cranes, so the ship covers what it overlaps.
    if (rng_.Chance(0.7f)) Ship(w_ * rng_.Range(0.42f, 0.55f), horizonY_ + 0.05f * h_, 0.24f * w_, 0.5f);
    if (r_.foreground) {
      const auto rocks = Profile([&](float x) { return h_ * 0.9f - 0.06f * h_ * Noise1(x, 14.0f, 3); });
      // Depth 1 means no haze, so the rocks stand out dark against the harbour.
      Fill(c_, BelowTable(rocks, h_), Layer(pal::kInk, 1.0f));
      for (float x = 0.1f * w_; x < w_; x += 0.22f * w_) {
        Fill(c_, RoundRect({x, h_ * 0.885f}, {2.2f * u_, 3.0f * u_}, 1.5f * u_), Layer(pal::kGunmetal, 1.0f));
      }
    }
  }

  // The flat top spans 0.62 of the width and sits slightly off centre.
  void Mesa(float cx, float baseY, float width, float height, Rgba colour) {
    Fill(c_,
         Polygon({{cx - width * 0.5f, baseY},
                  {cx - width * 0.32f, baseY - height},
                  {cx + width * 0.3f, baseY - height},
                  {cx + width * 0.5f, baseY}}),
         colour);
  }

  // freq is the number of waves across the canvas. The weights 0.6 and 0.4 add up to 1, so the
  // line stays within amplitude of baseY, and the second wave's odd factor of 2.3 hides the
  // repetition.
  std::vector<float> Dune(float baseY, float amplitude, float freq, float phase) const {
    return Profile([=, this](float x) {
      const float t = x / w_ * kTau;
      return baseY - amplitude * (0.6f * std::sin(t * freq + phase) + 0.4f * std::sin(t * freq * 2.3f + phase * 1.7f));
    });
  }

  void Palm(Vec2 base, float height, Rgba colour) {
    Vec2 top = base;
    // The sign picks the side the palm leans to.
    const float lean = rng_.Signed() * 0.3f;
    for (int i = 0; i < 5; ++i) {
      // The sideways step grows with i and is zero for the first piece, so the trunk leaves the
      // ground upright and bends more towards the top.
      const Vec2 next = top + Vec2{lean * height * 0.2f * static_cast<float>(i) * 0.4f, -height * 0.2f};
      Fill(c_, Capsule(top, next, height * 0.035f), colour);
      top = next;
    }
    for (int i = 0; i < 7; ++i) {
      // Spreads seven leaves around straight up, 0.45 radians apart, from -1.35 to 1.35. The tips
      // are then lowered by 0.12 of the height, so the leaves droop.
      const float a = -kPi * 0.5f + (static_cast<float>(i) - 3.0f) * 0.45f;
      const Vec2 tip = top + FromAngle(a, height * 0.38f) + Vec2{0.0f, height * 0.12f};
      Fill(c_, TaperedCapsule(top, tip, height * 0.05f, height * 0.012f), colour);
    }
  }

  // height is measured to the tip of the roof. The legs end at 0.7 of it, just inside the cabin
  // that starts at 0.68, so no gap shows under the floor.
  void Watchtower(float x, float groundY, float height, Rgba colour) {
    const float half = height * 0.16f;
    Fill(c_, Capsule({x - half, groundY}, {x - half * 0.7f, groundY - height * 0.7f}, u_ * 0.8f), colour);
    Fill(c_, Capsule({x + half, groundY}, {x + half * 0.7f, groundY - height * 0.7f}, u_ * 0.8f), colour);
    Fill(c_, Capsule({x - half, groundY - height * 0.1f}, {x + half * 0.7f, groundY - height * 0.5f}, u_ * 0.5f),
         colour);
    Fill(c_, Capsule({x + half, groundY - height * 0.1f}, {x - half * 0.7f, groundY - height * 0.5f}, u_ * 0.5f),
         colour);
    Fill(c_, RectFromTo({x - half, groundY - height * 0.88f}, {x + half, groundY - height * 0.68f}), colour);
    Fill(c_,
         Polygon({{x - half * 1.3f, groundY - height * 0.86f},
                  {x + half * 1.3f, groundY - height * 0.86f},
                  {x, groundY - height}}),
         Darken(colour, 0.15f));
    if (Dark()) {
      Fill(c_, RectFromTo({x - half * 0.6f, groundY - height * 0.84f}, {x + half * 0.6f, groundY - height * 0.76f}),
           pal::kAmber);
    }
  }

  // x is the middle of the tent; the dark opening is painted over the cloth.
  void Tent(float x, float groundY, float width, Rgba colour) {
    Fill(c_,
         Polygon({{x - width * 0.5f, groundY},
                  {x + width * 0.5f, groundY},
                  {x + width * 0.1f, groundY - width * 0.45f},
                  {x - width * 0.1f, groundY - width * 0.45f}}),
         colour);
    Fill(c_, Polygon({{x - width * 0.08f, groundY}, {x + width * 0.08f, groundY}, {x, groundY - width * 0.3f}}),
         Darken(colour, 0.5f));
  }

  // x0 is the left edge of the wall, which is 0.3 of the canvas wide. The gate, towers and mast
  // are placed as fractions of that width.
  void Outpost(float x0, float groundY) {
    const float depth = 0.6f;
    const Rgba mud = Layer(pal::kSandDark, depth);
    const float width = 0.3f * w_;
    const float wallH = 0.05f * h_;
    Fill(c_, RectFromTo({x0, groundY - wallH}, {x0 + width, groundY + 3.0f * u_}), mud);
    // Blocks 2.5 units wide stand 5 units apart, so gaps and blocks are equal.
    for (float x = x0; x < x0 + width; x += 5.0f * u_) {
      Fill(c_, RectFromTo({x, groundY - wallH - 2.0f * u_}, {x + 2.5f * u_, groundY - wallH}), mud);
    }
    FillRim(c_, RectFromTo({x0, groundY - wallH}, {x0 + width, groundY + 3.0f * u_}), {0.0f, 1.5f * u_}, Rim());
    Fill(
        c_,
        RectFromTo({x0 + width * 0.45f, groundY - wallH * 0.75f}, {x0 + width * 0.55f, groundY + 3.0f * u_}, 1.5f * u_),
        Darken(mud, 0.5f));
    // The towers come after the wall and stand in front of it, with their feet part of the way up
    // its face.
    Watchtower(x0 + width * 0.1f, groundY - wallH * 0.3f, 0.2f * h_, Layer(pal::kWood, depth));
    Watchtower(x0 + width * 0.9f, groundY - wallH * 0.3f, 0.17f * h_, Layer(pal::kWood, depth));
    const float mastX = x0 + width * 0.7f;
    const Rgba steel = Layer(pal::kGunmetalLight, depth);
    Fill(c_, Capsule({mastX, groundY - wallH}, {mastX, groundY - 0.3f * h_}, 0.6f * u_), steel);
    // Two ropes from near the top of the mast to the height of the wall.
    Fill(c_, Capsule({mastX, groundY - 0.28f * h_}, {mastX + 0.06f * w_, groundY - wallH}, 0.25f * u_), steel);
    Fill(c_, Capsule({mastX, groundY - 0.28f * h_}, {mastX - 0.06f * w_, groundY - wallH}, 0.25f * u_), steel);
    if (Dark()) Fill(c_, Circle({mastX, groundY - 0.3f * h_}, 1.2f * u_), pal::kRed);
    const Rgba flag = Layer(pal::kOlive, depth);
    Fill(c_,
         Polygon(
             {{mastX, groundY - 0.3f * h_}, {mastX + 7.0f * u_, groundY - 0.285f * h_}, {mastX, groundY - 0.27f * h_}}),
         flag);
  }

  // Layers are painted with rising depth values, from 0.12 for the ridge to 0.9 and more in the
  // foreground.
  void Desert() {
    Ridge(horizonY_, 0.05f * h_, 90.0f, pal::kSandDark, 0.12f, 1);
    const int mesas = rng_.Int(1, 3);
    for (int i = 0; i < mesas; ++i) {
      Mesa(rng_.Range(0.1f, 0.9f) * w_, horizonY_ + 0.01f * h_, rng_.Range(0.12f, 0.25f) * w_,
           rng_.Range(0.07f, 0.14f) * h_, Layer(Hex(0x9a6a4a), 0.25f));
    }
    // The three dunes use this phase with different offsets, so their crests do not line up.
    const float phase = rng_.Range(0.0f, kTau);
    const auto farDune = Dune(horizonY_ + 0.05f * h_, 0.025f * h_, 1.5f, phase);
    Fill(c_, BelowTable(farDune, h_), Layer(pal::kSand, 0.4f));
    // These are true mirror places: the wall is 0.3 wide, and 1 - 0.62 - 0.3 = 0.08.
    const float outpostX = r_.mirror ? 0.08f * w_ : 0.62f * w_;
    const float outpostY = horizonY_ + 0.09f * h_;
    Outpost(outpostX, outpostY);
    for (int i = 0; i < 3; ++i) {
      // The tents stand a little below the outpost's ground line, and the middle dune painted
      // afterwards can cover their feet.
      Tent(outpostX + rng_.Range(-0.1f, 0.35f) * w_, outpostY + 0.04f * h_, rng_.Range(0.04f, 0.07f) * w_,
           Layer(i % 2 ? pal::kOlive : pal::kTan, 0.65f));
    }
    const auto midDune = Dune(horizonY_ + 0.15f * h_, 0.04f * h_, 1.1f, phase + 2.0f);
    const Shape mid = BelowTable(midDune, h_);
    Fill(c_, mid, Layer(pal::kSand, 0.62f));
    FillRim(c_, mid, {-SunSide() * 3.0f * u_, 3.0f * u_}, Rim());
    for (int i = 0; i < 3; ++i) {
      // Palms grow on the side away from the outpost.
      const float x = (r_.mirror ? rng_.Range(0.55f, 0.95f) : rng_.Range(0.05f, 0.45f)) * w_;
      // The foot is read from the dune's own table and set 2 units into the sand.
      Palm({x, midDune[std::size_t(Clamp(x, 0.0f, w_ - 1.0f))] + 2.0f * u_}, rng_.Range(0.16f, 0.24f) * h_,
           Layer(pal::kOliveDark, 0.7f));
    }
    // Without a foreground the scene ends here, leaving out the near dune and the sandbags.
    if (!r_.foreground) return;
    const auto nearDune = Dune(h_ * 0.88f, 0.04f * h_, 0.7f, phase + 4.0f);
    const Shape nearShape = BelowTable(nearDune, h_);
    Fill(c_, nearShape, Layer(pal::kSandDark, 0.9f));
    FillRim(c_, nearShape, {-SunSide() * 4.0f * u_, 4.0f * u_}, Rim());
    Sandbags(r_.mirror ? 0.78f * w_ : 0.04f * w_, h_ * 0.93f);
  }

  // x0 is the left end of the pile and groundY its lower edge.
  void Sandbags(float x0, float groundY) {
    const Rgba bag = Layer(pal::kTan, 0.95f);
    const float bw = 7.0f * u_;
    const float bh = 3.4f * u_;
    for (int row = 0; row < 3; ++row) {
      const int count = 5 - row;
      for (int i = 0; i < count; ++i) {
        // Rows are built upwards with 5, 4 and 3 bags. Each row moves half a bag to the right, so
        // a bag rests on the joint of two below it.
        const Vec2 centre{x0 + bw * (static_cast<float>(i) + 0.5f * static_cast<float>(row)) + bw * 0.5f,
                          groundY - bh * (static_cast<float>(row) + 0.5f)};
        const Shape s = RoundRect(centre, {bw * 0.5f, bh * 0.5f}, bh * 0.5f);
        Fill(c_, s, bag);
        // The offset points up, so the dark edge falls on the underside of the bag.
        FillRim(c_, s, {0.0f, -1.0f * u_}, Darken(bag, 0.35f), 0.8f);
      }
    }
  }

  // A row of sharp peaks, roughened by noise.
  struct Range {
    // The outline that is painted.
    std::vector<float> rough;
    // The same line without noise. Light and shade are taken from it, because the noise would make
    // them flicker from column to column.
    std::vector<float> smooth;
  };
  Range Peaks(float baseY, float amplitude, std::uint32_t salt, int count) {
    struct Peak {
      float x, height, halfWidth;
    };
    std::vector<Peak> peaks;
    for (int i = 0; i < count; ++i) {
      // Each peak keeps to its own slot and moves within the middle 60 percent of it, so peaks do
      // not bunch up.
      const float slot = (static_cast<float>(i) + rng_.Range(0.2f, 0.8f)) / static_cast<float>(count);
      // Slots cover the range from -0.1 to 1.1 of the width, so slopes also come in from outside
      // the picture. With five peaks the first lies between -0.052 and 0.092.
      peaks.push_back(
          {slot * w_ * 1.2f - 0.1f * w_, rng_.Range(0.55f, 1.0f) * amplitude, rng_.Range(0.12f, 0.22f) * w_});
    }
    const auto smooth = Profile([=](float x) {
      float top = 0.0f;
      // A peak is a straight slope to both sides, and where peaks overlap the higher one counts.
      for (const Peak& p : peaks) top = std::max(top, p.height * (1.0f - std::fabs(x - p.x) / p.halfWidth));
      // The floor of 0.12 of the amplitude fills the valleys between peaks.
      return baseY - std::max(top, 0.12f * amplitude);
    });
    auto rough = Profile(
        [&, this](float x) { return smooth[std::size_t(x)] - (Noise1(x, 9.0f, salt, 4) - 0.5f) * 0.12f * amplitude; });
    return {std::move(rough), smooth};
  }

  // Faces turned to the sun are lit, the others in shade.
  Paint FacetPaint(const std::vector<float>& heights, Rgba base) const {
    const float side = SunSide();
    const Rgba lit = Lighten(base, 0.18f * light_.ambient);
    const Rgba shade = Darken(base, 0.18f);
    // The paint holds its own copy of the heights and so stays usable after the caller's table is
    // gone.
    return [heights, side, lit, shade](Vec2 p) {
      const auto n = static_cast<int>(heights.size());
      // Keeps the lookups two columns to either side inside the table. The clamp needs a table of
      // at least five columns, or its limits would cross.
      const int x = std::clamp(static_cast<int>(p.x), 2, n - 3);
      const float slope = heights[std::size_t(x) + 2] - heights[std::size_t(x) - 2];
      return slope * side < 0.0f ? lit : shade;
    };
  }

  void SnowCapped(const Range& peaks, float snowY, Rgba rock, float depth, std::uint32_t salt) {
    const Shape range = BelowTable(peaks.rough, h_);
    Fill(c_, range, FacetPaint(peaks.smooth, Layer(rock, depth)));
    // A little noise keeps the snow line from being straight.
    const auto line = Profile([=, this](float x) { return snowY + 0.06f * h_ * (Noise1(x, 5.0f, salt, 3) - 0.5f); });
    // Snow lies where the mountain rises above the line; a peak that stays below it remains bare
    // rock.
    const Shape cap = Intersect(range, AboveTable(line, 0.0f));
    // Snow is treated as nearer than its rock, 0.6 for a depth of 0.25, so haze does not swallow
    // the white. The limit of 1 keeps the haze share from turning negative.
    Fill(c_, cap, FacetPaint(peaks.smooth, Layer(pal::kSnow, std::min(1.0f, depth + 0.35f))));
  }

  // x is the middle of the hut. The round body is an ellipse cut off at the ground.
  void Hut(float x, float groundY, float width, float depth) {
    const Rgba metal = Layer(pal::kOliveDark, depth);
    const Shape body = Intersect(Ellipse({x, groundY}, {width * 0.5f, width * 0.35f}),
                                 RectFromTo({x - width, groundY - width}, {x + width, groundY}));
    Fill(c_, body, metal);
    // The same ellipse raised by 0.02 of the width and cut at 0.26, so snow covers the crown and
    // stands slightly above the metal.
    Fill(c_,
         Intersect(Ellipse({x, groundY - width * 0.02f}, {width * 0.5f, width * 0.35f}),
                   RectFromTo({x - width, groundY - width}, {x + width, groundY - width * 0.26f})),
         Layer(pal::kSnow, depth));
    Fill(c_, RectFromTo({x - width * 0.08f, groundY - width * 0.16f}, {x + width * 0.08f, groundY}),
         Dark() ? pal::kAmber : Darken(metal, 0.5f));
  }

  // Everything is placed to the right of x0 except the fence, which starts 0.06 of the width to
  // its left and ends at 0.32. The fence comes last and so stands in front.
  void Base(float x0, float groundY) {
    const float depth = 0.65f;
    Hut(x0, groundY, 0.11f * w_, depth);
    Hut(x0 + 0.12f * w_, groundY, 0.09f * w_, depth);
    const float towerX = x0 + 0.22f * w_;
    const Rgba steel = Layer(pal::kGunmetalLight, depth);
    Fill(c_, RectFromTo({towerX - 1.5f * u_, groundY - 0.12f * h_}, {towerX + 1.5f * u_, groundY}), steel);
    Fill(c_, Circle({towerX, groundY - 0.15f * h_}, 0.045f * h_), Layer(pal::kOffWhite, depth));
    Fill(c_, Capsule({towerX + 0.06f * w_, groundY}, {towerX + 0.06f * w_, groundY - 0.3f * h_}, 0.5f * u_), steel);
    if (Dark()) Fill(c_, Circle({towerX + 0.06f * w_, groundY - 0.3f * h_}, 1.2f * u_), pal::kRed);
    for (float x = x0 - 0.06f * w_; x < x0 + 0.32f * w_; x += 4.0f * u_) {
      Fill(c_, RectFromTo({x, groundY - 3.5f * u_}, {x + 0.5f * u_, groundY + 1.0f}), steel);
    }
    Fill(c_, RectFromTo({x0 - 0.06f * w_, groundY - 3.0f * u_}, {x0 + 0.32f * w_, groundY - 2.6f * u_}), steel);
  }

  void Mountain() {
    const float snowLine = horizonY_ - 0.16f * h_;
    // Two ranges with different salts. The far one has its snow line higher up than the near one,
    // which is lower and less hazy.
    SnowCapped(Peaks(horizonY_, 0.42f * h_, 1, 5), snowLine - 0.06f * h_, pal::kSlateMid, 0.25f, 11);
    SnowCapped(Peaks(horizonY_ + 0.08f * h_, 0.24f * h_, 2, 4), snowLine + 0.08f * h_, pal::kSlate, 0.5f, 12);
    const auto slope = Profile([&](float x) { return horizonY_ + 0.12f * h_ - 0.04f * h_ * Noise1(x, 40.0f, 4); });
    Fill(c_, BelowTable(slope, h_), Layer(pal::kSnow, 0.6f));
    const Rgba pine = Layer(Hex(0x2c4a3a), 0.6f);
    for (float x = 0.0f; x < w_; x += rng_.Range(2.5f, 6.0f) * u_) {
      const float f = x / w_;
      // The half with the base is kept mostly open: 85 percent of its trees are skipped.
      const bool clearing = r_.mirror ? (f < 0.45f) : (f > 0.55f);
      if (clearing && rng_.Chance(0.85f)) continue;
      // x stays below the canvas width here, so it can index the table without a clamp.
      Pine({x, slope[std::size_t(x)] + 1.0f * u_}, rng_.Range(10.0f, 18.0f) * u_, pine);
    }
    const float baseX = r_.mirror ? 0.12f * w_ : 0.64f * w_;
    Base(baseX, slope[std::size_t(Clamp(baseX, 0.0f, w_ - 1.0f))] + 4.0f * u_);
    // The snow bank and the two big pines belong to the foreground and are optional.
    if (!r_.foreground) return;
    const auto bank = Profile([&](float x) { return h_ * 0.87f - 0.05f * h_ * Noise1(x, 25.0f, 5); });
    const Shape bankShape = BelowTable(bank, h_);
    Fill(c_, bankShape, Vertical(h_ * 0.82f, h_, Gradient(Layer(pal::kSnow, 0.95f), Layer(pal::kIce, 0.9f))));
    FillRim(c_, bankShape, {0.0f, -2.0f * u_}, WithAlpha(pal::kWhite, 0.5f));
    const Rgba nearPine = Layer(Hex(0x1c3328), 1.0f);
    // The big pines frame the picture at the edge away from the base, the second one a step
    // further in.
    const float side = r_.mirror ? w_ * 0.93f : w_ * 0.05f;
    Pine({side, h_ * 0.95f}, 0.45f * h_, nearPine);
    Pine({side + (r_.mirror ? -1.0f : 1.0f) * 0.06f * w_, h_ * 0.97f}, 0.32f * h_, nearPine);
  }

  // x is the middle of the cabin. The roof starts slightly below the top of the walls and covers
  // their edge.
  void Cabin(float x, float groundY, float width, float depth) {
    const Rgba wood = Layer(pal::kWood, depth);
    Fill(c_, RectFromTo({x - width * 0.5f, groundY - width * 0.45f}, {x + width * 0.5f, groundY}), wood);
    Fill(c_,
         Polygon({{x - width * 0.62f, groundY - width * 0.42f},
                  {x + width * 0.62f, groundY - width * 0.42f},
                  {x, groundY - width * 0.85f}}),
         Layer(pal::kGunmetal, depth));
    // Window gets the already hazed wood colour, so unlit panes are a darker shade of the wall.
    Window({x - width * 0.2f, groundY - width * 0.22f}, {width * 0.08f, width * 0.08f}, wood);
    Window({x + width * 0.2f, groundY - width * 0.22f}, {width * 0.08f, width * 0.08f}, wood);
  }

  // Three ground lines lie behind one another: a hazy ridge, hills with a row of small pines, and
  // a meadow. Cabin and tower stand on one side of the meadow and the larger trees on the other.
  void Forest() {
    Ridge(horizonY_, 0.1f * h_, 60.0f, pal::kSlateMid, 0.15f, 1);
    const auto hills = Profile([&](float x) { return horizonY_ + 0.06f * h_ - 0.08f * h_ * Noise1(x, 45.0f, 6); });
    Fill(c_, BelowTable(hills, h_), Layer(pal::kOliveDark, 0.4f));
    const Rgba far = Layer(Hex(0x34503a), 0.42f);
    // The step of at most 4 units is narrower than most of these trees, so they close into a wood.
    for (float x = 0.0f; x < w_; x += rng_.Range(2.0f, 4.0f) * u_) {
      Pine({x, hills[std::size_t(x)] + 2.0f * u_}, rng_.Range(8.0f, 13.0f) * u_, far);
    }
    const auto meadow = Profile([&](float x) { return horizonY_ + 0.16f * h_ - 0.03f * h_ * Noise1(x, 30.0f, 7); });
    Fill(c_, BelowTable(meadow, h_), Layer(pal::kOlive, 0.65f));
    const float cabinX = SideX(rng_.Range(0.6f, 0.75f));
    Cabin(cabinX, meadow[std::size_t(Clamp(cabinX, 0.0f, w_ - 1.0f))] + 2.0f * u_, 0.09f * w_, 0.68f);
    Watchtower(SideX(0.88f), meadow[std::size_t(Clamp(SideX(0.88f), 0.0f, w_ - 1.0f))] + 2.0f * u_, 0.22f * h_,
               Layer(pal::kWood, 0.7f));
    const Rgba mid = Layer(Hex(0x2f4a30), 0.75f);
    for (int i = 0; i < 6; ++i) {
      // Stays within 0.45 of the width, clear of the cabin, which starts at 0.6 at the nearest.
      const float x = SideX(rng_.Range(0.0f, 0.45f));
      const float y = meadow[std::size_t(Clamp(x, 0.0f, w_ - 1.0f))] + 3.0f * u_;
      // Both branches take one number from rng_, so the kind of tree does not affect the choices
      // that follow.
      if (rng_.Chance(0.5f)) {
        RoundTree({x, y}, rng_.Range(22.0f, 32.0f) * u_, mid);
      } else {
        Pine({x, y}, rng_.Range(24.0f, 36.0f) * u_, mid);
      }
    }
    if (!r_.foreground) return;
    const auto grass = Profile([&](float x) { return h_ * 0.92f - 0.04f * h_ * Noise1(x, 8.0f, 8); });
    Fill(c_, BelowTable(grass, h_), Layer(pal::kOliveDark, 1.0f));
  }

  void Snowfall() {
    // A generator of its own, so the amount of snow has no effect on other random choices.
    Rng flakes(r_.seed + 77u);
    // A 320x180 canvas gets 115 flakes, spread over the whole picture and not just the sky.
    const int count = static_cast<int>(w_ * h_ / 500.0f);
    for (int i = 0; i < count; ++i) {
      const Vec2 p{flakes.Range(0.0f, w_), flakes.Range(0.0f, h_)};
      Fill(c_, Circle(p, flakes.Range(0.4f, 1.1f) * u_), WithAlpha(pal::kSnow, flakes.Range(0.35f, 0.8f)));
    }
  }

  Canvas& c_;
  const SceneRecipe& r_;
  // Shared by the drawing steps, so their order decides which numbers each one gets.
  Rng rng_;
  SkyLight light_;
  float w_;
  float h_;
  // The drawing unit: one 180th of the canvas height, in pixels.
  float u_;
  // The horizon's y in pixels, from which most ground layers are measured.
  float horizonY_;
};

}  // namespace

// The Artist lives until the end of the statement, so its references stay valid while it paints.
void PaintLandscape(Canvas& canvas, const SceneRecipe& recipe) {
  Artist(canvas, recipe).DrawScene();
}

}  // namespace rl::assetgen
