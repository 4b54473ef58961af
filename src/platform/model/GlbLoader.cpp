/*
 * Both loaders decline every request alike: they ignore their path, bytes and asset name, put a
 * fixed message in problem and return an empty optional.
 */
#include "platform/model/GlbLoader.h"

namespace rl::model {

std::optional<Model> LoadGlbFile(const std::string& /*path*/, const std::string& /*assetName*/,
                                 std::string& problem) {
  problem = "models cannot be read yet";
  return std::nullopt;
}

std::optional<Model> LoadGlbBytes(std::span<const std::uint8_t> /*bytes*/, const std::string& /*assetName*/,
                                  std::string& problem) {
  problem = "models cannot be read yet";
  return std::nullopt;
}

}  // namespace rl::model
