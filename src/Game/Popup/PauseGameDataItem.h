#pragma once
// One stat row of the pause popup: the current value, and when the run's bonuses raised it the
// value without them behind an arrow.
#include "Core/Ref.h"
#include "Core/Script.h"
#include "Math/Color.h"
#include "UI/Image.h"
#include "UI/Text.h"

class PauseGameDataItem : public Engine::Script<PauseGameDataItem> {
 public:
  PauseGameDataItem() = default;
  PauseGameDataItem(const PauseGameDataItem&) = default;

  Engine::Ref<Engine::Text> outerTxt;
  Engine::Ref<Engine::Image> arrowImg;
  Engine::Ref<Engine::Text> innerTxt;
  Engine::Color commonColor = Engine::Colors::White;
  Engine::Color buffColor = Engine::Colors::Green;
};
