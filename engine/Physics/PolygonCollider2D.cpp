/*
 * Stores the polygon's points and hands them out shifted by the offset, telling the base class
 * after each change.
 */
#include "Physics/PolygonCollider2D.h"

namespace Engine {

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
  points_ = std::move(points);
  ShapeChanged();
}

void PolygonCollider2D::LocalOutline(LocalShape& out) const {
  out.points.clear();
  out.points.reserve(points_.size());
  for (Vector2 p : points_) out.points.push_back(p + offset());
}

}  // namespace Engine
