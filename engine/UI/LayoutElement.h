#pragma once
// Overrides what layout groups and size fitters take as an object's preferred size, or keeps
// the object out of its parent's layout. A negative preferred size means "not set": the size
// then comes from the object's own layout group, its text, or its current rect, in that order.
#include "Core/Script.h"

namespace Engine {

class LayoutElement : public Script<LayoutElement> {
 public:
  LayoutElement() = default;
  LayoutElement(const LayoutElement&) = default;

  bool ignoreLayout() const { return ignoreLayout_; }
  void SetIgnoreLayout(bool ignore) { ignoreLayout_ = ignore; }
  float preferredWidth() const { return preferredWidth_; }
  void SetPreferredWidth(float width) { preferredWidth_ = width; }
  float preferredHeight() const { return preferredHeight_; }
  void SetPreferredHeight(float height) { preferredHeight_ = height; }

 private:
  bool ignoreLayout_ = false;
  float preferredWidth_ = -1.0f;
  float preferredHeight_ = -1.0f;
};

}  // namespace Engine
