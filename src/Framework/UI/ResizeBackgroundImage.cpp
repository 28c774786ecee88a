/*
 * Scales a background once, at start, by comparing its own rect with its parent's; without usable
 * rects the scale is left alone.
 */
#include "Framework/UI/ResizeBackgroundImage.h"

#include <algorithm>

#include "Core/RectTransform.h"
#include "Framework/Utils/DebugUtils.h"

void ResizeBackgroundImage::Start() {
  const auto* own = GetComponent<Engine::RectTransform>();
  Engine::Transform* parent = transform()->parent();
  const auto* outer = parent != nullptr ? parent->gameObject()->GetComponent<Engine::RectTransform>() : nullptr;
  if (own == nullptr || outer == nullptr) return;
  const Engine::Rect inner = own->rect();
  if (inner.width <= 0.0f || inner.height <= 0.0f) {
    // A zero size would give an endless scale.
    DebugUtils::LogWarning("ResizeBackgroundImage " + name() + " has an empty rect");
    return;
  }
  const Engine::Rect cover = outer->rect();
  // A 100 by 200 rect in a 300 by 400 parent gives max(3, 2) = 3 and covers 300 by 600.
  const float s = std::max(cover.width / inner.width, cover.height / inner.height);
  transform()->SetLocalScale({s, s, s});
}
