/*
 * Draws the level in software into a small pixel buffer, in the manner of a grid ray caster.
 * Render gathers the active map, player, weapons and look direction into one Frame, then runs the
 * passes in a fixed order. The world pass fills every pixel and leaves one wall distance per
 * column in depth_; the sprite pass needs those distances to hide what stands behind walls. Hand
 * or scope, crosshair and pain tint go on top, each painting over the one before. While enabled,
 * the view registers itself as the current WorldView.
 */
#include "platform/fpskit/FirstPersonView.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/fpskit/AmmoPickup.h"
#include "platform/fpskit/Billboard.h"
#include "platform/fpskit/FpsPlayer.h"
#include "platform/fpskit/GridMap.h"
#include "platform/fpskit/MouseLook.h"
#include "platform/fpskit/ShotTrace.h"
#include "platform/fpskit/TextureCache.h"
#include "platform/fpskit/WeaponList.h"
#include "platform/prefs/PreferenceStore.h"

namespace rl::fps {
namespace {

using Pixel = std::uint32_t;

// Opaque 0xAARRGGBB; each channel must already lie in 0 to 255, since a larger one would spill
// into its neighbour.
constexpr Pixel Pack(int r, int g, int b) {
  return 0xFF000000u | (static_cast<Pixel>(r) << 16) | (static_cast<Pixel>(g) << 8) | static_cast<Pixel>(b);
}
Pixel Pack(Color32 c) {
  return Pack(c.r, c.g, c.b);
}

// Mixes `b` into `a` by k/256.
inline Pixel Mix(Pixel a, Pixel b, int k) {
  // The weights add up to 256, so for k from 0 to 256 no channel can overflow: 0 returns `a`'s
  // colour, 256 exactly `b`'s. The result is opaque whatever alpha came in.
  const int ik = 256 - k;
  const int r = ((static_cast<int>((a >> 16) & 0xFF) * ik) + (static_cast<int>((b >> 16) & 0xFF) * k)) >> 8;
  const int g = ((static_cast<int>((a >> 8) & 0xFF) * ik) + (static_cast<int>((b >> 8) & 0xFF) * k)) >> 8;
  const int bl = ((static_cast<int>(a & 0xFF) * ik) + (static_cast<int>(b & 0xFF) * k)) >> 8;
  return 0xFF000000u | (static_cast<Pixel>(r) << 16) | (static_cast<Pixel>(g) << 8) | static_cast<Pixel>(bl);
}

inline Pixel Shade(Pixel c, int k) {  // k/256 brightness
  // At k = 256 the colour is unchanged; larger values brighten, which is why the channels are
  // capped below.
  const int r = (static_cast<int>((c >> 16) & 0xFF) * k) >> 8;
  const int g = (static_cast<int>((c >> 8) & 0xFF) * k) >> 8;
  const int b = (static_cast<int>(c & 0xFF) * k) >> 8;
  return 0xFF000000u | (static_cast<Pixel>(std::min(r, 255)) << 16) | (static_cast<Pixel>(std::min(g, 255)) << 8) |
         static_cast<Pixel>(std::min(b, 255));
}

inline int FogAmount(float distance, float fogDistance) {
  // Squaring keeps near things clear: at half the fog distance k is 0.5 and the fog 64 of 256,
  // from the full distance on it is 256. The lower bound of 0.5 keeps a zero fog distance from
  // dividing by zero.
  const float k = Clamp01(distance / std::max(0.5f, fogDistance));
  return static_cast<int>(k * k * 256.0f);
}

// One sprite of the sprite pass.
struct SpriteDraw {
  // Must be set before the sprite is queued: the draw loop reads it without a test.
  const Texture* texture = nullptr;
  Vec2 position;  // map coordinates
  float width = 1.0f;
  float height = 1.0f;
  float bottom = 0.0f;  // height of its lowest edge above the floor
  // Distance along the view direction, not straight to the eye; filled in by DrawSprites for
  // sorting, scaling and the wall test.
  float depth = 0.0f;
  Pixel tint = 0;
  int tintAmount = 0;
  bool glow = false;      // effects are not fogged
  int fade = 256;         // overall opacity, of 256
  float wallBias = 0.0f;  // how far it may reach past the wall it stands against
};

}  // namespace

// What the passes of one Render call share. The pointers are borrowed for that call only, and map,
// weapons and player may each be null, so every pass tests those it uses.
struct FirstPersonView::Frame {
  PixelBuffer* out = nullptr;
  int w = 0;
  int h = 0;
  const GridMap* map = nullptr;
  Vec2 eye;      // map coordinates
  Vec2 forward;  // unit
  Vec2 right;    // unit
  // Half the width of the view at distance 1; a ray through the frame's edge is forward plus or
  // minus right times this.
  float tanHalf = 1.0f;
  float focal = 1.0f;  // pixels per unit at distance 1
  // The row at eye level, which can lie outside the frame when the player looks far up or down.
  float horizon = 0.0f;
  Pixel fog = 0;
  float fogDistance = 14.0f;
  const WeaponList* weapons = nullptr;
  const FpsPlayer* player = nullptr;
  float bob = 0.0f;  // pixels the walk lifts and drops the view
};

// Only the picture moves: the aim stays where the player put it, so shots
// land where the crosshair was.
void FirstPersonView::ViewKick(Frame& f, float fov, float& yaw, float& pitch) const {
  // Kicks are angles at the normal field of view; the scope magnifies them.
  const float zoom = Clamp(fov / std::max(1.0f, fieldOfView), 0.2f, 1.0f);
  // The square root softens the scope's magnification without cancelling it. With a field of view
  // of 60 and a scope of 15, zoom is 0.25 and the kick is halved, not quartered.
  if (f.weapons != nullptr) pitch += f.weapons->recoil() * 1.3f * std::sqrt(zoom);
  if (f.player == nullptr) return;
  // Squared so that the kick dies away fast: at half strength only a quarter of the 2.2 degrees is
  // left.
  const float hurt = f.player->hurtKick();
  yaw += hurt * hurt * 2.2f * f.player->hurtKickSide();
  pitch -= hurt * hurt * 1.4f;
  const float moving = Clamp01(f.player->speed() / 3.0f);
  // Zero or negative, so the horizon only moves up from its rest, by at most 1.1 percent of the
  // height: about 4 pixels of 360. It grows with speed up to 3 units a second.
  f.bob = -std::fabs(std::sin(f.player->bobPhase())) * 0.011f * static_cast<float>(f.h) * moving;
}

// Copies only the authored fields. The copy is not the current view until its own OnEnable runs,
// and its depth buffer is filled by its first Render.
FirstPersonView::FirstPersonView(const FirstPersonView& other)
    : Behaviour<FirstPersonView>(other), WorldView(), fieldOfView(other.fieldOfView), drawWeapon(other.drawWeapon) {}

// The current view is a plain static pointer, so it must not outlive this object. ClearIf leaves
// it alone when another view has taken over since.
FirstPersonView::~FirstPersonView() {
  WorldView::ClearIf(this);
}

void FirstPersonView::Reflect(FieldVisitor& v) {
  Field(v, "fieldOfView", fieldOfView);
  Field(v, "drawWeapon", drawWeapon);
}

void FirstPersonView::OnEnable() {
  // The view enabled last wins; an earlier one is not put back when this one is disabled.
  WorldView::SetCurrent(this);
}
void FirstPersonView::OnDisable() {
  WorldView::ClearIf(this);
}
void FirstPersonView::OnDestroy() {
  WorldView::ClearIf(this);
}

void FirstPersonView::InternalSize(int outputWidth, int outputHeight, int& width, int& height) {
  const bool high = PreferenceStore::Active().GetInt("GraphicHighLow", 1) != 0;
  const int target = high ? 640 : 320;
  outputWidth = std::max(1, outputWidth);
  outputHeight = std::max(1, outputHeight);
  // The frame is never wider than the output, and its height follows the output's shape: 1920 by
  // 1080 gives 640 by 360 on high and 320 by 180 on low. A very flat output still gets one row.
  width = std::min(target, outputWidth);
  height = std::max(1, static_cast<int>(std::lround(static_cast<double>(width) * outputHeight / outputWidth)));
}

float FirstPersonView::CurrentFieldOfView() const {
  const WeaponList* list = WeaponList::Active();
  if (list != nullptr && list->zoomed()) {
    // The upper limit keeps a scope from showing a wider view than the bare eye.
    if (const Weapon* w = list->Current(); w != nullptr && w->CanZoom()) return Clamp(w->zoomFov, 5.0f, fieldOfView);
  }
  return Clamp(fieldOfView, 30.0f, 120.0f);
}

void FirstPersonView::Render(PixelBuffer& out, int outputWidth, int outputHeight) {
  int w = 0;
  int h = 0;
  InternalSize(outputWidth, outputHeight, w, h);
  // Old pixels need no clearing when the size is unchanged, because DrawWorld overwrites them all.
  if (out.width != w || out.height != h) out.Resize(w, h);

  Frame f;
  f.out = &out;
  f.w = w;
  f.h = h;
  f.map = GridMap::Active();
  f.weapons = WeaponList::Active();
  f.player = FpsPlayer::Active();
  const MouseLook* look = MouseLook::Active();
  float yaw = 0.0f;
  float pitch = 0.0f;
  Vec3 eyeWorld;
  if (look != nullptr) {
    yaw = look->yaw();
    pitch = look->pitch();
    eyeWorld = look->EyePosition();
  } else if (f.map != nullptr) {
    // Without a look component the eye stands in the middle of the map, facing yaw 0.
    eyeWorld = f.map->ToWorld({f.map->width() * 0.5f, f.map->height() * 0.5f});
  }
  // The horizontal field of view is fixed for a 16:9 frame; other shapes keep the vertical one.
  const float fov = CurrentFieldOfView();
  ViewKick(f, fov, yaw, pitch);
  // Example at 90 degrees: 640 by 360 gives tanHalf 1 and focal 320, 640 by 480 gives 0.75 and
  // about 427. Half the height over focal is 0.5625 both times, so the vertical view is the same.
  f.tanHalf = std::tan(fov * 0.5f * kDegToRad) * (static_cast<float>(w) / static_cast<float>(h)) / (16.0f / 9.0f);
  f.focal = (static_cast<float>(w) * 0.5f) / f.tanHalf;
  // Looking up or down slides the horizon instead of tilting the rays, so walls stay upright. A
  // positive pitch moves it down the frame, which shows more of what is above.
  f.horizon = static_cast<float>(h) * 0.5f + std::tan(pitch * kDegToRad) * f.focal + f.bob;
  f.forward = YawForward(yaw);
  f.right = {f.forward.y, -f.forward.x};
  f.eye = f.map != nullptr ? f.map->ToMap(eyeWorld) : Vec2{eyeWorld.x, eyeWorld.z};
  f.fog = f.map != nullptr ? Pack(f.map->fogColor) : Pack(110, 116, 128);
  f.fogDistance = f.map != nullptr ? f.map->fogDistance : 14.0f;

  // Reset on every frame, because a column whose ray hits nothing keeps this value; being huge, it
  // hides no sprite there.
  depth_.assign(static_cast<std::size_t>(w), 1e30f);
  DrawWorld(f);
  DrawSprites(f);
  const bool zoomed = f.weapons != nullptr && f.weapons->zoomed();
  if (zoomed) {
    DrawScope(f);
  } else if (drawWeapon) {
    DrawHand(f);
  }
  DrawCrosshair(f);
  DrawPain(f);
}

void FirstPersonView::DrawWorld(Frame& f) {
  Pixel* px = f.out->pixels.data();
  const int w = f.w;
  const int h = f.h;
  const GridMap* map = f.map;
  if (map == nullptr) {
    for (int y = 0; y < h; ++y) {
      // Without a map a plain gradient fills the frame. depth_ keeps its huge values, so sprites
      // are drawn unhidden.
      const Pixel c = Mix(Pack(140, 151, 163), Pack(74, 68, 56), y * 256 / std::max(1, h));
      std::fill(px + static_cast<std::ptrdiff_t>(y) * w, px + static_cast<std::ptrdiff_t>(y + 1) * w, c);
    }
    return;
  }
  const Texture* floorTex = map->floorTexture.empty() ? nullptr : &GetTexture(map->floorTexture);
  const Texture* ceilTex = map->ceilingTexture.empty() ? nullptr : &GetTexture(map->ceilingTexture);
  const Pixel floorColor = Pack(map->floorColor);
  const Pixel ceilColor = Pack(map->ceilingColor);
  const Pixel floorAlt = Shade(floorColor, 236);
  const Pixel ceilAlt = Shade(ceilColor, 244);

  // Floor and ceiling, row by row: every row is one distance.
  const Vec2 left = f.forward - f.right * f.tanHalf;
  // The step across the floor from one pixel to the next at distance 1; each row multiplies it by
  // its own distance.
  const Vec2 span = f.right * (2.0f * f.tanHalf / static_cast<float>(w));
  for (int y = 0; y < h; ++y) {
    const float dy = static_cast<float>(y) + 0.5f - f.horizon;
    Pixel* row = px + static_cast<std::ptrdiff_t>(y) * w;
    // At the horizon the distance below would run towards infinity, so these rows are simply fog.
    if (std::fabs(dy) < 0.5f) {
      std::fill(row, row + w, f.fog);
      continue;
    }
    const bool floor = dy > 0.0f;
    const float heightGap = floor ? kEyeHeight : 1.0f - kEyeHeight;
    // Similar triangles: with focal 320, a row 80 pixels below the horizon meets the floor 4 eye
    // heights away. The ceiling is 1 unit above the floor, hence the other gap.
    const float distance = heightGap * f.focal / std::fabs(dy);
    const int fog = FogAmount(distance, f.fogDistance);
    const Texture* tex = floor ? floorTex : ceilTex;
    float wx = f.eye.x + distance * left.x;
    float wz = f.eye.y + distance * left.y;
    const float sx = distance * span.x;
    const float sz = distance * span.y;
    // Full fog hides the surface, so the row skips all texture work.
    if (fog >= 255) {
      std::fill(row, row + w, f.fog);
      continue;
    }
    if (tex != nullptr) {
      const int tw = tex->width;
      const int th = tex->height;
      for (int x = 0; x < w; ++x, wx += sx, wz += sz) {
        // Subtracting the floor wraps negative coordinates too: -0.25 becomes 0.75, or column 48
        // of 64. For a tiny negative value the difference can round to 1.0 and land on tw, which
        // the remainder brings back to 0.
        const int tx = static_cast<int>((wx - std::floor(wx)) * static_cast<float>(tw)) % tw;
        const int tz = static_cast<int>((wz - std::floor(wz)) * static_cast<float>(th)) % th;
        row[x] = Mix(tex->At(tx, tz), f.fog, fog);
      }
    } else {
      // Plain colour in faint tiles, so movement shows on the floor.
      const Pixel a = Mix(floor ? floorColor : ceilColor, f.fog, fog);
      const Pixel b = Mix(floor ? floorAlt : ceilAlt, f.fog, fog);
      for (int x = 0; x < w; ++x, wx += sx, wz += sz) {
        // The lowest bit of the sum alternates between neighbouring tiles, for negative
        // coordinates as well.
        const int checker = (static_cast<int>(std::floor(wx)) + static_cast<int>(std::floor(wz))) & 1;
        row[x] = checker != 0 ? a : b;
      }
    }
  }

  // Walls, column by column.
  const std::vector<std::string>& names = map->wallTextures();
  std::vector<const Texture*> textures(names.size());
  // Looked up once per frame, not once per column.
  for (std::size_t i = 0; i < names.size(); ++i) textures[i] = &GetTexture(names[i]);
  // Rays reach a little past the fog, 16.8 units for a fog distance of 14. A wall missed beyond
  // that would be solid fog anyway, and so are the floor and ceiling rows it would have covered.
  const float maxDistance = std::max(4.0f, f.fogDistance * 1.2f);
  for (int x = 0; x < w; ++x) {
    const float camX = 2.0f * (static_cast<float>(x) + 0.5f) / static_cast<float>(w) - 1.0f;
    // Left at its natural length on purpose: its part along forward is 1 in every column.
    // Normalising it would change the scale the ray's distance is measured in.
    const Vec2 dir = f.forward + f.right * (f.tanHalf * camX);
    const GridMap::RayHit hit = map->CastRay(f.eye, dir, maxDistance);
    if (!hit.hit) continue;
    // Keeps the divisions below finite when the eye touches a wall.
    const float distance = std::max(0.02f, hit.distance);
    depth_[static_cast<std::size_t>(x)] = distance;
    const float top = f.horizon - (1.0f - kEyeHeight) * f.focal / distance;
    const float bottom = f.horizon + kEyeHeight * f.focal / distance;
    // Rows count when their centre lies inside the wall: a top of 10.3 starts at row 10, one of
    // 10.6 at row 11. The lower end uses the same rule, so it is exclusive.
    const int y0 = std::max(0, static_cast<int>(std::ceil(top - 0.5f)));
    const int y1 = std::min(h, static_cast<int>(std::ceil(bottom - 0.5f)));
    if (y0 >= y1) continue;
    // Cell values start at 1 for the first texture; a value past the list gets the brick picture.
    const std::size_t index = static_cast<std::size_t>(std::max(0, hit.cell - 1));
    const Texture* tex = index < textures.size() ? textures[index] : &GetTexture("textures/wall_brick");
    // Faces mirrored so the pictures read the same way from both sides.
    float along = hit.along;
    if ((hit.side == 0 && dir.x < 0.0f) || (hit.side == 1 && dir.y > 0.0f)) along = 1.0f - along;
    const int tx = std::min(tex->width - 1, static_cast<int>(along * static_cast<float>(tex->width)));
    const int fog = FogAmount(distance, f.fogDistance);
    // Faces of side 1 get about 80 percent of the light, so corners stay visible between walls of
    // the same texture.
    const int light = hit.side == 1 ? 205 : 256;
    const float texStep = static_cast<float>(tex->height) / (bottom - top);
    // Starts at the first visible row, not at the picture's top: when the wall begins 100 pixels
    // above the frame, the first 100 rows' worth of texture is skipped.
    float texY = (static_cast<float>(y0) + 0.5f - top) * texStep;
    Pixel* column = px + x;
    for (int y = y0; y < y1; ++y, texY += texStep) {
      const int ty = std::min(tex->height - 1, std::max(0, static_cast<int>(texY)));
      column[static_cast<std::ptrdiff_t>(y) * w] = Mix(Shade(tex->At(tx, ty), light), f.fog, fog);
    }
  }
}

void FirstPersonView::DrawSprites(Frame& f) {
  std::vector<SpriteDraw> draws;
  const auto place = [&](SpriteDraw d, Vec3 world) {
    d.position = f.map != nullptr ? f.map->ToMap(world) : Vec2{world.x, world.z};
    const Vec2 rel = d.position - f.eye;
    d.depth = rel.x * f.forward.x + rel.y * f.forward.y;
    // Drops what is behind the eye or almost at it, where focal / depth would be negative or
    // enormous.
    if (d.depth > 0.1f) draws.push_back(d);
  };
  for (const Billboard* b : Billboard::All()) {
    SpriteDraw d;
    d.texture = &GetTexture(b->PictureName());
    d.width = b->width;
    d.height = b->height;
    if (b->flash() > 0.0f) {
      d.tint = b->flashIsHead() ? Pack(255, 40, 30) : Pack(255, 255, 255);
      // Mixes in about 59 percent of the tint, so the picture stays recognisable under the flash.
      d.tintAmount = 150;
    }
    const Vec3 at = b->gameObject()->WorldPosition();
    place(d, at);
    if (b->pose() == Pose::Fire) {
      // A flash at the gun in the picture, bright enough to read across a room.
      SpriteDraw flash;
      flash.texture = &GetTexture("fps/muzzle_flash");
      flash.glow = true;
      flash.width = flash.height = 0.26f * b->width;
      flash.bottom = b->height * 0.62f - flash.height * 0.5f;
      const Vec2 side = f.right * (-0.11f * b->width);
      // The small step towards the eye also settles the order: a body at depth 5 has its flash at
      // 4.96, so the sort draws the flash after it.
      const Vec2 toward = f.forward * -0.04f;  // just in front of the body
      place(flash, at + Vec3{side.x + toward.x, 0.0f, side.y + toward.y});
    }
  }
  for (const AmmoPickup* pickup : AmmoPickup::All()) {
    SpriteDraw d;
    d.texture = &GetTexture(pickup->sprite);
    d.width = d.height = pickup->size;
    place(d, pickup->gameObject()->WorldPosition());
  }
  if (f.weapons != nullptr) {
    for (const Effect& e : f.weapons->effects()) {
      SpriteDraw d;
      d.glow = e.kind == Effect::Kind::Blast;
      if (d.glow) {
        // Swells quickly, then fades out while it keeps growing a little.
        const float age = Clamp01(1.0f - e.timeLeft / kBlastSeconds);
        d.texture = &GetTexture("sprites/explosion");
        // The width goes from 1.1 at the start to 1.75 at a quarter of the time and 2.4 at the
        // end.
        d.width = d.height = 1.1f + 1.3f * std::sqrt(age);
        d.bottom = std::max(-0.2f, 0.45f - d.height * 0.5f);
        // Stays at full opacity until age 0.375, since 0.625 times 1.6 is 1, then falls evenly to
        // nothing.
        d.fade = static_cast<int>(256.0f * Clamp01((1.0f - age) * 1.6f));
        d.wallBias = 0.7f;  // a blast against a wall shows in front of it, not sliced by it
      } else {
        d.texture = &GetTexture("icons/grenade");
        d.width = d.height = 0.16f;
        d.bottom = std::max(0.0f, e.position.y - d.height * 0.5f);
      }
      place(d, e.position);
    }
  }
  // Farthest first, so nearer sprites paint over farther ones. Sprites of equal depth come in no
  // fixed order.
  std::sort(draws.begin(), draws.end(), [](const SpriteDraw& a, const SpriteDraw& b) { return a.depth > b.depth; });

  Pixel* px = f.out->pixels.data();
  for (const SpriteDraw& d : draws) {
    const Vec2 rel = d.position - f.eye;
    const float lateral = rel.x * f.right.x + rel.y * f.right.y;
    // Pixels per unit at this depth: with focal 320 and depth 3, a sprite 0.9 high covers 96 rows.
    const float scale = f.focal / d.depth;
    const float cx = static_cast<float>(f.w) * 0.5f + lateral * scale;
    const float halfW = d.width * 0.5f * scale;
    const float top = f.horizon - (d.bottom + d.height - kEyeHeight) * scale;
    const float bottom = f.horizon - (d.bottom - kEyeHeight) * scale;
    const int x0 = std::max(0, static_cast<int>(std::ceil(cx - halfW - 0.5f)));
    const int x1 = std::min(f.w, static_cast<int>(std::ceil(cx + halfW - 0.5f)));
    const int y0 = std::max(0, static_cast<int>(std::ceil(top - 0.5f)));
    const int y1 = std::min(f.h, static_cast<int>(std::ceil(bottom - 0.5f)));
    if (x0 >= x1 || y0 >= y1) continue;
    const Texture& tex = *d.texture;
    const int fog = d.glow ? 0 : FogAmount(d.depth, f.fogDistance);
    const float uStep = static_cast<float>(tex.width) / (2.0f * halfW);
    const float vStep = static_cast<float>(tex.height) / (bottom - top);
    for (int x = x0; x < x1; ++x) {
      // Tested per column, so a sprite half behind a corner loses just the hidden columns.
      if (d.depth - d.wallBias >= depth_[static_cast<std::size_t>(x)]) continue;  // behind a wall
      const int tx = std::min(tex.width - 1, static_cast<int>((static_cast<float>(x) + 0.5f - (cx - halfW)) * uStep));
      if (tx < 0) continue;
      float v = (static_cast<float>(y0) + 0.5f - top) * vStep;
      for (int y = y0; y < y1; ++y, v += vStep) {
        const int ty = std::min(tex.height - 1, std::max(0, static_cast<int>(v)));
        const Pixel c = tex.At(tx, ty);
        const int alpha = (static_cast<int>(c >> 24) * d.fade) >> 8;
        // Solid sprites drop their faint edge pixels, while glows keep almost all of theirs for a
        // soft rim.
        if (alpha < (d.glow ? 8 : 96)) continue;
        Pixel shaded = c | 0xFF000000u;
        // Tint goes before fog, so a flash far away is dimmed like the body it belongs to.
        if (d.tintAmount > 0) shaded = Mix(shaded, d.tint, d.tintAmount);
        if (fog > 0) shaded = Mix(shaded, f.fog, fog);
        Pixel& dst = px[static_cast<std::ptrdiff_t>(y) * f.w + x];
        dst = alpha >= 250 ? shaded : Mix(dst, shaded, alpha);
      }
    }
  }
}

namespace {

// Scaled, alpha-blended copy of a picture into the frame.
void Blit(PixelBuffer& out, const Texture& tex, float dx, float dy, float dw, float dh, int fade = 256) {
  // An empty target would divide by zero below, and a picture without width has nothing to copy.
  if (dw <= 0.0f || dh <= 0.0f || tex.width <= 0) return;
  const int x0 = std::max(0, static_cast<int>(dx));
  const int y0 = std::max(0, static_cast<int>(dy));
  const int x1 = std::min(out.width, static_cast<int>(dx + dw));
  const int y1 = std::min(out.height, static_cast<int>(dy + dh));
  const float us = static_cast<float>(tex.width) / dw;
  const float vs = static_cast<float>(tex.height) / dh;
  for (int y = y0; y < y1; ++y) {
    const int ty = std::min(tex.height - 1, static_cast<int>((static_cast<float>(y) + 0.5f - dy) * vs));
    Pixel* row = out.pixels.data() + static_cast<std::ptrdiff_t>(y) * out.width;
    for (int x = x0; x < x1; ++x) {
      const int tx = std::min(tex.width - 1, static_cast<int>((static_cast<float>(x) + 0.5f - dx) * us));
      const Pixel c = tex.At(tx, ty);
      const int alpha = (static_cast<int>(c >> 24) * fade) >> 8;
      // Nearly clear pixels are skipped and nearly solid ones written directly; only the rest pay
      // for mixing.
      if (alpha <= 2) continue;
      row[x] = alpha >= 253 ? (c | 0xFF000000u) : Mix(row[x], c | 0xFF000000u, alpha);
    }
  }
}

// Hand pictures are drawn this many screen pixels per picture pixel at 720 lines.
constexpr float kHandScale = 1.6f;

// Where the barrel ends in a hand picture, as fractions of its size: the
// leftmost solid pixel in its upper part (the muzzle points at the middle of
// the screen; the arms come in from below).
Vec2 MuzzleTip(const Texture& gun) {
  struct Cached {
    const std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    Vec2 tip;
  };
  // The scan runs once per picture: an entry is found again by the address of its pixels and its
  // size.
  static std::vector<Cached> cache;
  for (const Cached& c : cache) {
    if (c.pixels == gun.pixels.data() && c.width == gun.width && c.height == gun.height) return c.tip;
  }
  // Only the upper three fifths are searched, because an arm lower down could reach further left
  // than the barrel.
  const int rows = gun.height * 3 / 5;
  // The first solid column of each row; a row without one keeps the full width.
  std::vector<int> first(static_cast<std::size_t>(std::max(0, rows)), gun.width);
  int best = gun.width;
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < gun.width; ++x) {
      if ((gun.At(x, y) >> 24) > 128) {
        first[static_cast<std::size_t>(y)] = x;
        best = std::min(best, x);
        break;
      }
    }
  }
  // Kept only when there are no rows to scan; otherwise at least the row that gave `best` is
  // counted.
  Vec2 tip{0.4f, 0.45f};
  // The middle of the barrel's end, over the rows that reach it.
  float sumY = 0.0f;
  int count = 0;
  for (int y = 0; y < rows; ++y) {
    if (first[static_cast<std::size_t>(y)] <= best + 2) {
      sumY += static_cast<float>(y) + 0.5f;
      ++count;
    }
  }
  if (count > 0) {
    // Example: a 480 by 360 picture whose rows 100 to 109 start at column 60 gives 60.5 / 480 and
    // 105 / 360, or about 0.126 and 0.292.
    tip = {(static_cast<float>(best) + 0.5f) / static_cast<float>(gun.width),
           sumY / static_cast<float>(count) / static_cast<float>(gun.height)};
  }
  cache.push_back({gun.pixels.data(), gun.width, gun.height, tip});
  return tip;
}

// The right and bottom edges are exclusive. Corners may lie outside the frame: they are clipped,
// and a reversed rectangle draws nothing.
void FillRect(PixelBuffer& out, int x0, int y0, int x1, int y1, Pixel c, int alpha = 256) {
  x0 = std::max(0, x0);
  y0 = std::max(0, y0);
  x1 = std::min(out.width, x1);
  y1 = std::min(out.height, y1);
  for (int y = y0; y < y1; ++y) {
    Pixel* row = out.pixels.data() + static_cast<std::ptrdiff_t>(y) * out.width;
    for (int x = x0; x < x1; ++x) row[x] = alpha >= 256 ? c : Mix(row[x], c, alpha);
  }
}

}  // namespace

void FirstPersonView::DrawHand(Frame& f) {
  const WeaponList* list = f.weapons;
  const Weapon* weapon = list != nullptr ? list->Current() : nullptr;
  if (weapon == nullptr) return;
  // Sizes here are written for a frame of 720 lines; at 360 lines s is 0.5 and everything halves.
  const float s = static_cast<float>(f.h) / 720.0f;
  const float phase = f.player != nullptr ? f.player->bobPhase() : 0.0f;
  const float moving = f.player != nullptr ? Clamp01(f.player->speed() / 3.0f) : 0.0f;
  const float kick = list->recoil();
  float ox = std::sin(phase) * 14.0f * s * moving + kick * 10.0f * s;
  // The absolute value only ever pushes the gun down from its rest, twice per cycle of the
  // sideways swing.
  float oy = std::fabs(std::cos(phase)) * 12.0f * s * moving;
  oy += kick * 26.0f * s;  // the gun jumps back toward the player
  oy += list->drawFraction() * static_cast<float>(f.h) * 0.6f;
  // Lowered out of sight through the middle of a reload, then brought back up.
  const float reload = list->reloadFraction();
  // Lowest at about 43 percent of the reload and back up at about 87 percent; the minimum holds it
  // there for the rest instead of letting it rise above its place.
  oy += std::sin(std::min(1.0f, reload * 1.15f) * 3.14159265f) * static_cast<float>(f.h) * 0.42f;
  // The pictures run off their right and bottom edges (arms, stock): pin those
  // corners past the screen's, with room for the bob, so no cut edge shows.
  const float margin = 24.0f * s;
  const float gw = 480.0f * kHandScale * s;
  const float gh = 360.0f * kHandScale * s;
  const float gx = static_cast<float>(f.w) - gw + margin + ox;
  const float gy = static_cast<float>(f.h) - gh + margin + oy;
  const Texture& gun = GetTexture(std::string("fps/") + FamilyName(weapon->family));
  // Drawn before the gun, so the gun covers the part of the flash that overlaps it.
  if (list->muzzleFlash() > 0.0f && !weapon->IsGrenade()) {
    const Texture& flash = GetTexture("fps/muzzle_flash");
    const float fw = 150.0f * s * (0.85f + std::min(1.0f, kick) * 0.35f);
    Vec2 tip{gx + gw * 0.5f, gy + gh * 0.35f - 60.0f * s};  // the drawn barrel without art
    if (gun.loaded) {
      const Vec2 t = MuzzleTip(gun);
      tip = {gx + t.x * gw, gy + t.y * gh};
    }
    Blit(*f.out, flash, tip.x - fw * 0.5f, tip.y - fw * 0.5f, fw, fw);
  }
  if (gun.loaded) {
    Blit(*f.out, gun, gx, gy, gw, gh);
    return;
  }
  // No art: a dark receiver and barrel pointing at the crosshair.
  const int cx = static_cast<int>(gx + gw * 0.5f);
  const int base = static_cast<int>(gy + gh * 0.35f);
  const bool grenade = weapon->IsGrenade();
  if (grenade) {
    FillRect(*f.out, cx - static_cast<int>(40 * s), base, cx + static_cast<int>(40 * s),
             base + static_cast<int>(90 * s), Pack(55, 66, 44));
    return;
  }
  FillRect(*f.out, cx - static_cast<int>(14 * s), base - static_cast<int>(60 * s), cx + static_cast<int>(14 * s),
           base + static_cast<int>(40 * s), Pack(40, 40, 42));
  FillRect(*f.out, cx - static_cast<int>(60 * s), base + static_cast<int>(20 * s), cx + static_cast<int>(60 * s), f.h,
           Pack(55, 55, 58));
  FillRect(*f.out, cx - static_cast<int>(90 * s), base + static_cast<int>(110 * s), cx + static_cast<int>(70 * s), f.h,
           Pack(150, 110, 85));  // hands
}

void FirstPersonView::DrawScope(Frame& f) {
  const Texture& scope = GetTexture("fps/scope");
  if (scope.loaded) {
    // The picture's corners are not quite solid: back everything well outside
    // the lens with the tube's dark, so nothing of the world shows there.
    const float cx = static_cast<float>(f.w) * 0.5f;
    // Each row keeps the stretch inside a circle as high as the frame. At 640 by 360 the middle
    // rows keep columns 141 to 498 and the tube colour fills both sides.
    const float cy = static_cast<float>(f.h) * 0.5f;
    const float r = static_cast<float>(f.h) * 0.5f;
    const Pixel tube = Pack(11, 16, 24);
    for (int y = 0; y < f.h; ++y) {
      const float dy = static_cast<float>(y) + 0.5f - cy;
      const float reach = r * r - dy * dy;
      const int half = reach > 0.0f ? static_cast<int>(std::sqrt(reach)) : -1;
      Pixel* row = f.out->pixels.data() + static_cast<std::ptrdiff_t>(y) * f.w;
      const int x0 = half < 0 ? f.w : std::max(0, static_cast<int>(cx) - half);
      const int x1 = half < 0 ? f.w : std::min(f.w, static_cast<int>(cx) + half);
      std::fill(row, row + std::min(x0, f.w), tube);
      std::fill(row + x1, row + f.w, tube);
    }
    Blit(*f.out, scope, 0.0f, 0.0f, static_cast<float>(f.w), static_cast<float>(f.h));
    return;
  }
  const float cx = static_cast<float>(f.w) * 0.5f;
  const float cy = static_cast<float>(f.h) * 0.5f;
  // Without a picture the scope is a black surround with a slightly smaller lens and two dark
  // hairs through its centre.
  const float r = static_cast<float>(f.h) * 0.46f;
  Pixel* px = f.out->pixels.data();
  for (int y = 0; y < f.h; ++y) {
    for (int x = 0; x < f.w; ++x) {
      const float dx = static_cast<float>(x) - cx;
      const float dy = static_cast<float>(y) - cy;
      const float d2 = dx * dx + dy * dy;
      Pixel& p = px[static_cast<std::ptrdiff_t>(y) * f.w + x];
      if (d2 > r * r) {
        // The comparison uses squared distances, which spares a square root for each pixel.
        p = 0xFF000000u;
      } else if (std::fabs(dx) < 0.75f || std::fabs(dy) < 0.75f) {
        p = 0xFF101010u;
      }
    }
  }
}

void FirstPersonView::DrawCrosshair(Frame& f) {
  const bool zoomed = f.weapons != nullptr && f.weapons->zoomed();
  // The rig's crosshair overlay draws itself on the canvas; this one is for rigs without.
  if (zoomed || (f.player != nullptr && f.player->crosshair != nullptr)) return;
  const int cx = f.w / 2;
  const int cy = f.h / 2;
  // At 360 lines the gap is 4 and the length 9. The right and lower bars start one pixel later
  // because the centre pixel lies between them, so the left bar covers cx - 13 to cx - 5 and the
  // right cx + 5 to cx + 13.
  const int gap = std::max(2, f.h / 90);
  const int len = std::max(3, f.h / 40);
  const Pixel c = Pack(235, 240, 235);
  FillRect(*f.out, cx - gap - len, cy, cx - gap, cy + 1, c);
  FillRect(*f.out, cx + gap + 1, cy, cx + gap + len + 1, cy + 1, c);
  FillRect(*f.out, cx, cy - gap - len, cx + 1, cy - gap, c);
  FillRect(*f.out, cx, cy + gap + 1, cx + 1, cy + gap + len + 1, c);
}

void FirstPersonView::DrawPain(Frame& f) {
  if (f.player == nullptr) return;
  // Drawn here only when the player has no painFade of its own. Full strength mixes in 110 of 256,
  // about 43 percent red.
  if (f.player->painFade == nullptr && f.player->painFlash() > 0.0f) {
    FillRect(*f.out, 0, 0, f.w, f.h, Pack(200, 20, 20), static_cast<int>(f.player->painFlash() * 110.0f));
  }
  // The frame is painted anew each time, so this tint stays even and does not build up.
  if (f.player->IsDead()) FillRect(*f.out, 0, 0, f.w, f.h, Pack(90, 0, 0), 120);
}

}  // namespace rl::fps
