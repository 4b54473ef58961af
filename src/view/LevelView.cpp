#include "view/LevelView.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <optional>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "kits/fps/AmmoPickup.h"
#include "kits/fps/Billboard.h"
#include "kits/fps/Damage.h"
#include "kits/fps/FpsPlayer.h"
#include "kits/fps/GridMap.h"
#include "kits/fps/MouseLook.h"
#include "kits/fps/ShotTrace.h"
#include "kits/fps/WeaponList.h"
#include "kits/squad/SquadGrenade.h"
#include "model/ModelLibrary.h"
#include "model/ModelRenderer.h"
#include "render/WorldRenderer.h"
#include "view/ActorFigures.h"
#include "view/LevelGrade.h"
#include "view/LevelMeshBuilder.h"
#include "view/ModelFigures.h"
#include "view/SoldierDress.h"

namespace rl::view {

using gfx::WorldFrame;
using gfx::WorldRenderer;

namespace {

glm::vec3 Rgb(Color32 c) {
  return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f};
}

// The map's light and air as the renderer takes them.
gfx::Environment EnvironmentOf(const fps::GridMap& map) {
  gfx::Environment e;
  e.skyTop = Rgb(map.skyTopColor);
  e.skyHorizon = Rgb(map.skyHorizonColor);
  e.fog = Rgb(map.fogColor);
  e.fogDistance = map.fogDistance;
  e.ground = Rgb(map.floorColor);
  e.sun = Rgb(map.sunColor);
  e.sunYawDegrees = map.sunYaw;
  e.sunElevationDegrees = map.sunElevation;
  GradeLevel(map, e);
  return e;
}

struct Basis {
  glm::vec3 forward, right, up;
};

// Yaw 0 looks along +z, 90 along +x; positive pitch looks up. +x is to the right of +z.
Basis BasisOf(float yawDegrees, float pitchDegrees) {
  const float y = glm::radians(yawDegrees);
  const float p = glm::radians(pitchDegrees);
  return {{std::sin(y) * std::cos(p), std::sin(p), std::cos(y) * std::cos(p)},
          {std::cos(y), 0.0f, -std::sin(y)},
          {-std::sin(p) * std::sin(y), std::cos(p), -std::sin(p) * std::cos(y)}};
}

// A soldier shown by its model rather than the stand-in figure.
const model::ModelRenderer* ModelOf(const fps::Billboard& b) {
  const auto* r = b.gameObject()->GetComponent<model::ModelRenderer>();
  return r != nullptr && r->enabled() ? r : nullptr;
}

bool OnBillboard(const model::ModelRenderer& r) {
  return r.gameObject()->GetComponent<fps::Billboard>() != nullptr;
}

glm::vec4 HitFlash(const fps::Billboard& b) {
  if (b.flash() <= 0.0f) return glm::vec4(0.0f);
  return b.flashIsHead() ? glm::vec4(1.0f, 0.15f, 0.1f, 0.6f) : glm::vec4(1.0f, 1.0f, 1.0f, 0.5f);
}

// The part of the first-person models that a reload takes out and puts back, and the other hand.
constexpr const char* kMagazinePart = "magazine";
constexpr const char* kSupportArmPart = "arms_support";
constexpr const char* kSupportSleevePart = "arms_support_sleeve";
constexpr const char* kSleevePart = "arms_sleeve";

}  // namespace

// The player's jacket in each story, over the first-person sleeves' plain cloth.
glm::vec4 SleeveColour(const std::string& story) {
  std::string s;
  for (const char c : story) s += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (s == "harbor") return {0.36f, 0.43f, 0.55f, 1.0f};  // navy foul-weather jacket
  if (s == "desert") return {0.82f, 0.71f, 0.52f, 1.0f};  // khaki
  if (s == "summit") return {0.9f, 0.92f, 0.95f, 1.0f};   // winter white
  return {0.55f, 0.6f, 0.42f, 1.0f};                      // olive drab
}

namespace {

// The middle of the triangles of part `name`, as posed; none when the model has no such part.
std::optional<glm::vec3> CentreOf(const model::Model& m, const model::Pose& pose, const std::string& name) {
  glm::vec3 lo(std::numeric_limits<float>::max());
  glm::vec3 hi(-std::numeric_limits<float>::max());
  bool any = false;
  for (std::size_t n = 0; n < m.nodes.size() && n < pose.nodeWorld.size(); ++n) {
    const int mesh = m.nodes[n].mesh;
    if (mesh < 0 || static_cast<std::size_t>(mesh) >= m.meshes.size()) continue;
    for (const model::Primitive& p : m.meshes[static_cast<std::size_t>(mesh)].primitives) {
      if (p.part != name) continue;
      for (const glm::vec3& v : p.positions) {
        const glm::vec3 at(pose.nodeWorld[n] * glm::vec4(v, 1.0f));
        lo = glm::min(lo, at);
        hi = glm::max(hi, at);
        any = true;
      }
    }
  }
  if (!any) return std::nullopt;
  return (lo + hi) * 0.5f;
}

// 0 before `a`, 1 after `b`, smooth between.
float Ease(float x, float a, float b) {
  const float t = Clamp01((x - a) / (b - a));
  return t * t * (3.0f - 2.0f * t);
}

// Through a reload (0..1): the other hand goes to the magazine, pulls it down and out,
// brings a full one up into the well and goes back to its hold. In the model's own space.
void AddReloadMotion(glm::vec3 supportAt, glm::vec3 magazineAt, float fraction, std::vector<gfx::PartMotion>& out) {
  const float pulled = Ease(fraction, 0.18f, 0.4f) * (1.0f - Ease(fraction, 0.55f, 0.8f));
  const float reach = Ease(fraction, 0.02f, 0.18f) * (1.0f - Ease(fraction, 0.8f, 0.97f));
  const glm::vec3 drop = glm::vec3(0.0f, -0.16f, -0.03f) * pulled;
  out.push_back({kMagazinePart, glm::translate(glm::mat4(1.0f), drop)});
  // The hand's hold on the magazine is at its bottom front, a little below its middle.
  const glm::vec3 grab = magazineAt + glm::vec3(0.0f, -0.025f, 0.0f) - supportAt;
  const glm::mat4 hand = glm::translate(glm::mat4(1.0f), grab * reach + drop);
  out.push_back({kSupportArmPart, hand});
  out.push_back({kSupportSleevePart, hand});
}

float FloorY(const fps::GridMap* map) {
  return map != nullptr ? map->ToWorld({0.0f, 0.0f}).y : 0.0f;
}

struct Eye {
  glm::vec3 position{0.0f};
  float yaw = 0.0f;
  float pitch = 0.0f;
  float bob = 0.0f;
};

Eye EyeOf(const fps::GridMap* map) {
  Eye e;
  const fps::MouseLook* look = fps::MouseLook::Active();
  Vec3 at;
  if (look != nullptr) {
    e.yaw = look->yaw();
    e.pitch = look->pitch();
    at = look->EyePosition();
  } else if (map != nullptr) {
    at = map->ToWorld({map->width() * 0.5f, map->height() * 0.5f});
  }
  e.position = {at.x, FloorY(map) + fps::kEyeHeight, at.z};
  return e;
}

}  // namespace

LevelView::LevelView(const LevelView& other)
    : Behaviour<LevelView>(other), WorldView(), fieldOfView(other.fieldOfView), drawWeapon(other.drawWeapon) {}

LevelView::~LevelView() {
  WorldView::ClearIf(this);
}

void LevelView::Reflect(FieldVisitor& v) {
  Field(v, "fieldOfView", fieldOfView);
  Field(v, "drawWeapon", drawWeapon);
}

void LevelView::OnEnable() {
  WorldView::SetCurrent(this);
  // The level's walls go to the GPU with the level, not with its first picture.
  PrepareLevel();
}

void LevelView::PrepareLevel() {
  WorldRenderer* renderer = WorldRenderer::Active();
  const fps::GridMap* map = fps::GridMap::Active();
  if (renderer == nullptr || map == nullptr) {
    level_ = 0;
    return;
  }
  if (renderer->Holds(level_) && levelMap_ == map && levelRows_ == map->rows) return;
  levelMap_ = map;
  levelRows_ = map->rows;
  level_ = renderer->Prepare(BuildLevelMesh(*map));
}
void LevelView::Start() {
  // The soldiers' models go to the GPU with the level, too.
  if (WorldRenderer* renderer = WorldRenderer::Active()) {
    for (const model::ModelRenderer* r : model::ModelRenderer::All()) renderer->Prepare(r->shared());
  }
  // Every weapon's model is read and uploaded with the level, so the first
  // switch to it does not stall a frame; the library keeps them for later levels.
  const fps::WeaponList* list = fps::WeaponList::Active();
  if (list == nullptr || !drawWeapon) return;
  WorldRenderer* renderer = WorldRenderer::Active();
  for (const fps::Weapon& w : list->weapons) {
    if (!w.owned) continue;
    const Held& held = HeldModel(w);
    if (renderer != nullptr) renderer->Prepare(held.model);
  }
  if (const fps::Weapon* inHand = list->Current()) HeldModel(*inHand);
}

void LevelView::SetStory(const std::string& storyName) {
  story_ = storyName;
  if (DressForStory(storyName) == 0) return;
  // Start may have uploaded the old cut already.
  if (WorldRenderer* renderer = WorldRenderer::Active()) {
    for (const model::ModelRenderer* r : model::ModelRenderer::All()) renderer->Prepare(r->shared());
  }
}

void LevelView::OnDisable() {
  WorldView::ClearIf(this);
}
void LevelView::OnDestroy() {
  WorldView::ClearIf(this);
}

float LevelView::CurrentFieldOfView() const {
  const fps::WeaponList* list = fps::WeaponList::Active();
  if (list != nullptr && list->zoomed()) {
    if (const fps::Weapon* w = list->Current(); w != nullptr && w->CanZoom()) {
      return Clamp(w->zoomFov, 5.0f, fieldOfView);
    }
  }
  // Open sights narrow the view by the share the kit says, as far as they are up.
  const float share = list != nullptr ? Clamp(list->fovScale, 0.2f, 1.0f) : 1.0f;
  return Clamp(Clamp(fieldOfView, 30.0f, 120.0f) * share, 10.0f, 120.0f);
}

void LevelView::Update() {
  const float dt = Time::deltaTime();
  effects_.Step(dt);
  // Another level's map: its marks and smoke stay behind with it.
  if (fps::GridMap::Active() != effectsMap_) {
    effects_.Clear();
    effectsMap_ = fps::GridMap::Active();
  }
  if (const fps::GridMap* map = fps::GridMap::Active()) {
    const Eye eye = EyeOf(map);
    effects_.Walk(*map, eye.position, eye.yaw);
  }
  // The weapon lags a little behind the mouse and settles back.
  const Vec2 mouse = Input::mouseDelta();
  const glm::vec2 target = glm::clamp(glm::vec2(-mouse.x, mouse.y) * 0.0009f, glm::vec2(-0.03f), glm::vec2(0.03f));
  sway_ += (target - sway_) * std::min(1.0f, dt * 9.0f);
  walk_ += dt * 6.0f;
  weatherClock_ = std::fmod(weatherClock_ + dt, 3600.0f);
  SpawnShotEffects();
}

void LevelView::SpawnShotEffects() {
  const fps::WeaponList* list = fps::WeaponList::Active();
  const fps::GridMap* map = fps::GridMap::Active();
  if (list == nullptr) return;
  const float muzzle = list->muzzleFlash();
  const bool fired = muzzle > lastMuzzle_ + 1e-4f;
  lastMuzzle_ = muzzle;
  const float dt = Time::deltaTime();
  for (const fps::Effect& e : list->effects()) {
    if (e.kind == fps::Effect::Kind::Blast && e.timeLeft > fps::kBlastSeconds - dt * 1.5f) {
      effects_.Blast(map, {e.position.x, FloorY(map), e.position.z});
    }
  }
  if (const squad::SquadBlast& blast = squad::LastSquadBlast(); blast.sequence != squadBlastSeen_) {
    squadBlastSeen_ = blast.sequence;
    // A soldier's grenade goes off as the player's does: flash, fire, smoke, light and scorch.
    if (blast.age < fps::kBlastSeconds) effects_.Blast(map, {blast.position.x, FloorY(map), blast.position.z});
  }
  const fps::Weapon* weapon = list->Current();
  if (!fired || weapon == nullptr || weapon->IsGrenade() || map == nullptr) return;
  const Eye eye = EyeOf(map);
  const Basis b = BasisOf(eye.yaw, eye.pitch);
  effects_.MuzzleSmoke(eye.position + b.forward * 0.55f + b.right * 0.12f - b.up * 0.1f, b.forward);
  fps::ShotHit body;
  const bool struck = fps::TraceShot({eye.position.x, 0.0f, eye.position.z}, eye.yaw, eye.pitch, weapon->range, body);
  effects_.Shot(*map, eye.position, b.forward, weapon->range, struck ? body.distance : -1.0f);
}

void LevelView::BuildFrame(WorldFrame& frame) const {
  const fps::GridMap* map = fps::GridMap::Active();
  const fps::WeaponList* weapons = fps::WeaponList::Active();
  const fps::FpsPlayer* player = fps::FpsPlayer::Active();
  frame.quality = quality;
  if (map != nullptr) {
    frame.level = map == levelMap_ ? level_ : 0;
    frame.environment = EnvironmentOf(*map);
  }
  Eye eye = EyeOf(map);
  const float fov = CurrentFieldOfView();
  // Only the picture kicks: the aim stays where the player put it, so shots land where the crosshair was.
  const float zoom = Clamp(fov / std::max(1.0f, fieldOfView), 0.2f, 1.0f);
  if (weapons != nullptr) eye.pitch += weapons->recoil() * 1.3f * std::sqrt(zoom);
  if (player != nullptr) {
    const float hurt = player->hurtKick();
    eye.yaw += hurt * hurt * 2.2f * player->hurtKickSide();
    eye.pitch -= hurt * hurt * 1.4f;
    const float moving = Clamp01(player->speed() / 3.0f);
    eye.position.y -= std::fabs(std::sin(player->bobPhase())) * 0.012f * moving;
  }
  const Basis b = BasisOf(eye.yaw, eye.pitch);
  frame.eye = eye.position;
  frame.forward = b.forward;
  frame.fovYDegrees = glm::degrees(2.0f * std::atan(std::tan(glm::radians(fov) * 0.5f) * 9.0f / 16.0f));
  frame.scope = weapons != nullptr && weapons->zoomed();
  AddActors(frame);
  const glm::vec3 muzzle = drawWeapon && !frame.scope ? AddWeapon(frame) : frame.eye + frame.forward * 0.6f;
  AddLights(frame, muzzle);
  effects_.AppendTo(frame);
  frame.clock = weatherClock_;
  if (map != nullptr && map->weather == "snow") AddSnow(frame);
  if (player != nullptr) {
    if (player->IsDead()) {
      frame.screenTint = {0.35f, 0.0f, 0.0f, 0.47f};
    } else if (player->painFade == nullptr && player->painFlash() > 0.0f) {
      frame.screenTint = {0.78f, 0.08f, 0.08f, player->painFlash() * 0.43f};
    }
  }
}

void LevelView::AddSnow(WorldFrame& frame) const {
  constexpr int kFlakes = 260;
  constexpr float kBox = 14.0f;    // units across, centred on the eye
  constexpr float kHeight = 5.0f;  // falls from this high to the floor
  const float floor = FloorY(fps::GridMap::Active());
  unsigned seed = 2166136261u;
  const auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  for (int i = 0; i < kFlakes; ++i) {
    const float fx = next();
    const float fz = next();
    const float phase = next();
    const float speed = 0.35f + next() * 0.3f;
    // Fixed in the world, wrapped into the box round the eye, so walking does not drag the snow along.
    const auto wrap = [&](float offset, float eye) {
      const float world = offset * kBox;
      return eye + std::fmod(world - eye + kBox * 1000.5f, kBox) - kBox * 0.5f;
    };
    const float fall = std::fmod(phase * kHeight + weatherClock_ * speed, kHeight);
    const float sway = std::sin(weatherClock_ * 1.3f + phase * 20.0f) * 0.15f;
    const glm::vec3 at(wrap(fx, frame.eye.x) + sway, floor + kHeight - fall, wrap(fz, frame.eye.z));
    frame.particles.push_back({at, 0.028f + phase * 0.02f, glm::vec4(1.0f, 1.0f, 1.0f, 0.85f), false});
  }
}

void LevelView::AddActors(WorldFrame& frame) const {
  const float floor = FloorY(fps::GridMap::Active());
  for (const fps::Billboard* bb : fps::Billboard::All()) {
    if (const model::ModelRenderer* r = ModelOf(*bb)) {
      const SoldierDress* dress = bb->gameObject()->GetComponent<SoldierDress>();
      const std::vector<MaterialLook> looks = DressLooks(dress);
      if (!gpuSkinning || !AddSkinnedFigure(*r, HitFlash(*bb), frame.figures, looks)) {
        AddModelFigure(*r, HitFlash(*bb), frame.models, looks);
      }
      continue;
    }
    SoldierLook look;
    const Vec3 at = bb->gameObject()->WorldPosition();
    look.feet = {at.x, floor, at.z};
    const glm::vec3 toEye = frame.eye - look.feet;
    look.facingYaw = glm::degrees(std::atan2(toEye.x, toEye.z));
    look.height = bb->height;
    look.pose = bb->pose();
    look.fallen = bb->pose() == fps::Pose::Dead ? (bb->falling() ? 0.45f : 1.0f) : 0.0f;
    look.flash = HitFlash(*bb);
    if (const SoldierDress* dress = bb->gameObject()->GetComponent<SoldierDress>()) {
      const Color u = dress->uniform.ToColor();
      const Color g = dress->gear.ToColor();
      look.uniform = {u.r, u.g, u.b, 1.0f};
      look.gear = {g.r, g.g, g.b, 1.0f};
      look.vest = dress->vest;
      look.headgear = dress->headgear == "cap"    ? SoldierLook::Headgear::Cap
                      : dress->headgear == "none" ? SoldierLook::Headgear::None
                                                  : SoldierLook::Headgear::Helmet;
    }
    look.walkPhase = walk_ + at.x * 3.0f;
    if (look.pose != fps::Pose::Idle) look.walkPhase = 0.0f;
    AddSoldier(frame.actors, look);
  }
  // Ammunition on the floor: an olive box with a brass band on top, a crate at the size of one.
  for (const fps::AmmoPickup* pickup : fps::AmmoPickup::All()) {
    const Vec3 at = pickup->gameObject()->WorldPosition();
    const glm::vec3 half(pickup->size * 0.5f, pickup->size * 0.3f, pickup->size * 0.36f);
    const glm::mat4 place = glm::translate(glm::mat4(1.0f), glm::vec3(at.x, floor + half.y, at.z));
    frame.actors.AddBox(place, half, {0.33f, 0.39f, 0.21f, 1.0f});
    frame.actors.AddBox(glm::translate(place, glm::vec3(0.0f, half.y, 0.0f)),
                        glm::vec3(half.x * 0.75f, 0.006f, half.z * 0.45f), {0.93f, 0.68f, 0.2f, 1.0f});
  }
  // Props shown by a model.
  for (const model::ModelRenderer* r : model::ModelRenderer::All()) {
    if (!OnBillboard(*r)) AddModelFigure(*r, glm::vec4(0.0f), frame.models);
  }
  if (const fps::WeaponList* list = fps::WeaponList::Active()) {
    for (const fps::Effect& e : list->effects()) {
      if (e.kind != fps::Effect::Kind::Grenade) continue;
      const glm::vec3 where(e.position.x, floor + e.position.y, e.position.z);
      // Just thrown it is still in the hand's place, and would fill the view.
      if (glm::distance(where, frame.eye) < 0.35f) continue;
      frame.actors.AddBox(glm::translate(glm::mat4(1.0f), where), glm::vec3(0.035f), {0.28f, 0.34f, 0.2f, 1.0f});
    }
  }
  // The squad's, in flight or lying there.
  for (const squad::SquadGrenade& g : squad::SquadGrenades()) {
    const glm::vec3 where(g.position.x, g.position.y + 0.035f, g.position.z);
    frame.actors.AddBox(glm::translate(glm::mat4(1.0f), where), glm::vec3(0.035f), {0.22f, 0.27f, 0.17f, 1.0f});
  }
}

void LevelView::AddLights(WorldFrame& frame, glm::vec3 muzzle) const {
  const fps::WeaponList* list = fps::WeaponList::Active();
  if (list != nullptr) {
    if (list->muzzleFlash() > 0.0f) frame.lights.push_back({muzzle, 4.0f, glm::vec3(1.6f, 1.2f, 0.6f)});
  }
  effects_.AppendLights(frame);
  for (const fps::Billboard* bb : fps::Billboard::All()) {
    if (frame.lights.size() >= gfx::kMaxLights) break;
    if (const model::ModelRenderer* r = ModelOf(*bb)) {
      if (r->muzzleFlash() <= 0.0f) continue;
      // At the barrel's end as posed this frame.
      const glm::vec3 muzzle(r->NodeWorld("muzzle")[3]);
      frame.lights.push_back({muzzle, 2.5f, glm::vec3(1.5f, 1.1f, 0.5f)});
      frame.particles.push_back({muzzle, 0.16f * bb->height, glm::vec4(1.6f, 1.2f, 0.5f, 0.9f), true});
      continue;
    }
    if (bb->pose() != fps::Pose::Fire) continue;
    SoldierLook look;
    const Vec3 at = bb->gameObject()->WorldPosition();
    look.feet = {at.x, FloorY(fps::GridMap::Active()), at.z};
    const glm::vec3 toEye = frame.eye - look.feet;
    look.facingYaw = glm::degrees(std::atan2(toEye.x, toEye.z));
    look.height = bb->height;
    look.pose = fps::Pose::Fire;
    const glm::vec3 muzzle = SoldierMuzzle(look);
    frame.lights.push_back({muzzle, 2.5f, glm::vec3(1.5f, 1.1f, 0.5f)});
    frame.particles.push_back({muzzle, 0.16f * bb->height, glm::vec4(1.6f, 1.2f, 0.5f, 0.9f), true});
  }
  if (frame.lights.size() > gfx::kMaxLights) frame.lights.resize(gfx::kMaxLights);
}

const LevelView::Held& LevelView::HeldModel(const fps::Weapon& weapon) const {
  const std::string name =
      !weapon.model.empty() ? weapon.model : std::string("models/fps_") + fps::FamilyName(weapon.family);
  if (held_.model == nullptr || held_.name != name) {
    held_.name = name;
    held_.model = model::ModelLibrary::Get(name);
    model::Evaluate(*held_.model, -1, 0.0f, false, held_.pose);
    const auto place = [&](const char* node) {
      const int n = held_.model->FindNode(node);
      return n >= 0 ? glm::vec3(held_.pose.nodeWorld[static_cast<std::size_t>(n)][3]) : glm::vec3(0.0f);
    };
    held_.muzzleAt = place("muzzle");
    held_.sightAt = place("sight");
    held_.supportAt = place("support");
    // A gun without a magazine (a pump, a bolt, a cylinder) is fed under its receiver.
    held_.magazineAt = CentreOf(*held_.model, held_.pose, kMagazinePart)
                           .value_or(glm::vec3(held_.supportAt.x, held_.supportAt.y - 0.03f, held_.supportAt.z * 0.4f));
    held_.fit = glm::mat4(1.0f);
    if (held_.model->placeholder) {
      // The stand-in box is soldier-sized: squeeze it to a gun's size, barrel forward.
      held_.fit =
          glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, -0.03f, 0.0f)), glm::vec3(0.12f, 0.07f, 0.6f));
      held_.muzzleAt = glm::vec3(0.0f, 0.0f, 0.15f);
      held_.sightAt = glm::vec3(0.0f, 0.04f, -0.1f);
    }
  }
  return held_;
}

glm::vec3 LevelView::AddWeapon(WorldFrame& frame) const {
  const glm::vec3 front = frame.eye + frame.forward * 0.6f;
  const fps::WeaponList* list = fps::WeaponList::Active();
  const fps::Weapon* weapon = list != nullptr ? list->Current() : nullptr;
  if (weapon == nullptr) return front;
  const fps::FpsPlayer* player = fps::FpsPlayer::Active();
  const float phase = player != nullptr ? player->bobPhase() : 0.0f;
  const float moving = player != nullptr ? Clamp01(player->speed() / 3.0f) : 0.0f;
  const float kick = std::min(1.5f, list->recoil());
  const Held& held = HeldModel(*weapon);
  // Every gun is held by its sights at one place below and right of the eye; a short one
  // (a pistol) further out, so it still shows above the hand.
  glm::vec3 offset(0.08f, -0.055f, 0.22f);
  offset.z += std::max(0.0f, 0.2f - held.muzzleAt.z) * 0.6f;
  offset.y += std::max(0.0f, 0.2f - held.muzzleAt.z) * 0.15f;
  // Sights up: the gun comes in to the eye, its sight on the crosshair, and sways and bobs less.
  const float aim = Clamp01(list->aimAmount);
  // The sight node (the line through the rear sight and the dot or post) on the eye's line.
  offset = glm::mix(offset, glm::vec3(0.0f, 0.0f, offset.z * 0.75f), aim);
  const float steady = 1.0f - 0.8f * aim;
  offset.x += (std::sin(phase) * 0.012f * moving + sway_.x) * steady;
  offset.y += (std::fabs(std::cos(phase)) * 0.01f * moving + sway_.y) * steady - list->drawFraction() * 0.3f;
  offset.z -= kick * 0.03f;
  // Lowered and turned through the middle of a reload, so the magazine well shows, then brought back up.
  const float reloadFraction = list->reloadFraction();
  const float reload = std::sin(std::min(1.0f, reloadFraction * 1.15f) * 3.14159265f);
  offset.y += reload * 0.05f;
  offset.x -= reload * 0.02f;
  glm::mat4 at = glm::translate(glm::mat4(1.0f), offset);
  // Turned a little toward the middle, so its side shows and the barrel points at the crosshair.
  at = glm::rotate(at, glm::radians(-4.0f * (1.0f - aim)), glm::vec3(0, 1, 0));
  at = glm::rotate(at, glm::radians(-kick * 7.0f - reload * 8.0f), glm::vec3(1, 0, 0));
  at = glm::rotate(at, glm::radians(reload * 12.0f), glm::vec3(0, 0, 1));
  at = glm::scale(at, glm::vec3(0.7f));
  at = glm::translate(at, -held.sightAt) * held.fit;
  frame.weapon = held.model;
  frame.weaponPose = held.pose;
  frame.weaponPlacement = at;
  if (reloadFraction > 0.0f && reloadFraction < 1.0f)
    AddReloadMotion(held.supportAt, held.magazineAt, reloadFraction, frame.weaponParts);
  const glm::vec4 sleeve = SleeveColour(story_);
  frame.weaponParts.push_back({kSleevePart, glm::mat4(1.0f), sleeve});
  frame.weaponParts.push_back({kSupportSleevePart, glm::mat4(1.0f), sleeve});
  const glm::vec3 muzzle = at * glm::inverse(held.fit) * glm::vec4(held.muzzleAt, 1.0f);
  if (list->muzzleFlash() > 0.0f && !weapon->IsGrenade()) {
    frame.weaponParticles.push_back({muzzle, 0.07f, glm::vec4(1.6f, 1.15f, 0.45f, 0.95f), true});
    frame.weaponParticles.push_back({muzzle + glm::vec3(0, 0, 0.02f), 0.035f, glm::vec4(1.8f, 1.7f, 1.2f, 1.0f), true});
  }
  const glm::mat4 eyeToWorld =
      glm::inverse(glm::lookAtLH(frame.eye, frame.eye + frame.forward, glm::vec3(0.0f, 1.0f, 0.0f)));
  return glm::vec3(eyeToWorld * glm::vec4(muzzle, 1.0f));
}

void LevelView::Draw(const Rect& area, int outputWidth, int outputHeight) {
  WorldRenderer* renderer = WorldRenderer::Active();
  if (renderer == nullptr) return;
  PrepareLevel();
  WorldFrame frame;
  BuildFrame(frame);
  renderer->Draw(frame, area, outputWidth, outputHeight);
}

}  // namespace rl::view
