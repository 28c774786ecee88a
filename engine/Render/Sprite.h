#pragma once
// A part of a texture to draw: its rect in pixels (y up from the texture's lower edge), pivot
// (fractions of the rect), pixels per world unit and an optional 9-slice border in pixels
// (left, bottom, right, top). Sprites are immutable once made; share them as
// std::shared_ptr<const Sprite>.
#include "Math/Rect.h"
#include "Render/Texture.h"

namespace Engine {

struct Sprite {
  Texture texture;
  Rect rect;
  Vector2 pivot{0.5f};
  float pixelsPerUnit = 100.0f;
  Vector4 border{0.0f};

  bool hasBorder() const { return border != Vector4(0.0f); }
  // The rect's corners as texture coordinates (0..1, v up).
  Vector2 uvMin() const;
  Vector2 uvMax() const;
};

}  // namespace Engine
