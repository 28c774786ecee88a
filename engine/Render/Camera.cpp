/*
 * Finds and caches the main camera, and converts between screen and world points; both conversions
 * use unitsPerPixel, so they undo each other.
 */
#include "Render/Camera.h"

#include "Core/Transform.h"
#include "Render/Screen.h"

namespace Engine {

Camera* Camera::main() {
  if (mainKnown_) {
    Camera* known = main_.Get();
    // A cached null counts as an answer, which spares a scene without cameras a search per call.
    if (known == nullptr || known->isActiveAndEnabled()) return known;
  }
  Camera* found = nullptr;
  for (Camera* c : FindObjectsOfType<Camera>()) {
    if (!c->isActiveAndEnabled()) continue;
    if (c->isMain_) {
      found = c;
      break;
    }
    if (found == nullptr) found = c;
  }
  main_ = found;
  mainKnown_ = true;
  return found;
}

// With a size of 5 and a screen 1000 pixels high, 2 * 5 / 1000 gives 0.01.
float Camera::unitsPerPixel() const { return 2.0f * orthographicSize_ / static_cast<float>(Screen::height()); }

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  const Vector3 eye = transform()->position();
  const Vector2 offset = (Vector2(screen) - Screen::size() * 0.5f) * unitsPerPixel();
  return Vector3(eye.x + offset.x, eye.y + offset.y, eye.z + screen.z);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  const Vector3 eye = transform()->position();
  const Vector2 screen = (Vector2(world) - Vector2(eye)) / unitsPerPixel() + Screen::size() * 0.5f;
  return Vector3(screen, world.z - eye.z);
}

}  // namespace Engine
