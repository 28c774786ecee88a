#include "Sdl/SdlInputSource.h"

#include <SDL2/SDL.h>

namespace Engine {

namespace {

// The centre of SDL's pixel (x, y from the top): row 0 is the screen's top row, just below
// its height, and the last row just above 0, so every pixel of the window lies on the screen.
Vector2 ScreenPoint(int x, int y, int screenHeight) {
  return Vector2(static_cast<float>(x) + 0.5f, static_cast<float>(screenHeight - y) - 0.5f);
}

}  // namespace

void SdlInputSource::Feed(const SDL_Event& event, int screenHeight) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button != SDL_BUTTON_LEFT || held_) return;
      held_ = true;
      pending_.push_back({InputEventType::PointerDown, 0, ScreenPoint(event.button.x, event.button.y, screenHeight), {}});
      return;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT || !held_) return;
      held_ = false;
      pending_.push_back({InputEventType::PointerUp, 0, ScreenPoint(event.button.x, event.button.y, screenHeight), {}});
      return;
    case SDL_MOUSEMOTION:
      if (!held_) return;
      pending_.push_back({InputEventType::PointerMove, 0, ScreenPoint(event.motion.x, event.motion.y, screenHeight), {}});
      return;
    case SDL_TEXTINPUT:
      pending_.push_back({InputEventType::Text, 0, Vector2(0.0f), event.text.text});
      return;
    case SDL_KEYDOWN:
      if (event.key.keysym.sym == SDLK_BACKSPACE) {
        pending_.push_back({InputEventType::Backspace, 0, Vector2(0.0f), {}});
      } else if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) {
        pending_.push_back({InputEventType::Submit, 0, Vector2(0.0f), {}});
      }
      return;
    default:
      return;
  }
}

void SdlInputSource::Poll(std::vector<InputEvent>& events) {
  events.insert(events.end(), pending_.begin(), pending_.end());
  pending_.clear();
}

}  // namespace Engine
