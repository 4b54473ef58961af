/*
 * Maps asset names to files under one asset directory and takes a picture's size from the start of
 * its PNG without decoding it. LoadSprite checks the name through PathOf, reads the header and
 * remembers the result by name until the directory is set again.
 */
#include "engine/core/Assets.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>

#include "engine/core/ContentFiles.h"

namespace rl {
namespace {

std::string& AssetDirStorage() {
  static std::string dir = "assets";
  return dir;
}

std::map<std::string, Sprite>& SpriteCache() {
  static std::map<std::string, Sprite> cache;
  return cache;
}

// The first byte is the most significant: 00 00 01 00 gives 256.
std::uint32_t BigEndian32(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// Width and height from a PNG's IHDR chunk, which always comes first.
bool ReadPngSize(const std::string& path, int& width, int& height) {
  std::string bytes;
  // The signature takes 8 bytes, the chunk length 4 and the chunk type 4, so width starts at byte
  // 16 and height at 20, ending at 24.
  std::array<unsigned char, 24> header{};
  if (!ContentFiles::Read(path, bytes, header.size()) || bytes.size() < header.size()) return false;
  std::copy(bytes.begin(), bytes.end(), header.begin());
  static constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  for (size_t i = 0; i < kSignature.size(); ++i) {
    if (header[i] != kSignature[i]) return false;
  }
  width = static_cast<int>(BigEndian32(&header[16]));
  height = static_cast<int>(BigEndian32(&header[20]));
  return width > 0 && height > 0;
}

}  // namespace

void AssetCatalog::SetAssetDir(const std::string& dir) {
  AssetDirStorage() = dir;
  // The same names may have other sizes in the new directory.
  SpriteCache().clear();
}

const std::string& AssetCatalog::AssetDir() {
  return AssetDirStorage();
}

bool AssetCatalog::IsPlainName(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.find("..") != std::string::npos) return false;
  for (char c : name) {
    const bool ok = std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-' || c == '/' || c == '.';
    if (!ok) return false;
  }
  return true;
}

std::string AssetCatalog::PathOf(const std::string& name, const std::string& extension) {
  if (!IsPlainName(name)) return {};
  return AssetDir() + "/" + name + extension;
}

Sprite AssetCatalog::LoadSprite(const std::string& name) {
  auto& cache = SpriteCache();
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  Sprite sprite{name, 0, 0};
  const std::string path = PathOf(name, ".png");
  if (!path.empty()) ReadPngSize(path, sprite.width, sprite.height);
  // A missing picture is remembered too, so a file added later is not noticed until SetAssetDir
  // clears the cache.
  cache.emplace(name, sprite);
  return sprite;
}

}  // namespace rl
