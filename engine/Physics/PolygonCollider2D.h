#pragma once
// A convex polygon collider: `points` in the transform's local units, moved by `offset`; the
// shape is their convex hull. A hull of more than MaxPoints corners, or one without area, is no
// shape: the collider touches nothing and says so in the log when its fixture is built.
#include <vector>

#include "Physics/Collider2D.h"

namespace Engine {

class PolygonCollider2D : public Script<PolygonCollider2D, Collider2D> {
 public:
  static constexpr std::size_t MaxPoints = 8;  // b2_maxPolygonVertices

  PolygonCollider2D() = default;
  PolygonCollider2D(const PolygonCollider2D&) = default;

  const std::vector<Vector2>& points() const { return points_; }
  void SetPoints(std::vector<Vector2> points);

 protected:
  void LocalOutline(LocalShape& out) const override;

 private:
  std::vector<Vector2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.0f, 0.5f}};
};

}  // namespace Engine
