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
  struct Entry {
    gfx::GlTexture texture;  // id 0 when the text cannot be drawn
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

 private:
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  TTF_Font* Font(int pixelSize, bool bold);
  gfx::GlTexture Render(const Key& key);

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
