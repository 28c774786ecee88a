#pragma once
#include <utility>
#include <vector>

namespace Engine {

// A curve of keys used as an ease (Tween::SetEase): each key has a time, a value and in and
// out tangents; between two keys the curve is a cubic Hermite segment, or a straight line when
// the curve is made Linear. Before the first key and after the last it holds their values. An
// empty curve is the identity. Keys are sorted by time when the curve is made.
class EaseCurve {
 public:
  struct Key {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
  };

  EaseCurve() = default;
  explicit EaseCurve(std::vector<Key> keys);
  // Straight segments through (time, value) points.
  static EaseCurve Linear(const std::vector<std::pair<float, float>>& points);

  float Evaluate(float t) const;
  const std::vector<Key>& keys() const { return keys_; }

 private:
  std::vector<Key> keys_;
  bool linear_ = false;
};

}  // namespace Engine
