/*
 * Evaluates clip keyframes at a given time: curves blend between neighbouring keys, sprite tracks
 * step from key to key, and the clip's duration comes from its length or its keys.
 */
#include "Animation/FrameClip.h"

#include <algorithm>

namespace Engine {

Vector3 FrameCurve::Sample(float time) const {
  if (keys.empty()) return Vector3(0.0f);
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The two guards above leave a time inside the keys, so both neighbours exist. With keys at 1
  // and 3, time 1.5 gives f = 0.25.
  auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const FrameKey& k) { return t < k.time; });
  const FrameKey& b = *next;
  const FrameKey& a = *(next - 1);
  const float span = b.time - a.time;
  const float f = span > 0.0f ? (time - a.time) / span : 1.0f;
  return a.value + (b.value - a.value) * f;
}

std::shared_ptr<const Sprite> SpriteTrack::Sample(float time) const {
  if (keys.empty()) return nullptr;
  auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const SpriteKey& k) { return t < k.time; });
  return next == keys.begin() ? keys.front().sprite : (next - 1)->sprite;
}

float FrameClip::duration() const {
  // A positive length wins even when keys lie beyond it.
  if (length > 0.0f) return length;
  float last = 0.0f;
  for (const FrameCurve& c : curves) {
    if (!c.keys.empty()) last = std::max(last, c.keys.back().time);
  }
  for (const SpriteTrack& s : sprites) {
    if (!s.keys.empty()) last = std::max(last, s.keys.back().time);
  }
  return last;
}

}  // namespace Engine
