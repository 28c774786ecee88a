/*
 * Turns the source's raw events into the frame's filtered list and the primary pointer's state.
 * Update clears the last frame's results, polls, then passes each event in order through Accept,
 * which both judges it and updates the shared State the getters read. A down and an up of the
 * primary pointer in one poll therefore leave both pressed and released set.
 */
#include "Input/Input.h"

#include <algorithm>

#include "Core/Application.h"

namespace Engine {

namespace {

struct State {
  bool installed = false;
  InputSource* source = nullptr;
  bool multiTouch = true;
  std::vector<InputEvent> polled;
  std::vector<InputEvent> frame;
  std::vector<int> down;  // pointers down, in the order they went down
  int primary = -1;       // id of the primary pointer, -1 before any
  Vector2 position{0.0f};
  bool pressed = false;
  bool released = false;
};

State& S() {
  static State s;
  return s;
}

bool IsDown(int id) { return std::find(S().down.begin(), S().down.end(), id) != S().down.end(); }

// Whether the event counts, and the pointer state it leaves.
bool Accept(const InputEvent& e) {
  State& s = S();
  switch (e.type) {
    case InputEventType::PointerDown:
      if (IsDown(e.pointerId)) return false;
      if (!s.multiTouch && !s.down.empty()) return false;
      // Only a down with no other pointer down picks the primary. If 3 goes down, then 5, and 3
      // lifts, the primary stays 3: pointerHeld turns false and moves of 5 leave the position
      // alone until every pointer is up.
      if (s.down.empty()) {
        s.primary = e.pointerId;
        s.pressed = true;
        s.position = e.position;
      }
      s.down.push_back(e.pointerId);
      return true;
    case InputEventType::PointerMove:
      // A hovering pointer other than the held one, with multi-touch off, does not count.
      if (!s.multiTouch && !s.down.empty() && !IsDown(e.pointerId)) return false;
      if (s.down.empty()) s.primary = e.pointerId;
      if (e.pointerId == s.primary) s.position = e.position;
      return true;
    case InputEventType::PointerUp:
      // Also drops the up of a pointer whose down was refused while multi-touch was off.
      if (!IsDown(e.pointerId)) return false;
      std::erase(s.down, e.pointerId);
      if (e.pointerId == s.primary) {
        s.released = true;
        s.position = e.position;
      }
      return true;
    default:
      return true;
  }
}

}  // namespace

void Input::Install() {
  State& s = S();
  if (s.installed) return;
  s.installed = true;
  Application::Phase(FramePhase::Input).Add(&Input::Update);
  Application::ShutdownPhase().Add(&Input::Reset);
}

void Input::SetSource(InputSource* source) {
  Install();
  S().source = source;
}

InputSource* Input::source() { return S().source; }

void Input::Update() {
  State& s = S();
  // Cleared before the source check, so removing the source leaves no stale events or press flags
  // on the next Update.
  s.frame.clear();
  s.pressed = false;
  s.released = false;
  if (s.source == nullptr) return;
  // Poll appends, so last frame's events must go first.
  s.polled.clear();
  s.source->Poll(s.polled);
  for (InputEvent& e : s.polled) {
    if (Accept(e)) s.frame.push_back(std::move(e));
  }
}

bool Input::multiTouchEnabled() { return S().multiTouch; }
// Pointers already down stay tracked when this is turned off; their moves and ups still count, and
// new downs are refused until all have lifted.
void Input::SetMultiTouchEnabled(bool enabled) { S().multiTouch = enabled; }
const std::vector<InputEvent>& Input::frameEvents() { return S().frame; }
bool Input::pointerPressed() { return S().pressed; }
bool Input::pointerHeld() { return IsDown(S().primary); }
bool Input::pointerReleased() { return S().released; }
Vector2 Input::pointerPosition() { return S().position; }
int Input::pointerCount() { return static_cast<int>(S().down.size()); }

// With the down list emptied, a later up of a pointer held before the reset is dropped as
// unpaired.
void Input::Reset() {
  State& s = S();
  s.multiTouch = true;
  s.polled.clear();
  s.frame.clear();
  s.down.clear();
  s.primary = -1;
  s.position = Vector2(0.0f);
  s.pressed = false;
  s.released = false;
}

}  // namespace Engine
