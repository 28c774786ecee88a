#pragma once
// One thing the tower's hero meets in a room (an operation or a fighter), or the hero itself:
// a number shown in txt, held exactly in Value. The text shows the value rounded up.
#include "Core/Ref.h"
#include "Core/Script.h"
#include "Core/Transform.h"
#include "UI/Text.h"

class MiniGame3RoomElement : public Engine::Script<MiniGame3RoomElement> {
 public:
  // Shown when the number cannot be written (not finite).
  static constexpr const char* FallbackNumberText = "?";

  MiniGame3RoomElement() = default;
  MiniGame3RoomElement(const MiniGame3RoomElement&) = default;

  Engine::Ref<Engine::Text> txt;
  Engine::Ref<Engine::Transform> shadow;
  float Value = 0.0f;

  // Stores the value and shows it rounded up, abbreviated.
  void SetValue(float value);
  // The value rounded up and abbreviated, as the text shows it.
  static std::string NumberText(float value);
};
