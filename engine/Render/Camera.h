#pragma once
// An orthographic camera: it shows 2 * orthographicSize world units of height around its
// transform's position (x, y), over the whole screen. Camera::main() is the first enabled
// camera marked main (the first enabled camera when none is). Screen points are pixels from
// the lower-left corner (see Screen); z passes through (world z of a screen point is the
// camera's z plus the point's z). The answer is kept until a camera is enabled, disabled,
// destroyed or marked, since views ask for it every frame.
#include "Core/Ref.h"
#include "Core/Script.h"
#include "Math/Vector.h"
#include "Render/ViewSettings.h"

namespace Engine {

class Camera : public Script<Camera> {
 public:
  static Camera* main();

  float orthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { orthographicSize_ = size > 0.0f ? size : orthographicSize_; }
  bool isMain() const { return isMain_; }
  void SetMain(bool main) {
    isMain_ = main;
    mainKnown_ = false;
  }

  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  // World units per screen pixel.
  float unitsPerPixel() const;

 protected:
  void OnEnable() override { mainKnown_ = false; }
  void OnDisable() override { mainKnown_ = false; }
  void OnDestroy() override { mainKnown_ = false; }

 private:
  static inline Ref<Camera> main_;
  static inline bool mainKnown_ = false;
  float orthographicSize_ = ViewSettings::DefaultCameraSize;
  bool isMain_ = true;
};

}  // namespace Engine
