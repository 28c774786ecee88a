/*
 * Keeps an element's number exact while its label shows a rounded form: 2.1 is rounded up to 3 for
 * the text, and Value stays 2.1.
 */
#include "Game/Mini/MiniGame3RoomElement.h"

#include <cmath>

#include "Framework/UI/UIExtentions.h"

std::string MiniGame3RoomElement::NumberText(float value) {
  if (!std::isfinite(value)) return FallbackNumberText;
  std::string text = UIExtentions::Abbreviate(std::ceil(value));
  return text.empty() ? std::string(FallbackNumberText) : text;
}

void MiniGame3RoomElement::SetValue(float value) {
  Value = value;
  if (Engine::Text* text = txt.Get()) text->SetText(NumberText(value));
}
