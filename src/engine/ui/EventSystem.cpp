/*
 * Turns each input step's pointer and keys into hovering, presses, slider moves and button clicks.
 * Process hit-tests the canvases from the top down, updates the one shared PointerState and then
 * hands over to ProcessKeys, which moves the selection among the widgets a click could reach.
 * Pointer and keys share the selected object, so the arrows carry on from the widget last pressed
 * and a click listener can ask which button ran it. Install hooks Process into the engine's input
 * step.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/Live.h"
#include "engine/core/WorldView.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PopUp.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiLayout.h"

namespace rl {
namespace {

// Live handles, since a widget can be destroyed between two steps; a handle's object is tested for
// null before it is used.
struct PointerState {
  Live<GameObject> selected;
  Live<Selectable> hovered;
  Live<Selectable> pressed;
  bool keysSuspended = false;
  bool keyFocus = false;  // the keys moved the selection last
};

PointerState& State() {
  static PointerState state;
  return state;
}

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
  // Both loops run backwards through the draw order, so the first hit is what was drawn last, on
  // top.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    std::vector<GameObject*> order;
    UiLayout::CollectDrawOrder(*(*it)->gameObject(), order);
    for (auto o = order.rbegin(); o != order.rend(); ++o) {
      if (CatchesPointer(**o, point)) return *o;
    }
  }
  return nullptr;
}

Selectable* EventSystem::SelectableAt(Vec2 point) {
  // Only the topmost graphic counts: if neither it nor a parent has an enabled Selectable, the
  // answer is null, and widgets beneath it stay covered.
  for (GameObject* o = RaycastTopmost(point); o != nullptr; o = o->parent()) {
    if (auto* s = o->GetComponent<Selectable>(); s != nullptr && s->enabled()) return s;
  }
  return nullptr;
}

bool EventSystem::IsHovered(const Selectable* s) {
  // Without the null test, a null `s` would match an empty handle and count as hovered.
  return s != nullptr && State().hovered.Get() == s;
}

bool EventSystem::IsPressed(const Selectable* s) {
  return s != nullptr && State().pressed.Get() == s;
}

void EventSystem::Process() {
  // Comes before the hit test, so the pointer already meets whatever the pop-up's back action
  // changed.
  PopUp::HandleBackKey();
  PointerState& state = State();
  const Vec2 point = Input::pointerPosition();
  Selectable* hit = Input::pointerInside() ? SelectableAt(point) : nullptr;
  // Rejected after the hit test, not skipped during it, so a widget that is not interactable still
  // shields those beneath.
  if (hit != nullptr && !hit->interactable()) hit = nullptr;
  // A pop-up that has just shown lets a click meant for the screen beneath fall nowhere.
  if (hit != nullptr && PopUp::DropsClickOn(*hit->gameObject())) hit = nullptr;
  state.hovered = hit;
  if (Input::GetMouseButtonDown(0)) {
    state.keyFocus = false;
    state.pressed = hit;
    if (hit != nullptr) state.selected = hit->gameObject();
    // A click on a slider's track puts the handle there, even when the button
    // comes up again before the next frame (a quick tap).
    if (auto* slider = dynamic_cast<Slider*>(hit); slider != nullptr) slider->SetValueFromPointer(point);
  }
  // Follows the pressed slider rather than `hit`, so a drag goes on when the pointer slips off the
  // track.
  if (auto* slider = dynamic_cast<Slider*>(state.pressed.Get()); slider != nullptr && Input::GetMouseButton(0)) {
    slider->SetValueFromPointer(point);
  }
  if (Input::GetMouseButtonUp(0)) {
    Selectable* pressed = state.pressed.Get();
    // Cleared before the listeners run, so IsPressed is already false inside them, and also when
    // the release falls elsewhere and no click follows.
    state.pressed = nullptr;
    if (auto* button = dynamic_cast<Button*>(pressed); button != nullptr && pressed == hit) {
      // Set again because the selection may have changed since the press; Rows::PressedRowIndex
      // reads it from within a listener.
      state.selected = button->gameObject();
      button->onClick.Invoke();
    }
  }
  // Runs last, so keys act on the selection this step's click has just made.
  ProcessKeys();
}

void EventSystem::Reset() {
  State() = PointerState{};
}

void EventSystem::SetKeysSuspended(bool suspended) {
  State().keysSuspended = suspended;
}

std::vector<Selectable*> EventSystem::NavigableWidgets() {
  std::vector<Selectable*> found;
  for (Canvas* canvas : UiLayout::CanvasesInDrawOrder()) {
    std::vector<GameObject*> order;
    UiLayout::CollectDrawOrder(*canvas->gameObject(), order);
    for (GameObject* o : order) {
      auto* s = o->GetComponent<Selectable>();
      if (s == nullptr || !s->enabled() || !s->interactable() || !o->activeInHierarchy()) continue;
      // Only what a click at its centre would reach: nothing covered by a screen above.
      const Rect r = UiLayout::WorldRect(*o);
      if (SelectableAt({r.x + r.w * 0.5f, r.y + r.h * 0.5f}) == s) found.push_back(s);
    }
  }
  // For heights 40 and 60 the threshold is 30: centres 25 apart count as one line and compare by
  // x, centres 35 apart compare by y.
  std::stable_sort(found.begin(), found.end(), [](const Selectable* a, const Selectable* b) {
    const Rect ra = UiLayout::WorldRect(*a->gameObject());
    const Rect rb = UiLayout::WorldRect(*b->gameObject());
    const float ya = ra.y + ra.h * 0.5f;
    const float yb = rb.y + rb.h * 0.5f;
    // Widgets on one line (centres closer than half the taller one) go left to right.
    if (std::fabs(ya - yb) > 0.5f * std::max(ra.h, rb.h)) return ya < yb;
    return ra.x < rb.x;
  });
  return found;
}

namespace {

bool KeysNavigate() {
  if (State().keysSuspended || !Engine::Exists()) return false;
  // In a running first-person view the arrows turn and Space may be bound to something.
  return WorldView::Current() == nullptr || Time::timeScale() <= 0.0f;
}

void StepSelection(int step) {
  const std::vector<Selectable*> widgets = EventSystem::NavigableWidgets();
  if (widgets.empty()) return;
  const GameObject* selected = State().selected.Get();
  // Stays -1 when the selected object is not among the widgets, for instance because it is now
  // hidden or covered.
  int at = -1;
  for (std::size_t i = 0; i < widgets.size(); ++i) {
    if (widgets[i]->gameObject() == selected) at = static_cast<int>(i);
  }
  const int n = static_cast<int>(widgets.size());
  // With nothing to start from, a forward step takes the first widget and a backward one the last.
  // Otherwise it wraps; adding n is needed because % keeps the sign: from 0 of 5, a step of -1
  // gives (-1 + 5) % 5 = 4.
  const int next = at < 0 ? (step > 0 ? 0 : n - 1) : ((at + step) % n + n) % n;
  State().selected = widgets[next]->gameObject();
  State().keyFocus = true;
}

Vec2 CentreOf(const Selectable& s) {
  const Rect r = UiLayout::WorldRect(*s.gameObject());
  return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
}

// The arrows go to the nearest widget that way, favouring ones straight ahead.
void MoveSelection(Vec2 direction) {
  const std::vector<Selectable*> widgets = EventSystem::NavigableWidgets();
  const GameObject* selected = State().selected.Get();
  const Selectable* from = nullptr;
  for (const Selectable* w : widgets) {
    if (w->gameObject() == selected) from = w;
  }
  if (from == nullptr) {
    // Down and Right sum to 1 and start at the first widget; Up and Left sum to -1 and start at
    // the last.
    StepSelection(direction.x + direction.y > 0.0f ? 1 : -1);
    return;
  }
  // A key pressed where the way is closed still shows where the selection is.
  State().keyFocus = true;
  const Vec2 origin = CentreOf(*from);
  const Selectable* best = nullptr;
  float bestScore = 0.0f;
  for (const Selectable* w : widgets) {
    if (w == from) continue;
    const Vec2 c = CentreOf(*w);
    const float ahead = (c.x - origin.x) * direction.x + (c.y - origin.y) * direction.y;
    // Drops widgets behind the origin or level with it; the margin of one unit absorbs small
    // misalignments.
    if (ahead <= 1.0f) continue;
    const float aside = std::fabs((c.x - origin.x) * direction.y - (c.y - origin.y) * direction.x);
    // Distance sideways costs double. Going right, a widget 100 ahead and 40 aside scores 180 and
    // loses to one 150 straight ahead.
    const float score = ahead + 2.0f * aside;
    if (best == nullptr || score < bestScore) {
      best = w;
      bestScore = score;
    }
  }
  if (best != nullptr) State().selected = best->gameObject();
}

}  // namespace

GameObject* EventSystem::KeyFocus() {
  GameObject* selected = State().selected.Get();
  // Checked anew at each call, since the widget may have been hidden or the keys suspended after
  // the flag was set.
  if (!State().keyFocus || selected == nullptr || !KeysNavigate() || !selected->activeInHierarchy()) return nullptr;
  const auto* s = selected->GetComponent<Selectable>();
  return s != nullptr && s->enabled() && s->interactable() ? selected : nullptr;
}

void EventSystem::ProcessKeys() {
  if (!KeysNavigate()) return;
  GameObject* selected = State().selected.Get();
  auto* slider = selected != nullptr ? selected->GetComponent<Slider>() : nullptr;
  const bool usable = selected != nullptr && selected->activeInHierarchy();
  if (slider != nullptr && usable && slider->interactable() &&
      (Input::GetKeyDown(KeyCode::Left) || Input::GetKeyDown(KeyCode::Right))) {
    const float span = slider->maxValue - slider->minValue;
    // A twentieth of the range per press: 0 to 100 moves by 5. On whole numbers 0 to 4 would round
    // 0.2 down to 0 and never move, hence the minimum of 1.
    const float step = slider->wholeNumbers ? std::max(1.0f, std::round(span / 20.0f)) : span / 20.0f;
    slider->SetValue(slider->value() + (Input::GetKeyDown(KeyCode::Right) ? step : -step));
    State().keyFocus = true;
    // Returning here keeps the same arrow press from also moving the selection off the slider.
    return;
  }
  const bool shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
  if (Input::GetKeyDown(KeyCode::Tab)) {
    StepSelection(shift ? -1 : 1);
    return;
  }
  static constexpr std::pair<KeyCode, Vec2> kArrows[] = {{KeyCode::Down, {0.0f, 1.0f}},
                                                         {KeyCode::Up, {0.0f, -1.0f}},
                                                         {KeyCode::Right, {1.0f, 0.0f}},
                                                         {KeyCode::Left, {-1.0f, 0.0f}}};
  for (const auto& [key, direction] : kArrows) {
    if (Input::GetKeyDown(key)) {
      MoveSelection(direction);
      return;
    }
  }
  if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space)) {
    auto* button = selected != nullptr ? selected->GetComponent<Button>() : nullptr;
    // The selection outlives changes to its widget, so a button hidden or disabled since it was
    // selected must be refused here.
    if (button != nullptr && usable && button->enabled() && button->interactable()) button->onClick.Invoke();
  }
}

}  // namespace rl
