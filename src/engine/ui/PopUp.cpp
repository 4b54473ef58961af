/*
 * Tracks the pop-ups on screen, so that the back key reaches the topmost one and early clicks are
 * dropped. OnEnable and OnDisable keep a shared list of live handles, which Topmost searches by
 * canvas order and then by show order. Times are unscaled, so a paused game does not prolong the
 * click delay.
 */
#include "engine/ui/PopUp.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Live.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"

namespace rl {
namespace {

std::vector<Live<PopUp>>& Shown() {
  static std::vector<Live<PopUp>> shown;
  return shown;
}

long long& ShowCount() {
  static long long count = 0;
  return count;
}

double Now() {
  return Engine::Exists() ? Engine::Get().unscaledTime() : 0.0;
}

}  // namespace

void PopUp::Reflect(FieldVisitor& v) {
  Field(v, "onBack", onBack);
  Field(v, "ignoreClicksSeconds", ignoreClicksSeconds);
}

void PopUp::OnEnable() {
  shownAt_ = Now();
  shownOrder_ = ++ShowCount();
  // Removing itself first keeps one entry per pop-up; dead handles are swept out on the way.
  std::erase_if(Shown(), [this](const Live<PopUp>& p) { return !p.IsLive() || p.Get() == this; });
  Shown().emplace_back(this);
}

void PopUp::OnDisable() {
  std::erase_if(Shown(), [this](const Live<PopUp>& p) { return !p.IsLive() || p.Get() == this; });
}

bool PopUp::IgnoresClicks() const {
  // At the default of 0 seconds this is false from the start, as no time has passed below zero.
  return Now() - shownAt_ < static_cast<double>(ignoreClicksSeconds);
}

int PopUp::SortOrder() const {
  for (const GameObject* o = gameObject(); o != nullptr; o = o->parent()) {
    if (const auto* canvas = o->GetComponent<Canvas>()) return canvas->sortOrder;
  }
  return 0;
}

PopUp* PopUp::Topmost() {
  PopUp* top = nullptr;
  for (const Live<PopUp>& handle : Shown()) {
    PopUp* p = handle.Get();
    if (p == nullptr || !p->isActiveAndEnabled()) continue;
    if (top == nullptr || p->SortOrder() > top->SortOrder() ||
        (p->SortOrder() == top->SortOrder() && p->shownOrder_ > top->shownOrder_)) {
      top = p;
    }
  }
  return top;
}

bool PopUp::HandleBackKey() {
  if (!Input::GetKeyDown(KeyCode::Escape)) return false;
  PopUp* top = Topmost();
  if (top == nullptr) return false;
  // Taken before the listeners run, so they and later code do not see the same press.
  Input::ConsumeKeyDown(KeyCode::Escape);
  top->onBack.Invoke();
  return true;
}

bool PopUp::DropsClickOn(const GameObject& target) {
  for (const GameObject* o = &target; o != nullptr; o = o->parent()) {
    // The nearest active pop-up above the target decides alone; outer ones are not asked.
    if (const auto* p = o->GetComponent<PopUp>(); p != nullptr && p->isActiveAndEnabled()) return p->IgnoresClicks();
  }
  return false;
}

}  // namespace rl
