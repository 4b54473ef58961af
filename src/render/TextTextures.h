#pragma once

#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

#include "render/GlTexture.h"

namespace rl {

enum class TextLineAlign { Left, Center, Right };

// Text rendered once into white GL textures (the colour is a tint at draw
// time), kept while it is drawn and dropped after it has gone unused for a
// while. Fonts are opened per pixel size on first use. A font that cannot be opened is reported once and
// its text is not drawn.
class TextTextures {
 public:
  TextTextures(std::string regularPath, std::string boldPath);
  TextTextures(const TextTextures&) = delete;
  TextTextures& operator=(const TextTextures&) = delete;
  ~TextTextures();

  struct Key {
    std::string text;
    int pixelSize = 0;
    bool bold = false;
    int wrapWidth = 0;  // 0: break only at line feeds
    TextLineAlign align = TextLineAlign::Left;
    bool operator==(const Key&) const = default;
  };
  // A face's vertical metrics at one pixel size, from the font itself: the
  // rendered text has a baseline `ascent` below its top and each further line
  // `lineSkip` below the last; `capHeight` is how tall a capital stands.
  struct Metrics {
    int ascent = 0;
    int descent = 0;  // below the baseline, negative
    int lineSkip = 0;
    int capHeight = 0;
    // Each line is a box `lineSkip` tall with its capitals centred in it, so a
    // label sits in the middle of its button whatever the font puts above the
    // capitals and below the baseline. How far down the rendered text moves from
    // the top of its first line box for that.
    int InkOffset() const;
    // How tall the line boxes of `lines` lines are together.
    int BlockHeight(int lines) const { return lines * lineSkip; }
  };
  struct Entry {
    gfx::GlTexture texture;  // id 0 when the text cannot be drawn
    Metrics metrics;
    int lines = 0;
    std::uint64_t lastUsed = 0;
  };

  // The texture for `key`, rendered on first use; id 0 when not drawable.
  // The reference stays valid until the next EndFrame.
  const Entry& Get(const Key& key);
  // Ends a frame: textures not used for `keepFrames` frames are freed.
  void EndFrame(std::uint64_t keepFrames = 120);
  std::size_t size() const { return entries_.size(); }
  // Whether a regular font could be opened (the text layer works at all).
  bool FontAvailable();
  // The metrics of the face a text of this size and weight is drawn with; zeros when there is none.
  Metrics MetricsOf(int pixelSize, bool bold);

 private:
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  TTF_Font* Font(int pixelSize, bool bold);
  gfx::GlTexture Render(const Key& key);
  static Metrics Measure(TTF_Font* font);

  std::string regularPath_;
  std::string boldPath_;
  bool regularMissing_ = false;
  bool boldMissing_ = false;  // bold falls back to the regular font, made bold
  bool ownsTtf_ = false;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  std::unordered_map<Key, Entry, KeyHash> entries_;
  std::uint64_t frame_ = 1;
};

}  // namespace rl
