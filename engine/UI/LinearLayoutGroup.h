#pragma once
// Children in a row (HorizontalLayoutGroup) or a column (VerticalLayoutGroup), in sibling
// order, `spacing` apart. With controlChild{Width,Height} the group sets the children's size
// on that axis to their preferred size (LayoutRebuilder::PreferredSize); without, it keeps
// their size. With childForceExpand{Width,Height} the space left over is shared out: along
// the row or column each child gets an equal part (as size when the group controls it, as room
// to align in otherwise); across it a controlled child spans the whole inner size.
#include "UI/LayoutGroup.h"

namespace Engine {

struct LinearLayoutSettings {
  RectOffset padding{};
  float spacing = 0.0f;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool controlChildWidth = false;
  bool controlChildHeight = false;
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;
};

class LinearLayoutGroup : public Script<LinearLayoutGroup, LayoutGroup> {
 public:
  LinearLayoutGroup(const LinearLayoutGroup&) = default;

  const LinearLayoutSettings& settings() const { return settings_; }
  void SetSettings(const LinearLayoutSettings& settings);
  // 0: a row, 1: a column.
  int axis() const { return axis_; }

  Vector2 PreferredSize() override;
  void Arrange() override;
  bool ControlsChildSize(int axis) const override { return Controls(axis); }

 protected:
  LinearLayoutGroup(int axis, const LinearLayoutSettings& settings) : axis_(axis), settings_(settings) {}

 private:
  // Padding before and after the children along `a`.
  float PadStart(int a) const { return a == 0 ? settings_.padding.left : settings_.padding.top; }
  float PadTotal(int a) const { return a == 0 ? settings_.padding.horizontal() : settings_.padding.vertical(); }
  bool Controls(int a) const { return a == 0 ? settings_.controlChildWidth : settings_.controlChildHeight; }
  bool Expands(int a) const { return a == 0 ? settings_.childForceExpandWidth : settings_.childForceExpandHeight; }
  float ChildSize(RectTransform& child, int a) const;

  int axis_ = 0;
  LinearLayoutSettings settings_;
};

}  // namespace Engine
