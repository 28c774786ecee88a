#pragma once
// A named clip of keyframes for a FrameAnimator. Each curve drives one property of the
// transform at `path` below the animator's object (empty: the object itself; see
// Transform::Find): its local position, its local rotation (z degrees, numerically, no
// wrapping) or its local scale, interpolated linearly between keys and held before the first
// and after the last. Each sprite track swaps the sprite of the Image at its path, each key
// holding until the next. The clip lasts `length` seconds, or up to its last key when 0. Keys
// are in time order.
#include <memory>
#include <string>
#include <vector>

#include "Math/Vector.h"
#include "Render/Sprite.h"

namespace Engine {

enum class FrameProperty { LocalPosition, LocalRotation, LocalScale };

struct FrameKey {
  float time = 0.0f;
  Vector3 value{0.0f};  // for LocalRotation only z counts
};

struct FrameCurve {
  std::string path;
  FrameProperty property = FrameProperty::LocalPosition;
  std::vector<FrameKey> keys;

  Vector3 Sample(float time) const;
};

struct SpriteKey {
  float time = 0.0f;
  std::shared_ptr<const Sprite> sprite;
};

struct SpriteTrack {
  std::string path;
  std::vector<SpriteKey> keys;

  // The sprite shown at `time`: the last key at or before it (the first before any).
  std::shared_ptr<const Sprite> Sample(float time) const;
};

struct FrameClip {
  std::string name;
  float length = 0.0f;
  std::vector<FrameCurve> curves;
  std::vector<SpriteTrack> sprites;

  float duration() const;
};

}  // namespace Engine
