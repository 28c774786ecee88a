#pragma once
// Sizes its own rect to its preferred size on the chosen axes (a list's content grows with its
// rows; a label's background with its text). The preferred size comes from
// LayoutRebuilder::PreferredSize (the layout group or text on the same object). It checks in
// LateUpdate whether that size changed and asks for a layout when it did. An axis whose size
// the parent's layout group sets is left to that group (two owners of one size would undo each
// other every frame); the pair is reported once.
#include "Core/Script.h"

namespace Engine {

class RectTransform;

enum class FitMode { Unconstrained, PreferredSize };

class ContentSizeFitter : public Script<ContentSizeFitter> {
 public:
  ContentSizeFitter() = default;
  ContentSizeFitter(FitMode horizontal, FitMode vertical) : horizontalFit_(horizontal), verticalFit_(vertical) {}
  // A clone reports its own parent again.
  ContentSizeFitter(const ContentSizeFitter& other)
      : Script(other), horizontalFit_(other.horizontalFit_), verticalFit_(other.verticalFit_) {}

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
  // Fits the axis and no parent group sizes it (reporting such a group once).
  bool Owns(int axis);

  FitMode horizontalFit_ = FitMode::Unconstrained;
  FitMode verticalFit_ = FitMode::Unconstrained;
  bool reportedParent_ = false;
};

}  // namespace Engine
