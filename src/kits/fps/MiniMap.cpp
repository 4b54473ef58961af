#include "kits/fps/MiniMap.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "kits/fps/Billboard.h"
#include "kits/fps/Damage.h"
#include "kits/fps/FpsPlayer.h"
#include "kits/fps/GridMap.h"
#include "kits/fps/HudMarks.h"
#include "kits/fps/MouseLook.h"

namespace rl::fps {
namespace {

Live<MiniMap>& Current() {
  static Live<MiniMap> current;
  return current;
}

// Enemies further than this are lost in the distance, seen or not.
constexpr float kSightRange = 30.0f;
// Closer than this the player knows where an enemy is without looking.
constexpr float kNearby = 3.0f;
constexpr float kEnemySeconds = 0.05f;

bool Living(const Billboard& b) {
  const auto* target = b.gameObject()->GetComponent<Target>();
  return target != nullptr && !target->IsDead() && b.solid();
}

}  // namespace

void MiniMap::Reflect(FieldVisitor& v) {
  Field(v, "size", size);
  Field(v, "pixels", pixels);
  Field(v, "span", span);
  Field(v, "heardSeconds", heardSeconds);
  Field(v, "lastEnemyAfter", lastEnemyAfter);
  Field(v, "sightAngle", sightAngle);
  Field(v, "background", background);
  Field(v, "wallColor", wallColor);
  Field(v, "enemyColor", enemyColor);
  Field(v, "markerColor", markerColor);
}

void MiniMap::OnEnable() {
  Current() = this;
}

MiniMap* MiniMap::Active() {
  MiniMap* map = Current().Get();
  return map != nullptr && map->isActiveAndEnabled() ? map : nullptr;
}

void MiniMap::Start() {
  back_ = AddHudMark(*gameObject(), "Back", "fps/minimap_back", gameObject()->rect.size);
  back_->color = background;
  // Walls and dots come and go as the player moves; the arrow and the marker stay on top.
  auto layer = std::make_unique<GameObject>("Marks");
  layer->rect.anchor = {0.0f, 0.0f};
  layer->rect.stretch = true;
  layer->rect.position = {0.0f, 0.0f};
  layer_ = layer.get();
  gameObject()->AdoptDetachedChild(std::move(layer));
  if (Engine::Get().IsInWorld(*layer_) && layer_->activeInHierarchy()) Engine::DeliverActivation(*layer_, true);
  player_ = AddHudMark(*gameObject(), "Player", "fps/minimap_player", {16.0f, 16.0f});
  marker_ = AddHudMark(*gameObject(), "Marker", "fps/minimap_marker", {18.0f, 18.0f});
  marker_->color = markerColor;
  ShowHudMark(*marker_, false);
}

Image* MiniMap::Mark(std::vector<Image*>& pool, std::size_t index, const char* name, const char* sprite, Color color) {
  while (pool.size() <= index) {
    // In their own layer, under the arrow and the marker.
    pool.push_back(AddHudMark(*layer_, std::string(name) + " " + std::to_string(pool.size()), sprite, {1, 1}));
  }
  Image* mark = pool[index];
  mark->color = color;
  return mark;
}

// Wall cells merged into runs along each row, so a long wall is one mark.
void MiniMap::BuildBlocks(const GridMap& map) {
  blocks_.clear();
  for (int y = 0; y < map.height(); ++y) {
    for (int x = 0; x < map.width();) {
      if (!map.IsWall(x, y)) {
        ++x;
        continue;
      }
      int end = x;
      while (end < map.width() && map.IsWall(end, y)) ++end;
      blocks_.push_back({x, y, end, y + 1});
      x = end;
    }
  }
  builtFor_ = &map;
  drawnAt_ = {1e9f, 1e9f};
}

// The player's view is up: ahead of him is up the map, his right is right.
Vec2 MiniMap::ToPixels(Vec2 mapPoint, Vec2 centre, float scale) const {
  const float half = gameObject()->rect.size.x * 0.5f;
  const Vec2 d = mapPoint - centre;
  const Vec2 ahead = YawForward(yaw_);
  const float forward = d.x * ahead.x + d.y * ahead.y;
  const float right = d.x * ahead.y - d.y * ahead.x;
  return {half + right * scale, half - forward * scale};
}

// The runs inside the round window, each cut to the window along its row.
void MiniMap::DrawWalls(Vec2 centre, float scale) {
  const float radius = span * 0.5f;
  std::size_t shown = 0;
  for (const Block& b : blocks_) {
    const float dy = static_cast<float>(b.y0) + 0.5f - centre.y;
    if (std::fabs(dy) >= radius - 0.3f) continue;
    const float chord = std::sqrt(radius * radius - dy * dy) - 0.5f;
    const float x0 = std::max(static_cast<float>(b.x0), centre.x - chord);
    const float x1 = std::min(static_cast<float>(b.x1), centre.x + chord);
    if (x1 <= x0) continue;
    Image* mark = Mark(walls_, shown++, "Wall", "", wallColor);
    const Vec2 middle = ToPixels({(x0 + x1) * 0.5f, static_cast<float>(b.y0) + 0.5f}, centre, scale);
    // A hair larger than the cells, so neighbouring runs meet without a seam.
    PlaceHudMark(*mark, middle, {(x1 - x0) * scale + 0.5f, scale + 0.5f}, yaw_);
    ShowHudMark(*mark, true);
  }
  for (std::size_t i = shown; i < walls_.size(); ++i) ShowHudMark(*walls_[i], false);
  wallsShown_ = static_cast<int>(shown);
}

bool MiniMap::Shows(const Billboard& enemy) const {
  if (!Living(enemy)) return false;
  if (Time::time() - enemy.lastFired() <= heardSeconds) return true;
  const MouseLook* look = MouseLook::Active();
  if (look == nullptr) return false;
  const Vec3 eye = look->EyePosition();
  const Vec3 at = enemy.gameObject()->WorldPosition();
  const float dx = at.x - eye.x;
  const float dz = at.z - eye.z;
  const float distance = std::hypot(dx, dz);
  if (distance > kSightRange) return false;
  if (const GridMap* map = GridMap::Active(); map != nullptr && !map->LineOfSight(eye, at)) return false;
  if (distance < kNearby) return true;
  const Vec2 ahead = YawForward(look->yaw());
  return (dx * ahead.x + dz * ahead.y) / std::max(distance, 1e-3f) >= std::cos(sightAngle * kDegToRad);
}

void MiniMap::DrawEnemies(Vec2 centre, float scale) {
  const GridMap* map = GridMap::Active();
  const float side = gameObject()->rect.size.x;
  const float dotSize = 9.0f * side / std::max(1.0f, pixels);
  std::vector<const Billboard*> living;
  for (const Billboard* b : Billboard::All()) {
    if (Living(*b)) living.push_back(b);
  }
  // One enemy left for a while: he is shown wherever he is.
  const Billboard* last = nullptr;
  if (living.size() == 1) {
    if (lastOneSince_ < 0.0) lastOneSince_ = Time::time();
    if (Time::time() - lastOneSince_ >= lastEnemyAfter) last = living.front();
  } else {
    lastOneSince_ = -1.0;
  }
  std::size_t shown = 0;
  bool markerUp = false;
  for (const Billboard* b : living) {
    const Vec2 at = map->ToMap(b->gameObject()->WorldPosition());
    const Vec2 p = ToPixels(at, centre, scale);
    const Vec2 d{p.x - side * 0.5f, p.y - side * 0.5f};
    const bool inside = std::hypot(d.x, d.y) <= side * 0.5f - dotSize;
    if (b == last && !inside) {
      // At the edge, pointing his way.
      const float reach = (side * 0.5f - 10.0f) / std::max(std::hypot(d.x, d.y), 1e-3f);
      const float clockwise = std::atan2(d.x, -d.y) / kDegToRad;
      const float arrow = 18.0f * side / std::max(1.0f, pixels);
      PlaceHudMark(*marker_, {side * 0.5f + d.x * reach, side * 0.5f + d.y * reach}, {arrow, arrow}, -clockwise);
      markerUp = true;
      continue;
    }
    if (!inside || (b != last && !Shows(*b))) continue;
    // The last enemy's dot beats, so the eye finds it.
    const float beat = b == last ? 1.0f + 0.35f * std::fabs(std::sin(clock_ * 5.0f)) : 1.0f;
    Image* dot = Mark(dots_, shown++, "Enemy", "fps/minimap_dot", b == last ? markerColor : enemyColor);
    PlaceHudMark(*dot, p, {dotSize * beat, dotSize * beat});
    ShowHudMark(*dot, true);
  }
  for (std::size_t i = shown; i < dots_.size(); ++i) ShowHudMark(*dots_[i], false);
  ShowHudMark(*marker_, markerUp);
  enemiesShown_ = static_cast<int>(shown);
  markerShown_ = markerUp || (last != nullptr && shown > 0);
  if (last != nullptr) markedAt_ = last->gameObject()->WorldPosition();
}

void MiniMap::Update() {
  const GridMap* map = GridMap::Active();
  const FpsPlayer* player = FpsPlayer::Active();
  const MouseLook* look = MouseLook::Active();
  if (back_ == nullptr || map == nullptr || player == nullptr) return;
  const float side = pixels * Clamp(size, 0.5f, 3.0f);
  gameObject()->rect.size = {side, side};
  PlaceHudMark(*back_, {side * 0.5f, side * 0.5f}, {side, side});
  if (map != builtFor_) BuildBlocks(*map);
  const float scale = side / std::max(4.0f, span);
  const Vec2 centre = map->ToMap(player->Position());
  yaw_ = look != nullptr ? look->yaw() : 0.0f;
  const float arrow = 16.0f * side / std::max(1.0f, pixels);
  PlaceHudMark(*player_, {side * 0.5f, side * 0.5f}, {arrow, arrow});
  // The walls only move when the player moves or turns.
  const bool walls = std::fabs(centre.x - drawnAt_.x) > 0.02f || std::fabs(centre.y - drawnAt_.y) > 0.02f ||
                     std::fabs(yaw_ - drawnYaw_) > 0.2f || side != drawnSide_;
  if (walls) {
    DrawWalls(centre, scale);
    drawnAt_ = centre;
    drawnYaw_ = yaw_;
    drawnSide_ = side;
  }
  clock_ += Time::deltaTime();
  // The dots move with the enemies twenty times a second: the sight lines behind them are the costly part.
  enemiesLeft_ -= Time::deltaTime();
  if (enemiesLeft_ > 0.0f && !walls) return;
  enemiesLeft_ = kEnemySeconds;
  DrawEnemies(centre, scale);
}

}  // namespace rl::fps
