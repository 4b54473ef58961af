/*
 * Builds image objects under a HUD parent, then places, turns and toggles them through the
 * returned pointer, which stays owned by its object in the parent's tree.
 */
#include "kits/fps/HudMarks.h"

#include <memory>

#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace rl::fps {

Image* AddHudMark(GameObject& parent, const std::string& name, const std::string& sprite, Vec2 size, Vec2 anchor) {
  auto object = std::make_unique<GameObject>(name);
  object->rect.anchor = anchor;
  object->rect.size = size;
  Image* image = object->AddComponent<Image>();
  image->raycastTarget = false;
  if (!sprite.empty()) image->sprite = AssetCatalog::LoadSprite(sprite);
  // Taken before the move below, which leaves `object` null.
  GameObject* raw = object.get();
  parent.AdoptDetachedChild(std::move(object));
  if (Engine::Exists() && Engine::Get().IsInWorld(*raw) && raw->activeInHierarchy()) {
    Engine::DeliverActivation(*raw, true);
  }
  return image;
}

void PlaceHudMark(Image& mark, Vec2 centre, Vec2 size, float degreesCounterClockwise) {
  GameObject& object = *mark.gameObject();
  object.rect.size = size;
  // A 16 by 16 mark centred on (95, 95) gets position (87, 87).
  object.rect.position = centre - size * 0.5f;
  const Vec3 angles = object.transform.localEulerAngles();
  if (angles.z != degreesCounterClockwise) object.transform.SetLocalEulerAngles({0.0f, 0.0f, degreesCounterClockwise});
}

void ShowHudMark(Image& mark, bool on) {
  GameObject& object = *mark.gameObject();
  // Callers may repeat this every frame: SetActive runs only when the state changes.
  if (object.activeSelf() != on) object.SetActive(on);
}

}  // namespace rl::fps
