/*
 * Lays out a row of cells around a fractional position, which drags, glides and jumps change
 * through SetPosition. That clamps the position and calls Refresh, which collects the cells,
 * places them and raises the selection event when the middle item changes. With a data source the
 * placing is done by ShowItems, which compares the cells with shown_, the record of the last pass,
 * and fills those whose item changed.
 */
#include "UI/Carousel.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Core/GameObject.h"
#include "Tween/Tweens.h"
#include "Runtime/Log.h"
#include "UI/LayoutElement.h"
#include "UI/LayoutRebuilder.h"

namespace Engine {

void Carousel::SetSettings(const CarouselSettings& settings) {
  settings_ = settings;
  Refresh();
}

RectTransform* Carousel::content() const {
  if (content_) return content_.Get();
  return gameObject() != nullptr ? RectTransform::Ensure(*gameObject()) : nullptr;
}

void Carousel::SetContent(RectTransform* content) {
  content_ = content;
  Refresh();
}

// shown_ starts empty and selected_ at -1, so the copy's first Refresh fills its own cells and
// reports its own selection. A drag or glide in progress stays with the original.
Carousel::Carousel(const Carousel& other)
    : Script(other),
      settings_(other.settings_),
      content_(other.content_),
      hasSource_(other.hasSource_),
      source_(other.source_),
      position_(other.position_),
      onPositionChanged_(other.onPositionChanged_),
      onSelectionChanged_(other.onSelectionChanged_) {}

void Carousel::Cells(std::vector<RectTransform*>& out) const {
  out.clear();
  const RectTransform* c = content();
  if (c == nullptr) return;
  if (!hasSource_) {
    LayoutRebuilder::LayoutChildren(*c, out);
    return;
  }
  // Hidden cells must count here: ShowItems switches off those it doesn't need, and leaving them
  // out would shrink the pool.
  const GameObject* go = c->gameObject();
  for (std::size_t i = 0; i < go->childCount(); ++i) {
    GameObject* child = go->GetChild(i);
    if (child->IsDestroyPending()) continue;
    auto* rt = dynamic_cast<RectTransform*>(child->transform());
    if (rt == nullptr) continue;
    if (const LayoutElement* e = child->GetComponent<LayoutElement>(); e != nullptr && e->enabled() && e->ignoreLayout()) continue;
    out.push_back(rt);
  }
}

int Carousel::cellCount() const {
  std::vector<RectTransform*> cells;
  Cells(cells);
  return static_cast<int>(cells.size());
}

int Carousel::itemCount() const { return hasSource_ ? std::max(source_.itemCount, 0) : cellCount(); }

RectTransform* Carousel::CellOf(int item) const {
  if (!hasSource_) {
    std::vector<RectTransform*> cells;
    Cells(cells);
    return item >= 0 && item < static_cast<int>(cells.size()) ? cells[static_cast<std::size_t>(item)] : nullptr;
  }
  for (const Shown& s : shown_) {
    if (s.item == item && s.cell) return s.cell.Get();
  }
  return nullptr;
}

void Carousel::SetDataSource(CarouselDataSource source) {
  hasSource_ = true;
  source_ = std::move(source);
  ReloadData();
}

void Carousel::ReloadData() {
  // Without a record of the last pass, ShowItems takes the cells as new and fills them again.
  shown_.clear();
  const float last = static_cast<float>(std::max(itemCount() - 1, 0));
  // Set directly, so onPositionChanged is not raised when a shorter list pulls the position in: 9
  // with 6 items becomes 5.
  position_ = std::clamp(position_, 0.0f, last);
  Refresh();
}

void Carousel::ShowItems(const std::vector<RectTransform*>& cells) {
  const int k = static_cast<int>(cells.size());
  const int n = itemCount();
  // k items in a row around the middle one; item i always goes to cell i mod k, so a cell keeps
  // its item while that item stays in the row.
  const int first = std::clamp(static_cast<int>(std::lround(position_)) - k / 2, 0, std::max(n - k, 0));
  std::vector<Shown> shown(cells.size());
  for (int i = 0; i < k; ++i) {
    // Finds the first item from `first` on whose remainder by k is i; adding k corrects C++'s
    // negative remainders. With 5 cells, 20 items and position 8, first is 6: cell 0 gets item 10
    // and cell 1 item 6. At position 9 first is 7, and cell 1 alone changes, to 11.
    const int item = first + ((i - first) % k + k) % k;
    shown[static_cast<std::size_t>(i)] = Shown{cells[static_cast<std::size_t>(i)], item < n ? item : -1};
  }
  Ref<Carousel> self(this);
  for (Shown& s : shown) {
    RectTransform* cell = s.cell.Get();
    auto before = std::find_if(shown_.begin(), shown_.end(), [&](const Shown& o) { return o.cell.Get() == cell; });
    const bool refill = before == shown_.end() || before->item != s.item;
    if (s.item < 0) {
      if (cell->gameObject()->activeSelf()) cell->gameObject()->SetActive(false);
      continue;
    }
    Vector2 p = cell->anchoredPosition();
    p.x = CellOffset(s.item) * settings_.cellInterval;
    if (p != cell->anchoredPosition()) cell->SetAnchoredPosition(p);
    if (!cell->gameObject()->activeSelf()) cell->gameObject()->SetActive(true);
    if (refill && source_.fillCell) Guarded("carousel cell fill", [&] { source_.fillCell(*cell, s.item); });
    // A fill may destroy the carousel or the cell. Leaving before shown_ is replaced makes the
    // next pass compare with the old row.
    if (!self || !s.cell) return;
  }
  shown_ = std::move(shown);
  if (!source_.placeCell) return;
  // Loops over a copy, since a placeCell that moves the carousel replaces shown_ meanwhile.
  for (const Shown& s : std::vector<Shown>(shown_)) {
    if (s.item < 0 || !s.cell) continue;
    Guarded("carousel cell place", [&] { source_.placeCell(*s.cell.Get(), s.item, CellOffset(s.item)); });
    if (!self) return;
  }
}

void Carousel::Refresh() {
  if (content() == nullptr) return;
  std::vector<RectTransform*> cells;
  Cells(cells);
  if (hasSource_) {
    Ref<Carousel> self(this);
    ShowItems(cells);
    if (!self) return;
  } else {
    for (std::size_t i = 0; i < cells.size(); ++i) {
      Vector2 p = cells[i]->anchoredPosition();
      p.x = (static_cast<float>(i) - position_) * settings_.cellInterval;
      if (p != cells[i]->anchoredPosition()) cells[i]->SetAnchoredPosition(p);
    }
  }
  const int n = itemCount();
  const int selected = n == 0 ? -1 : std::clamp(static_cast<int>(std::lround(position_)), 0, n - 1);
  if (selected != selected_) {
    // Stored before the event, so a handler reads the new selectedIndex and a nested Refresh
    // doesn't report it twice.
    selected_ = selected;
    onSelectionChanged_.Raise(selected);
  }
}

void Carousel::SetPosition(float position) {
  const float last = static_cast<float>(std::max(itemCount() - 1, 0));
  const float p = std::clamp(position, 0.0f, last);
  const bool changed = p != position_;
  position_ = p;
  Refresh();
  if (changed) onPositionChanged_.Raise(p);
}

void Carousel::ScrollTo(int index, float seconds) {
  const int n = itemCount();
  if (n == 0) return;
  const float target = static_cast<float>(std::clamp(index, 0, n - 1));
  // A glide still running would overwrite the new position on its next step.
  glide_.Kill();
  if (seconds <= 0.0f) {
    SetPosition(target);
    return;
  }
  Ref<Carousel> self(this);
  glide_ = Tweens::Value(position_, target, seconds, [self](float p) {
             if (self) self->SetPosition(p);
           })
               .SetEase(Ease::OutCubic)
               .SetUpdate(true)
               .SetLink(gameObject());
}

void Carousel::OnEnable() { Refresh(); }

void Carousel::OnInitializePotentialDrag(PointerEventData&) { glide_.Kill(); }

// Refuses an interval that isn't positive, because OnDrag divides by it. The press point is the
// reference, not the point where the drag threshold was passed, so the first OnDrag makes up that
// distance.
void Carousel::OnBeginDrag(PointerEventData& data) {
  const RectTransform* c = content();
  if (c == nullptr || settings_.cellInterval <= 0.0f || !data.LocalPressPositionIn(*c, pressLocal_)) return;
  dragging_ = true;
  glide_.Kill();
  dragStartPosition_ = position_;
}

void Carousel::OnDrag(PointerEventData& data) {
  Vector2 local;
  if (!dragging_ || !data.LocalPositionIn(*content(), local)) return;
  // Worked out from the start of the drag, so clamping at an end adds no drift. At interval 200, a
  // pull of 100 to the left from position 2 gives 2.5.
  SetPosition(dragStartPosition_ - (local.x - pressLocal_.x) / settings_.cellInterval);
}

void Carousel::OnEndDrag(PointerEventData&) {
  if (!dragging_) return;
  dragging_ = false;
  // Halves round away from zero: 2.5 settles on item 3.
  ScrollTo(static_cast<int>(std::lround(position_)), settings_.snapSeconds);
}

}  // namespace Engine
