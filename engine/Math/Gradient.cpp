/*
 * Samples two independent key tracks, one for r, g, b and one for alpha, and joins the results
 * into one colour. SetKeys clamps and sorts both tracks up front, so Evaluate can binary-search
 * them without checking their order.
 */
#include "Math/Gradient.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine {

namespace {

template <class Key>
void Order(std::vector<Key>& keys) {
  // NaN is replaced first because std::clamp would pass it through, and a NaN time breaks the
  // ordering that the sort and the search rely on.
  for (Key& k : keys) k.time = std::isnan(k.time) ? 0.0f : std::clamp(k.time, 0.0f, 1.0f);
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

// The value of `keys` at `t` (keys non-empty and in time order); `value` reads a key's value.
template <class Key, class Value, class Read>
Value Sample(const std::vector<Key>& keys, float t, GradientMode mode, Read value) {
  // The first key after t.
  auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const Key& k) { return x < k.time; });
  if (next == keys.begin()) return value(keys.front());
  // With several keys at one time, the last of them is taken here, so two keys at 0.5 make a hard
  // step.
  const Key& a = *(next - 1);
  if (next == keys.end() || mode == GradientMode::Fixed) return value(a);
  const Key& b = *next;
  const float span = b.time - a.time;
  // Keys at 0.2 and 0.6 with t = 0.3 give f = 0.25, a quarter of the way from a to b.
  const float f = span > 0.0f ? (t - a.time) / span : 1.0f;
  return value(a) + (value(b) - value(a)) * f;
}

}  // namespace

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys, GradientMode mode)
    : mode_(mode) {
  SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
  colorKeys_ = std::move(colorKeys);
  alphaKeys_ = std::move(alphaKeys);
  Order(colorKeys_);
  Order(alphaKeys_);
}

Color Gradient::Evaluate(float t) const {
  t = std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f);
  const Vector3 rgb = colorKeys_.empty() ? Vector3(1.0f)
                                         : Sample<GradientColorKey, Vector3>(colorKeys_, t, mode_, [](const GradientColorKey& k) {
                                             return Vector3(k.color);
                                           });
  const float a = alphaKeys_.empty()
                      ? 1.0f
                      : Sample<GradientAlphaKey, float>(alphaKeys_, t, mode_, [](const GradientAlphaKey& k) { return k.alpha; });
  return Color(rgb, a);
}

}  // namespace Engine
