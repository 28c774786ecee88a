#pragma once
// The desktop window: portrait, the reference screen scaled down to fit the display's usable
// area unless a size is asked for. The player cannot resize it, but a window manager may:
// opening sets the engine's Screen size to the window's, and the run loop follows a change. Open returns null with the reason when there is no display (or SDL refuses);
// NoDisplay() tells that case apart before trying. Main thread only.
#include <memory>
#include <string>

#include "Math/Vector.h"
#include "Render/ViewSettings.h"

struct SDL_Window;

namespace Engine {

struct WindowSettings {
  std::string title = "Window";
  // Pixels; zero: the reference size fitted to the display.
  int width = 0;
  int height = 0;
  // The fitted size never exceeds this share of the display's usable area.
  float displayShare = 0.9f;
};

class SdlWindow {
 public:
  // The size that shows the reference screen whole in `available` pixels at most `share` of
  // it, never larger than the reference, keeping its aspect.
  static Vector2 FitReference(Vector2 available, float share);
  // True when SDL finds no video display to open a window on (only its offscreen or dummy
  // drivers, which show nothing).
  static bool NoDisplay();
  static std::unique_ptr<SdlWindow> Open(const WindowSettings& settings, std::string& error);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  SDL_Window* sdlWindow() const { return window_; }
  // Its size now, in pixels.
  int width() const;
  int height() const;

 private:
  explicit SdlWindow(SDL_Window* window) : window_(window) {}

  SDL_Window* window_;
};

}  // namespace Engine
