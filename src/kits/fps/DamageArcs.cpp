/*
 * Turns the player's recent hits into screen marks that point at their sources. Start builds a
 * fixed pool of radial images, and Update gives the newest hits to the first slots, turns each by
 * its bearing from the current view and hides the rest. FpsPlayer owns and ages the hits, so
 * nothing expires here.
 */
#include "kits/fps/DamageArcs.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "kits/fps/FpsPlayer.h"
#include "kits/fps/HudMarks.h"
#include "kits/fps/MouseLook.h"

namespace rl::fps {

void DamageArcs::Reflect(FieldVisitor& v) {
  Field(v, "sprite", sprite);
  Field(v, "diameter", diameter);
  Field(v, "arc", arc);
  Field(v, "most", most);
}

void DamageArcs::Start() {
  // The pool size is settled here, so a later change to `most` has no effect.
  for (int i = 0; i < std::clamp(most, 1, 8); ++i) {
    Image* image = AddHudMark(*gameObject(), "Arc " + std::to_string(i), sprite, {diameter, diameter}, {0.5f, 0.5f});
    image->type = ImageType::Filled;
    image->fillMethod = FillMethod::Radial360;
    image->SetFillAmount(Clamp01(arc));
    ShowHudMark(*image, false);
    arcs_.push_back(image);
  }
}

float DamageArcs::BearingTo(Vec3 at, float yaw, Vec3 from) {
  const float toward = std::atan2(from.x - at.x, from.z - at.z) / kDegToRad;
  // Wraps into -180..180: toward -170 with yaw 170 gives -340 + 540 = 200, less 180 is 20.
  float bearing = std::fmod(toward - yaw + 540.0f, 360.0f) - 180.0f;
  // A large yaw makes fmod negative: toward 0 with yaw 600 gives -240, brought back to 120.
  if (bearing <= -180.0f) bearing += 360.0f;
  return bearing;
}

void DamageArcs::Update() {
  const FpsPlayer* player = FpsPlayer::Active();
  const MouseLook* look = MouseLook::Active();
  const std::vector<FpsPlayer::Hurt> none;
  const auto& hurts = player != nullptr && !player->IsDead() ? player->recentHurts() : none;
  const float yaw = look != nullptr ? look->yaw() : 0.0f;
  const Vec3 at = player != nullptr ? player->Position() : Vec3{};
  // The newest hits, one arc each.
  const std::size_t count = std::min(hurts.size(), arcs_.size());
  for (std::size_t i = 0; i < arcs_.size(); ++i) {
    Image& mark = *arcs_[i];
    if (i >= count) {
      ShowHudMark(mark, false);
      continue;
    }
    const FpsPlayer::Hurt& hurt = hurts[hurts.size() - 1 - i];
    // The fill runs clockwise from the top: turned back by half of it, the arc is centred on the bearing.
    const float bearing = BearingTo(at, yaw, hurt.from);
    // An arc of 0.14 at bearing 90 gives 25.2 - 90 = -64.8.
    mark.gameObject()->transform.SetLocalEulerAngles({0.0f, 0.0f, Clamp01(arc) * 180.0f - bearing});
    mark.color.a = 1.0f - hurt.age / FpsPlayer::kHurtSeconds;
    ShowHudMark(mark, true);
  }
  shown_ = static_cast<int>(count);
}

}  // namespace rl::fps
