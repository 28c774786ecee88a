#pragma once
// Lays a popup's list or bubble out at once and once more a frame later, when new cells' texts
// and sprites have their sizes. The second pass is on real time and goes with the target.
#include "Core/RectTransform.h"

namespace PopupLayout {
void RebuildNowAndNextFrame(Engine::RectTransform* target);
}  // namespace PopupLayout
