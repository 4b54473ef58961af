/*
 * Paints each icon on a canvas of its own and saves it under icons/ by name. One queued job walks
 * the table from SimpleIcons, whose painters need nothing but the canvas, and then paints the cash
 * icon, which also needs the studio's text painter. Painters work back to front: Badge lays down
 * the rimmed shapes and plain Fill adds marks inside them. Coordinates are canvas pixels with y
 * growing downwards. A new icon needs a painter and a row in the table.
 */
#include "IconArt.h"

#include <string>
#include <utility>
#include <vector>

#include "Draw.h"
#include "Emblems.h"
#include "Palette.h"
#include "ShapeOps.h"

namespace rl::assetgen {
namespace {

// Bold shapes with a thick dark rim, so they still read when shown at a third of their size.
constexpr float kRim = 5.0f;
// The middle of the 96x96 canvas.
constexpr Vec2 kC{48.0f, 48.0f};

// Sends a shape through DrawBadge with the shared rim width, so changing kRim changes the icons
// drawn this way together.
void Badge(Canvas& c, const Shape& s, Rgba fill) {
  DrawBadge(c, s, fill, kRim);
}

// d mirrors the arrow about x = 48: the tip lies at 62 for right and at 34 for left.
Shape Chevron(bool right) {
  const float d = right ? 1.0f : -1.0f;
  return Union(Capsule({48.0f - 12.0f * d, 20.0f}, {48.0f + 14.0f * d, 48.0f}, 9.0f),
               Capsule({48.0f + 14.0f * d, 48.0f}, {48.0f - 12.0f * d, 76.0f}, 9.0f));
}

// The box reaches to x = 36 and the cone starts at 26, so the two overlap and join into one
// outline.
Shape Speaker() {
  return Union(RoundRect({26.0f, 48.0f}, {10.0f, 12.0f}, 2.0f),
               Polygon({{26.0f, 36.0f}, {48.0f, 18.0f}, {48.0f, 78.0f}, {26.0f, 60.0f}}));
}

// Each stem stands at the right edge of its head, and the slanted beam covers both stem tops.
Shape Note() {
  return Union({Ellipse({30.0f, 70.0f}, {11.0f, 8.5f}), Ellipse({66.0f, 62.0f}, {11.0f, 8.5f}),
                RectFromTo({36.0f, 24.0f}, {42.0f, 70.0f}), RectFromTo({72.0f, 16.0f}, {78.0f, 62.0f}),
                Polygon({{36.0f, 22.0f}, {78.0f, 12.0f}, {78.0f, 24.0f}, {36.0f, 34.0f}})});
}

Shape Slash() {
  return Capsule({20.0f, 20.0f}, {76.0f, 76.0f}, 5.0f);
}

// arm is half the length of a bar and half is half its thickness, so 25 and 9 give bars of 50 by
// 18.
Shape Cross(Vec2 c, float arm, float half) {
  return Union(RoundRect(c, {arm, half}, 3.0f), RoundRect(c, {half, arm}, 3.0f));
}

// The points mirror each other about x = 48, so a point moved on one side needs its partner moved
// too. Armour and Privacy both use this outline.
Shape Shield() {
  return Polygon({{48.0f, 12.0f},
                  {78.0f, 22.0f},
                  {76.0f, 50.0f},
                  {66.0f, 70.0f},
                  {48.0f, 84.0f},
                  {30.0f, 70.0f},
                  {20.0f, 50.0f},
                  {18.0f, 22.0f}});
}

// Two circles form the lobes and a triangle the point. Offsets and radii are written for s = 1 and
// grow about c; at 1.15 the tip lies 34.5 below c.
Shape Heart(Vec2 c, float s) {
  return Union({Circle(c + Vec2{-13.0f, -8.0f} * s, 16.0f * s), Circle(c + Vec2{13.0f, -8.0f} * s, 16.0f * s),
                Polygon({c + Vec2{-27.5f, -1.0f} * s, c + Vec2{27.5f, -1.0f} * s, c + Vec2{0.0f, 30.0f} * s})});
}

Shape Gear() {
  std::vector<Shape> teeth;
  Shape gear = Circle(kC, 26.0f);
  for (int i = 0; i < 8; ++i) {
    const float a = kTau * static_cast<float>(i) / 8.0f;
    // The tooth is turned by its own angle so that it points outwards. It spans radius 20 to 36,
    // so its root is buried in the disc of radius 26.
    gear = Union(gear, RotatedRect(kC + FromAngle(a, 28.0f), {8.0f, 7.0f}, a, 2.0f));
  }
  return Subtract(gear, Circle(kC, 11.0f));
}

void Medal(Canvas& c) {
  Badge(c, Polygon({{30.0f, 8.0f}, {44.0f, 8.0f}, {56.0f, 44.0f}, {42.0f, 48.0f}}), pal::kBlue);
  Badge(c, Polygon({{52.0f, 8.0f}, {66.0f, 8.0f}, {54.0f, 48.0f}, {40.0f, 44.0f}}), pal::kRed);
  // The coin comes after the ribbons and hangs over their crossing lower ends.
  DrawCoin(c, {48.0f, 62.0f}, 66.0f);
  Fill(c, Star({48.0f, 63.0f}, 15.0f, 6.5f, 5), pal::kAmberDark);
}

void Cash(Canvas& c, TextPainter& text) {
  // The two notes tilt in opposite directions, by -0.2 and 0.08 radians, so the back one shows
  // past the front one.
  const Shape back = RotatedRect({50.0f, 44.0f}, {36.0f, 21.0f}, -0.2f, 5.0f);
  Badge(c, back, pal::kGreenDark);
  const Shape note = RotatedRect({46.0f, 54.0f}, {37.0f, 22.0f}, 0.08f, 5.0f);
  Badge(c, note, pal::kGreen);
  // The border is taken from the note's own shape, shrunk by 5, so it keeps the same tilt.
  Fill(c, Outline(Grown(note, -5.0f), 2.0f), WithAlpha(pal::kGreenDark, 0.9f));
  Fill(c, Ellipse({46.0f, 54.0f}, {12.0f, 13.0f}), Hex(0x8fd39a));
  text.Draw(c, "$", {46.0f, 54.0f}, {.size = 24, .top = pal::kGreenDark, .bottom = pal::kGreenDark});
}

void Lock(Canvas& c) {
  DrawPadlock(c, {48.0f, 46.0f}, 88.0f);
}

void Grenade(Canvas& c) {
  Badge(c, Capsule({46.0f, 18.0f}, {66.0f, 28.0f}, 5.0f), pal::kSteel);
  Badge(c, Ring({30.0f, 26.0f}, 9.0f, 5.0f), pal::kSteel);
  Badge(c, RoundRect({48.0f, 26.0f}, {10.0f, 7.0f}, 2.0f), pal::kSteel);
  const Shape body = Ellipse({48.0f, 58.0f}, {26.0f, 30.0f});
  // The body is painted after lever, ring and neck, and covers the foot of the neck.
  Badge(c, body, pal::kOlive);
  // The bands are as wide as the canvas and clipped to the body, so they end at its edge at any
  // height.
  for (float y : {48.0f, 62.0f, 76.0f})
    Fill(c, Intersect(body, RectFromTo({0.0f, y - 1.5f}, {96.0f, y + 1.5f})), pal::kOliveDark);
  Fill(c, Intersect(body, RectFromTo({46.5f, 0.0f}, {49.5f, 96.0f})), pal::kOliveDark);
}

void Armour(Canvas& c) {
  Badge(c, Shield(), pal::kSlateMid);
  const Shape inner =
      Polygon({{48.0f, 22.0f}, {68.0f, 29.0f}, {66.0f, 50.0f}, {48.0f, 72.0f}, {30.0f, 50.0f}, {28.0f, 29.0f}});
  Fill(c, inner, pal::kSlateLight);
  // Shades the right half. Its points repeat the first four of inner, so the two lists have to
  // change together.
  Fill(c, Polygon({{48.0f, 22.0f}, {68.0f, 29.0f}, {66.0f, 50.0f}, {48.0f, 72.0f}}), WithAlpha(pal::kSlate, 0.5f));
}

void Health(Canvas& c) {
  Badge(c, RoundRect(kC, {36.0f, 36.0f}, 12.0f), pal::kOffWhite);
  Fill(c, Cross(kC, 25.0f, 9.0f), pal::kRed);
}

void Clock(Canvas& c) {
  Badge(c, Circle(kC, 38.0f), pal::kOffWhite);
  for (int i = 0; i < 12; ++i) {
    const float a = kTau * static_cast<float>(i) / 12.0f;
    // Ticks stand 30 degrees apart. Those at i = 0, 3, 6 and 9 start at radius 22 instead of 25,
    // which makes the quarter hours longer.
    Fill(c, Capsule(kC + FromAngle(a, 28.0f), kC + FromAngle(a, i % 3 == 0 ? 22.0f : 25.0f), 2.0f), pal::kGreyDark);
  }
  Fill(c, Capsule(kC, kC + Vec2{0.0f, -24.0f}, 3.5f), pal::kInk);
  Fill(c, Capsule(kC, kC + Vec2{16.0f, 8.0f}, 3.5f), pal::kInk);
  Fill(c, Circle(kC, 5.0f), pal::kRed);
}

void Pause(Canvas& c) {
  Badge(c, RoundRect({34.0f, 48.0f}, {9.0f, 28.0f}, 4.0f), pal::kOffWhite);
  Badge(c, RoundRect({62.0f, 48.0f}, {9.0f, 28.0f}, 4.0f), pal::kOffWhite);
}

void Play(Canvas& c) {
  // Growing moves the edges out by 4, so the triangle is larger than its points say.
  Badge(c, Grown(Polygon({{32.0f, 22.0f}, {74.0f, 48.0f}, {32.0f, 74.0f}}), 4.0f), pal::kOffWhite);
}

void Back(Canvas& c) {
  // Head and shaft overlap between x = 36 and 42, and the union keeps a rim from crossing the
  // joint.
  Badge(
      c,
      Union(Polygon({{14.0f, 48.0f}, {42.0f, 20.0f}, {42.0f, 76.0f}}), RoundRect({58.0f, 48.0f}, {22.0f, 10.0f}, 4.0f)),
      pal::kOffWhite);
}

void Close(Canvas& c) {
  Badge(c, Union(Capsule({26.0f, 26.0f}, {70.0f, 70.0f}, 9.0f), Capsule({70.0f, 26.0f}, {26.0f, 70.0f}, 9.0f)),
        pal::kOffWhite);
}

void Settings(Canvas& c) {
  Badge(c, Gear(), pal::kGreyLight);
}

void Shop(Canvas& c) {
  Badge(c, Capsule({10.0f, 20.0f}, {22.0f, 20.0f}, 5.0f), pal::kGreyLight);
  // The basket covers the end of the handle, and the wheels come last, over the lower bar.
  Badge(c, Polygon({{20.0f, 22.0f}, {84.0f, 30.0f}, {76.0f, 62.0f}, {30.0f, 62.0f}}), pal::kAmber);
  Fill(c, Capsule({34.0f, 40.0f}, {74.0f, 44.0f}, 2.0f), pal::kAmberDark);
  Badge(c, RoundRect({52.0f, 68.0f}, {24.0f, 3.5f}, 3.0f), pal::kGreyLight);
  Badge(c, Circle({34.0f, 80.0f}, 7.0f), pal::kGreyDark);
  Badge(c, Circle({70.0f, 80.0f}, 7.0f), pal::kGreyDark);
}

void Quest(Canvas& c) {
  Badge(c, RoundRect({48.0f, 52.0f}, {30.0f, 38.0f}, 6.0f), pal::kWoodLight);
  Fill(c, RoundRect({48.0f, 54.0f}, {23.0f, 30.0f}, 3.0f), pal::kOffWhite);
  // The clip comes after the board because it lies across its top edge at y = 14.
  Badge(c, RoundRect({48.0f, 16.0f}, {14.0f, 7.0f}, 3.0f), pal::kSteel);
  for (float y : {40.0f, 54.0f, 68.0f}) {
    Fill(c, Capsule({32.0f, y}, {35.0f, y}, 3.0f), pal::kGreen);
    Fill(c, Capsule({42.0f, y}, {63.0f, y}, 2.5f), pal::kGrey);
  }
}

void Score(Canvas& c) {
  Badge(c, Ring({24.0f, 34.0f}, 10.0f, 5.0f), pal::kAmber);
  Badge(c, Ring({72.0f, 34.0f}, 10.0f, 5.0f), pal::kAmber);
  Badge(c, RoundRect({48.0f, 80.0f}, {20.0f, 6.0f}, 2.0f), pal::kWood);
  Badge(c, RectFromTo({43.0f, 56.0f}, {53.0f, 74.0f}), pal::kAmber);
  // The lower part of an ellipse, cut flat at y = 16. It reaches down to y = 62, over the top of
  // the stem, and hides the inner sides of the two handles.
  const Shape cup = Intersect(Ellipse({48.0f, 22.0f}, {26.0f, 40.0f}), RectFromTo({0.0f, 16.0f}, {96.0f, 96.0f}));
  Badge(c, cup, pal::kAmber);
  Fill(c, Star({48.0f, 36.0f}, 10.0f, 4.5f, 5), pal::kAmberDark);
}

void SoundWaves(Canvas& c) {
  for (float r : {16.0f, 30.0f}) {
    // The half plane keeps what lies to the right of x = 54, so the rings become arcs in front of
    // the speaker.
    Badge(c, Intersect(Ring({48.0f, 48.0f}, r, 6.0f), HalfPlane({54.0f, 48.0f}, {-1.0f, 0.0f}, {48, 0, 96, 96})),
          pal::kOffWhite);
  }
}

void SoundOn(Canvas& c) {
  Badge(c, Speaker(), pal::kOffWhite);
  SoundWaves(c);
}

// Shares Speaker with SoundOn, so the icon does not jump when the setting is switched.
void SoundOff(Canvas& c) {
  Badge(c, Speaker(), pal::kOffWhite);
  Badge(c, Union(Capsule({60.0f, 36.0f}, {82.0f, 60.0f}, 5.0f), Capsule({82.0f, 36.0f}, {60.0f, 60.0f}, 5.0f)),
        pal::kRed);
}

void MusicOn(Canvas& c) {
  Badge(c, Note(), pal::kOffWhite);
}

void MusicOff(Canvas& c) {
  Badge(c, Note(), pal::kOffWhite);
  // A separate badge, so the slash has its own rim where it crosses the note.
  Badge(c, Slash(), pal::kRed);
}

void Video(Canvas& c) {
  Badge(c, RoundRect({40.0f, 50.0f}, {28.0f, 22.0f}, 6.0f), pal::kOffWhite);
  Badge(c, Polygon({{68.0f, 44.0f}, {88.0f, 30.0f}, {88.0f, 70.0f}, {68.0f, 56.0f}}), pal::kOffWhite);
  Fill(c, Polygon({{32.0f, 38.0f}, {52.0f, 50.0f}, {32.0f, 62.0f}}), pal::kRed);
}

void Check(Canvas& c) {
  // Both strokes share the point (40, 70), where they join into one tick.
  Badge(c, Union(Capsule({20.0f, 50.0f}, {40.0f, 70.0f}, 9.0f), Capsule({40.0f, 70.0f}, {76.0f, 28.0f}, 9.0f)),
        pal::kGreen);
}

void Rate(Canvas& c) {
  Badge(c, Heart({48.0f, 48.0f}, 1.15f), pal::kRed);
  Fill(c, Circle({34.0f, 36.0f}, 6.0f), WithAlpha(pal::kWhite, 0.55f), {.softness = 3.0f});
}

void MoreGames(Canvas& c) {
  const Rgba colours[] = {pal::kAmber, pal::kBlue, pal::kGreen, pal::kRed};
  for (int i = 0; i < 4; ++i) {
    const int column = i % 2;
    const int row = i / 2;
    // Index 3 gives column 1 and row 1, so its centre is (66, 66).
    const Vec2 centre{30.0f + 36.0f * float(column), 30.0f + 36.0f * float(row)};
    Badge(c, RoundRect(centre, {14.0f, 14.0f}, 5.0f), colours[i]);
  }
}

void Privacy(Canvas& c) {
  Badge(c, Shield(), pal::kTeal);
  const Vec2 hole{48.0f, 42.0f};
  // The slot's corners are given relative to hole, so the keyhole moves as one piece.
  Fill(c,
       Union(Circle(hole, 8.0f), Polygon({hole + Vec2{-4.0f, 2.0f}, hole + Vec2{4.0f, 2.0f}, hole + Vec2{7.0f, 24.0f},
                                          hole + Vec2{-7.0f, 24.0f}})),
       pal::kInk);
}

void Exit(Canvas& c) {
  Badge(c, RoundRect({34.0f, 48.0f}, {20.0f, 34.0f}, 4.0f), pal::kWoodLight);
  Fill(c, Polygon({{22.0f, 18.0f}, {44.0f, 24.0f}, {44.0f, 78.0f}, {22.0f, 80.0f}}), pal::kWood);
  Fill(c, Circle({39.0f, 50.0f}, 3.0f), pal::kAmber);
  // Painted last, so the arrow lies over the door.
  Badge(
      c,
      Union(RoundRect({62.0f, 48.0f}, {12.0f, 6.0f}, 2.0f), Polygon({{70.0f, 32.0f}, {88.0f, 48.0f}, {70.0f, 64.0f}})),
      pal::kOffWhite);
}

void Headshot(Canvas& c) {
  Badge(c,
        Union(Circle({48.0f, 40.0f}, 20.0f),
              Intersect(Ellipse({48.0f, 90.0f}, {32.0f, 26.0f}), RectFromTo({0, 0}, {96, 90}))),
        pal::kGreyLight);
  Fill(c, Ring({48.0f, 40.0f}, 16.0f, 5.0f), pal::kRed);
  for (int i = 0; i < 4; ++i) {
    const Vec2 d = FromAngle(kPi * 0.5f * static_cast<float>(i));
    // The marks run from radius 10 to 26 and cross the ring, centred on the head and not on the
    // canvas.
    Fill(c, Capsule(Vec2{48.0f, 40.0f} + d * 10.0f, Vec2{48.0f, 40.0f} + d * 26.0f, 2.5f), pal::kRed);
  }
}

void Restart(Canvas& c) {
  // The gap runs from about -101 to -9 degrees. With y pointing down that is the upper right, and
  // the arrow head sits at its upper end.
  const Shape arc = Subtract(Ring(kC, 26.0f, 12.0f), Pie(kC, 40.0f, -kPi * 0.5f - 0.2f, -kPi * 0.05f));
  const Shape head = Polygon({{52.0f, 6.0f}, {72.0f, 22.0f}, {50.0f, 36.0f}});
  Badge(c, Union(arc, head), pal::kOffWhite);
}

void Home(Canvas& c) {
  Badge(c,
        Union(Polygon({{48.0f, 12.0f}, {86.0f, 46.0f}, {10.0f, 46.0f}}),
              RectFromTo({20.0f, 40.0f}, {76.0f, 82.0f}, 3.0f)),
        pal::kOffWhite);
  Fill(c, RoundRect({48.0f, 70.0f}, {8.0f, 12.0f}, 2.0f), pal::kWood);
}

void Ammo(Canvas& c) {
  for (int i = 0; i < 3; ++i) {
    const float x = 28.0f + 20.0f * float(i);
    const Shape tip = Union(Ellipse({x, 32.0f}, {7.5f, 16.0f}), RectFromTo({x - 7.5f, 32.0f}, {x + 7.5f, 40.0f}));
    // The ellipse reaches down to y = 48; cutting it at 40 ends the tip where the case begins.
    Badge(c, Intersect(tip, RectFromTo({0, 0}, {96, 40})), Hex(0xc87a4a));
    Badge(c, RectFromTo({x - 8.0f, 40.0f}, {x + 8.0f, 84.0f}, 2.0f), pal::kAmber);
    Fill(c, RectFromTo({x - 8.0f, 76.0f}, {x + 8.0f, 79.0f}), pal::kAmberDark);
  }
}

void Enemy(Canvas& c) {
  const Shape body = Union(Circle({48.0f, 46.0f}, 18.0f),
                           Intersect(Ellipse({48.0f, 96.0f}, {36.0f, 30.0f}), RectFromTo({0, 0}, {96, 92})));
  Badge(c, body, pal::kRed);
  // The dome is a circle cut at y = 40, and the brim lies across the cut.
  const Shape helmet = Union(Intersect(Circle({48.0f, 40.0f}, 23.0f), RectFromTo({0, 0}, {96, 40})),
                             RoundRect({48.0f, 40.0f}, {27.0f, 4.0f}, 3.0f));
  Badge(c, helmet, pal::kRedDark);
  Fill(c, RoundRect({48.0f, 52.0f}, {12.0f, 3.5f}, 3.0f), pal::kInk);
}

using IconFn = void (*)(Canvas&);

// Built on the first call and kept. The first value of a pair becomes the file name, so names have
// to be unique. The lambdas capture nothing, which is what lets them convert to IconFn.
const std::vector<std::pair<const char*, IconFn>>& SimpleIcons() {
  static const std::vector<std::pair<const char*, IconFn>> icons = {
      {"medal", Medal},
      {"lock", Lock},
      {"grenade", Grenade},
      {"armour", Armour},
      {"health", Health},
      {"clock", Clock},
      {"pause", Pause},
      {"play", Play},
      {"back", Back},
      {"close", Close},
      {"settings", Settings},
      {"shop", Shop},
      {"quest", Quest},
      {"score", Score},
      {"sound_on", SoundOn},
      {"sound_off", SoundOff},
      {"music_on", MusicOn},
      {"music_off", MusicOff},
      {"video", Video},
      {"check", Check},
      {"rate", Rate},
      {"more_games", MoreGames},
      {"privacy", Privacy},
      {"exit", Exit},
      {"headshot", Headshot},
      {"restart", Restart},
      {"home", Home},
      {"ammo", Ammo},
      {"enemy", Enemy},
      {"star", [](Canvas& c) { DrawStar(c, kC, 96.0f, true); }},
      {"star_empty", [](Canvas& c) { DrawStar(c, kC, 96.0f, false); }},
      {"next", [](Canvas& c) { Badge(c, Chevron(true), pal::kOffWhite); }},
      {"prev", [](Canvas& c) { Badge(c, Chevron(false), pal::kOffWhite); }},
  };
  return icons;
}

}  // namespace

void QueueIconArt(JobQueue& queue) {
  // The icons form a single job, so they are painted one after another on one thread, and an
  // exception in one ends the job before the rest.
  queue.Add("icons", [](Studio& studio) {
    for (const auto& [name, paint] : SimpleIcons()) {
      Canvas canvas(96, 96);
      paint(canvas);
      studio.Save(std::string("icons/") + name, canvas);
    }
    Canvas cash(96, 96);
    Cash(cash, studio.Text());
    studio.Save("icons/cash", cash);
  });
}

}  // namespace rl::assetgen
