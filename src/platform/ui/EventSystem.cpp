/*
 * Turns the pointer state of each input step into hover, press, slider drag and button click.
 * Process finds the widget under the pointer by walking canvases and their objects from front to
 * back, then updates one shared PointerState that the query methods read. A click needs press and
 * release on the same button, so the pressed widget is remembered between calls.
 */
#include "platform/ui/EventSystem.h"

#include <vector>

#include "platform/engine/Live.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PopUp.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiLayout.h"

namespace rl {
namespace {

struct PointerState {
  Live<GameObject> selected;
  Live<Selectable> hovered;
  Live<Selectable> pressed;
};

PointerState& State() {
  static PointerState state;
  return state;
}

// The first enabled graphic with raycastTarget set decides for the whole object, by the object's
// rectangle.
bool CatchesPointer(const GameObject& object, Vec2 point) {
  for (const auto& c : object.components()) {
    const auto* graphic = dynamic_cast<const Graphic*>(c.get());
    if (graphic != nullptr && graphic->enabled() && graphic->raycastTarget) {
      return UiLayout::WorldRect(object).Contains(point);
    }
  }
  return false;
}

}  // namespace

void EventSystem::Install(Engine& engine) {
  engine.onInputStep.push_back([] { Process(); });
}

GameObject* EventSystem::currentSelectedGameObject() {
  return State().selected.Get();
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
  State().selected = object;
}

GameObject* EventSystem::RaycastTopmost(Vec2 point) {
  const std::vector<Canvas*> canvases = UiLayout::CanvasesInDrawOrder();
  // Both lists run in drawing order, so walking them backwards meets what is drawn on top first.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    std::vector<GameObject*> order;
    UiLayout::CollectDrawOrder(*(*it)->gameObject(), order);
    for (auto o = order.rbegin(); o != order.rend(); ++o) {
      if (CatchesPointer(**o, point)) return *o;
    }
  }
  return nullptr;
}

// Only the topmost graphic's own parent chain is searched, so a plain panel in front blocks the
// buttons behind it.
Selectable* EventSystem::SelectableAt(Vec2 point) {
  for (GameObject* o = RaycastTopmost(point); o != nullptr; o = o->parent()) {
    if (auto* s = o->GetComponent<Selectable>(); s != nullptr && s->enabled()) return s;
  }
  return nullptr;
}

bool EventSystem::IsHovered(const Selectable* s) {
  return s != nullptr && State().hovered.Get() == s;
}

bool EventSystem::IsPressed(const Selectable* s) {
  return s != nullptr && State().pressed.Get() == s;
}

void EventSystem::Process() {
  PopUp::HandleBackKey();
  PointerState& state = State();
  const Vec2 point = Input::pointerPosition();
  Selectable* hit = Input::pointerInside() ? SelectableAt(point) : nullptr;
  if (hit != nullptr && !hit->interactable()) hit = nullptr;
  // A pop-up that has just shown lets a click meant for the screen beneath fall nowhere.
  if (hit != nullptr && PopUp::DropsClickOn(*hit->gameObject())) hit = nullptr;
  state.hovered = hit;
  if (Input::GetMouseButtonDown(0)) {
    // A press on empty space clears the pressed widget but leaves the selection alone.
    state.pressed = hit;
    if (hit != nullptr) state.selected = hit->gameObject();
  }
  // Follows the pressed widget rather than the hovered one, so a drag continues after the pointer
  // leaves the slider.
  if (auto* slider = dynamic_cast<Slider*>(state.pressed.Get()); slider != nullptr && Input::GetMouseButton(0)) {
    slider->SetValueFromPointer(point);
  }
  if (Input::GetMouseButtonUp(0)) {
    Selectable* pressed = state.pressed.Get();
    // Cleared before the listeners run, so they no longer find the button pressed.
    state.pressed = nullptr;
    if (auto* button = dynamic_cast<Button*>(pressed); button != nullptr && pressed == hit) {
      // Selected before Invoke because listeners may ask currentSelectedGameObject which button
      // called them.
      state.selected = button->gameObject();
      button->onClick.Invoke();
    }
  }
}

void EventSystem::Reset() {
  State() = PointerState{};
}

}  // namespace rl
