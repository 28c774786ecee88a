#pragma once
// One room of the tower: its elements in a row (elementLayout), the place of the hero, and the
// roof shown on the top room of a column. A tap on the room (its button calls OnClick) raises
// OnClickEvent, which the tower sets when it makes the room.
#include <functional>
#include <vector>

#include "Core/Ref.h"
#include "Core/Script.h"
#include "Core/Transform.h"
#include "Game/Mini/MiniGame3RoomElement.h"
#include "UI/HorizontalLayoutGroup.h"
#include "UI/Image.h"

class MiniGame3RoomPanel : public Engine::Script<MiniGame3RoomPanel> {
 public:
  MiniGame3RoomPanel() = default;
  MiniGame3RoomPanel(const MiniGame3RoomPanel&) = default;

  Engine::Ref<Engine::HorizontalLayoutGroup> elementLayout;
  Engine::Ref<Engine::Transform> heroLayer;
  Engine::Ref<Engine::Transform> heroStartPos;
  Engine::Ref<Engine::Image> topDressImg;
  std::function<void()> OnClickEvent;
  // In entry order; the first is met first.
  std::vector<Engine::Ref<MiniGame3RoomElement>> Elements;

  void OnClick();
};
