#pragma once
// Names one animation of one skeleton, so a view can be told "play this" by an asset instead of
// by a bare name. An empty name refers to nothing.
#include <memory>
#include <string>

#include "Animation/SkeletonData.h"

struct AnimationReferenceAsset {
  std::shared_ptr<const Engine::SkeletonData> skeletonData;
  std::string animationName;
};
