/*
 * Paints the soldier poses, the barrel and the explosion as 128 by 128 sprites and saves them
 * through the studio. Drawing runs back to front, so the order of calls is part of each picture.
 * Body parts go through Piece for their rim and shading, and the poses share Legs, Torso, Head and
 * Arm. The hit and dead poses paint an upright figure on a canvas of its own, then place it tilted
 * on the final one.
 */
#include "SoldierArt.h"

#include <cmath>

#include "Draw.h"
#include "Filters.h"
#include "Palette.h"
#include "Resample.h"
#include "ShapeOps.h"

namespace rl::assetgen {
namespace {

const Rgba kJacket = Hex(0x5f6b3c);
const Rgba kVest = Hex(0x454f2c);
const Rgba kTrousers = Hex(0x4f5a33);
const Rgba kHelmet = Hex(0x56633a);
const Rgba kBoot = Hex(0x23211e);
const Rgba kGloveDark = Hex(0x2f2d2a);
const Rgba kRifle = Hex(0x25282d);

// A piece of the figure: dark rim first, then a top-lit fill.
void Piece(Canvas& c, const Shape& s, Rgba colour, float rim = 1.6f) {
  // The grown copy lies underneath, so only a band as wide as the rim stays visible around the
  // fill. The shading spans the piece's own box, so even a small part gets the full light-to-dark
  // range.
  Fill(c, Grown(s, rim), pal::kInk);
  const Bounds b = s.Box();
  Fill(c, s, Vertical(b.y0, b.y1, Gradient(Lighten(colour, 0.15f), Darken(colour, 0.15f))));
}

void Legs(Canvas& c) {
  for (float side : {-1.0f, 1.0f}) {
    // Mirrored about x = 64, the canvas centre: the legs stand at 56.5 and 71.5, and each boot
    // sits one pixel further out.
    const float x = 64.0f + side * 7.5f;
    Piece(c, RoundRect({x, 97.0f}, {6.5f, 18.0f}, 4.0f), kTrousers);
    Fill(c, RoundRect({x, 100.0f}, {5.5f, 3.5f}, 2.0f), Darken(kTrousers, 0.3f));
    Piece(c, RoundRect({x + side * 1.0f, 119.0f}, {7.5f, 5.0f}, 2.5f), kBoot);
  }
}

void Torso(Canvas& c) {
  const Shape body = Polygon({{44.0f, 44.0f}, {84.0f, 44.0f}, {80.0f, 80.0f}, {48.0f, 80.0f}});
  Piece(c, Grown(body, 2.0f), kJacket);
  Piece(c, RoundRect({64.0f, 60.0f}, {14.0f, 15.0f}, 4.0f), kVest, 1.0f);
  for (float x : {55.0f, 64.0f, 73.0f}) Piece(c, RoundRect({x, 69.0f}, {3.5f, 4.5f}, 1.5f), Darken(kVest, 0.1f), 0.8f);
  // Covers the jacket's lower edge, which ends at y = 82 after growing by 2.
  Piece(c, RectFromTo({47.0f, 78.0f}, {81.0f, 82.0f}, 1.0f), kBoot, 1.0f);
  Fill(c, RoundRect({64.0f, 80.0f}, {3.0f, 2.0f}, 1.0f), pal::kSteel);
}

// The anchor is not the centre of the head: with {64, 20} the face is centred at y = 27 and the
// helmet starts at y = 9.5. The neck comes first so the face hides its top, and the helmet follows
// the straps so it hides their upper ends.
void Head(Canvas& c, Vec2 at) {
  Piece(c, RectFromTo(at + Vec2{-4.5f, 10.0f}, at + Vec2{4.5f, 18.0f}), pal::kSkinShade);
  const Shape face = Ellipse(at + Vec2{0.0f, 7.0f}, {9.0f, 10.5f});
  Piece(c, face, pal::kSkin);
  // Clipping to the face keeps the shaded jaw inside its outline.
  Fill(c, Intersect(face, RectFromTo(at + Vec2{-12.0f, 13.0f}, at + Vec2{12.0f, 20.0f})),
       WithAlpha(pal::kSkinShade, 0.6f));
  for (float side : {-1.0f, 1.0f}) {
    Fill(c, Ellipse(at + Vec2{side * 3.8f, 6.0f}, {1.8f, 1.4f}), pal::kInk);
    Fill(c, Capsule(at + Vec2{side * 8.5f, 2.0f}, at + Vec2{side * 5.0f, 15.0f}, 0.7f), Darken(kHelmet, 0.4f));
  }
  Fill(c, Capsule(at + Vec2{-2.5f, 12.5f}, at + Vec2{2.5f, 12.5f}, 0.6f), Hex(0x7a4a35));
  const Shape dome =
      Intersect(Circle(at + Vec2{0.0f, 2.0f}, 12.5f), RectFromTo(at + Vec2{-14.0f, -14.0f}, at + Vec2{14.0f, 2.0f}));
  // Dome and brim are joined before drawing, so no rim line runs between them.
  Piece(c, Union(dome, RoundRect(at + Vec2{0.0f, 1.5f}, {14.0f, 2.8f}, 2.5f)), kHelmet);
  FillRim(c, dome, {1.5f, 2.5f}, WithAlpha(pal::kWhite, 0.2f));
  Fill(c, Capsule(at + Vec2{-7.0f, -4.0f}, at + Vec2{7.0f, -4.0f}, 1.0f), Darken(kHelmet, 0.25f));
}

void Arm(Canvas& c, Vec2 shoulder, Vec2 elbow, Vec2 hand) {
  Piece(c, Capsule(shoulder, elbow, 5.5f), kJacket);
  Piece(c, Capsule(elbow, hand, 4.8f), kJacket);
  Piece(c, Circle(hand, 4.2f), kGloveDark, 1.2f);
}

void RifleAcross(Canvas& c) {
  const Vec2 butt{88.0f, 70.0f};
  const Vec2 muzzle{30.0f, 88.0f};
  Piece(c, Capsule(butt, muzzle, 3.0f), kRifle);
  // Parts are placed along the line from butt to muzzle: 0.42 of the way is about (63.6, 77.6),
  // and the offset hangs this one below it.
  Piece(c, RotatedRect(Lerp(butt, muzzle, 0.42f) + Vec2{1.0f, 7.0f}, {2.5f, 6.0f}, -0.1f, 1.0f), kRifle, 1.0f);
  Piece(c, RotatedRect(Lerp(butt, muzzle, 0.15f), {6.0f, 4.5f}, -0.3f, 1.5f), kRifle, 1.0f);
}

void FigureIdle(Canvas& c) {
  Legs(c);
  Torso(c);
  Head(c, {64.0f, 20.0f});
  // The rifle goes between torso and arms so that both gloves close over it.
  RifleAcross(c);
  Arm(c, {47.0f, 47.0f}, {42.0f, 66.0f}, {47.0f, 80.0f});
  Arm(c, {81.0f, 47.0f}, {87.0f, 62.0f}, {74.0f, 74.0f});
}

// Rifle pointed at the player: seen end-on, so mostly the muzzle and the front of the gun.
void FigureAim(Canvas& c, bool firing) {
  Legs(c);
  Torso(c);
  Head(c, {66.0f, 20.0f});
  // One arm lies behind the gun and the other in front, so the gun is painted between the two
  // calls.
  Arm(c, {81.0f, 47.0f}, {86.0f, 60.0f}, {72.0f, 54.0f});
  Piece(c, Polygon({{54.0f, 36.0f}, {62.0f, 36.0f}, {78.0f, 50.0f}, {74.0f, 58.0f}, {58.0f, 50.0f}}), kRifle, 1.2f);
  Piece(c, RotatedRect({68.0f, 60.0f}, {3.0f, 7.0f}, 0.2f, 1.0f), kRifle, 1.0f);
  Arm(c, {47.0f, 47.0f}, {42.0f, 58.0f}, {58.0f, 46.0f});
  Piece(c, Circle({56.0f, 38.0f}, 4.5f), Hex(0x3a3f46), 1.2f);
  Fill(c, Circle({56.0f, 38.0f}, 2.2f), pal::kInk);
  // Aim and fire are the same picture up to here; firing only adds the flash, centred on the
  // muzzle.
  if (!firing) return;
  const Vec2 m{56.0f, 38.0f};
  Fill(c, Circle(m, 24.0f), Radial(m, 24.0f, Gradient(Hex(0xffd37c, 0.9f), Hex(0xe9853a, 0.0f))));
  Fill(c, Star(m, 20.0f, 6.0f, 7, 0.3f), Hex(0xffe3a3), {.softness = 1.5f});
  Fill(c, Circle(m, 6.0f), pal::kWhite, {.softness = 2.0f});
}

// Turns a picture about `pivot` and puts that point at `to`.
Placement Pivoted(Vec2 pivot, Vec2 to, float angle, float scale = 1.0f) {
  // Apply gives offset + Rotated(p * scale), so subtracting the scaled and turned pivot makes it
  // land exactly on the target point.
  return {.offset = to - assetgen::Rotated(pivot * scale, angle), .scale = scale, .angle = angle};
}

void PaintHit(Studio& studio) {
  Canvas figure(128, 128);
  FigureIdle(figure);
  TintCanvas(figure, pal::kRed, 0.45f);
  Canvas canvas(128, 128);
  // The pivot is at the soles of the boots (119 + 5 = 124), so the figure leans while its feet
  // stay near the ground.
  DrawCanvas(canvas, figure, Pivoted({64.0f, 124.0f}, {72.0f, 125.0f}, -0.24f));
  studio.Save("sprites/soldier_hit", canvas);
}

void PaintDead(Studio& studio) {
  Canvas figure(128, 128);
  Legs(figure);
  Torso(figure);
  Head(figure, {64.0f, 20.0f});
  Arm(figure, {47.0f, 47.0f}, {36.0f, 56.0f}, {30.0f, 42.0f});
  Arm(figure, {81.0f, 47.0f}, {90.0f, 58.0f}, {96.0f, 72.0f});
  Desaturate(figure, 0.3f);
  Canvas canvas(128, 128);
  // Shadow and dropped rifle go straight onto the final canvas, so the body lies over them and
  // they escape its turn and its loss of colour.
  Fill(canvas, Ellipse({64.0f, 116.0f}, {58.0f, 9.0f}), WithAlpha(pal::kInk, 0.35f), {.softness = 6.0f});
  const Shape rifle = Capsule({30.0f, 124.0f}, {90.0f, 121.0f}, 2.5f);
  Fill(canvas, Grown(rifle, 1.5f), pal::kInk);
  Fill(canvas, rifle, kRifle);
  // Lying on its back along the ground, head to the left.
  DrawCanvas(canvas, figure, Pivoted({64.0f, 65.0f}, {64.0f, 104.0f}, -kPi * 0.5f, 0.92f));
  studio.Save("sprites/soldier_dead", canvas);
}

void PaintBarrel(Studio& studio) {
  Canvas c(128, 128);
  Fill(c, Ellipse({64.0f, 118.0f}, {36.0f, 7.0f}), WithAlpha(pal::kInk, 0.4f), {.softness = 5.0f});
  const Shape body = RoundRect({64.0f, 70.0f}, {32.0f, 46.0f}, 8.0f);
  Fill(c, Grown(body, 2.5f), pal::kInk);
  // The gradient runs across the full width of the body, x 32 to 96, so its brightest stop at 0.5
  // falls on the centre line at 64.
  Fill(c, body,
       Linear({32.0f, 0.0f}, {96.0f, 0.0f},
              Gradient({{0.0f, Hex(0x7a2a22)}, {0.35f, Hex(0xd5453a)}, {0.5f, Hex(0xe2665a)}, {1.0f, Hex(0x6a221c)}})));
  for (float y : {40.0f, 100.0f})
    Fill(c, RectFromTo({32.0f, y - 2.5f}, {96.0f, y + 2.5f}), WithAlpha(pal::kInk, 0.45f));
  Fill(c, Ellipse({64.0f, 26.0f}, {30.0f, 5.0f}), Hex(0x8e2a23));
  Fill(c, Circle({76.0f, 26.0f}, 3.0f), pal::kGunmetal);
  const Shape label = Polygon({{64.0f, 52.0f}, {82.0f, 84.0f}, {46.0f, 84.0f}});
  Fill(c, Grown(label, 2.0f), pal::kInk);
  Fill(c, label, pal::kAmber);
  Fill(c, Union(Circle({64.0f, 75.0f}, 5.0f), Polygon({{59.0f, 74.0f}, {64.0f, 60.0f}, {69.0f, 74.0f}})), pal::kInk);
  studio.Save("sprites/barrel", c);
}

void PaintExplosion(Studio& studio) {
  Canvas c(128, 128);
  const Vec2 centre{64.0f, 66.0f};
  struct Puff {
    Vec2 at;
    float r;
  };
  const Puff smoke[] = {{{40, 44}, 20}, {{88, 46}, 19}, {{64, 30}, 22}, {{34, 78}, 18}, {{94, 80}, 17}, {{64, 96}, 18}};
  // Smoke, then fire, then the white core: the later layers sit closer to the centre and leave
  // dark puffs visible round the edge.
  for (const Puff& p : smoke) Fill(c, Circle(p.at, p.r), WithAlpha(Hex(0x3a3632), 0.8f), {.softness = 8.0f});
  const Puff fire[] = {{{52, 58}, 22}, {{76, 60}, 21}, {{64, 76}, 22}, {{62, 46}, 18}};
  for (const Puff& p : fire) {
    Fill(c, Circle(p.at, p.r), Radial(p.at, p.r, Gradient(Hex(0xffd37c), Hex(0xc2402a, 0.9f))), {.softness = 5.0f});
  }
  Fill(c, Circle(centre, 24.0f), Radial(centre, 24.0f, Gradient(Hex(0xffffff), Hex(0xffd37c, 0.0f))),
       {.softness = 8.0f});
  Fill(c, Star(centre, 60.0f, 18.0f, 9, 0.2f), WithAlpha(Hex(0xf5b232), 0.5f),
       {.softness = 6.0f, .mode = BlendMode::Add});
  studio.Save("sprites/explosion", c);
}

}  // namespace

// Each sprite gets a fresh canvas and the jobs capture nothing, so what they share is the studio.
void QueueSoldierArt(JobQueue& queue) {
  queue.Add("soldier sprites", [](Studio& studio) {
    Canvas idle(128, 128);
    FigureIdle(idle);
    studio.Save("sprites/soldier", idle);
    Canvas aim(128, 128);
    FigureAim(aim, false);
    studio.Save("sprites/soldier_aim", aim);
    Canvas fire(128, 128);
    FigureAim(fire, true);
    studio.Save("sprites/soldier_fire", fire);
    PaintHit(studio);
    PaintDead(studio);
  });
  queue.Add("props", [](Studio& studio) {
    PaintBarrel(studio);
    PaintExplosion(studio);
  });
}

}  // namespace rl::assetgen
