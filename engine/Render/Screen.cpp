/*
 * Keeps the screen's size, renderer and clear colour in one static State that the accessors reach
 * through S().
 */
#include "Render/Screen.h"

#include <algorithm>

#include "Render/ViewSettings.h"

namespace Engine {

namespace {
struct State {
  int width = ViewSettings::DefaultScreenWidth;
  int height = ViewSettings::DefaultScreenHeight;
  Renderer* renderer = nullptr;
  Color clear = Colors::Black;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }
void Screen::SetSize(int width, int height) {
  // SetSize(0, 720) stores 1 by 720, so dividing by either side cannot hit zero.
  S().width = std::max(1, width);
  S().height = std::max(1, height);
}
Renderer* Screen::renderer() { return S().renderer; }
void Screen::SetRenderer(Renderer* renderer) { S().renderer = renderer; }
Color Screen::clearColor() { return S().clear; }
void Screen::SetClearColor(Color color) { S().clear = color; }

}  // namespace Engine
