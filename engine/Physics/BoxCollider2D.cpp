/*
 * Keeps the box's size non-negative and outlines it as four corners, counter-clockwise from the
 * lower left, half a size either side of the offset.
 */
#include "Physics/BoxCollider2D.h"

#include <cmath>

namespace Engine {

void BoxCollider2D::SetSize(Vector2 size) {
  size_ = Vector2(std::abs(size.x), std::abs(size.y));
  ShapeChanged();
}

void BoxCollider2D::LocalOutline(LocalShape& out) const {
  const Vector2 h = 0.5f * size_;
  const Vector2 o = offset();
  out.points = {o + Vector2(-h.x, -h.y), o + Vector2(h.x, -h.y), o + Vector2(h.x, h.y), o + Vector2(-h.x, h.y)};
}

}  // namespace Engine
