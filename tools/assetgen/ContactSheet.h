#pragma once

#include <vector>

#include "Studio.h"

namespace rl::assetgen {

// One overview picture of every saved picture with its name, for reviewing the art at a glance.
Canvas MakeContactSheet(const std::vector<Thumbnail>& thumbnails, TextPainter& text);

}  // namespace rl::assetgen
