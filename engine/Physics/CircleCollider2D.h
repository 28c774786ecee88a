#pragma once
// A circle collider: `radius` in the transform's local units (under a non-uniform scale, the
// larger axis), centred on `offset`.
#include "Physics/Collider2D.h"

namespace Engine {

class CircleCollider2D : public Script<CircleCollider2D, Collider2D> {
 public:
  CircleCollider2D() = default;
  CircleCollider2D(const CircleCollider2D&) = default;

  float radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  void LocalOutline(LocalShape& out) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace Engine
