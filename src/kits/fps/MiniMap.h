#pragma once

// A round map of the level about the player in a corner of the HUD, turning
// with him so that ahead is up: the walls of the active GridMap, his arrow in
// the middle, the enemies he can see and those who fired in the last moments. When one
// enemy is left, after `lastEnemyAfter` seconds a marker shows him: his dot,
// or at the map's edge a chevron pointing his way. The game sets `size`
// (1 = `pixels` across); the marks are images the component adds under its
// own object.
//
//   { "type": "MiniMap", "pixels": 190, "span": 26 }

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rl {
class Image;
}

namespace rl::fps {

class Billboard;
class GridMap;

class MiniMap : public Behaviour<MiniMap> {
 public:
  static constexpr const char* kTypeName = "MiniMap";

  float size = 1.0f;            // the game's setting: a multiple of `pixels`
  float pixels = 190.0f;        // reference pixels across at size 1
  float span = 26.0f;           // world units across
  float heardSeconds = 3.0f;    // an enemy who fired shows this long
  float lastEnemyAfter = 5.0f;  // seconds with one enemy left before the marker
  float sightAngle = 50.0f;     // degrees either side of the view an enemy in the open is seen
  Color background{0.05f, 0.07f, 0.1f, 0.6f};
  Color wallColor{0.78f, 0.8f, 0.84f, 0.9f};
  Color enemyColor{0.95f, 0.25f, 0.2f, 1.0f};
  Color markerColor{1.0f, 0.72f, 0.25f, 1.0f};

  void Reflect(FieldVisitor& v) override;
  void OnEnable() override;
  void Start() override;
  void Update() override;

  static MiniMap* Active();

  // What the map shows now (tests).
  int wallsShown() const { return wallsShown_; }
  int enemiesShown() const { return enemiesShown_; }
  bool markerShown() const { return markerShown_; }
  // Where the marker shows the last enemy, while it does (what a player reads off the map).
  bool MarkedEnemy(Vec3& at) const {
    at = markedAt_;
    return markerShown_;
  }
  // Whether the enemy is on the map now: seen, or heard firing lately.
  bool Shows(const Billboard& enemy) const;

 private:
  struct Block {
    int x0, y0, x1, y1;  // cells, the far edges excluded: a run of wall along one row
  };
  void BuildBlocks(const GridMap& map);
  void DrawWalls(Vec2 centre, float scale);
  void DrawEnemies(Vec2 centre, float scale);
  Image* Mark(std::vector<Image*>& pool, std::size_t index, const char* name, const char* sprite, Color color);
  Vec2 ToPixels(Vec2 mapPoint, Vec2 centre, float scale) const;

  const GridMap* builtFor_ = nullptr;
  std::vector<Block> blocks_;
  Image* back_ = nullptr;
  GameObject* layer_ = nullptr;
  Image* player_ = nullptr;
  Image* marker_ = nullptr;
  std::vector<Image*> walls_;
  std::vector<Image*> dots_;
  Vec2 drawnAt_{1e9f, 1e9f};
  float drawnYaw_ = 0.0f;
  float yaw_ = 0.0f;
  float drawnSide_ = 0.0f;
  double lastOneSince_ = -1.0;
  int wallsShown_ = 0;
  int enemiesShown_ = 0;
  bool markerShown_ = false;
  Vec3 markedAt_;
  float clock_ = 0.0f;
  float enemiesLeft_ = 0.0f;
};

}  // namespace rl::fps
