#pragma once
// Where pointer and text input comes from: a back end (the desktop window's mouse, a test's
// NullInputSource) implements Poll, which hands over what arrived since the last poll, oldest
// first. Positions are screen pixels from the lower-left corner, y up (a back end with y-down
// points converts). One mouse is pointer 0; touch back ends number their touches. Input polls
// the source once per frame in the Input phase, on the main thread.
#include <string>
#include <vector>

#include "Math/Vector.h"

namespace Engine {

enum class InputEventType {
  PointerDown,
  PointerMove,
  PointerUp,
  Text,       // typed characters, UTF-8 in `text`
  Backspace,  // delete the character before the caret
  Submit,     // the return key: ends text entry
};

struct InputEvent {
  InputEventType type = InputEventType::PointerMove;
  int pointerId = 0;
  Vector2 position{0.0f};
  std::string text;
};

class InputSource {
 public:
  virtual ~InputSource() = default;
  // Appends the events since the last call to `events`.
  virtual void Poll(std::vector<InputEvent>& events) = 0;
};

}  // namespace Engine
