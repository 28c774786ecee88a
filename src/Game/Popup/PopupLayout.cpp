/*
 * Rebuilds a layout immediately and schedules a second rebuild; a null target gets neither.
 */
#include "Game/Popup/PopupLayout.h"

#include "Core/GameObject.h"
#include "Core/Ref.h"
#include "Framework/Utils/SystemUtils.h"

void PopupLayout::RebuildNowAndNextFrame(Engine::RectTransform* target) {
  if (target == nullptr) return;
  Engine::RectTransform::ForceRebuildLayoutImmediate(target);
  // The delayed call holds a Ref, not the raw pointer, so it can check that the target still
  // exists.
  Engine::Ref<Engine::RectTransform> again(target);
  SystemUtils::DelayCall(
      [again] {
        if (Engine::RectTransform* live = again.Get()) Engine::RectTransform::ForceRebuildLayoutImmediate(live);
      },
      0.0f)
      .SetUpdate(true)
      .SetLink(target->gameObject());
}
