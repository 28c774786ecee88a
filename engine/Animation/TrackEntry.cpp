/*
 * Maps unwrapped track time into the animation: for duration 2, time 5 gives 1 looped, 2 unlooped.
 */
#include "Animation/TrackEntry.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float TrackEntry::animationTime() const {
  const double duration = animation_->duration;
  if (duration <= 0) return 0.0f;
  if (!loop_) return static_cast<float>(std::min(trackTime_, duration));
  return static_cast<float>(std::fmod(trackTime_, duration));
}

}  // namespace Engine
