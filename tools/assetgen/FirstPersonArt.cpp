/*
 * Paints what the player sees in first person: held guns, a grenade, the scope, the muzzle flash
 * and screen overlays. A gun is drawn flat from the side, then warped into perspective, and the
 * hands are placed at the warped grip points. The layer order decides what lies in front, since
 * later fills cover earlier ones. QueueFirstPersonArt registers the work as jobs, and each painter
 * saves its results through the Studio it is given.
 */
#include "FirstPersonArt.h"

#include <string>

#include "Draw.h"
#include "Palette.h"
#include "Resample.h"
#include "ShapeOps.h"
#include "WeaponArt.h"

namespace rl::assetgen {
namespace {

// The side view is drawn three times larger than its 320 by 160 frame, giving the warp 960 by 480
// pixels to sample.
constexpr float kModelScale = 3.0f;
const Rgba kSleeve = Hex(0x4d5a34);
const Rgba kGlove = Hex(0x2a2c2e);

// Where the side view lands on screen: the rear close to the bottom right, the muzzle far off
// towards the middle, so the player looks along the right-hand side of the gun.
struct Hold {
  Vec2 rear;  // centre line at the back of the frame
  // Height on screen of the whole side frame at this end, not of the gun alone. Being larger than
  // muzzleHeight, it produces the perspective.
  float rearHeight;
  Vec2 muzzle;  // centre line at the front of the frame
  float muzzleHeight;
};

Hold HoldFor(GunFamily family) {
  switch (family) {
    case GunFamily::Pistol:
      return {{400.0f, 250.0f}, 380.0f, {225.0f, 165.0f}, 250.0f};
    case GunFamily::Smg:
      return {{520.0f, 330.0f}, 420.0f, {200.0f, 175.0f}, 250.0f};
    case GunFamily::Shotgun:
    case GunFamily::Sniper:
      return {{560.0f, 330.0f}, 400.0f, {190.0f, 160.0f}, 210.0f};
    case GunFamily::Rifle:
      // Rifles use the hold returned after the switch, which also serves any value not listed.
      break;
  }
  return {{560.0f, 330.0f}, 410.0f, {190.0f, 165.0f}, 220.0f};
}

Warp WarpFor(const Hold& hold, float w, float h) {
  // The centre line sits 70 units down a frame of 160, or 0.4375 of the height.
  const float centre = 70.0f / 160.0f;  // the gun's centre line in its frame
  // Order is rear top, muzzle top, muzzle bottom, rear bottom. For the pistol the rear top is 250
  // - 380 * 0.4375 = 83.75 and the rear bottom 463.75, past the 360-pixel canvas, so the frame
  // runs off the screen.
  const Vec2 corners[4] = {hold.rear - Vec2{0.0f, hold.rearHeight * centre},
                           hold.muzzle - Vec2{0.0f, hold.muzzleHeight * centre},
                           hold.muzzle + Vec2{0.0f, hold.muzzleHeight * (1.0f - centre)},
                           hold.rear + Vec2{0.0f, hold.rearHeight * (1.0f - centre)}};
  return Warp(w, h, corners);
}

void Sleeve(Canvas& c, Vec2 from, Vec2 to, float width) {
  const Shape arm = TaperedCapsule(from, to, width, width * 0.8f);
  Fill(c, Grown(arm, 3.0f), pal::kInk);
  Fill(c, arm, Linear(from, to, Gradient(Darken(kSleeve, 0.25f), kSleeve)));
  FillRim(c, arm, {-4.0f, 4.0f}, WithAlpha(pal::kWhite, 0.15f));
  // The cuff is a short, darker capsule at the hand end, pointing back along the arm.
  Fill(c, Grown(Capsule(to, to + Normalized(from - to) * width * 0.7f, width * 0.7f), 1.0f), Darken(kSleeve, 0.2f));
}

void Glove(Canvas& c, Vec2 at, float size, float angle) {
  // A rounded block for the fist joined with a circle to one side; all proportions follow size, so
  // the hand scales as a whole.
  Shape fist = Union(RotatedRect(at, {size * 0.9f, size * 0.62f}, angle, size * 0.45f),
                     Circle(at + FromAngle(angle + 2.4f, size * 0.65f), size * 0.4f));
  Fill(c, Grown(fist, 3.0f), pal::kInk);
  Fill(c, fist, Vertical(at.y - size, at.y + size, Gradient(Lighten(kGlove, 0.2f), kGlove)));
  for (int i = 0; i < 3; ++i) {
    // Three finger creases sit at -0.35, 0 and 0.35 of the size along the fist, each running
    // across it.
    const Vec2 k =
        at + FromAngle(angle, size * (0.35f * float(i) - 0.35f)) + FromAngle(angle - kPi * 0.5f, size * 0.3f);
    Fill(c, Capsule(k, k + FromAngle(angle + kPi * 0.5f, size * 0.55f), size * 0.05f), WithAlpha(pal::kInk, 0.6f));
  }
}

void PaintHeldGun(Studio& studio, const std::string& name, int shopIndex) {
  const GunLook look = ShopGun(shopIndex);
  const GunModel model(look, kModelScale);
  Canvas side(static_cast<int>(320 * kModelScale), static_cast<int>(160 * kModelScale));
  model.Draw(side);
  const Hold hold = HoldFor(look.family);
  const Warp warp = WarpFor(hold, float(side.Width()), float(side.Height()));
  Canvas canvas(480, 360);
  // Grip points go through the same warp as the picture, so the hands stay on the gun when a hold
  // changes. They must be in the pixel space of the side canvas.
  const Vec2 trigger = warp.Forward(model.Grips().trigger);
  const Vec2 support = warp.Forward(model.Grips().support);
  if (look.family == GunFamily::Pistol) {
    // The far arm goes under the gun, then the near arm and both gloves go on top, so the hands
    // wrap around the pistol grip.
    Sleeve(canvas, {200.0f, 420.0f}, trigger + Vec2{-30.0f, 40.0f}, 34.0f);
    DrawWarped(canvas, side, warp);
    Sleeve(canvas, {470.0f, 420.0f}, trigger + Vec2{18.0f, 40.0f}, 38.0f);
    Glove(canvas, trigger + Vec2{-18.0f, 22.0f}, 30.0f, -0.6f);
    Glove(canvas, trigger + Vec2{4.0f, 12.0f}, 32.0f, -1.0f);
  } else {
    Sleeve(canvas, {250.0f, 430.0f}, support + Vec2{10.0f, 34.0f}, 32.0f);
    DrawWarped(canvas, side, warp);
    // The supporting glove covers the gun while its sleeve, drawn earlier, passes beneath it.
    Glove(canvas, support + Vec2{0.0f, 14.0f}, 24.0f, -0.35f);
    Sleeve(canvas, {520.0f, 430.0f}, trigger + Vec2{22.0f, 34.0f}, 40.0f);
    Glove(canvas, trigger + Vec2{0.0f, 10.0f}, 32.0f, -0.8f);
  }
  studio.Save(name, canvas);
}

void PaintHeldGrenade(Studio& studio) {
  Canvas canvas(480, 360);
  const Vec2 hand{330.0f, 268.0f};
  Sleeve(canvas, {520.0f, 420.0f}, hand + Vec2{30.0f, 40.0f}, 56.0f);
  const Shape body = Ellipse(hand + Vec2{-6.0f, -58.0f}, {44.0f, 52.0f});
  Fill(canvas, Grown(body, 3.0f), pal::kInk);
  Fill(canvas, body, Radial(hand + Vec2{-24.0f, -84.0f}, 100.0f, Gradient(pal::kOliveLight, pal::kOliveDark)));
  // Grooves are clipped to the body; the middle one crosses its centre and the others lie 24
  // pixels above and below.
  for (float y : {-82.0f, -58.0f, -34.0f}) {
    Fill(canvas, Intersect(body, RectFromTo(hand + Vec2{-60.0f, y - 2.0f}, hand + Vec2{60.0f, y + 2.0f})),
         WithAlpha(pal::kInk, 0.6f));
  }
  const Shape cap = RoundRect(hand + Vec2{-6.0f, -112.0f}, {16.0f, 10.0f}, 3.0f);
  Fill(canvas, Grown(cap, 3.0f), pal::kInk);
  Fill(canvas, cap, pal::kSteel);
  const Shape lever = Capsule(hand + Vec2{6.0f, -116.0f}, hand + Vec2{44.0f, -40.0f}, 5.0f);
  Fill(canvas, Grown(lever, 2.5f), pal::kInk);
  Fill(canvas, lever, pal::kSteel);
  Fill(canvas, Ring(hand + Vec2{-30.0f, -118.0f}, 12.0f, 4.0f), pal::kSteel);
  // Drawn last so the fingers close over the bottom of the grenade and the end of the lever.
  Glove(canvas, hand, 52.0f, -0.6f);
  studio.Save("fps/grenade", canvas);
}

void PaintMuzzleFlash(Studio& studio) {
  Canvas canvas(128, 128);
  const Vec2 c{64.0f, 64.0f};
  // The outer glow fades to zero alpha at the circle's radius, so no hard rim shows. Smaller and
  // brighter layers follow, ending in a white core.
  Fill(canvas, Circle(c, 62.0f),
       Radial(c, 62.0f,
              Gradient({{0.0f, Hex(0xffd37c, 0.9f)}, {0.5f, Hex(0xe9853a, 0.35f)}, {1.0f, Hex(0xe9853a, 0.0f)}})));
  Fill(canvas, Star(c, 60.0f, 14.0f, 8, 0.2f), Radial(c, 60.0f, Gradient(Hex(0xffe3a3), Hex(0xf5b232, 0.0f))),
       {.softness = 3.0f});
  Fill(canvas, Star(c, 40.0f, 12.0f, 5, 0.5f), Radial(c, 40.0f, Gradient(Hex(0xffffff), Hex(0xffd37c, 0.2f))),
       {.softness = 2.0f});
  Fill(canvas, Circle(c, 14.0f), Hex(0xffffff), {.softness = 6.0f});
  studio.Save("fps/muzzle_flash", canvas);
}

void PaintScope(Studio& studio) {
  Canvas canvas(1280, 720);
  const Vec2 c{640.0f, 360.0f};
  const float r = 330.0f;
  // Subtracting the circle leaves the lens transparent, so the scene shows through it.
  Fill(canvas, Subtract(RectFromTo({0, 0}, {1280, 720}), Circle(c, r)), pal::kInk, {.softness = 2.0f});
  // The ring covers radii 301 to 331, but its shade starts at 0.93 * 330, about 307, and deepens
  // towards the edge.
  Fill(canvas, Ring(c, r - 14.0f, 30.0f),
       Radial(c, r, Gradient({{0.93f, Hex(0x000000, 0.0f)}, {1.0f, Hex(0x000000, 0.85f)}})));
  const Rgba reticle = Hex(0x0b1018, 0.9f);
  // The thin lines stop 24 pixels short of the centre to keep the target visible.
  Fill(canvas, RectFromTo({c.x - r, c.y - 1.0f}, {c.x - 24.0f, c.y + 1.0f}), reticle);
  Fill(canvas, RectFromTo({c.x + 24.0f, c.y - 1.0f}, {c.x + r, c.y + 1.0f}), reticle);
  Fill(canvas, RectFromTo({c.x - 1.0f, c.y - r}, {c.x + 1.0f, c.y - 24.0f}), reticle);
  Fill(canvas, RectFromTo({c.x - 1.0f, c.y + 24.0f}, {c.x + 1.0f, c.y + r}), reticle);
  // Thicker bars begin 180 pixels out on the left, right and bottom; the top line stays thin.
  Fill(canvas, RectFromTo({c.x - r, c.y - 4.0f}, {c.x - 180.0f, c.y + 4.0f}), reticle);
  Fill(canvas, RectFromTo({c.x + 180.0f, c.y - 4.0f}, {c.x + r, c.y + 4.0f}), reticle);
  Fill(canvas, RectFromTo({c.x - 4.0f, c.y + 180.0f}, {c.x + 4.0f, c.y + r}), reticle);
  for (int i = 1; i <= 4; ++i) {
    // Marks fall at 30, 60, 90 and 120 pixels, the first just outside the central gap.
    const float d = 30.0f * static_cast<float>(i);
    for (Vec2 dir : {Vec2{1, 0}, Vec2{-1, 0}, Vec2{0, 1}, Vec2{0, -1}})
      Fill(canvas, Circle(c + dir * d, 2.5f), reticle);
  }
  Fill(canvas, Circle(c, 2.0f), Hex(0xd5453a));
  studio.Save("fps/scope", canvas);
}

void PaintOverlays(Studio& studio) {
  Canvas cross(64, 64);
  const Vec2 c{32.0f, 32.0f};
  for (Vec2 dir : {Vec2{1, 0}, Vec2{-1, 0}, Vec2{0, 1}, Vec2{0, -1}}) {
    const Shape tick = Capsule(c + dir * 9.0f, c + dir * 24.0f, 2.0f);
    Fill(cross, Grown(tick, 1.5f), WithAlpha(pal::kInk, 0.8f));
    Fill(cross, tick, pal::kWhite);
  }
  Fill(cross, Circle(c, 3.5f), WithAlpha(pal::kInk, 0.8f));
  Fill(cross, Circle(c, 2.0f), pal::kWhite);
  studio.Save("fps/crosshair", cross);

  Canvas hit(64, 64);
  for (int i = 0; i < 4; ++i) {
    // Starting at 45 degrees and turning by 90 puts the ticks on the diagonals, distinct from the
    // upright crosshair.
    const Vec2 dir = FromAngle(kPi * 0.25f + kPi * 0.5f * static_cast<float>(i));
    const Shape tick = Capsule(c + dir * 10.0f, c + dir * 26.0f, 2.6f);
    Fill(hit, Grown(tick, 1.5f), WithAlpha(pal::kInk, 0.8f));
    Fill(hit, tick, pal::kWhite);
  }
  studio.Save("fps/hitmarker", hit);

  Canvas pain(1280, 720);
  FillAll(pain, [](Vec2 p) {
    const float dx = (p.x - 640.0f) / 640.0f;
    const float dy = (p.y - 360.0f) / 360.0f;
    // Scaled so the corners reach 1. The tint is clear below 0.35, about 0.49 alpha at the middle
    // of a side and 0.85 in the corners.
    const float r = std::sqrt(dx * dx + dy * dy) / 1.4142f;
    return Rgba{0.75f, 0.05f, 0.04f, 0.85f * SmoothStep(0.35f, 1.0f, r)};
  });
  studio.Save("fps/pain", pain);
}

}  // namespace

void QueueFirstPersonArt(JobQueue& queue) {
  // The number is the shop index handed to ShopGun, so reordering the shop's guns means updating
  // it here.
  const std::pair<const char*, int> held[] = {
      {"fps/pistol", 0}, {"fps/smg", 2}, {"fps/rifle", 4}, {"fps/shotgun", 7}, {"fps/sniper", 9}};
  for (const auto& [name, gun] : held) {
    // Captures copies of the name and index, because the job can run after this loop has ended.
    queue.Add(name, [name = std::string(name), gun = gun](Studio& studio) { PaintHeldGun(studio, name, gun); });
  }
  queue.Add("fps/grenade", PaintHeldGrenade);
  queue.Add("fps/scope", PaintScope);
  // One job saves four small overlays, so its label is not a file name.
  queue.Add("fps overlays", [](Studio& studio) {
    PaintMuzzleFlash(studio);
    PaintOverlays(studio);
  });
}

}  // namespace rl::assetgen
