#pragma once

#include "engine/core/ComponentRegistry.h"

namespace rl {

// The widget types scene files may use: Canvas, Image, Text, Button, Slider.
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace rl
