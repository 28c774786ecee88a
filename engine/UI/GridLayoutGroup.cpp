/*
 * Places children in equal cells and reports the size that takes. Both PreferredSize and Arrange
 * collect the children through LayoutRebuilder and get their column count from Columns, which is
 * at least 1 and so can be divided by.
 */
#include "UI/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "UI/LayoutRebuilder.h"

namespace Engine {

void GridLayoutGroup::SetSettings(const GridLayoutSettings& settings) {
  settings_ = settings;
  SetDirty();
}

int GridLayoutGroup::Columns(int count, float innerWidth) const {
  // A constraintCount of zero or less counts as 1.
  const int fixed = std::max(settings_.constraintCount, 1);
  switch (settings_.constraint) {
    case GridConstraint::FixedColumnCount:
      return fixed;
    case GridConstraint::FixedRowCount:
      // Rounds up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
      return std::max(1, (count + fixed - 1) / fixed);
    case GridConstraint::Flexible:
    default: {
      // The last column has no gap after it, so one spacing is added to the width before dividing:
      // cells of 100 with gaps of 10 in 320 give 330 / 110 = 3.
      const float step = settings_.cellSize.x + settings_.spacing.x;
      if (step <= 0.0f) return std::max(count, 1);
      // A little slack, so a width that fits exactly is not lost to rounding.
      return std::max(1, static_cast<int>(std::floor((innerWidth + settings_.spacing.x + 1e-3f) / step)));
    }
  }
}

Vector2 GridLayoutGroup::PreferredSize() {
  RectTransform* rt = rectTransform();
  std::vector<RectTransform*> children;
  LayoutRebuilder::LayoutChildren(*rt, children);
  const int n = static_cast<int>(children.size());
  // The Flexible preferred width does not depend on the current width: 7 children ask for 3
  // columns.
  int wide = settings_.constraint == GridConstraint::Flexible
                 ? static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))))
                 : Columns(n, 0.0f);
  wide = std::min(std::max(wide, 1), std::max(n, 1));
  // The height does follow the current width, so it is right only once the width has been set. If
  // just 2 columns fit, those 7 children need 4 rows.
  const int columns = Columns(n, rt->rect().width - settings_.padding.horizontal());
  const int rows = n == 0 ? 0 : (n + columns - 1) / columns;
  const auto span = [](int cells, float cell, float gap) {
    return cells <= 0 ? 0.0f : static_cast<float>(cells) * cell + static_cast<float>(cells - 1) * gap;
  };
  return Vector2(span(n == 0 ? 0 : wide, settings_.cellSize.x, settings_.spacing.x) + settings_.padding.horizontal(),
                 span(rows, settings_.cellSize.y, settings_.spacing.y) + settings_.padding.vertical());
}

void GridLayoutGroup::Arrange() {
  RectTransform* rt = rectTransform();
  std::vector<RectTransform*> children;
  LayoutRebuilder::LayoutChildren(*rt, children);
  const int n = static_cast<int>(children.size());
  if (n == 0) return;
  const Vector2 inner = rt->rect().size() - Vector2(settings_.padding.horizontal(), settings_.padding.vertical());
  // Capped at the child count so that alignment uses the columns really filled: 2 children where 5
  // would fit are centred as a block of 2.
  const int columns = std::min(Columns(n, inner.x), n);
  const int rows = (n + columns - 1) / columns;
  const Vector2 cell = settings_.cellSize;
  const Vector2 step = cell + settings_.spacing;
  const Vector2 block(static_cast<float>(columns) * step.x - settings_.spacing.x,
                      static_cast<float>(rows) * step.y - settings_.spacing.y);
  // The leftover space is shared out by the alignment fraction: inner width 400 and block 320 at
  // 0.5 shift the start by 40. A block larger than the inner rect makes the shift negative.
  const Vector2 start =
      Vector2(settings_.padding.left, settings_.padding.top) + (inner - block) * AlignmentFraction(settings_.childAlignment);
  for (int i = 0; i < n; ++i) {
    // With 3 columns, child 5 lands in column 2 of row 1, both counted from 0.
    const int col = i % columns;
    const int row = i / columns;
    LayoutRebuilder::SetChildAlongAxis(*children[i], 0, start.x + static_cast<float>(col) * step.x, cell.x);
    LayoutRebuilder::SetChildAlongAxis(*children[i], 1, start.y + static_cast<float>(row) * step.y, cell.y);
  }
}

}  // namespace Engine
