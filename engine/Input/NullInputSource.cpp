/*
 * Turns plain calls into input events and holds them in one pending list until Poll hands them
 * over. Every producer goes through Push, so pointer, text and key events keep their call order
 * among themselves.
 */
#include "Input/NullInputSource.h"

#include <utility>

namespace Engine {

void NullInputSource::Press(Vector2 position, int pointerId) {
  Push(InputEvent{InputEventType::PointerDown, pointerId, position, {}});
}
void NullInputSource::Move(Vector2 position, int pointerId) {
  Push(InputEvent{InputEventType::PointerMove, pointerId, position, {}});
}
void NullInputSource::Release(Vector2 position, int pointerId) {
  Push(InputEvent{InputEventType::PointerUp, pointerId, position, {}});
}
void NullInputSource::Tap(Vector2 position, int pointerId) {
  Press(position, pointerId);
  Release(position, pointerId);
}
void NullInputSource::Type(std::string text) {
  Push(InputEvent{InputEventType::Text, 0, {}, std::move(text)});
}
void NullInputSource::Backspace() { Push(InputEvent{InputEventType::Backspace, 0, {}, {}}); }
void NullInputSource::Submit() { Push(InputEvent{InputEventType::Submit, 0, {}, {}}); }
void NullInputSource::Push(InputEvent event) { pending_.push_back(std::move(event)); }

// Appends after what the caller's vector already holds, then empties the queue. With two events
// pending, the first call adds two and the next adds none.
void NullInputSource::Poll(std::vector<InputEvent>& events) {
  events.insert(events.end(), pending_.begin(), pending_.end());
  pending_.clear();
}

}  // namespace Engine
