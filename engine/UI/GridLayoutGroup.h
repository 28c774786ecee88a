#pragma once
// Its children in cells of one size, row by row from the upper left, in sibling order. The
// number of columns is fixed, follows from a fixed number of rows, or (Flexible) is as many as
// fit the inner width (at least one). The block of cells is aligned in the inner rect by
// childAlignment. Its preferred width is the columns it would use (Flexible: the square root
// of the count, rounded up), its preferred height the rows at the current width.
#include "UI/LayoutGroup.h"

namespace Engine {

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

struct GridLayoutSettings {
  RectOffset padding{};
  Vector2 cellSize{100.0f, 100.0f};
  Vector2 spacing{0.0f, 0.0f};
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;
};

class GridLayoutGroup : public Script<GridLayoutGroup, LayoutGroup> {
 public:
  explicit GridLayoutGroup(const GridLayoutSettings& settings = {}) : settings_(settings) {}
  GridLayoutGroup(const GridLayoutGroup&) = default;

  const GridLayoutSettings& settings() const { return settings_; }
  void SetSettings(const GridLayoutSettings& settings);

  Vector2 PreferredSize() override;
  void Arrange() override;
  // Every cell gets cellSize.
  bool ControlsChildSize(int) const override { return true; }

 private:
  // Columns used for `count` children in a rect of inner width `innerWidth`.
  int Columns(int count, float innerWidth) const;

  GridLayoutSettings settings_;
};

}  // namespace Engine
