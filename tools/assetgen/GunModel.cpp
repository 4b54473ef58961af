/*
 * The constructor turns a GunLook into two lists of coloured shapes, and Draw paints them later
 * without changing the model. Positions are written in the unscaled frame and pass through P,
 * while radii and line widths are multiplied by scale_ where they are used. Parts are painted in
 * the order they were added, so a later part covers an earlier one. Details go on top of the parts
 * and do not count towards the gun's outline. The build step also sets the grips, so they are
 * ready once the constructor returns.
 */
#include "GunModel.h"

#include <algorithm>

#include "Draw.h"
#include "Palette.h"
#include "ShapeOps.h"

namespace rl::assetgen {

namespace {
const Rgba kMetal = pal::kGunmetal;
const Rgba kSteelDark = Hex(0x3d434c);
}  // namespace

// look_ and scale_ have to be set before the build runs, because P and the Add calls read them.
GunModel::GunModel(const GunLook& look, float scale) : look_(look), scale_(scale) {
  if (look_.family == GunFamily::Pistol) {
    BuildPistol();
  } else {
    BuildLongGun();
  }
}

// A part joins the silhouette that Draw uses for the shadow and the dark rim; the metal flag gives
// it a stronger sheen.
void GunModel::Add(const Shape& shape, Rgba colour, bool metal) {
  parts_.push_back({shape, colour, metal});
}
// A detail is a flat mark, painted without gradient, rim or outline of its own.
void GunModel::Detail(const Shape& shape, Rgba colour) {
  details_.push_back({shape, colour, false});
}

void GunModel::BuildPistol() {
  const float len = look_.length;
  // Length 1 puts the front of the slide at x = 240, and length 0.5 puts it at 165.
  const float front = 90.0f + 150.0f * len;
  // Red alone decides here: furniture with more than 0.4 red gets a steel slide, the rest a
  // gunmetal one.
  const Rgba slide = look_.furniture.r > 0.4f ? pal::kSteel : kMetal;
  Add(RectFromTo(P(96.0f, 74.0f), P(front - 8.0f, 92.0f), 3.0f * scale_), look_.furniture, false);
  Add(Polygon({P(98.0f, 84.0f), P(140.0f, 84.0f), P(132.0f, 140.0f), P(112.0f, 144.0f), P(92.0f, 138.0f)}),
      look_.furniture, false);
  Add(Outline(RoundRect(P(150.0f, 98.0f), P(16.0f, 10.0f), 8.0f * scale_), 4.0f * scale_), look_.furniture, false);
  // Added after the frame, so it covers the frame's top edge: the frame starts at y = 74 and the
  // slide reaches down to 76.
  Add(RectFromTo(P(88.0f, 50.0f), P(front, 76.0f), 3.0f * scale_), slide);
  Add(RectFromTo(P(94.0f, 44.0f), P(102.0f, 52.0f), 1.0f * scale_), kMetal);
  Add(RectFromTo(P(front - 14.0f, 45.0f), P(front - 6.0f, 51.0f), 1.0f * scale_), kMetal);
  for (int i = 0; i < 5; ++i) {
    const float x = 100.0f + 5.0f * static_cast<float>(i);
    Detail(RectFromTo(P(x, 54.0f), P(x + 2.0f, 72.0f)), Darken(slide, 0.45f));
  }
  Detail(RectFromTo(P(150.0f, 56.0f), P(front - 30.0f, 60.0f), 2.0f * scale_), Darken(slide, 0.35f));
  Detail(Circle(P(front - 3.0f, 63.0f), 2.5f * scale_), pal::kInk);
  for (int i = 0; i < 4; ++i) {
    const float y = 100.0f + 9.0f * static_cast<float>(i);
    Detail(Capsule(P(104.0f, y), P(126.0f, y - 2.0f), 1.2f * scale_), Darken(look_.furniture, 0.4f));
  }
  // The muzzle moves with the length and sits at y = 63, the middle of the slide between 50 and
  // 76.
  grips_ = {P(116.0f, 110.0f), P(110.0f, 118.0f), P(front, 63.0f)};
}

// The front end stays at x 112 to 114 whatever the arguments are; rearX moves the butt, and topY
// moves the whole stock.
void GunModel::AddStock(float rearX, float topY) {
  if (look_.wireStock) {
    const Shape frame = Union({Capsule(P(112.0f, topY + 6.0f), P(rearX + 4.0f, topY + 8.0f), 2.6f * scale_),
                               Capsule(P(112.0f, topY + 20.0f), P(rearX + 4.0f, topY + 24.0f), 2.6f * scale_),
                               RoundRect(P(rearX + 2.0f, topY + 16.0f), P(4.0f, 13.0f), 2.0f * scale_)});
    Add(frame, kMetal);
    return;
  }
  Shape stock = Polygon({P(114.0f, topY + 3.0f), P(60.0f, topY + 7.0f), P(rearX, topY + 5.0f), P(rearX, topY + 40.0f),
                         P(rearX + 12.0f, topY + 42.0f), P(114.0f, topY + 24.0f)});
  if (look_.family == GunFamily::Sniper) {
    // The hole is cut from the shape itself, so the gun's dark rim and shadow follow it too.
    stock = Subtract(stock, Ellipse(P(88.0f, topY + 22.0f), P(12.0f, 6.0f)));
  }
  Add(stock, look_.furniture, false);
  Add(RoundRect(P(rearX + 3.0f, topY + 22.5f), P(4.0f, 18.0f), 2.0f * scale_), pal::kInk, false);
}

// x is the middle of the magazine's top and y the height at which it enters the receiver.
void GunModel::AddMagazine(float x, float y) {
  if (look_.boxMagazine || look_.family == GunFamily::Sniper) {
    Add(RoundRect(P(x, y + 14.0f), P(10.0f, 16.0f), 2.0f * scale_), kMetal);
    return;
  }
  if (look_.family == GunFamily::Smg) {
    Add(Polygon({P(x - 7.0f, y), P(x + 7.0f, y), P(x + 10.0f, y + 46.0f), P(x - 4.0f, y + 46.0f)}), kMetal);
    return;
  }
  // The lower points shift towards the muzzle, from x + 9 through x + 18 to x + 22 on the front
  // edge, which gives the curve.
  Add(Polygon({P(x - 9.0f, y), P(x + 9.0f, y), P(x + 18.0f, y + 28.0f), P(x + 22.0f, y + 40.0f), P(x + 6.0f, y + 44.0f),
               P(x + 1.0f, y + 30.0f)}),
      kMetal);
}

// x0 is the eye end, x1 the front end and y the axis of the tube. The two mounts go in first, so
// the tube covers their upper ends.
void GunModel::AddScope(float x0, float x1, float y) {
  Add(RectFromTo(P(x0 + 14.0f, y + 6.0f), P(x0 + 20.0f, y + 14.0f)), kMetal);
  Add(RectFromTo(P(x1 - 22.0f, y + 6.0f), P(x1 - 16.0f, y + 14.0f)), kMetal);
  Add(RoundRect(P((x0 + x1) * 0.5f, y), P((x1 - x0) * 0.5f - 8.0f, 5.5f), 4.0f * scale_), kSteelDark);
  Add(Polygon({P(x0, y - 9.0f), P(x0 + 14.0f, y - 6.0f), P(x0 + 14.0f, y + 6.0f), P(x0, y + 9.0f)}), kSteelDark);
  Add(Polygon({P(x1 - 18.0f, y - 6.0f), P(x1, y - 10.0f), P(x1, y + 10.0f), P(x1 - 18.0f, y + 6.0f)}), kSteelDark);
  Add(RoundRect(P((x0 + x1) * 0.5f, y - 7.0f), P(4.0f, 3.0f), 1.0f * scale_), kSteelDark);
  Detail(RectFromTo(P(x1 - 2.5f, y - 8.0f), P(x1, y + 8.0f)), Hex(0x5fa8d6));
}

void GunModel::BuildLongGun() {
  const GunFamily f = look_.family;
  const float len = look_.length;
  const bool shotgun = f == GunFamily::Shotgun;
  const bool smg = f == GunFamily::Smg;
  const float recv0 = smg ? 118.0f : 108.0f;
  const float recv1 = smg ? 190.0f : (f == GunFamily::Sniper ? 196.0f : 184.0f);
  const float top = 62.0f;
  // For a rifle of length 1 the handguard ends at 184 + 58 = 242 and the barrel at 242 + 44 = 286.
  // The limit of 308 keeps a long barrel inside the 320 wide frame.
  const float guardEnd = recv1 + (smg ? 24.0f : 58.0f) * len;
  const float barrelEnd = std::min(308.0f, guardEnd + (smg ? 16.0f : (shotgun ? 54.0f : 44.0f)) * len);

  AddStock(smg ? 62.0f : 22.0f, top + 2.0f);
  // Barrel and whatever hangs under it.
  const float barrelR = shotgun ? 4.5f : (f == GunFamily::Sniper ? 3.2f : 2.8f);
  Add(RectFromTo(P(recv1 - 4.0f, top + 9.0f - barrelR), P(barrelEnd, top + 9.0f + barrelR)), kMetal);
  if (shotgun) {
    Add(RectFromTo(P(recv1, top + 16.0f), P(barrelEnd - 14.0f, top + 23.0f), 2.0f * scale_), kSteelDark);
  }
  if (look_.suppressor) {
    // Half the can's length, shortened for long barrels. A barrel ending at 286 gives 14, so the
    // can runs from 282 to 310; a barrel at 308 leaves only 3.
    const float can = std::min(26.0f, (314.0f - barrelEnd) * 0.5f);
    Add(RoundRect(P(barrelEnd + can - 4.0f, top + 9.0f), P(can, 8.0f), 4.0f * scale_), kSteelDark);
  } else if (!shotgun) {
    Add(RectFromTo(P(barrelEnd - 10.0f, top + 4.5f), P(barrelEnd + 2.0f, top + 13.5f), 1.5f * scale_), kMetal);
  }
  if (look_.bipod) {
    Add(Capsule(P(guardEnd - 6.0f, top + 22.0f), P(guardEnd + 18.0f, top + 56.0f), 2.2f * scale_), kMetal);
    Add(Capsule(P(guardEnd - 10.0f, top + 22.0f), P(guardEnd - 20.0f, top + 56.0f), 2.2f * scale_), kMetal);
  }
  // Handguard or pump.
  if (shotgun) {
    // The pump keeps its length of 52 whatever the barrel factor is, unlike the handguard in the
    // other branch.
    const float p0 = recv1 + 18.0f;
    const float p1 = p0 + 52.0f;
    Add(RoundRect(P((p0 + p1) * 0.5f, top + 16.0f), P((p1 - p0) * 0.5f, 10.0f), 5.0f * scale_), look_.furniture, false);
    for (float x = p0 + 8.0f; x < p1 - 4.0f; x += 7.0f) {
      Detail(RectFromTo(P(x, top + 9.0f), P(x + 2.5f, top + 23.0f)), Darken(look_.furniture, 0.35f));
    }
  } else {
    Add(RoundRect(P((recv1 + guardEnd) * 0.5f, top + 10.0f), P((guardEnd - recv1) * 0.5f, smg ? 9.0f : 10.0f),
                  4.0f * scale_),
        look_.furniture, false);
    for (float x = recv1 + 10.0f; x < guardEnd - 10.0f; x += 12.0f) {
      Detail(RoundRect(P(x + 3.0f, top + 10.0f), P(3.5f, 2.0f), 2.0f * scale_), Darken(look_.furniture, 0.45f));
    }
    Add(Polygon({P(guardEnd - 10.0f, top - 1.0f), P(guardEnd - 5.0f, top - 10.0f), P(guardEnd - 1.0f, top - 10.0f),
                 P(guardEnd, top - 1.0f)}),
        kMetal);
  }
  // Receiver, grip, trigger guard, magazine.
  Add(Outline(RoundRect(P(recv0 + 34.0f, top + 30.0f), P(14.0f, 8.0f), 7.0f * scale_), 4.0f * scale_), kMetal);
  Add(Polygon({P(recv0 + 8.0f, top + 20.0f), P(recv0 + 26.0f, top + 20.0f), P(recv0 + 20.0f, top + 56.0f),
               P(recv0 + 2.0f, top + 54.0f)}),
      look_.furniture, false);
  if (!shotgun) AddMagazine(recv0 + 56.0f, top + 20.0f);
  // Comes after barrel, grip and magazine because it hides their inner ends: the barrel starts 4
  // units inside it and the grip 2 units above its lower edge.
  Add(RectFromTo(P(recv0, top), P(recv1, top + 22.0f), 3.0f * scale_), kMetal);
  Detail(RectFromTo(P(recv0 + 40.0f, top + 5.0f), P(recv1 - 12.0f, top + 11.0f), 2.0f * scale_), pal::kInk);
  if (f == GunFamily::Sniper) {
    Add(Capsule(P(recv0 + 38.0f, top + 6.0f), P(recv0 + 30.0f, top + 22.0f), 2.2f * scale_), pal::kSteel);
    Add(Circle(P(recv0 + 30.0f, top + 23.0f), 4.5f * scale_), pal::kSteel);
  }
  if (look_.carryHandle) {
    // The cut reaches the handle's bottom edge, so what is left is an arch standing on the
    // receiver.
    Add(Subtract(RoundRect(P(recv0 + 42.0f, top - 7.0f), P(30.0f, 8.0f), 3.0f * scale_),
                 RoundRect(P(recv0 + 44.0f, top - 3.0f), P(22.0f, 4.0f), 2.0f * scale_)),
        kMetal);
  } else if (!look_.scope) {
    Add(RectFromTo(P(recv0 + 6.0f, top - 6.0f), P(recv0 + 14.0f, top + 1.0f), 1.0f * scale_), kMetal);
  }
  if (!look_.scope && !look_.carryHandle && !shotgun) {
    Add(RectFromTo(P(recv0 + 14.0f, top - 3.0f), P(recv1 - 6.0f, top + 1.0f)), kSteelDark);
  }
  if (look_.scope) AddScope(recv0 + 6.0f, recv1 + (f == GunFamily::Sniper ? 26.0f : 6.0f), top - 12.0f);
  // The support hand goes to the middle of the handguard. A shotgun of length 1 gets 213 + 14 =
  // 227, close to the pump's centre at 228; the pump does not stretch, so other lengths move the
  // hand off that centre.
  grips_ = {P(recv0 + 12.0f, top + 36.0f), P((recv1 + guardEnd) * 0.5f + (shotgun ? 14.0f : 0.0f), top + 16.0f),
            P(barrelEnd, top + 9.0f)};
}

void GunModel::Draw(Canvas& canvas) const {
  std::vector<Shape> all;
  for (const Part& p : parts_) all.push_back(p.shape);
  // Shadow and thick rim use the union, so they run round the gun as a whole instead of round each
  // part.
  const Shape body = UnionAll(all);
  Fill(canvas, Translated(Grown(body, 2.0f * scale_), {0.0f, 6.0f * scale_}), WithAlpha(pal::kInk, 0.3f),
       {.softness = 8.0f * scale_});
  Fill(canvas, Grown(body, 2.2f * scale_), pal::kInk);
  for (const Part& p : parts_) {
    // The gradient spans the part's own box, so a small part gets the full change from light to
    // dark as well.
    const Bounds box = p.shape.Box();
    const float sheen = p.metal ? 0.28f : 0.16f;
    Fill(canvas, p.shape, Vertical(box.y0, box.y1, Gradient(Lighten(p.colour, sheen), Darken(p.colour, 0.25f))));
    FillRim(canvas, p.shape, {0.0f, 2.0f * scale_}, WithAlpha(pal::kWhite, p.metal ? 0.3f : 0.18f));
    // A thin line keeps neighbouring parts of the same colour apart.
    Fill(canvas, Outline(p.shape, 1.0f * scale_), WithAlpha(pal::kInk, 0.55f));
  }
  for (const Part& d : details_) Fill(canvas, d.shape, d.colour);
}

}  // namespace rl::assetgen
