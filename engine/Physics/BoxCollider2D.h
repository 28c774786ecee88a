#pragma once
// A box collider: `size` (width, height) in the transform's local units, centred on `offset`.
#include "Physics/Collider2D.h"

namespace Engine {

class BoxCollider2D : public Script<BoxCollider2D, Collider2D> {
 public:
  BoxCollider2D() = default;
  BoxCollider2D(const BoxCollider2D&) = default;

  Vector2 size() const { return size_; }
  void SetSize(Vector2 size);

 protected:
  void LocalOutline(LocalShape& out) const override;

 private:
  Vector2 size_{1.0f};
};

}  // namespace Engine
