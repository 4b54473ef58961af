#pragma once

#include <string>

#include "platform/engine/WorldView.h"

namespace rl {

// Decodes a picture asset's PNG into 0xAARRGGBB pixels; false (and `out`
// left alone) when the asset is missing or not a picture.
bool DecodePicture(const std::string& assetName, PixelBuffer& out);

// Makes software views load their pictures through DecodePicture.
void InstallPictureDecoder();

}  // namespace rl
