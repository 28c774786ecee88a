#pragma once
#include <cstddef>

#include "Routines/Routine.h"

namespace Engine {

class Component;

// Runs the routines of every component. A routine belongs to the component that started it and
// ends with it: when the component is disabled, its object deactivated or either destroyed.
// Each step runs inside a guard; a routine that throws is reported and ends, and the frame
// goes on.
class RoutineScheduler {
 public:
  static Coroutine Start(Component* owner, Routine routine);
  // Stopping a routine destroys its coroutine (its locals are destroyed); a routine that stops
  // itself runs on to its next wait and ends there. Its nested routine stops with it.
  static void Stop(Coroutine routine);
  static void StopAll(const Component* owner);
  static bool IsRunning(Coroutine routine);
  static std::size_t count();

  // The frame loop's routine phase: resumes every routine whose wait is over.
  static void RunFrame();
  // Right after each fixed step: resumes the routines waiting for one.
  static void RunFixedStep();
  // The frame loop's end-of-frame phase (after the render): resumes the routines waiting for
  // the end of this frame.
  static void RunEndOfFrame();
  // Drops every routine (teardown).
  static void Clear();

 private:
  friend struct Routine::NestedAwaiter;
  static std::uint64_t StartNested(Routine inner);
};

}  // namespace Engine
