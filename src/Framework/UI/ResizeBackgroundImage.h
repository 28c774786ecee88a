#pragma once
// A background that covers its parent: when it starts, it takes one uniform scale, the larger
// of the parent's width and height over its own, so it fills the parent and is cropped on the
// other axis. It measures once; a parent resized later is not followed. Without a parent rect
// or with an empty own rect it stays as it is.
#include "Core/Script.h"

class ResizeBackgroundImage : public Engine::Script<ResizeBackgroundImage> {
 public:
  ResizeBackgroundImage() = default;
  ResizeBackgroundImage(const ResizeBackgroundImage&) = default;

 protected:
  void Start() override;
};
