/*
 * Turns one line of text into a coverage mask through SDL_ttf, then paints it on a canvas as
 * shadow, outline and gradient-filled letters. Draw works out a margin, RenderLine settles the
 * font size and stamps the glyphs one by one, and the rest of Draw uses only the finished mask.
 * Opened fonts are kept per weight and size and shared between callers, so RenderLine holds
 * fontMutex_ for its whole run. The destructor closes those fonts, so a painter has to be
 * destroyed before TTF_Quit.
 */
#include "Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstddef>
#include <string>

namespace rl::assetgen {

TextPainter::TextPainter(std::string boldPath, std::string regularPath)
    : boldPath_(std::move(boldPath)), regularPath_(std::move(regularPath)) {}

TextPainter::~TextPainter() {
  for (auto& [key, font] : fonts_) {
    // A null entry records a font that failed to open, so there is nothing to close.
    if (font != nullptr) TTF_CloseFont(font);
  }
}

// Probes by opening and closing a font outside the cache; one usable path of the two is enough.
bool TextPainter::HasFont() const {
  for (const std::string& path : {boldPath_, regularPath_}) {
    if (path.empty()) continue;
    if (TTF_Font* font = TTF_OpenFont(path.c_str(), 12)) {
      TTF_CloseFont(font);
      return true;
    }
  }
  return false;
}

// The caller must hold fontMutex_, as this reads and fills fonts_. If the wanted weight does not
// open, the other weight's file stands in for it. A failure is stored as null too, so each weight
// and size is tried only once.
TTF_Font* TextPainter::FontFor(FontWeight weight, int size) {
  const std::pair<int, int> key{static_cast<int>(weight), size};
  if (auto found = fonts_.find(key); found != fonts_.end()) return found->second;
  const std::string& first = weight == FontWeight::Bold ? boldPath_ : regularPath_;
  const std::string& second = weight == FontWeight::Bold ? regularPath_ : boldPath_;
  TTF_Font* font = first.empty() ? nullptr : TTF_OpenFont(first.c_str(), size);
  if (font == nullptr && !second.empty()) font = TTF_OpenFont(second.c_str(), size);
  fonts_[key] = font;
  return font;
}

namespace {

// Measures the whole prefix instead of adding up single glyphs, so kerning between neighbours is
// kept. The count is in bytes.
float PrefixWidth(TTF_Font* font, std::string_view text, std::size_t count) {
  if (count == 0) return 0.0f;
  const std::string prefix(text.substr(0, count));
  int w = 0;
  int h = 0;
  TTF_SizeUTF8(font, prefix.c_str(), &w, &h);
  return static_cast<float>(w);
}

float LineWidth(TTF_Font* font, std::string_view text, float tracking) {
  // Tracking goes between letters only: four letters have three gaps.
  const float gaps = text.size() > 1 ? static_cast<float>(text.size() - 1) : 0.0f;
  return PrefixWidth(font, text, text.size()) + tracking * gaps;
}

// Adds the coverage of a rendered surface into the mask.
void StampSurface(SDL_Surface* surface, Mask& mask, int left, int top) {
  SDL_LockSurface(surface);
  const auto* bytes = static_cast<const Uint8*>(surface->pixels);
  for (int y = 0; y < surface->h; ++y) {
    // Rows are stepped by pitch, not width, because a surface may pad its rows.
    const auto* row = reinterpret_cast<const Uint32*>(bytes + static_cast<std::ptrdiff_t>(y) * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      Uint8 r, g, b, a;
      SDL_GetRGBA(row[x], surface->format, &r, &g, &b, &a);
      const int mx = left + x;
      const int my = top + y;
      if (mx < 0 || my < 0 || mx >= mask.Width() || my >= mask.Height()) continue;
      // Neighbouring glyphs can overlap, so the sum is capped at full coverage.
      mask.Set(mx, my, std::min(1.0f, mask.At(mx, my) + static_cast<float>(a) / 255.0f));
    }
  }
  SDL_UnlockSurface(surface);
}

}  // namespace

bool TextPainter::RenderLine(std::string_view text, const TextStyle& style, int margin, Mask& out) {
  const std::lock_guard<std::mutex> lock(fontMutex_);
  int size = style.size;
  TTF_Font* font = FontFor(style.weight, size);
  // Each step keeps 15/16 of the size, rounded down: 150, 140, 131 and so on. It stops at 6, so a
  // very long line may still exceed maxWidth. Tracking shrinks in proportion.
  while (font != nullptr && style.maxWidth > 0.0f && size > 6 &&
         LineWidth(font, text, style.tracking * size / style.size) > style.maxWidth) {
    size = size * 15 / 16;
    font = FontFor(style.weight, size);
  }
  if (font == nullptr) return false;
  const float tracking = style.tracking * static_cast<float>(size) / static_cast<float>(style.size);
  const int width = static_cast<int>(std::ceil(LineWidth(font, text, tracking))) + 2 * margin;
  out = Mask(width, TTF_FontHeight(font) + 2 * margin);
  const SDL_Color white{255, 255, 255, 255};
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Every byte is rendered as a glyph of its own, so the text has to be plain ASCII.
    const std::string glyph(1, text[i]);
    if (glyph == " ") continue;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, glyph.c_str(), white);
    if (surface == nullptr) continue;
    const float x = PrefixWidth(font, text, i) + tracking * static_cast<float>(i);
    StampSurface(surface, out, margin + static_cast<int>(std::lround(x)), margin);
    SDL_FreeSurface(surface);
  }
  return true;
}

bool TextPainter::Draw(Canvas& canvas, std::string_view text, Vec2 anchor, const TextStyle& style) {
  const int reach = std::abs(static_cast<int>(style.shadowOffset.x)) + std::abs(static_cast<int>(style.shadowOffset.y));
  // Leaves room for everything drawn around the letters. An outline of 7, a blur of 12 and an
  // offset of 8 give 7 + 24 + 8 + 2 = 41 pixels a side.
  const int margin = style.outline + style.shadowBlur * 2 + reach + 2;
  Mask letters(1, 1);
  if (!RenderLine(text, style, margin, letters)) return false;
  int x0, y0, x1, y1;
  // Text without ink, such as a lone space, counts as drawn; false is kept for a missing font.
  if (!InkBounds(letters, x0, y0, x1, y1)) return true;
  const float inkW = static_cast<float>(x1 - x0 + 1);
  const float inkH = static_cast<float>(y1 - y0 + 1);
  float left = anchor.x - inkW * 0.5f;
  if (style.align == Align::Left) left = anchor.x;
  if (style.align == Align::Right) left = anchor.x - inkW;
  // Subtracting x0 and y0 places the ink itself, not the mask with its margin, at the anchor.
  const int ox = static_cast<int>(std::lround(left)) - x0;
  const int oy = static_cast<int>(std::lround(anchor.y - inkH * 0.5f)) - y0;

  // The shadow is blurred from the rim, so it covers the outline's width as well. Painting runs
  // from back to front: shadow, rim, letters.
  const Mask rim = style.outline > 0 ? Dilated(letters, style.outline) : letters;
  if (style.shadowColor.a > 0.0f) {
    const Mask shadow = Blurred(rim, style.shadowBlur);
    DrawMask(canvas, shadow, ox + static_cast<int>(style.shadowOffset.x), oy + static_cast<int>(style.shadowOffset.y),
             Solid(style.shadowColor));
  }
  if (style.outline > 0) DrawMask(canvas, rim, ox, oy, Solid(style.outlineColor));
  const float top = static_cast<float>(oy + y0);
  DrawMask(canvas, letters, ox, oy, Vertical(top, top + inkH, Gradient(style.top, style.bottom)));
  return true;
}

}  // namespace rl::assetgen
