#pragma once
// An input source without a device: tests and scripted runs queue pointer and text events,
// which the next Input phase receives in the order queued. Press, Move and Release are the
// three pointer steps; Tap is a press and a release at one point in the same frame.
#include <string>
#include <vector>

#include "Input/InputSource.h"

namespace Engine {

class NullInputSource final : public InputSource {
 public:
  void Press(Vector2 position, int pointerId = 0);
  void Move(Vector2 position, int pointerId = 0);
  void Release(Vector2 position, int pointerId = 0);
  void Tap(Vector2 position, int pointerId = 0);
  void Type(std::string text);
  void Backspace();
  void Submit();
  void Push(InputEvent event);

  // Events queued and not yet polled.
  std::size_t pendingCount() const { return pending_.size(); }

  void Poll(std::vector<InputEvent>& events) override;

 private:
  std::vector<InputEvent> pending_;
};

}  // namespace Engine
