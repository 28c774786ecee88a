/*
 * Sizes a progress bar's fill and moves its handle whenever the range or value changes.
 */
#include "Framework/UI/BarTrans.h"

#include <algorithm>

void BarTrans::SetRange(float max, float value, float min) {
  min_ = min;
  max_ = max;
  value_ = value;
  RefreshBar();
}

void BarTrans::SetValue(float value) {
  if (min_ >= max_) return;
  value_ = value;
  RefreshBar();
}

void BarTrans::RefreshBar() {
  Engine::RectTransform* bar = BarImg.Get();
  Engine::RectTransform* mask = BarMask.Get();
  if (bar == nullptr || mask == nullptr || max_ <= min_) return;
  const float full = bar->rect().width;
  // Only the drawn share is clamped; value_ keeps what was set. Range 0 to 200 with value 50 gives
  // 0.25, so a 400-wide bar gets a 100-wide fill.
  const float r = std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
  mask->SetSizeWithCurrentAnchors(0, full * r);
  if (Engine::RectTransform* handle = Handle.Get()) {
    Engine::Vector3 p = handle->localPosition();
    p.x = mask->localPosition().x + full * r;
    handle->SetLocalPosition(p);
  }
}
