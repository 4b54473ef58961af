#pragma once

#include <string>
#include <unordered_map>

#include "render/GlTexture.h"

namespace rl {

// Pictures as GL textures, loaded once by asset name; the decoded pixels are
// dropped as soon as they are uploaded. A picture that cannot be loaded is
// remembered as missing and reported once.
class SpriteTextures {
 public:
  SpriteTextures() = default;
  SpriteTextures(const SpriteTextures&) = delete;
  SpriteTextures& operator=(const SpriteTextures&) = delete;
  ~SpriteTextures();

  // `texture.id` is 0 when the picture is missing. `repeat` is for world
  // surfaces that tile; a name is loaded one way, the first way asked.
  const gfx::GlTexture& Get(const std::string& name, bool repeat = false);
  // A picture made in code, under a name no asset uses; Forget releases it.
  void Put(const std::string& name, gfx::GlTexture texture);
  void Forget(const std::string& name);
  void Clear();
  std::size_t size() const { return entries_.size(); }

 private:
  std::unordered_map<std::string, gfx::GlTexture> entries_;
};

}  // namespace rl
