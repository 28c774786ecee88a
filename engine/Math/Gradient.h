#pragma once
// A colour ramp over t in 0..1 (a power bar's colour by its fill): colour keys give r, g, b and
// alpha keys give a, each at a time. Evaluate(t) clamps t to 0..1; before the first key of a
// kind it takes that key, after the last the last. Blend mixes the two keys around t linearly;
// Fixed takes the last key at or before t. Keys are kept in time order (times clamped to 0..1;
// keys of equal time keep their given order). Without colour keys the colour is white, without
// alpha keys the alpha is 1. A plain value: copy it freely.
#include <vector>

#include "Math/Color.h"

namespace Engine {

struct GradientColorKey {
  Color color{Colors::White};  // its alpha is not used
  float time = 0.0f;
};

struct GradientAlphaKey {
  float alpha = 1.0f;
  float time = 0.0f;
};

enum class GradientMode { Blend, Fixed };

class Gradient {
 public:
  Gradient() = default;
  Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
           GradientMode mode = GradientMode::Blend);

  const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
  const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }
  void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
  GradientMode mode() const { return mode_; }
  void SetMode(GradientMode mode) { mode_ = mode; }

  Color Evaluate(float t) const;

 private:
  std::vector<GradientColorKey> colorKeys_;
  std::vector<GradientAlphaKey> alphaKeys_;
  GradientMode mode_ = GradientMode::Blend;
};

}  // namespace Engine
