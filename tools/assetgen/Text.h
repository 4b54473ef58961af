#pragma once

#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

#include "Canvas.h"
#include "Mask.h"

// SDL_ttf's own tag name, declared so this header does not pull in SDL.
struct _TTF_Font;  // SDL_ttf's own name for its font

namespace rl::assetgen {

enum class FontWeight { Bold, Regular };
enum class Align { Left, Centre, Right };

struct TextStyle {
  FontWeight weight = FontWeight::Bold;
  int size = 32;
  // Vertical gradient across the letters.
  Rgba top = {1, 1, 1, 1};
  Rgba bottom = {1, 1, 1, 1};
  float tracking = 0.0f;
  Align align = Align::Centre;
  // Shrinks the size until the line fits; 0 means no limit.
  float maxWidth = 0.0f;
  int outline = 0;
  Rgba outlineColor = {0, 0, 0, 1};
  int shadowBlur = 0;
  Vec2 shadowOffset = {0.0f, 0.0f};
  Rgba shadowColor = {0, 0, 0, 0};
};

// Lettering through the system font; without a font it draws nothing. Safe to share between
// painting threads: only the font access is serialised.
class TextPainter {
 public:
  TextPainter(std::string boldPath, std::string regularPath);
  ~TextPainter();
  TextPainter(const TextPainter&) = delete;
  TextPainter& operator=(const TextPainter&) = delete;

  bool HasFont() const;
  // Draws one line; the anchor is the centre (or left/right end) of the inked letters.
  bool Draw(Canvas& canvas, std::string_view text, Vec2 anchor, const TextStyle& style);

 private:
  _TTF_Font* FontFor(FontWeight weight, int size);
  bool RenderLine(std::string_view text, const TextStyle& style, int margin, Mask& out);

  std::string boldPath_;
  std::string regularPath_;
  std::map<std::pair<int, int>, _TTF_Font*> fonts_;
  std::mutex fontMutex_;
};

}  // namespace rl::assetgen
