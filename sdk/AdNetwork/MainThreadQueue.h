#pragma once
#include <functional>
#include <thread>

// Hands work from any thread to the engine's main thread. Post is safe from every thread; what
// was posted runs, in posting order, at the start of the next frame (the frame's input phase), inside
// the engine's guard. The queue hooks itself into the frame loop on the first Install, which
// must come from the main thread (the ad networks install it when they are first reached).
//
// Ad networks deliver every callback through it, so a callback never touches game state from
// a network's own thread.
namespace Sdk {

class MainThreadQueue {
 public:
  // Marks the calling thread as the main thread and joins the frame loop (once).
  static void Install();
  static bool IsMainThread();

  static void Post(std::function<void()> work);
  // Runs `work` at once on the main thread, else posts it.
  static void RunOnMain(std::function<void()> work);

  // Runs what is queued now (the frame loop calls this); work posted meanwhile waits a frame.
  static void Drain();
  static std::size_t PendingCount();
  // Drops what is queued (tests).
  static void Clear();
};

}  // namespace Sdk
