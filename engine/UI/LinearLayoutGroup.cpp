/*
 * Measures and places children along one main axis and the axis across it, with the same code for
 * rows and columns. PreferredSize sums sizes along the main axis and takes the largest across it;
 * Arrange shares out or aligns the space left over.
 */
#include "UI/LinearLayoutGroup.h"

#include <algorithm>

#include "UI/LayoutRebuilder.h"

namespace Engine {

void LinearLayoutGroup::SetSettings(const LinearLayoutSettings& settings) {
  settings_ = settings;
  SetDirty();
}

float LinearLayoutGroup::ChildSize(RectTransform& child, int a) const {
  return Controls(a) ? LayoutRebuilder::PreferredSize(child, a) : child.rect().size()[a];
}

Vector2 LinearLayoutGroup::PreferredSize() {
  std::vector<RectTransform*> children;
  LayoutRebuilder::LayoutChildren(*rectTransform(), children);
  const int a = axis_;
  const int c = 1 - axis_;
  float along = 0.0f;
  float across = 0.0f;
  for (RectTransform* child : children) {
    along += ChildSize(*child, a);
    across = std::max(across, ChildSize(*child, c));
  }
  // The check for children matters because size() - 1 is unsigned and would wrap around on an
  // empty list.
  if (!children.empty()) along += settings_.spacing * static_cast<float>(children.size() - 1);
  Vector2 size;
  size[a] = along + PadTotal(a);
  size[c] = across + PadTotal(c);
  return size;
}

void LinearLayoutGroup::Arrange() {
  RectTransform* rt = rectTransform();
  std::vector<RectTransform*> children;
  LayoutRebuilder::LayoutChildren(*rt, children);
  if (children.empty()) return;
  const int a = axis_;
  const int c = 1 - axis_;
  const Vector2 align = AlignmentFraction(settings_.childAlignment);
  const Vector2 inner = rt->rect().size() - Vector2(settings_.padding.horizontal(), settings_.padding.vertical());
  const float n = static_cast<float>(children.size());

  std::vector<float> sizes;
  float total = settings_.spacing * (n - 1.0f);
  for (RectTransform* child : children) {
    sizes.push_back(ChildSize(*child, a));
    total += sizes.back();
  }
  // With 300 inside, three children of 80 and spacing 10, total is 260 and surplus 40. Expanding
  // adds about 13.3 to each child or its slot; otherwise centring shifts the start by 20. A
  // negative surplus takes the alignment branch, so centred children overflow on both sides.
  const float surplus = inner[a] - total;
  float slotExtra = 0.0f;
  float position = PadStart(a);
  if (Expands(a) && surplus > 0.0f) {
    if (Controls(a)) {
      for (float& s : sizes) s += surplus / n;
    } else {
      slotExtra = surplus / n;
    }
  } else {
    position += surplus * align[a];
  }

  for (std::size_t i = 0; i < children.size(); ++i) {
    RectTransform& child = *children[i];
    LayoutRebuilder::SetChildAlongAxis(child, a, position + slotExtra * align[a], sizes[i]);
    position += sizes[i] + slotExtra + settings_.spacing;

    float across = child.rect().size()[c];
    // Without expansion a controlled child gets its preferred size, capped at the inner size.
    if (Controls(c)) across = Expands(c) ? inner[c] : std::min(inner[c], LayoutRebuilder::PreferredSize(child, c));
    LayoutRebuilder::SetChildAlongAxis(child, c, PadStart(c) + (inner[c] - across) * align[c], across);
  }
}

}  // namespace Engine
