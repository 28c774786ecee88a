#include "UI/Carousel.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Core/GameObject.h"
#include "Tween/Tweens.h"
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

int Carousel::cellCount() const {
  const RectTransform* c = content();
  if (c == nullptr) return 0;
  std::vector<RectTransform*> cells;
  LayoutRebuilder::LayoutChildren(*c, cells);
  return static_cast<int>(cells.size());
}

void Carousel::Refresh() {
  RectTransform* c = content();
  if (c == nullptr) return;
  std::vector<RectTransform*> cells;
  LayoutRebuilder::LayoutChildren(*c, cells);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    Vector2 p = cells[i]->anchoredPosition();
    p.x = (static_cast<float>(i) - position_) * settings_.cellInterval;
    if (p != cells[i]->anchoredPosition()) cells[i]->SetAnchoredPosition(p);
  }
  const int n = static_cast<int>(cells.size());
  const int selected = n == 0 ? -1 : std::clamp(static_cast<int>(std::lround(position_)), 0, n - 1);
  if (selected != selected_) {
    selected_ = selected;
    onSelectionChanged_.Raise(selected);
  }
}

void Carousel::SetPosition(float position) {
  const float last = static_cast<float>(std::max(cellCount() - 1, 0));
  const float p = std::clamp(position, 0.0f, last);
  const bool changed = p != position_;
  position_ = p;
  Refresh();
  if (changed) onPositionChanged_.Raise(p);
}

void Carousel::ScrollTo(int index, float seconds) {
  const int n = cellCount();
  if (n == 0) return;
  const float target = static_cast<float>(std::clamp(index, 0, n - 1));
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
  SetPosition(dragStartPosition_ - (local.x - pressLocal_.x) / settings_.cellInterval);
}

void Carousel::OnEndDrag(PointerEventData&) {
  if (!dragging_) return;
  dragging_ = false;
  ScrollTo(static_cast<int>(std::lround(position_)), settings_.snapSeconds);
}

}  // namespace Engine
