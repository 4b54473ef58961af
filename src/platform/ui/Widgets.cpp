/*
 * Sets text and visibility on scene objects while tolerating null, so an absent object, child or
 * label is skipped silently; the path versions look up the child and hand the result, null
 * included, to the pointer versions.
 */
#include "platform/ui/Widgets.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

namespace rl {

void Widgets::SetText(Text* label, const std::string& text) {
  if (label != nullptr) label->text = text;
}

void Widgets::SetText(GameObject* object, const char* childPath, const std::string& text) {
  GameObject* child = object != nullptr ? object->FindChild(childPath) : nullptr;
  SetText(child != nullptr ? child->GetComponent<Text>() : nullptr, text);
}

void Widgets::SetActive(GameObject* object, bool active) {
  if (object != nullptr) object->SetActive(active);
}

void Widgets::SetChildActive(GameObject* object, const char* childPath, bool active) {
  SetActive(object != nullptr ? object->FindChild(childPath) : nullptr, active);
}

}  // namespace rl
