#include "Framework/UI/UIScrollLoop.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "Core/GameObject.h"
#include "Framework/Utils/DebugUtils.h"
#include "UI/ContentSizeFitter.h"
#include "UI/LayoutGroup.h"
#include "UI/LayoutRebuilder.h"

namespace {

// Positions closer than this are taken as one line or one column.
constexpr float kSameSpot = 1.0f;
// A cell that SetCount emptied and the next refresh must fill, whatever index it gets.
constexpr int kUnfilled = std::numeric_limits<int>::min();

// Rounded towards minus infinity, for b > 0; items above the first line have negative lines.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
int CeilDiv(int a, int b) { return -FloorDiv(-a, b); }

}  // namespace

bool UIScrollLoop::TakeOver(Engine::ScrollView* view) {
  const auto refuse = [this](const std::string& why) {
    DebugUtils::LogError("UIScrollLoop " + name() + " cannot take over: " + why);
    return false;
  };
  if (tookOver()) return refuse("it already runs the scroll view " + view_->name());
  if (view == nullptr) return refuse("no scroll view");
  Engine::RectTransform* content = view->content();
  if (content == nullptr) return refuse("the scroll view " + view->name() + " has no content");
  auto* group = content->GetComponent<Engine::LayoutGroup>();
  if (group == nullptr || !group->enabled()) return refuse("no layout group places the cells of " + content->name());

  // The cells as the layout places them now, not as it last did.
  Engine::RectTransform::ForceRebuildLayoutImmediate(content);
  std::vector<Engine::RectTransform*> placed;
  Engine::LayoutRebuilder::LayoutChildren(*content, placed);
  if (placed.size() < 2) return refuse("it needs at least two cells, " + content->name() + " has " + std::to_string(placed.size()));

  const Engine::Vector2 first = placed.front()->anchoredPosition();
  int perLine = 1;
  for (std::size_t i = 1; i < placed.size(); ++i) {
    if (std::abs(placed[i]->anchoredPosition().y - placed[i - 1]->anchoredPosition().y) > kSameSpot) {
      perLine = static_cast<int>(i);
      break;
    }
  }
  Engine::Vector2 step(0.0f);
  for (const Engine::RectTransform* cell : placed) {
    const Engine::Vector2 d = glm::abs(cell->anchoredPosition() - first);
    for (int axis = 0; axis < 2; ++axis) {
      if (d[axis] > kSameSpot && (step[axis] == 0.0f || d[axis] < step[axis])) step[axis] = d[axis];
    }
  }
  if (step.y == 0.0f) return refuse("all cells of " + content->name() + " sit on one line");
  if (perLine > 1 && step.x == 0.0f) return refuse("the cells on a line of " + content->name() + " overlap");

  const Engine::Rect area = content->rect();
  const Engine::Rect firstRect = placed.front()->rect();
  firstPosition_ = first;
  firstTop_ = (area.y + area.height) - (placed.front()->localPosition().y + firstRect.y + firstRect.height);
  pooledHeight_ = area.height;
  cellsPerLine_ = perLine;
  spacing_ = step;
  cells_.clear();
  for (std::size_t i = 0; i < placed.size(); ++i) cells_.push_back(Cell{placed[i], static_cast<int>(i)});
  count_ = cellCount();
  // From here on the cells are placed here; a layout pass would pull them back.
  group->SetEnabled(false);
  if (auto* fitter = content->GetComponent<Engine::ContentSizeFitter>()) fitter->SetEnabled(false);

  view_ = view;
  const Engine::Ref<UIScrollLoop> self(this);
  scrollToken_ = view->onValueChanged().Add([self](Engine::Vector2) {
    if (UIScrollLoop* loop = self.Get()) loop->Refresh();
  });
  return true;
}

void UIScrollLoop::SetCount(int count) {
  Engine::ScrollView* view = view_.Get();
  Engine::RectTransform* content = view != nullptr ? view->content() : nullptr;
  if (content == nullptr) {
    DebugUtils::LogError("UIScrollLoop " + name() + " has no scroll view to fill");
    return;
  }
  if (count < 0) {
    DebugUtils::LogError("UIScrollLoop " + name() + " was given " + std::to_string(count) + " items");
    return;
  }
  // Fewer items than cells give a negative number of extra lines: the content shrinks to them.
  const int extraLines = CeilDiv(count - cellCount(), cellsPerLine_);
  content->SetSizeWithCurrentAnchors(1, std::max(0.0f, pooledHeight_ + static_cast<float>(extraLines) * spacing_.y));
  count_ = count;
  for (int i = 0; i < cellCount(); ++i) {
    Cell& cell = cells_[static_cast<std::size_t>(i)];
    Engine::RectTransform* rt = cell.rect.Get();
    if (rt == nullptr) continue;
    rt->gameObject()->SetActive(i < count);
    cell.index = i < count ? kUnfilled : -1;
  }
  // A shorter content may have been scrolled past its new end: back within its ends.
  view->SetVerticalNormalizedPosition(view->verticalNormalizedPosition());
  Refresh();
}

void UIScrollLoop::Refresh() {
  const Engine::ScrollView* view = view_.Get();
  if (view == nullptr || view->content() == nullptr || view->viewport() == nullptr) return;
  const int n = cellCount();
  // With no more items than cells every item has its own cell and nothing moves.
  const int start = count_ > n ? FirstVisibleLine() * cellsPerLine_ : 0;

  // The items start .. start + n - 1 should be shown; each slot says whether a cell has it.
  // Scratch kept between calls: this runs on every scroll step while dragging or gliding.
  std::vector<bool>& held = held_;
  std::vector<Cell*>& moving = moving_;
  held.assign(static_cast<std::size_t>(n), false);
  moving.clear();
  for (Cell& cell : cells_) {
    const Engine::RectTransform* rt = cell.rect.Get();
    if (rt == nullptr || !rt->gameObject()->activeSelf()) continue;
    const int slot = cell.index - start;
    if (cell.index >= 0 && cell.index < count_ && slot >= 0 && slot < n && !held[static_cast<std::size_t>(slot)]) {
      held[static_cast<std::size_t>(slot)] = true;
    } else {
      moving.push_back(&cell);
    }
  }
  // The moving cells take the free slots in order (there are at least as many slots as
  // cells); a slot past the last item parks its cell, and a cell parked already is not told
  // again.
  std::size_t next = 0;
  for (int slot = 0; slot < n && next < moving.size(); ++slot) {
    if (held[static_cast<std::size_t>(slot)]) continue;
    const int index = start + slot;
    Place(*moving[next++], index < count_ ? index : -1);
  }
}

int UIScrollLoop::IndexOf(const Engine::RectTransform* cell) const {
  if (cell == nullptr) return -1;
  for (const Cell& c : cells_) {
    if (c.rect.Get() == cell) return c.index == kUnfilled ? -1 : c.index;
  }
  return -1;
}

Engine::Vector2 UIScrollLoop::PositionOf(int index) const {
  const int line = FloorDiv(index, cellsPerLine_);
  const int column = index - line * cellsPerLine_;
  return firstPosition_ + Engine::Vector2(static_cast<float>(column) * spacing_.x, -static_cast<float>(line) * spacing_.y);
}

int UIScrollLoop::FirstVisibleLine() const {
  const Engine::ScrollView* view = view_.Get();
  const Engine::RectTransform* content = view->content();
  const Engine::Rect area = content->rect();
  const float viewTop = content->InverseTransformPoint(view->viewport()->GetWorldCorners()[1]).y;
  const float offset = (area.y + area.height) - viewTop;
  // A line whose slot holds the viewport's top edge is (partly) in view.
  const float line = std::floor((offset - firstTop_) / spacing_.y);
  return line > 0.0f ? static_cast<int>(line) : 0;
}

void UIScrollLoop::Place(Cell& cell, int index) {
  if (cell.index == index) return;
  cell.index = index;
  Engine::RectTransform* rt = cell.rect.Get();
  rt->SetAnchoredPosition(PositionOf(index == -1 ? ParkedIndex : index));
  onUpdateItem_.Raise(rt, index);
}

void UIScrollLoop::OnDestroy() {
  if (Engine::ScrollView* view = view_.Get()) view->onValueChanged().Remove(scrollToken_);
  view_ = nullptr;
}
