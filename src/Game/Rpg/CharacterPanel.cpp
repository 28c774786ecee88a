#include "Game/Rpg/CharacterPanel.h"

Engine::RectTransform* CharacterPanel::LayerFor(float anchorY) const {
  if (anchorY > MidRowY) return top.Get();
  if (anchorY < MidRowY) return bot.Get();
  return mid.Get();
}
