/*
 * Gives a room's arithmetic element its sign, its effect on the hero's number and its shown text.
 */
#include "Game/Mini/MiniGame3Buff.h"

std::string MiniGame3Buff::SignText(MiniGame3ElementType type) {
  switch (type) {
    case MiniGame3ElementType::Add: return "+";
    case MiniGame3ElementType::Mul: return "x";
    case MiniGame3ElementType::Sub: return "-";
    case MiniGame3ElementType::Div: return "/";
    default: return {};
  }
}

float MiniGame3Buff::Apply(MiniGame3ElementType type, float h, float v) {
  switch (type) {
    case MiniGame3ElementType::Add: return h + v;
    case MiniGame3ElementType::Mul: return h * v;
    case MiniGame3ElementType::Sub: return h - v;
    case MiniGame3ElementType::Div: return h / v;
    default: return h;
  }
}

// Sets type and value even when there is no text to fill. A Mul of 3 shows "x" followed by
// NumberText(3).
void MiniGame3Buff::Setup(float value, MiniGame3ElementType type) {
  Type = type;
  Value = value;
  if (Engine::Text* text = txt.Get()) text->SetText(SignText(type) + NumberText(value));
}
