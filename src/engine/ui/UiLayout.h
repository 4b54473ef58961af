#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace rl {

class Canvas;

// Where UI rectangles are on the reference canvas, and in which order they draw.
class UiLayout {
 public:
  // The rectangle in reference pixels, composed through the parents; a Canvas
  // object covers the whole reference canvas.
  static Rect WorldRect(const GameObject& object);
  // The scale the object's canvas draws at (1 outside a canvas); text sizes are multiplied by it.
  static float ScaleOf(const GameObject& object);
  // Active canvases of the active scene and the kept objects, bottom first.
  static std::vector<Canvas*> CanvasesInDrawOrder();
  // Active objects under a canvas in draw order (parents before children).
  static void CollectDrawOrder(GameObject& root, std::vector<GameObject*>& out);
};

}  // namespace rl
