#pragma once
// Sizes its own rect to its preferred size on the chosen axes (a list's content grows with its
// rows; a label's background with its text). The preferred size comes from
// LayoutRebuilder::PreferredSize (the layout group or text on the same object). It checks in
// LateUpdate whether that size changed and asks for a layout when it did.
#include "Core/Script.h"

namespace Engine {

class RectTransform;

enum class FitMode { Unconstrained, PreferredSize };

class ContentSizeFitter : public Script<ContentSizeFitter> {
 public:
  ContentSizeFitter() = default;
  ContentSizeFitter(FitMode horizontal, FitMode vertical) : horizontalFit_(horizontal), verticalFit_(vertical) {}
  ContentSizeFitter(const ContentSizeFitter&) = default;

  FitMode horizontalFit() const { return horizontalFit_; }
  void SetHorizontalFit(FitMode mode);
  FitMode verticalFit() const { return verticalFit_; }
  void SetVerticalFit(FitMode mode);

  // Sets the rect's size on the fitted axes now.
  void Fit();

 protected:
  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;

 private:
  RectTransform* rectTransform() const;
  bool Fits(int axis) const { return (axis == 0 ? horizontalFit_ : verticalFit_) == FitMode::PreferredSize; }

  FitMode horizontalFit_ = FitMode::Unconstrained;
  FitMode verticalFit_ = FitMode::Unconstrained;
};

}  // namespace Engine
