#pragma once
// The frame's input. In the Input phase (first in the frame) the source's new events are
// polled, filtered and kept as this frame's events, which the UI event system and text entry
// read; the primary pointer's state is readable all frame: pressed (went down this frame),
// held, released (went up this frame) and its position, for code that reads the pointer
// directly. With multi-touch off only one pointer counts: while it is down, every other
// pointer's events are dropped. Pointer events that do not pair up (a second down, an up
// without a down) are dropped too. Without a source nothing happens. Main thread only.
#include <vector>

#include "Input/InputSource.h"

namespace Engine {

class Input {
 public:
  // Not owned; the caller keeps it alive while set (null: no input). Installs the Input phase.
  static void SetSource(InputSource* source);
  static InputSource* source();
  // Hooks Update into the Input phase, once.
  static void Install();
  // The Input phase: polls the source. Also callable directly by a test.
  static void Update();

  // On by default; off keeps only the first pointer down.
  static bool multiTouchEnabled();
  static void SetMultiTouchEnabled(bool enabled);

  // This frame's accepted events, oldest first; valid until the next Update.
  static const std::vector<InputEvent>& frameEvents();

  // The primary pointer: the one that went down first while none was down (the last one seen
  // when none is down).
  static bool pointerPressed();
  static bool pointerHeld();
  static bool pointerReleased();
  static Vector2 pointerPosition();
  // Pointers down now.
  static int pointerCount();

  // Forgets the frame and pointer state and turns multi-touch back on (a fresh engine); the
  // source stays set. Done by Application::Shutdown once installed.
  static void Reset();
};

}  // namespace Engine
