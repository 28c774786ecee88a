/*
 * Holds what colliders share: their settings, their requests to PhysicsWorld and the conversion of
 * an outline into a Box2D shape. A derived class fills a LocalShape in LocalOutline; BuildShape
 * maps it into the wanted frame and refuses what Box2D could not use. Setting changes pass through
 * SetSettings and ShapeChanged, which asks the world for a rebuild.
 */
#include "Physics/Collider2D.h"

#include <box2d/b2_common.h>

#include <algorithm>
#include <cmath>

#include "Core/Transform.h"
#include "Physics/ColliderShape2D.h"
#include "Physics/PhysicsWorld.h"

namespace Engine {

namespace {

using Request = PhysicsWorld::Request;

// Twice the signed area of the triangle o, a, b: positive for a left turn, zero when the points
// lie on one line.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// The convex hull, counter-clockwise, without collinear points (Andrew's monotone chain).
std::vector<Vector2> ConvexHull(std::vector<Vector2> points) {
  std::sort(points.begin(), points.end(), [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  if (points.size() < 3) return points;
  // A point can be pushed once by the lower pass and once by the upper, so twice the count is
  // enough room.
  std::vector<Vector2> hull(2 * points.size());
  std::size_t k = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
    hull[k++] = points[i];
  }
  // Starts at the second-last point, since the last already ends the lower chain; `lower` stops
  // this pass from popping that chain.
  for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
    hull[k++] = points[i];
  }
  // The upper pass ends on the starting point again, so the duplicate is dropped: a square reaches
  // k = 5 and keeps 4. Points on one line leave 2, which BuildShape rejects.
  hull.resize(k - 1);
  return hull;
}

float Area(const std::vector<Vector2>& ccw) {
  float twice = 0.0f;
  for (std::size_t i = 0; i < ccw.size(); ++i) {
    const Vector2 a = ccw[i], b = ccw[(i + 1) % ccw.size()];
    twice += a.x * b.y - a.y * b.x;
  }
  return 0.5f * twice;
}

}  // namespace

// Takes over the settings only; the fixture, own body, attachment and touch state stay with the
// original.
Collider2D::Collider2D(const Collider2D& other)
    : Script<Collider2D>(other), settings_(other.settings_) {}

Collider2D::~Collider2D() {
  if (fixture_ != nullptr || ownBody_ != nullptr || attached_ != nullptr || inTouchList_) PhysicsWorld::Get().Forget(this);
}

void Collider2D::SetSettings(const Collider2DSettings& settings) {
  settings_.isTrigger = settings.isTrigger;
  settings_.offset = settings.offset;
  // Limits live here because the single-field setters also come through this method: friction -1
  // becomes 0, bounciness 1.5 becomes 1.
  settings_.friction = std::max(settings.friction, 0.0f);
  settings_.bounciness = std::clamp(settings.bounciness, 0.0f, 1.0f);
  ShapeChanged();
}
void Collider2D::SetIsTrigger(bool trigger) {
  Collider2DSettings s = settings_;
  s.isTrigger = trigger;
  SetSettings(s);
}
void Collider2D::SetOffset(Vector2 offset) {
  Collider2DSettings s = settings_;
  s.offset = offset;
  SetSettings(s);
}
void Collider2D::SetFriction(float friction) {
  Collider2DSettings s = settings_;
  s.friction = friction;
  SetSettings(s);
}
void Collider2D::SetBounciness(float bounciness) {
  Collider2DSettings s = settings_;
  s.bounciness = bounciness;
  SetSettings(s);
}

bool Collider2D::IsTouching(const Collider2D& other) const {
  return std::any_of(touching_.begin(), touching_.end(), [&other](const Ref<Collider2D>& c) { return c.Get() == &other; });
}

void Collider2D::ShapeChanged() {
  // With neither an attachment nor an own body there is nothing to rebuild, and the change is just
  // stored.
  if (attached_ != nullptr || ownBody_ != nullptr) PhysicsWorld::Get().Ask(this, Request::ColliderRebuild);
}

bool Collider2D::WorldShape(ColliderShape2D& shape) const {
  return transform() != nullptr && BuildShape(transform()->localToWorldMatrix(), shape);
}

// Box2D takes a circle, or a convex polygon of 3 to b2_maxPolygonVertices points with some
// area; anything else (which it would turn into a unit box) is no shape.
bool Collider2D::BuildShape(const Matrix4x4& toFrame, ColliderShape2D& shape) const {
  // `shape` is written only once all checks have passed, so a false return leaves the caller's
  // shape as it was.
  LocalShape local;
  LocalOutline(local);
  auto map = [&toFrame](Vector2 p) { return Vector2(toFrame * Vector4(p, 0.0f, 1.0f)); };
  if (local.circle) {
    // Lengths of the mapped x and y axes: a scale of (2, 3) turns radius 0.5 into 1.5.
    const float scale = std::max(std::hypot(toFrame[0][0], toFrame[0][1]), std::hypot(toFrame[1][0], toFrame[1][1]));
    const float radius = std::abs(local.radius) * scale;
    // Written as a negated comparison so that a NaN radius is refused too.
    if (!(radius > 0.5f * b2_linearSlop) || !std::isfinite(radius)) return false;
    const Vector2 center = map(local.center);
    shape.circle = true;
    shape.circleShape.m_p.Set(center.x, center.y);
    shape.circleShape.m_radius = radius;
    return true;
  }
  std::vector<Vector2> mapped;
  mapped.reserve(local.points.size());
  for (Vector2 p : local.points) {
    const Vector2 q = map(p);
    // One non-finite point rejects the whole outline; a NaN would also upset the sort in
    // ConvexHull.
    if (!std::isfinite(q.x) || !std::isfinite(q.y)) return false;
    mapped.push_back(q);
  }
  // Box2D welds points closer than half a slop before it takes the hull; so do we, so that what
  // it is given keeps three points.
  std::vector<Vector2> welded;
  for (Vector2 p : mapped) {
    // Compares squared distances, hence 0.25 for half a slop; the first point of a cluster is the
    // one kept.
    const bool near = std::any_of(welded.begin(), welded.end(), [p](Vector2 q) {
      return glm::dot(p - q, p - q) <= 0.25f * b2_linearSlop * b2_linearSlop;
    });
    if (!near) welded.push_back(p);
  }
  const std::vector<Vector2> hull = ConvexHull(std::move(welded));
  // The upper limit must be checked before the copy below, as `vertices` has room for exactly
  // b2_maxPolygonVertices points.
  if (hull.size() < 3 || hull.size() > b2_maxPolygonVertices || Area(hull) < b2_linearSlop * b2_linearSlop) return false;
  b2Vec2 vertices[b2_maxPolygonVertices];
  for (std::size_t i = 0; i < hull.size(); ++i) vertices[i].Set(hull[i].x, hull[i].y);
  shape.circle = false;
  shape.polygonShape.Set(vertices, static_cast<int32>(hull.size()));
  return true;
}

void Collider2D::OnEnable() { PhysicsWorld::Get().Ask(this, Request::ColliderEnable); }
void Collider2D::OnDisable() { PhysicsWorld::Get().Ask(this, Request::ColliderDisable); }

void Collider2D::OnEngineNotice(Notice notice) {
  // Leaves the world as soon as destruction is announced; the destructor calls Forget again only
  // if some link is still set.
  if (notice == Notice::Destroy) PhysicsWorld::Get().Forget(this);
}

}  // namespace Engine
