#pragma once
#include <cstddef>
#include <functional>
#include <thread>

namespace Sdk {

// Where every stand-in service delivers its callbacks. A service may finish its work on any
// thread (its own worker, a test's thread); it posts the callback here, and the frame loop runs
// the posted callbacks on the main thread at the start of the next frame (the engine's input
// phase), in the order they were posted. So no service callback ever touches game state off
// the main thread or in the middle of a frame.
//
// Post is safe from any thread. A callback posted while the queue is drained runs next frame.
class MainThreadQueue {
 public:
  static void Post(std::function<void()> callback);
  // Runs what was posted before this call (the frame loop does this; tests may too).
  static void Drain();
  static std::size_t PendingCount();
  // The thread that drains the queue: the main thread once a frame has run.
  static bool IsMainThread();
  // Drops what is pending (tests, between cases).
  static void Reset();
};

}  // namespace Sdk
