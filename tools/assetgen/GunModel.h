#pragma once

#include <vector>

#include "Canvas.h"
#include "Shape.h"

namespace rl::assetgen {

enum class GunFamily { Pistol, Smg, Rifle, Shotgun, Sniper };

// What tells one gun from another in the shop.
struct GunLook {
  GunFamily family = GunFamily::Rifle;
  Rgba furniture;       // stock, grip and handguard
  float length = 1.0f;  // barrel length factor
  bool suppressor = false;
  bool scope = false;
  bool carryHandle = false;
  bool wireStock = false;
  bool bipod = false;
  bool boxMagazine = false;
};

// Where the hands go, in the gun's own drawing, so first-person views can put them there.
struct GunGrips {
  Vec2 trigger;
  Vec2 support;
  Vec2 muzzle;
};

// Side view of a gun pointing right, in a 320x160 frame scaled by `scale`.
class GunModel {
 public:
  GunModel(const GunLook& look, float scale);

  void Draw(Canvas& canvas) const;
  const GunGrips& Grips() const { return grips_; }

 private:
  struct Part {
    Shape shape;
    Rgba colour;
    bool metal;
  };
  void Add(const Shape& shape, Rgba colour, bool metal = true);
  void Detail(const Shape& shape, Rgba colour);
  void BuildPistol();
  void BuildLongGun();
  void AddStock(float rearX, float topY);
  void AddMagazine(float x, float y);
  void AddScope(float x0, float x1, float y);
  Vec2 P(float x, float y) const { return {x * scale_, y * scale_}; }

  GunLook look_;
  float scale_;
  std::vector<Part> parts_;
  std::vector<Part> details_;
  GunGrips grips_;
};

}  // namespace rl::assetgen
