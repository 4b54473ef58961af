/*
 * Turns a background load's progress into a bar fill and a percentage, again on each frame until
 * the load ends.
 */
#include "frontend/LoadingBar.h"

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Widgets.h"

float LoadingBar::Fill(float progress) {
  return rl::Clamp01(progress / rl::AsyncOperation::kBuiltProgress);
}

std::string LoadingBar::Label(float progress) {
  // Half way, Fill gives 0.5, so n is 50 and the label reads 49 %; a full bar reads 99 %.
  const int n = static_cast<int>(Fill(progress) * 100.0f);
  return std::to_string(n >= 1 ? n - 1 : n) + " %";
}

// The shared pointer keeps the operation alive between frames; `bar` and `label` are plain
// pointers and must outlive the routine.
rl::Routine LoadingBar::Follow(std::shared_ptr<rl::AsyncOperation> load, rl::Image* bar, rl::Text* label,
                               std::function<void()> onFailed) {
  while (!load->isDone()) {
    if (bar != nullptr) bar->SetFillAmount(Fill(load->progress()));
    rl::Widgets::SetText(label, Label(load->progress()));
    co_await rl::NextFrame{};
  }
  // A load that succeeded has replaced the scene and ended this routine.
  if (load->failed() && onFailed) onFailed();
}
