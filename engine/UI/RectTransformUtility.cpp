/*
 * Converts a screen point to a rect's local coordinates by meeting the rect's plane along world z.
 * The containment test builds on that conversion and is false whenever it fails.
 */
#include "UI/RectTransformUtility.h"

#include <cmath>

namespace Engine {

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screen,
                                                              const Camera* camera, Vector2& local) {
  Vector3 origin(screen, 0.0f);
  if (camera != nullptr) origin = camera->ScreenToWorldPoint(Vector3(screen, 0.0f));
  // Along z onto the rect's plane.
  const Vector3 normal = rect.rotation() * Vector3(0, 0, 1);
  if (std::abs(normal.z) < 1e-6f) return false;
  // Solves dot(origin + (0, 0, t) - position, normal) = 0 for t: an unrotated rect at z 5 and an
  // origin at z 0 give t = 5.
  const float t = glm::dot(rect.position() - origin, normal) / normal.z;
  local = Vector2(rect.InverseTransformPoint(origin + Vector3(0, 0, t)));
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screen,
                                                        const Camera* camera) {
  Vector2 local;
  return ScreenPointToLocalPointInRectangle(rect, screen, camera, local) && rect.rect().Contains(local);
}

}  // namespace Engine
