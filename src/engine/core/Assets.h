#pragma once

#include <string>

namespace rl {

// A picture by asset name ("icons/medal"); its pixel size is its native size.
struct Sprite {
  std::string name;
  int width = 0;
  int height = 0;

  bool IsSet() const { return !name.empty(); }
  bool operator==(const Sprite& o) const { return name == o.name; }
};

// A sound clip by asset name ("audio/click"); the sound package resolves it.
struct AudioClipRef {
  std::string name;

  bool IsSet() const { return !name.empty(); }
  bool operator==(const AudioClipRef& o) const { return name == o.name; }
};

// Where generated art and sound live, and the sizes of pictures.
class AssetCatalog {
 public:
  static void SetAssetDir(const std::string& dir);
  static const std::string& AssetDir();
  // Full path of an asset file, or empty when the name is not a plain asset name.
  static std::string PathOf(const std::string& name, const std::string& extension);
  // A sprite with its native size read from the PNG header; size 0 when missing.
  static Sprite LoadSprite(const std::string& name);
  // Asset names are relative, made of letters, digits, '_', '-', '.' and '/' separators, never "..".
  static bool IsPlainName(const std::string& name);
};

}  // namespace rl
