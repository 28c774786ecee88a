/*
 * Evaluates a keyed curve by finding the two keys around t and blending between them. The
 * constructor sorts the keys once, and Evaluate's binary search depends on that order.
 */
#include "Tween/EaseCurve.h"

#include <algorithm>

namespace Engine {

EaseCurve::EaseCurve(std::vector<Key> keys) : keys_(std::move(keys)) {
  // Stable, so keys sharing a time keep their given order and form a step: exactly at that time
  // the last of them gives the value.
  std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

EaseCurve EaseCurve::Linear(const std::vector<std::pair<float, float>>& points) {
  std::vector<Key> keys;
  keys.reserve(points.size());
  for (const auto& [time, value] : points) keys.push_back(Key{time, value, 0.0f, 0.0f});
  EaseCurve curve(std::move(keys));
  curve.linear_ = true;
  return curve;
}

float EaseCurve::Evaluate(float t) const {
  if (keys_.empty()) return t;
  if (t <= keys_.front().time) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;
  auto next = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const Key& k) { return v < k.time; });
  const Key& b = *next;
  const Key& a = *(next - 1);
  const float span = b.time - a.time;
  if (span <= 0.0f) return b.value;
  const float s = (t - a.time) / span;
  if (linear_) return a.value + (b.value - a.value) * s;
  const float s2 = s * s;
  const float s3 = s2 * s;
  // Tangents are slopes per unit of time, so span rescales them to s. With zero tangents, values 0
  // and 1 give 0.15625 at s = 0.25.
  return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * span * a.outTangent + (-2 * s3 + 3 * s2) * b.value +
         (s3 - s2) * span * b.inTangent;
}

}  // namespace Engine
