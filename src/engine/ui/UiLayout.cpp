/*
 * Works out where UI rectangles lie and what draws over what. WorldRect finds the scale of the
 * canvas above an object, lets CanvasRect compose the rectangle down from that canvas in unscaled
 * units, and multiplies the result by the scale. The two collecting walks skip an inactive or
 * destroyed object together with its whole subtree.
 */
#include "engine/ui/UiLayout.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"

namespace rl {
namespace {

void CollectCanvases(GameObject& object, std::vector<Canvas*>& out) {
  if (!object.activeSelf() || object.IsDestroyed()) return;
  // A disabled canvas does not end the walk, so an enabled one beneath it is still found.
  if (auto* canvas = object.GetComponent<Canvas>(); canvas != nullptr && canvas->enabled()) {
    out.push_back(canvas);
    return;  // a canvas inside a canvas draws with its parent
  }
  for (const auto& child : object.children()) CollectCanvases(*child, out);
}

// The rectangle on the object's canvas, whose reference size is divided by the scale it draws at.
Rect CanvasRect(const GameObject& object, float scale) {
  // At scale 2 the canvas is half the reference size in its own units, and WorldRect doubles it
  // back to the full size.
  const Rect canvas{0.0f, 0.0f, Canvas::kReferenceWidth / scale, Canvas::kReferenceHeight / scale};
  if (object.GetComponent<Canvas>() != nullptr) return canvas;
  // The recursion ends at a canvas, or at a root without one, which is laid out as if on a full
  // canvas.
  const Rect parent = object.parent() != nullptr ? CanvasRect(*object.parent(), scale) : canvas;
  const RectTransform& r = object.rect;
  // Here `position` is an inset on both sides: 50 in a parent 800 wide leaves a width of 700.
  if (r.stretch) {
    return {parent.x + r.position.x, parent.y + r.position.y, parent.w - 2.0f * r.position.x,
            parent.h - 2.0f * r.position.y};
  }
  const float h = r.size.y * object.transform.localScale().y;
  // The anchor picks the point in the parent and the matching point in the object: 0.5 with
  // heights 600 and 100 gives 300 - 50 = 250, which is centred.
  const float y = parent.y + parent.h * r.anchor.y + r.position.y - h * r.anchor.y;
  if (r.stretchWidth) return {parent.x + r.position.x, y, parent.w - 2.0f * r.position.x, h};
  const float w = r.size.x * object.transform.localScale().x;
  return {parent.x + parent.w * r.anchor.x + r.position.x - w * r.anchor.x, y, w, h};
}

}  // namespace

float UiLayout::ScaleOf(const GameObject& object) {
  // The search starts at the object itself and the nearest canvas decides, whether enabled or not.
  for (const GameObject* at = &object; at != nullptr; at = at->parent()) {
    if (const auto* canvas = at->GetComponent<Canvas>()) return canvas->DrawnScale();
  }
  return 1.0f;
}

Rect UiLayout::WorldRect(const GameObject& object) {
  const float scale = ScaleOf(object);
  const Rect r = CanvasRect(object, scale);
  return {r.x * scale, r.y * scale, r.w * scale, r.h * scale};
}

std::vector<Canvas*> UiLayout::CanvasesInDrawOrder() {
  std::vector<Canvas*> canvases;
  Engine& engine = Engine::Get();
  for (const Scene* scene : {&engine.activeScene(), &engine.keptScene()}) {
    for (const auto& root : scene->roots()) CollectCanvases(*root, canvases);
  }
  // Stability matters for equal `sortOrder`: canvases of the kept scene were collected last and so
  // stay above those of the active scene.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  return canvases;
}

void UiLayout::CollectDrawOrder(GameObject& root, std::vector<GameObject*>& out) {
  if (!root.activeSelf() || root.IsDestroyed()) return;
  out.push_back(&root);
  for (const auto& child : root.children()) CollectDrawOrder(*child, out);
}

}  // namespace rl
