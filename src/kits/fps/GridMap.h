#pragma once

// The walls of one level, as rows of cells seen from above: column = world x,
// row = world z, one world unit per cell, measured from the object's position.
//
//   { "type": "GridMap",
//     "rows": ["#####", "#...#", "#.X.#", "#####"],
//     "legend": [ { "symbol": "X", "texture": "textures/crate", "height": 1.4, "material": "wood" } ],
//     "roofs": ["     ", " ### ", " ### ", "     "],
//     "floorColor": "#4A4438", "ceilingColor": "#8C97A3", "fogColor": "#6E7480",
//     "skyTopColor": "#3C64A0", "skyHorizonColor": "#B4C3D2", "sunYaw": 35, "sunElevation": 50 }
//
// '.' and ' ' are floor; '#' brick, 'C' concrete, 'M' metal, 'W' wood, 'R' rock
// and 'X' crate are built in, and `legend` adds or replaces symbols. A wall
// stands `height` units tall (1 unless the legend says otherwise); the
// material ("stone", "metal", "wood") sets how it takes the light. Any mark
// other than '.' or ' ' in `roofs` puts a ceiling over that cell; elsewhere
// the sky is open. A legend `model` is drawn in each of its cells instead of a
// block (turned by `yaw`), `hidden` draws nothing there: a `scenery` model
// covers those cells. `scenery` models stand where they are put (map units,
// anywhere, also beyond the rows) and never block anything. The floor runs
// `floorMargin` units past the rows; `weather` "snow" lets snow fall.
// Outside the rows is solid. The view and the enemies use the
// GridMap that is active in hierarchy (GridMap::Active()); collision and
// sight lines use the cells alone, whatever their height.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Uncopied.h"

namespace rl::fps {

struct CellLegend {
  CellLegend() = default;
  CellLegend(std::string symbol_, std::string texture_, float height_ = 1.0f, std::string material_ = {})
      : symbol(std::move(symbol_)), texture(std::move(texture_)), height(height_), material(std::move(material_)) {}

  std::string symbol;    // one character
  std::string texture;   // picture asset name, "textures/wall_brick"
  float height = 1.0f;   // world units
  std::string material;  // empty: the built-in symbol's, else "stone"
  std::string model;     // drawn in the cell instead of a block
  bool hidden = false;   // drawn by nothing: a scenery model covers the cell
  float yaw = 0.0f;      // degrees, turns the model
  void Reflect(FieldVisitor& v) {
    Field(v, "symbol", symbol);
    Field(v, "texture", texture);
    Field(v, "height", height);
    Field(v, "material", material);
    Field(v, "model", model);
    Field(v, "hidden", hidden);
    Field(v, "yaw", yaw);
  }
};

// A model that only shows: buildings over hidden cells, cranes, hills beyond the walls.
struct SceneryItem {
  std::string model;
  float x = 0.0f;  // map units, like the cells
  float z = 0.0f;
  float y = 0.0f;
  float yaw = 0.0f;  // degrees
  float scale = 1.0f;
  std::string material;  // how it takes the light; empty: "stone"
  void Reflect(FieldVisitor& v) {
    Field(v, "model", model);
    Field(v, "x", x);
    Field(v, "z", z);
    Field(v, "y", y);
    Field(v, "yaw", yaw);
    Field(v, "scale", scale);
    Field(v, "material", material);
  }
};

// What a wall cell is made of, by its cell value.
struct WallKind {
  std::string texture;
  float height = 1.0f;
  std::string material = "stone";
  std::string model;
  bool hidden = false;
  float yaw = 0.0f;
  // Whether a block is extruded for it (not a model, not hidden).
  bool IsBlock() const { return model.empty() && !hidden; }
};

class GridMap : public Behaviour<GridMap> {
 public:
  static constexpr const char* kTypeName = "GridMap";
  // Far past any level a player walks; a larger map is damaged content, and
  // every walk over the cells (sight lines, the level mesh) stays bounded.
  static constexpr std::size_t kMaxSide = 512;

  std::vector<std::string> rows;
  std::vector<CellLegend> legend;
  Color32 floorColor{74, 68, 56, 255};
  Color32 ceilingColor{140, 151, 163, 255};
  std::string floorTexture;    // empty: plain floorColor
  std::string ceilingTexture;  // empty: plain ceilingColor
  Color32 fogColor{110, 116, 128, 255};
  float fogDistance = 14.0f;  // world units at which walls vanish into the fog
  std::vector<std::string> roofs;
  float ceilingHeight = 1.0f;
  Color32 skyTopColor{70, 110, 165, 255};
  Color32 skyHorizonColor{175, 190, 205, 255};
  float sunYaw = 35.0f;        // degrees, 0 shines toward +z
  float sunElevation = 50.0f;  // degrees above the horizon
  Color32 sunColor{255, 244, 222, 255};
  std::vector<SceneryItem> scenery;
  float floorMargin = 60.0f;
  std::string weather;  // "" or "snow"

  void Reflect(FieldVisitor& v) override;
  // At most kMaxSide rows of at most kMaxSide cells, the roofs too.
  void Validate(std::vector<std::string>& problems) const override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // The map active in hierarchy most recently enabled; null when none.
  static GridMap* Active();

  // Cells are built from `rows` on first use; call after changing rows in code.
  void Rebuild();
  int width() const;
  int height() const;
  // 0 is floor; walls are 1 + their texture index. Outside the map is solid.
  int CellAt(int column, int row) const;
  bool IsWall(int column, int row) const { return CellAt(column, row) != 0; }
  // The same answer from the authored rows alone, before the cells are built
  // (checks at load time, which must not log what the build will log again).
  bool IsWallAuthored(int column, int row) const;
  bool IsWallAt(float worldX, float worldZ) const;
  const std::vector<std::string>& wallTextures() const;
  // The kind of wall a cell value stands for (index 0 is floor).
  const WallKind& KindOf(int cell) const;
  // Whether a ceiling is authored over the cell.
  bool HasRoof(int column, int row) const;

  // World <-> map coordinates (the map's origin is its object's world position).
  Vec2 ToMap(Vec3 world) const;
  Vec3 ToWorld(Vec2 map, float y = 0.0f) const;

  // Moves a circle of `radius` by `delta` on the x/z plane, sliding along walls.
  Vec3 MoveCircle(Vec3 from, Vec2 delta, float radius) const;
  // Distance from `from` along the unit direction (dx, dz) to the first wall,
  // at most `maxDistance`. `side` (optional) gets 0 for an x face, 1 for a z face;
  // `cell` the wall's cell value; `along` the hit's position along the face (0..1).
  struct RayHit {
    float distance = 0.0f;
    int cell = 0;
    int side = 0;
    float along = 0.0f;
    bool hit = false;
  };
  RayHit CastRay(Vec2 mapFrom, Vec2 dir, float maxDistance) const;
  // True when no wall lies between the two world points.
  bool LineOfSight(Vec3 a, Vec3 b) const;
  // The centre of a floor cell next to a wall, nearest to `near`, within `searchRadius` cells.
  bool FindCoverNear(Vec3 near, int searchRadius, Vec3& out) const;

 private:
  void EnsureBuilt() const;
  mutable Uncopied<bool> built_;  // a copy builds its own cells, as its rows may change first
  mutable int width_ = 0;
  mutable int height_ = 0;
  mutable std::vector<std::uint8_t> cells_;
  mutable std::vector<std::string> textures_;
  mutable std::vector<WallKind> kinds_;
};

}  // namespace rl::fps
