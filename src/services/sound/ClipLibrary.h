#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Assets.h"
#include "services/sound/AudioClip.h"

namespace rl {

// Resolves clip names ("audio/click") to <assetDir>/<name>.wav and keeps every
// clip for the rest of the run, so clip pointers never dangle.
class ClipLibrary {
 public:
  // Until set, the engine's asset directory is used. Clips already cached keep their path.
  void SetAssetDir(std::string dir) { assetDir_ = std::move(dir); }
  std::string assetDir() const;

  // nullptr only for an empty name; a clip that cannot be read has length 0 and
  // is reported once in the log.
  const AudioClip* Get(const std::string& name);
  const AudioClip* Get(const AudioClipRef& ref) { return Get(ref.name); }
  size_t size() const { return clips_.size(); }

 private:
  AudioClip Load(const std::string& name) const;

  std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips_;
  std::optional<std::string> assetDir_;
};

}  // namespace rl
