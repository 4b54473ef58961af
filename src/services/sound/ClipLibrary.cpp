/*
 * Loads each clip name once, taking its length from the WAV header, and caches the result even
 * when loading failed, so a bad file is neither read nor logged again.
 */
#include "services/sound/ClipLibrary.h"

#include "engine/core/Log.h"
#include "services/sound/WavHeader.h"

namespace rl {

std::string ClipLibrary::assetDir() const {
  return assetDir_ ? *assetDir_ : AssetCatalog::AssetDir();
}

const AudioClip* ClipLibrary::Get(const std::string& name) {
  if (name.empty()) return nullptr;
  if (auto it = clips_.find(name); it != clips_.end()) return it->second.get();
  auto clip = std::make_unique<AudioClip>(Load(name));
  // The map owns the clips through pointers, so a returned address stays put as more are added.
  return clips_.emplace(name, std::move(clip)).first->second.get();
}

AudioClip ClipLibrary::Load(const std::string& name) const {
  AudioClip clip{name, {}, 0.0f};
  // Checked before the name becomes part of a path; a refused clip keeps an empty path.
  if (!AssetCatalog::IsPlainName(name)) {
    Log::Write("sound: clip " + name + " is not a plain asset name; it plays nothing");
    return clip;
  }
  clip.path = assetDir() + "/" + name + ".wav";
  std::string error;
  const std::optional<WavHeader> header = WavHeader::ReadFile(clip.path, error);
  if (!header) {
    Log::Write("sound: clip " + name + " unusable (" + clip.path + ": " + error + "); it plays nothing");
    return clip;
  }
  clip.lengthSeconds = header->LengthSeconds();
  if (!clip.IsPlayable()) Log::Write("sound: clip " + name + " has no samples (" + clip.path + ")");
  return clip;
}

}  // namespace rl
