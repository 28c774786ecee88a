/*
 * Keeps the radius non-negative and describes the circle in local units; Collider2D::BuildShape
 * applies the scale.
 */
#include "Physics/CircleCollider2D.h"

#include <cmath>

namespace Engine {

void CircleCollider2D::SetRadius(float radius) {
  radius_ = std::abs(radius);
  ShapeChanged();
}

void CircleCollider2D::LocalOutline(LocalShape& out) const {
  out.circle = true;
  out.center = offset();
  out.radius = radius_;
}

}  // namespace Engine
