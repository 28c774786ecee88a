#pragma once
// The screen the game draws to: its size in pixels and the renderer that draws it. Screen
// points are pixels from the lower-left corner, y up (input back ends convert to this); the
// renderer's own coordinates are y down. Without a renderer frames are laid out but not drawn.
// The window back end or a test sets these; main thread only.
#include "Math/Color.h"
#include "Math/Vector.h"

namespace Engine {

class Renderer;

class Screen {
 public:
  static int width();
  static int height();
  static Vector2 size() { return Vector2(width(), height()); }
  // Sizes below 1 are raised to 1.
  static void SetSize(int width, int height);

  // Not owned; null draws nothing. The caller keeps it alive while set.
  static Renderer* renderer();
  static void SetRenderer(Renderer* renderer);

  static Color clearColor();
  static void SetClearColor(Color color);
};

}  // namespace Engine
