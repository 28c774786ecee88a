#pragma once
// The base of the components that place their children (horizontal, vertical, grid): padding
// inside the rect, and where the children sit in the space left over (childAlignment). The
// layout runs through LayoutRebuilder; a group marks itself for the next Layout phase when it
// is enabled, when a setting changes, and when it sees (in LateUpdate) that its rect size or
// its placed children changed.
#include <cstddef>
#include <vector>

#include "Core/Script.h"
#include "Math/Vector.h"
#include "UI/TextAnchor.h"

namespace Engine {

class RectTransform;

struct RectOffset {
  float left = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;
  float horizontal() const { return left + right; }
  float vertical() const { return top + bottom; }
  bool operator==(const RectOffset&) const = default;
};

class LayoutGroup : public Script<LayoutGroup> {
 public:
  LayoutGroup() = default;
  LayoutGroup(const LayoutGroup&) = default;

  RectTransform* rectTransform() const;
  // The preferred size of the group with its children (padding included).
  virtual Vector2 PreferredSize() = 0;
  // Places the children in the current rect.
  virtual void Arrange() = 0;
  // Whether Arrange sets its children's size along `axis` (0 = x, 1 = y).
  virtual bool ControlsChildSize(int axis) const = 0;
  // Asks for a layout in the next Layout phase.
  void SetDirty();

 protected:
  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;
  // Where along each axis the children sit in the space left over: 0 at the left / top, 1 at
  // the right / bottom.
  static Vector2 AlignmentFraction(TextAnchor alignment);

 private:
  std::size_t Signature() const;
  std::size_t signature_ = 0;
};

}  // namespace Engine
