/*
 * Resizes the object's own rect once at start, from the canvas found from its parent upward.
 */
#include "Game/Puzzle/PuzzleBgSizeAdapter.h"

#include "Core/RectTransform.h"
#include "UI/Canvas.h"

void PuzzleBgSizeAdapter::Start() {
  auto* rect = dynamic_cast<Engine::RectTransform*>(transform());
  const Engine::Transform* parent = transform()->parent();
  const Engine::Canvas* canvas = parent ? parent->gameObject()->GetComponentInParent<Engine::Canvas>() : nullptr;
  // A 1000 by 500 picture under a canvas 700 high with extraY 100 becomes 1600 by 800.
  if (rect == nullptr || canvas == nullptr || imgHeight <= 0) return;
  const float height = canvas->rectTransform()->rect().height + static_cast<float>(extraY);
  const float width = height / static_cast<float>(imgHeight) * static_cast<float>(imgWidth);
  rect->SetSizeDelta({width, height});
}
