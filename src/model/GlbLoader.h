#pragma once

// Reads a glTF 2.0 binary into plain model data. Every fault (unreadable file,
// bad header, a buffer, accessor or texture that is missing or out of range)
// gives no model and one sentence in `problem`; nothing is half loaded.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "model/Model.h"

namespace rl::model {

std::optional<Model> LoadGlbFile(const std::string& path, const std::string& assetName, std::string& problem);
std::optional<Model> LoadGlbBytes(std::span<const std::uint8_t> bytes, const std::string& assetName,
                                  std::string& problem);

}  // namespace rl::model
