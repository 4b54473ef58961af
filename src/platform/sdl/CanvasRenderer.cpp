/*
 * Draws the UI canvases through an SDL renderer, clipped to the letterbox area. Draw stores the
 * letterbox first, because the later steps use it to map rectangles, scale fonts and compute
 * clips. DrawCanvas then collects one canvas's objects in draw order, gathers the tints of its
 * selectables, and sends each enabled graphic to DrawImage or DrawText. Images end as a texture
 * copy, a plain quad or a radial fan; text comes from cached textures. order_ and tints_ are
 * scratch storage, refilled for each canvas.
 */
#include "platform/sdl/CanvasRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/sdl/FillGeometry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"

namespace rl {
namespace {

// Clamping first keeps the product within 0 to 255, so the cast can't wrap. 0.5 gives 127.5, which
// lround takes to 128.
Uint8 Channel(float v) {
  return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f));
}

SDL_Color ToSdl(const Color& c) {
  return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

// 0xAARRGGBB.
Uint32 Packed(const Color& c) {
  const SDL_Color s = ToSdl(c);
  return (Uint32{s.a} << 24) | (Uint32{s.r} << 16) | (Uint32{s.g} << 8) | Uint32{s.b};
}

// The modulation stays on the texture after the draw, so a texture shared by several images needs
// it set again before each copy.
void Modulate(SDL_Texture* texture, const Color& c) {
  const SDL_Color s = ToSdl(c);
  SDL_SetTextureColorMod(texture, s.r, s.g, s.b);
  SDL_SetTextureAlphaMod(texture, s.a);
}

// Rounds the edges, not the size, so rectangles that touch still touch in pixels. With x 0.4 and w
// 1.2 the edges become 0 and 2, and a neighbour starting at 1.6 also starts at 2. A negative size
// comes out as 0.
SDL_Rect Pixels(const Rect& r) {
  const int x0 = static_cast<int>(std::lround(r.x));
  const int y0 = static_cast<int>(std::lround(r.y));
  const int x1 = static_cast<int>(std::lround(r.x + r.w));
  const int y1 = static_cast<int>(std::lround(r.y + r.h));
  return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

// SDL turns clockwise; our z angle turns counter-clockwise, as seen on screen.
float ScreenAngle(const GameObject& object) {
  return -object.transform.localEulerAngles().z;
}

void Copy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& src, const Rect& dst, float angle, Vec2 pivot) {
  const SDL_FRect d{dst.x, dst.y, dst.w, dst.h};
  if (angle == 0.0f) {
    SDL_RenderCopyF(renderer, texture, &src, &d);
    return;
  }
  // SDL measures the rotation centre from the corner of the destination, while pivot is in output
  // coordinates.
  const SDL_FPoint centre{pivot.x - dst.x, pivot.y - dst.y};
  SDL_RenderCopyExF(renderer, texture, &src, &d, angle, &centre, SDL_FLIP_NONE);
}

// Turns a 0 to 1 part of a picture into texels. The size is held to at least 1, so a very thin
// part still has something to sample.
SDL_Rect SourceOf(const Rect& uv, int width, int height) {
  const int x = static_cast<int>(std::lround(uv.x * static_cast<float>(width)));
  const int y = static_cast<int>(std::lround(uv.y * static_cast<float>(height)));
  const int w = static_cast<int>(std::lround(uv.w * static_cast<float>(width)));
  const int h = static_cast<int>(std::lround(uv.h * static_cast<float>(height)));
  return {x, y, std::max(w, 1), std::max(h, 1)};
}

TextLineAlign LineAlignOf(TextAnchor a) {
  switch (a) {
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter:
      return TextLineAlign::Center;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight:
      return TextLineAlign::Right;
    default:
      return TextLineAlign::Left;
  }
}

// 0 top, 1 middle, 2 bottom.
int RowOf(TextAnchor a) {
  // Relies on the anchors being numbered three to a row from the top: value 4 gives 1, the middle
  // row.
  return static_cast<int>(a) / 3;
}

}  // namespace

CanvasRenderer::CanvasRenderer(SDL_Renderer* renderer, const std::string& fontPath, const std::string& boldFontPath)
    : renderer_(renderer), sprites_(renderer), texts_(renderer, fontPath, boldFontPath) {}

void CanvasRenderer::Draw(const Letterbox& box) {
  box_ = box;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  ClipToArea();
  for (Canvas* canvas : UiLayout::CanvasesInDrawOrder()) DrawCanvas(*canvas->gameObject());
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void CanvasRenderer::DrawCanvas(GameObject& root) {
  order_.clear();
  UiLayout::CollectDrawOrder(root, order_);
  tints_.clear();
  // Tints need a pass of their own: a selectable may target a graphic on another object, even one
  // drawn earlier. When two enabled selectables share a target, the later one in draw order wins.
  for (GameObject* object : order_) {
    for (const auto& c : object->components()) {
      const auto* s = dynamic_cast<const Selectable*>(c.get());
      if (s == nullptr || !s->enabled()) continue;
      if (const Graphic* target = s->TargetGraphic(); target != nullptr) tints_[target] = s->DisplayedTint();
    }
  }
  for (GameObject* object : order_) {
    bool laidOut = false;
    Rect full;
    for (const auto& c : object->components()) {
      const auto* graphic = dynamic_cast<const Graphic*>(c.get());
      if (graphic == nullptr || !graphic->enabled()) continue;
      // The rectangle is worked out at the object's first enabled graphic and reused for its
      // others, so objects without one skip the layout work.
      if (!laidOut) {
        full = box_.ToOutput(UiLayout::WorldRect(*object));
        laidOut = true;
      }
      Color color = graphic->color;
      if (auto it = tints_.find(graphic); it != tints_.end()) color = color * it->second;
      if (color.a <= 0.0f) continue;
      if (const auto* image = dynamic_cast<const Image*>(graphic)) {
        DrawImage(*image, full, ScreenAngle(*object), color);
      } else if (const auto* text = dynamic_cast<const Text*>(graphic)) {
        DrawText(*text, full, ScreenAngle(*object), color);
      }
    }
  }
}

void CanvasRenderer::DrawImage(const Image& image, const Rect& full, float angle, const Color& color) {
  const SpriteTextures::Entry* picture = image.sprite.IsSet() ? &sprites_.Get(image.sprite.name) : nullptr;
  SDL_Texture* texture = picture != nullptr ? picture->texture : nullptr;
  Rect r = full;
  if (texture != nullptr && image.preserveAspect) {
    r = AspectFit(full, static_cast<float>(picture->width), static_cast<float>(picture->height));
  }
  // The pivot is the centre of the whole rectangle, taken before any fill is cut, so a partly
  // filled image turns about the same point as a full one.
  const Vec2 pivot = full.Center();
  if (image.type == ImageType::Filled && image.fillMethod == FillMethod::Radial360) {
    DrawRadial(image, texture, r, angle, pivot, color);
    return;
  }
  const float amount = image.type == ImageType::Filled ? image.fillAmount() : 1.0f;
  // With no sprite set, or no texture for it, the image becomes a plain rectangle in its colour,
  // still cut by the fill amount.
  if (texture == nullptr) {
    const Rect part = LinearFill(r, image.fillMethod, amount).dest;
    if (part.w > 0.0f && part.h > 0.0f) FillQuad(part, angle, pivot, color);
    return;
  }
  // Whole pixels, so a picture drawn at its (possibly resized) size is a plain copy.
  const SDL_Rect box = Pixels(r);
  if (box.w <= 0 || box.h <= 0) return;
  const SDL_Color tint = ToSdl(color);
  const SpriteTextures::Sized sized = sprites_.At(*picture, box.w, box.h, Packed(color));
  SDL_Rect src;
  Rect dst;
  // When the sized picture matches the box, the fill is cut in whole pixels and source and
  // destination have equal size, so nothing is rescaled. A vertical fill keeps the bottom: a box
  // 100 high at 0.25 gives h 25, copied from row 75 to box.y + 75. Other fills keep the left side.
  // Otherwise the part is described in fractions of the picture and SDL scales it.
  if (sized.width == box.w && sized.height == box.h) {
    const bool vertical = image.fillMethod == FillMethod::Vertical;
    const int w = vertical ? box.w : static_cast<int>(std::lround(static_cast<float>(box.w) * amount));
    const int h = vertical ? static_cast<int>(std::lround(static_cast<float>(box.h) * amount)) : box.h;
    src = {0, box.h - h, w, h};
    dst = {static_cast<float>(box.x), static_cast<float>(box.y + box.h - h), static_cast<float>(w),
           static_cast<float>(h)};
  } else {
    const FilledPart part = LinearFill(
        {static_cast<float>(box.x), static_cast<float>(box.y), static_cast<float>(box.w), static_cast<float>(box.h)},
        image.fillMethod, amount);
    src = SourceOf(part.uv, sized.width, sized.height);
    dst = part.dest;
  }
  if (dst.w <= 0.0f || dst.h <= 0.0f) return;
  // A tinted copy already carries the colour in its pixels; modulating it with the colour again
  // would apply the tint twice.
  Modulate(sized.texture, sized.tinted ? Color::White() : color);
  // Opaque art at full alpha needs no blending, which is far cheaper in software.
  const bool opaque = sized.tinted ? sized.opaque : picture->opaque && tint.a == 255;
  SDL_SetTextureBlendMode(sized.texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  Copy(renderer_, sized.texture, src, dst, angle, pivot);
}

void CanvasRenderer::FillQuad(const Rect& r, float angle, Vec2 pivot, const Color& color) {
  const SDL_Color c = ToSdl(color);
  SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  if (angle == 0.0f) {
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    const SDL_FRect d{r.x, r.y, r.w, r.h};
    SDL_RenderFillRectF(renderer_, &d);
    return;
  }
  // SDL_RenderFillRectF can't rotate, so the corners are turned one by one and drawn as two
  // triangles sharing the diagonal from corner 0 to corner 2.
  const Vec2 corners[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    const Vec2 p = RotateAbout(corners[i], pivot, angle);
    v[i] = {{p.x, p.y}, c, {0.0f, 0.0f}};
  }
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
}

void CanvasRenderer::DrawRadial(const Image& image, SDL_Texture* texture, const Rect& r, float angle, Vec2 pivot,
                                const Color& color) {
  const std::vector<Vec2> fan = RadialFan(r, image.fillAmount(), image.fillClockwise);
  if (fan.size() < 3) return;
  const SDL_Color c = ToSdl(color);
  std::vector<SDL_Vertex> vertices;
  vertices.reserve(fan.size());
  for (const Vec2& p : fan) {
    // Only the position is rotated. The texture coordinates come from the unrotated point, so the
    // picture turns together with its shape.
    const Vec2 q = RotateAbout(p, pivot, angle);
    vertices.push_back({{q.x, q.y}, c, {(p.x - r.x) / r.w, (p.y - r.y) / r.h}});
  }
  // This mode governs the fan when there is no texture; with one, SDL uses the blend mode set on
  // the texture.
  SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  std::vector<int> indices;
  // Each triangle starts at point 0, the fan's shared corner. Five points give (0,1,2), (0,2,3)
  // and (0,3,4).
  for (int i = 1; i + 1 < static_cast<int>(fan.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
  // The tint goes in the vertex colours.
  if (texture != nullptr) {
    Modulate(texture, Color::White());
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  }
  SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

void CanvasRenderer::DrawText(const Text& text, const Rect& full, float angle, const Color& color) {
  if (text.text.empty()) return;
  // The font is rasterised at output size instead of being stretched: size 20 at scale 1.5 is
  // requested as 30 pixels.
  const int pixelSize = static_cast<int>(std::lround(static_cast<float>(text.fontSize) * box_.scale));
  if (pixelSize < 1 || full.w <= 0.0f || full.h <= 0.0f) return;
  // A wrap width of 0 stands for unwrapped text, so a wrapped box narrower than half a pixel is
  // raised to 1.
  TextTextures::Key key{text.text,
                        pixelSize,
                        text.bold,
                        text.wrap ? std::max(1, static_cast<int>(std::lround(full.w))) : 0,
                        LineAlignOf(text.alignment),
                        Packed(color)};
  const TextTextures::Entry& entry = texts_.Get(key);
  if (entry.texture == nullptr) return;
  const float w = static_cast<float>(entry.width);
  const float h = static_cast<float>(entry.height);
  float x = full.x;
  // Text wider than its box makes the difference negative, so centred text sticks out equally on
  // both sides and right-aligned text sticks out on the left.
  if (key.align == TextLineAlign::Center) x += (full.w - w) * 0.5f;
  if (key.align == TextLineAlign::Right) x += full.w - w;
  float y = full.y;
  if (RowOf(text.alignment) == 1) y += (full.h - h) * 0.5f;
  if (RowOf(text.alignment) == 2) y += full.h - h;
  // Whole pixels keep the glyphs sharp.
  const Rect dst{std::round(x), std::round(y), w, h};
  const SDL_Rect src{0, 0, entry.width, entry.height};
  const Vec2 pivot = full.Center();
  // A clip rectangle can't be turned, so rotated text is held only by the letterbox area. When
  // ClipTo returns false it has left the clip unchanged, and returning here needs no restore.
  if (angle == 0.0f && !ClipTo(full)) return;
  if (text.shadow) {
    // The shadow is the same text under a key that differs only in colour. Its alpha follows the
    // text, so fading text fades its shadow too: 0.5 gives 0.3.
    key.color = Packed({0.0f, 0.0f, 0.0f, color.a * 0.6f});
    const TextTextures::Entry& shade = texts_.Get(key);
    const float offset = std::max(1.0f, std::round(2.0f * box_.scale));
    // Moving the pivot by the same offset keeps the shadow down and to the right on screen at any
    // angle, instead of swinging round with the text.
    if (shade.texture != nullptr) {
      Copy(renderer_, shade.texture, src, {dst.x + offset, dst.y + offset, w, h}, angle,
           {pivot.x + offset, pivot.y + offset});
    }
  }
  Copy(renderer_, entry.texture, src, dst, angle, pivot);
  // Undoes ClipTo, so the next graphic isn't cut to this text's box.
  if (angle == 0.0f) ClipToArea();
}

// Narrows clipping to the part of r inside the letterbox area. Returns false when they share no
// pixels, and then sets no clip.
bool CanvasRenderer::ClipTo(const Rect& r) {
  const SDL_Rect area = Pixels(box_.Area());
  const SDL_Rect want = Pixels(r);
  SDL_Rect both{0, 0, 0, 0};
  if (!SDL_IntersectRect(&area, &want, &both)) return false;
  SDL_RenderSetClipRect(renderer_, &both);
  return true;
}

void CanvasRenderer::ClipToArea() {
  const SDL_Rect area = Pixels(box_.Area());
  SDL_RenderSetClipRect(renderer_, &area);
}

}  // namespace rl
