#include "render/TextTextures.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/Log.h"

namespace rl {
namespace {

// Beyond this many cached texts the least recently used go first.
constexpr std::size_t kMaxEntries = 4096;

// Wrapped lines are aligned by the font library from 2.20 on; older ones left-align them.
#if SDL_TTF_MAJOR_VERSION > 2 || (SDL_TTF_MAJOR_VERSION == 2 && SDL_TTF_MINOR_VERSION >= 20)
void SetWrappedAlign(TTF_Font* font, TextLineAlign align) {
  int ttfAlign = TTF_WRAPPED_ALIGN_LEFT;
  switch (align) {
    case TextLineAlign::Center:
      ttfAlign = TTF_WRAPPED_ALIGN_CENTER;
      break;
    case TextLineAlign::Right:
      ttfAlign = TTF_WRAPPED_ALIGN_RIGHT;
      break;
    case TextLineAlign::Left:
      break;
  }
  TTF_SetFontWrappedAlign(font, ttfAlign);
}
#else
void SetWrappedAlign(TTF_Font* /*font*/, TextLineAlign /*align*/) {}
#endif

}  // namespace

int TextTextures::Metrics::InkOffset() const {
  // Rounded down at a half, so the offset is the same whichever way the pixels fall.
  return static_cast<int>(std::floor((lineSkip + capHeight) * 0.5 - ascent + 0.5));
}

TextTextures::Metrics TextTextures::Measure(TTF_Font* font) {
  Metrics m;
  m.ascent = TTF_FontAscent(font);
  m.descent = TTF_FontDescent(font);
  m.lineSkip = std::max(1, TTF_FontLineSkip(font));
  int minX = 0;
  int maxX = 0;
  int minY = 0;
  int maxY = 0;
  int advance = 0;
  // A face without a capital H (another script) keeps its text where the font library puts it.
  if (TTF_GlyphIsProvided(font, 'H') != 0 && TTF_GlyphMetrics(font, 'H', &minX, &maxX, &minY, &maxY, &advance) == 0) {
    m.capHeight = maxY;
  } else {
    m.capHeight = 2 * m.ascent - m.lineSkip;
  }
  return m;
}

TextTextures::Metrics TextTextures::MetricsOf(int pixelSize, bool bold) {
  TTF_Font* font = pixelSize > 0 ? Font(pixelSize, bold) : nullptr;
  return font != nullptr ? Measure(font) : Metrics{};
}

std::size_t TextTextures::KeyHash::operator()(const Key& k) const {
  std::size_t h = std::hash<std::string>{}(k.text);
  const auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
  mix(static_cast<std::size_t>(k.pixelSize));
  mix(static_cast<std::size_t>(k.bold));
  mix(static_cast<std::size_t>(k.wrapWidth));
  mix(static_cast<std::size_t>(k.align));
  return h;
}

TextTextures::TextTextures(std::string regularPath, std::string boldPath)
    : regularPath_(std::move(regularPath)), boldPath_(std::move(boldPath)) {
  // The font library counts its users, so each owner starts and stops it.
  if (TTF_Init() != 0) {
    Log::Write(std::string("text is not drawn: the font library failed to start: ") + TTF_GetError());
    regularMissing_ = boldMissing_ = true;
    return;
  }
  ownsTtf_ = true;
  // No bold face of the family: the regular one is made bold (the chooser has said so).
  if (boldPath_.empty()) boldMissing_ = true;
}

TextTextures::~TextTextures() {
  entries_.clear();  // the textures go while the context is still there
  for (auto& [key, font] : fonts_) {
    if (font != nullptr) TTF_CloseFont(font);
  }
  if (ownsTtf_) TTF_Quit();
}

bool TextTextures::FontAvailable() {
  return Font(16, false) != nullptr;
}

TTF_Font* TextTextures::Font(int pixelSize, bool bold) {
  if (bold && boldMissing_) bold = false;
  const auto id = std::make_pair(pixelSize, bold);
  if (auto it = fonts_.find(id); it != fonts_.end()) return it->second;
  if (!bold && regularMissing_) return nullptr;
  TTF_Font* font = TTF_OpenFont((bold ? boldPath_ : regularPath_).c_str(), pixelSize);
  if (font == nullptr && bold) {
    Log::Write("bold font not found (" + boldPath_ + "): " + TTF_GetError() + "; using the regular font");
    boldMissing_ = true;
    return Font(pixelSize, false);
  }
  if (font == nullptr) {
    Log::Write("font not found (" + regularPath_ + "): " + TTF_GetError() + "; text is not drawn");
    regularMissing_ = true;
    return nullptr;
  }
  fonts_.emplace(id, font);
  return font;
}

gfx::GlTexture TextTextures::Render(const Key& key) {
  TTF_Font* font = Font(key.pixelSize, key.bold);
  if (font == nullptr || key.text.empty()) return {};
  // Without a bold face, the regular one is emboldened.
  TTF_SetFontStyle(font, key.bold && boldMissing_ ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
  SetWrappedAlign(font, key.align);
  const SDL_Color white{255, 255, 255, 255};
  SDL_Surface* surface =
      TTF_RenderUTF8_Blended_Wrapped(font, key.text.c_str(), white, static_cast<Uint32>(key.wrapWidth));
  if (surface == nullptr) return {};
  gfx::GlTexture texture = gfx::GlTexture::FromSurface(surface);
  SDL_FreeSurface(surface);
  return texture;
}

const TextTextures::Entry& TextTextures::Get(const Key& key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    Entry entry;
    entry.texture = Render(key);
    if (entry.texture.id != 0) {
      entry.metrics = MetricsOf(key.pixelSize, key.bold);
      // Each line of the picture is one line skip tall (older font libraries leave the last
      // line's gap off), so the count is the nearest whole number of skips.
      const double skips = static_cast<double>(entry.texture.height) / entry.metrics.lineSkip;
      entry.lines = std::max(1, static_cast<int>(std::lround(skips)));
    }
    it = entries_.emplace(key, std::move(entry)).first;
  }
  it->second.lastUsed = frame_;
  return it->second;
}

void TextTextures::EndFrame(std::uint64_t keepFrames) {
  const auto drop = [this](auto it) { return entries_.erase(it); };
  for (auto it = entries_.begin(); it != entries_.end();) {
    it = frame_ - it->second.lastUsed > keepFrames ? drop(it) : std::next(it);
  }
  if (entries_.size() > kMaxEntries) {
    std::vector<std::uint64_t> ages;
    ages.reserve(entries_.size());
    for (const auto& [key, entry] : entries_) ages.push_back(entry.lastUsed);
    std::nth_element(ages.begin(), ages.begin() + static_cast<long>(entries_.size() - kMaxEntries), ages.end());
    const std::uint64_t cut = ages[entries_.size() - kMaxEntries];
    for (auto it = entries_.begin(); it != entries_.end();) it = it->second.lastUsed < cut ? drop(it) : std::next(it);
  }
  ++frame_;
}

}  // namespace rl
