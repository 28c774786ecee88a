#pragma once
// The desktop window's input: the left mouse button is the single touch (pointer 0; a move
// counts only while it is held, as a finger has no hover), typed text, backspace and return
// feed text entry. The run loop hands it each SDL event; Poll gives them to Input. SDL's
// pixels (y down) become screen points (y up) at their centres, through the screen height given.
#include <vector>

#include "Input/InputSource.h"

union SDL_Event;

namespace Engine {

class SdlInputSource final : public InputSource {
 public:
  // Takes what it understands from `event`; `screenHeight` is the window's height in pixels.
  void Feed(const SDL_Event& event, int screenHeight);
  void Poll(std::vector<InputEvent>& events) override;

  bool held() const { return held_; }

 private:
  std::vector<InputEvent> pending_;
  bool held_ = false;
};

}  // namespace Engine
