#pragma once
// One collider's shape in a frame of reference (the world, or its body's), as Box2D takes it:
// a circle or a convex polygon of at most b2_maxPolygonVertices points.
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_polygon_shape.h>

namespace Engine {

struct ColliderShape2D {
  bool circle = false;
  b2CircleShape circleShape;
  b2PolygonShape polygonShape;

  const b2Shape& shape() const {
    if (circle) return circleShape;
    return polygonShape;
  }
};

}  // namespace Engine
