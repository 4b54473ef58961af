#include "render/CanvasRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "render/FillGeometry.h"

namespace rl {
namespace {

constexpr Color kFocusColor{1.0f, 0.8f, 0.2f, 1.0f};
constexpr Color kFocusEdgeColor{0.05f, 0.06f, 0.1f, 0.9f};

// Whole output pixels, so a picture drawn at its size is a plain copy.
Rect Pixels(const Rect& r) {
  const float x0 = std::round(r.x);
  const float y0 = std::round(r.y);
  const float x1 = std::round(r.x + r.w);
  const float y1 = std::round(r.y + r.h);
  return {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
}

// Clockwise on screen is how RotateAbout turns; our z angle turns counter-clockwise.
float ScreenAngle(const GameObject& object) {
  return -object.transform.localEulerAngles().z;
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
  return static_cast<int>(a) / 3;
}

}  // namespace

CanvasRenderer::CanvasRenderer(const std::string& fontPath, const std::string& boldFontPath)
    : texts_(fontPath, boldFontPath) {}

void CanvasRenderer::Draw(const Letterbox& box) {
  box_ = box;
  batch_.Begin(box.outputWidth, box.outputHeight);
  ClipToArea();
  for (Canvas* canvas : UiLayout::CanvasesInDrawOrder()) DrawCanvas(*canvas->gameObject());
  batch_.End();
}

void CanvasRenderer::DrawCanvas(GameObject& root) {
  order_.clear();
  UiLayout::CollectDrawOrder(root, order_);
  tints_.clear();
  for (GameObject* object : order_) {
    for (const auto& c : object->components()) {
      const auto* s = dynamic_cast<const Selectable*>(c.get());
      if (s == nullptr || !s->enabled()) continue;
      if (const Graphic* target = s->TargetGraphic(); target != nullptr) tints_[target] = s->DisplayedTint();
    }
  }
  for (GameObject* object : order_) {
    bool laidOut = false;
    bool backdrop = false;
    bool wholeCanvas = false;
    Rect full;
    Rect bleed;
    for (const auto& c : object->components()) {
      const auto* graphic = dynamic_cast<const Graphic*>(c.get());
      if (graphic == nullptr || !graphic->enabled()) continue;
      if (!laidOut) {
        const Rect reference = UiLayout::WorldRect(*object);
        full = box_.ToOutput(reference);
        bleed = box_.Bleed(reference);
        backdrop = ScreenAngle(*object) == 0.0f && (bleed.w > full.w + 0.5f || bleed.h > full.h + 0.5f);
        wholeCanvas = Letterbox::FillsCanvas(reference);
        laidOut = true;
      }
      Color color = graphic->color;
      if (auto it = tints_.find(graphic); it != tints_.end()) color = color * it->second;
      if (color.a <= 0.0f) continue;
      if (const auto* image = dynamic_cast<const Image*>(graphic)) {
        if (backdrop && DrawBackdrop(*image, bleed, wholeCanvas, color)) continue;
        DrawImage(*image, full, ScreenAngle(*object), color);
      } else if (const auto* text = dynamic_cast<const Text*>(graphic)) {
        DrawText(*text, full, ScreenAngle(*object), color);
      }
    }
  }
  // Over the canvas the focused widget is on, so a screen above it covers the ring too.
  if (const GameObject* focused = EventSystem::KeyFocus();
      focused != nullptr && std::find(order_.begin(), order_.end(), focused) != order_.end()) {
    DrawFocusRing(*focused);
  }
}

void CanvasRenderer::DrawFocusRing(const GameObject& focused) {
  // A bright band just outside the widget with a dark edge round it, so it reads on light and dark art.
  const float unit = std::max(1.0f, box_.scale);
  const Rect inner = Pixels(box_.ToOutput(UiLayout::WorldRect(focused)));
  const auto band = [&](float gap, float width, const Color& color) {
    const Rect o{inner.x - gap - width, inner.y - gap - width, inner.w + 2.0f * (gap + width),
                 inner.h + 2.0f * (gap + width)};
    const Rect sides[4] = {{o.x, o.y, o.w, width},
                           {o.x, o.y + o.h - width, o.w, width},
                           {o.x, o.y + width, width, o.h - 2.0f * width},
                           {o.x + o.w - width, o.y + width, width, o.h - 2.0f * width}};
    for (const Rect& r : sides) DrawQuad(0, Pixels(r), {0, 0, 1, 1}, 0.0f, {}, color);
  };
  band(std::round(2.0f * unit), std::round(3.0f * unit), kFocusColor);
  band(std::round(5.0f * unit), std::max(1.0f, std::round(unit)), kFocusEdgeColor);
}

void CanvasRenderer::DrawQuad(GLuint texture, const Rect& r, const Rect& uv, float angle, Vec2 pivot,
                              const Color& color) {
  Vec2 corners[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
  if (angle != 0.0f) {
    for (Vec2& p : corners) p = RotateAbout(p, pivot, angle);
  }
  batch_.Quad(texture, corners, uv, color);
}

void CanvasRenderer::DrawImage(const Image& image, const Rect& full, float angle, const Color& color) {
  const gfx::GlTexture* picture = image.sprite.IsSet() ? &sprites_.Get(image.sprite.name) : nullptr;
  const GLuint texture = picture != nullptr ? picture->id : 0;
  Rect r = full;
  if (texture != 0 && image.preserveAspect) {
    r = AspectFit(full, static_cast<float>(picture->width), static_cast<float>(picture->height));
  }
  const Vec2 pivot = full.Center();
  if (image.type == ImageType::Filled && image.fillMethod == FillMethod::Radial360) {
    DrawRadial(image, texture, r, angle, pivot, color);
    return;
  }
  const float amount = image.type == ImageType::Filled ? image.fillAmount() : 1.0f;
  const Rect box = texture != 0 ? Pixels(r) : r;
  const FilledPart part = LinearFill(box, image.fillMethod, amount);
  // Whole pixels again, so a bar's filled end lands on a pixel edge.
  const Rect dest = texture != 0 ? Pixels(part.dest) : part.dest;
  if (dest.w <= 0.0f || dest.h <= 0.0f) return;
  DrawQuad(texture, dest, part.uv, angle, pivot, color);
}

bool CanvasRenderer::DrawBackdrop(const Image& image, const Rect& area, bool wholeCanvas, const Color& color) {
  // Fills and fitted pictures are shapes of their own, drawn in the safe area like any widget.
  if (image.type == ImageType::Filled || image.preserveAspect) return false;
  const gfx::GlTexture* picture = image.sprite.IsSet() ? &sprites_.Get(image.sprite.name) : nullptr;
  const GLuint texture = picture != nullptr ? picture->id : 0;
  const float w = texture != 0 ? static_cast<float>(picture->width) : 0.0f;
  const float h = texture != 0 ? static_cast<float>(picture->height) : 0.0f;
  // A flat colour stretches anywhere. A screen picture over the whole canvas reaches the edges
  // too: an opaque one (a backdrop) cropped to the output's shape, one with see-through parts (a
  // scope, a vignette: it frames the view) kept at its size, its border pixels carried on. Any
  // other picture (a banner with its words on it) keeps to the safe area.
  constexpr float kPlain = 16.0f;
  Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
  if (texture != 0 && (w > kPlain || h > kPlain)) {
    if (!wholeCanvas || !Letterbox::ScreenShaped(w, h)) return false;
    uv = picture->opaque ? box_.BackdropUv(w, h) : box_.ExtendUv();
  }
  const Rect output = box_.Output();
  batch_.SetClip(&output);
  DrawQuad(texture, Pixels(area), uv, 0.0f, {}, color);
  ClipToArea();
  return true;
}

void CanvasRenderer::DrawRadial(const Image& image, GLuint texture, const Rect& r, float angle, Vec2 pivot,
                                const Color& color) {
  const std::vector<Vec2> fan = RadialFan(r, image.fillAmount(), image.fillClockwise);
  if (fan.size() < 3) return;
  std::vector<gfx::Vertex2D> triangles;
  triangles.reserve((fan.size() - 2) * 3);
  const auto vertex = [&](const Vec2& p) {
    const Vec2 q = RotateAbout(p, pivot, angle);
    return gfx::Vertex2D{q.x, q.y, (p.x - r.x) / r.w, (p.y - r.y) / r.h, color.r, color.g, color.b, color.a};
  };
  for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
    triangles.push_back(vertex(fan[0]));
    triangles.push_back(vertex(fan[i]));
    triangles.push_back(vertex(fan[i + 1]));
  }
  batch_.Triangles(texture, triangles);
}

void CanvasRenderer::DrawText(const Text& text, const Rect& full, float angle, const Color& color) {
  if (text.text.empty()) return;
  const float unit = box_.scale * UiLayout::ScaleOf(*text.gameObject());
  const int pixelSize = static_cast<int>(std::lround(static_cast<float>(text.fontSize) * unit));
  if (pixelSize < 1 || full.w <= 0.0f || full.h <= 0.0f) return;
  const TextTextures::Key key{text.text, pixelSize, text.bold,
                              text.wrap ? std::max(1, static_cast<int>(std::lround(full.w))) : 0,
                              LineAlignOf(text.alignment)};
  const TextTextures::Entry& entry = texts_.Get(key);
  const gfx::GlTexture& texture = entry.texture;
  if (texture.id == 0) return;
  const float w = static_cast<float>(texture.width);
  const float h = static_cast<float>(texture.height);
  float x = full.x;
  if (key.align == TextLineAlign::Center) x += (full.w - w) * 0.5f;
  if (key.align == TextLineAlign::Right) x += full.w - w;
  // The line boxes are placed in the rectangle and the capitals centred in each line box, from
  // the font's own metrics: faces differ in how much room they leave above the capitals.
  const float block = static_cast<float>(entry.metrics.BlockHeight(entry.lines));
  float top = full.y;
  if (RowOf(text.alignment) == 1) top += (full.h - block) * 0.5f;
  if (RowOf(text.alignment) == 2) top += full.h - block;
  top = std::round(top);
  // Whole pixels keep the glyphs sharp.
  const Rect dst{std::round(x), top + static_cast<float>(entry.metrics.InkOffset()), w, h};
  const Vec2 pivot = full.Center();
  // Only text that runs out of its box needs a clip (each clip is a draw of its own). The line
  // boxes hold the ink; what the picture has below them is the last line's empty gap.
  const float spill = text.shadow ? std::max(1.0f, std::round(2.0f * box_.scale)) : 0.0f;
  const bool inside = dst.x >= full.x && top >= full.y && dst.x + w + spill <= full.x + full.w &&
                      top + block + spill <= full.y + full.h;
  const bool clip = angle == 0.0f && !inside;
  if (clip && !ClipTo(full)) return;
  const Rect all{0.0f, 0.0f, 1.0f, 1.0f};
  if (text.shadow) {
    const float offset = std::max(1.0f, std::round(2.0f * box_.scale));
    DrawQuad(texture.id, {dst.x + offset, dst.y + offset, w, h}, all, angle, {pivot.x + offset, pivot.y + offset},
             {0.0f, 0.0f, 0.0f, color.a * 0.6f});
  }
  DrawQuad(texture.id, dst, all, angle, pivot, color);
  if (clip) ClipToArea();
}

bool CanvasRenderer::ClipTo(const Rect& r) {
  const Rect area = Pixels(box_.Area());
  const Rect want = Pixels(r);
  const float x0 = std::max(area.x, want.x);
  const float y0 = std::max(area.y, want.y);
  const float x1 = std::min(area.x + area.w, want.x + want.w);
  const float y1 = std::min(area.y + area.h, want.y + want.h);
  if (x1 <= x0 || y1 <= y0) return false;
  const Rect both{x0, y0, x1 - x0, y1 - y0};
  batch_.SetClip(&both);
  return true;
}

void CanvasRenderer::ClipToArea() {
  const Rect area = Pixels(box_.Area());
  batch_.SetClip(&area);
}

}  // namespace rl
