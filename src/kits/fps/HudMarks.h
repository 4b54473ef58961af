#pragma once

// Small pictures the kit puts on its HUD overlays at run time (damage arcs,
// the mini-map's walls and dots), as plain UI images under an authored object.

#include <string>

#include "engine/core/Math.h"

namespace rl {
class GameObject;
class Image;
}  // namespace rl

namespace rl::fps {

// A new image child of `parent`, laid out from the point `anchor` of its
// parent (0,0 top-left, 0.5,0.5 the middle); `sprite` empty draws a plain
// rectangle of the image's colour.
Image* AddHudMark(GameObject& parent, const std::string& name, const std::string& sprite, Vec2 size,
                  Vec2 anchor = {0.0f, 0.0f});
// Places a top-left anchored mark by its centre, in reference pixels from its parent's top-left corner.
void PlaceHudMark(Image& mark, Vec2 centre, Vec2 size, float degreesCounterClockwise = 0.0f);
void ShowHudMark(Image& mark, bool on);

}  // namespace rl::fps
