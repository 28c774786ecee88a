/*
 * Opens the desktop window and ties its lifetime to SDL's video subsystem. Open starts the
 * subsystem, settles a size, creates the window and hands the size SDL reports to Screen; the
 * destructor releases the window before the subsystem it depends on. SDL counts subsystem starts,
 * so each successful start here is matched by one quit, on the failure path and in the display
 * probe too.
 */
#include "Sdl/SdlWindow.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "Render/Screen.h"

namespace Engine {

Vector2 SdlWindow::FitReference(Vector2 available, float share) {
  const Vector2 reference(ViewSettings::ReferenceWidth, ViewSettings::ReferenceHeight);
  // The tighter side decides for both: with room for 0.8 of the reference width but 0.5 of its
  // height, the scale is 0.5.
  const float scale = std::min({1.0f, available.x * share / reference.x, available.y * share / reference.y});
  // Rounding down keeps within the allowance; an empty or negative area scales to 0 and still
  // yields 1 by 1.
  return glm::max(glm::floor(reference * std::max(scale, 0.0f)), Vector2(1.0f));
}

bool SdlWindow::NoDisplay() {
  // Without a display server named, asking SDL would only try (and complain on the console).
  auto named = [](const char* variable) {
    const char* value = SDL_getenv(variable);
    return value != nullptr && value[0] != '\0';
  };
  if (!named("DISPLAY") && !named("WAYLAND_DISPLAY") && !named("SDL_VIDEODRIVER")) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return true;
  // SDL falls back to drivers that draw nowhere when it finds no display server.
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool nowhere = driver == nullptr || SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0;
  const bool none = nowhere || SDL_GetNumVideoDisplays() < 1;
  // Balances only the probe's own start, so a window already open keeps its video subsystem.
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return none;
}

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowSettings& settings, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  int width = settings.width;
  int height = settings.height;
  // One missing dimension discards the other: 800 by 0 is fitted as if neither were given.
  if (width <= 0 || height <= 0) {
    SDL_Rect usable{0, 0, ViewSettings::DefaultScreenWidth, ViewSettings::DefaultScreenHeight};
    SDL_GetDisplayUsableBounds(0, &usable);
    const Vector2 fitted = FitReference(Vector2(usable.w, usable.h), settings.displayShare);
    width = static_cast<int>(fitted.x);
    height = static_cast<int>(fitted.y);
  }
  SDL_Window* window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        width, height, SDL_WINDOW_SHOWN);
  if (window == nullptr) {
    // Copied before the subsystem quits, while the message still belongs to the failed creation.
    error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // The window manager may not give the size asked for; the screen is what we got.
  SDL_GetWindowSize(window, &width, &height);
  Screen::SetSize(width, height);
  SDL_StartTextInput();
  return std::unique_ptr<SdlWindow>(new SdlWindow(window));
}

int SdlWindow::width() const {
  int width = 0;
  SDL_GetWindowSize(window_, &width, nullptr);
  return width;
}

int SdlWindow::height() const {
  int height = 0;
  SDL_GetWindowSize(window_, nullptr, &height);
  return height;
}

SdlWindow::~SdlWindow() {
  SDL_StopTextInput();
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace Engine
