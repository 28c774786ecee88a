#pragma once
// One named animation of a loaded skeleton, passed around as a value where a screen is told to
// play "that animation" rather than a bare name. Valid when it has a skeleton that has the
// animation. PlayOn sets it on a view's track 0 by name (see SkeletonAnimation::SetAnimation:
// a view that cannot play it calls `onComplete` at once).
#include <functional>
#include <memory>
#include <string>

#include "Animation/SkeletonAnimation.h"
#include "Animation/SkeletonData.h"

namespace Engine {

struct AnimationAsset {
  std::shared_ptr<const SkeletonData> skeleton;
  std::string animation;

  bool IsValid() const { return skeleton && skeleton->FindAnimation(animation) != nullptr; }
  std::shared_ptr<TrackEntry> PlayOn(SkeletonAnimation& view, bool loop, std::function<void()> onComplete = {}) const {
    return view.SetAnimation(animation, loop, std::move(onComplete));
  }
};

}  // namespace Engine
