#pragma once
#include "Core/RectTransform.h"
#include "Core/Ref.h"
#include "Core/Script.h"

// The three depth layers of the fighters on the battle stage, drawn in scene order (top first,
// so a fighter standing lower is drawn over one standing higher). A fighter goes under the
// layer its anchor's height names; the hero always goes under `mid`. The layers are wired in
// the scene; a missing one reads as null.
class CharacterPanel : public Engine::Script<CharacterPanel> {
 public:
  // The anchor height of the middle row: above it is `top`, below it `bot`.
  static constexpr float MidRowY = -150.0f;

  Engine::Ref<Engine::RectTransform> top;
  Engine::Ref<Engine::RectTransform> mid;
  Engine::Ref<Engine::RectTransform> bot;

  // The layer for a fighter whose anchor stands at this anchored height.
  Engine::RectTransform* LayerFor(float anchorY) const;
};
