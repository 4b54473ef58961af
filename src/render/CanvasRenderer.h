#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "render/Letterbox.h"
#include "render/QuadBatch.h"
#include "render/SpriteTextures.h"
#include "render/TextTextures.h"

namespace rl {

class Graphic;
class Image;
class Text;

// Draws the UI model: every active canvas bottom first, and in each the
// active objects in tree order with their enabled images and texts, fitted
// to the safe area; an image spanning its canvas edge to edge (a backdrop, a
// header bar, a dimming curtain) reaches the output's edges (Letterbox::Bleed). A pressable widget's state tint
// multiplies the colour of its target graphic. An object's z rotation (degrees, positive counter-clockwise on screen)
// turns its rectangle about its centre. The widget the keys have selected gets a ring round it.
class CanvasRenderer {
 public:
  CanvasRenderer(const std::string& fontPath, const std::string& boldFontPath);

  bool ok() const { return batch_.ok(); }
  // Draws over what the output holds; `outputWidth` x `outputHeight` pixels.
  void Draw(const Letterbox& box);
  // Frees text not drawn for a while; call once per frame.
  void EndFrame() { texts_.EndFrame(); }
  gfx::QuadBatch& batch() { return batch_; }

  TextTextures& texts() { return texts_; }
  SpriteTextures& sprites() { return sprites_; }

 private:
  void DrawCanvas(GameObject& root);
  void DrawFocusRing(const GameObject& focused);
  void DrawImage(const Image& image, const Rect& full, float angle, const Color& color);
  // Past the safe area to the output's edges; false when the image is drawn as a widget instead.
  bool DrawBackdrop(const Image& image, const Rect& area, bool wholeCanvas, const Color& color);
  void DrawText(const Text& text, const Rect& full, float angle, const Color& color);
  void DrawQuad(GLuint texture, const Rect& r, const Rect& uv, float angle, Vec2 pivot, const Color& color);
  void DrawRadial(const Image& image, GLuint texture, const Rect& r, float angle, Vec2 pivot, const Color& color);
  // False when nothing of `r` is on the canvas.
  bool ClipTo(const Rect& r);
  void ClipToArea();

  gfx::QuadBatch batch_;
  SpriteTextures sprites_;
  TextTextures texts_;
  Letterbox box_;
  std::vector<GameObject*> order_;
  std::unordered_map<const Graphic*, Color> tints_;
};

}  // namespace rl
