#pragma once
#include <array>
#include <cstddef>

#include "Runtime/Event.h"

// Naming across the engine: a property read is lowerCamel and a plain accessor (name(),
// activeSelf(), deltaTime(), isPaused()); its setter is Set<Property> (SetName, SetActive);
// everything that does work, looks up or makes something is PascalCase (GetChild, FindRoot,
// AddComponent, Kill). Counts are properties (childCount(), activeCount()). The runtime
// helpers that stand in for the language's own library (Event, OrderedMap, DateTime, TimeSpan)
// keep that library's PascalCase members (Count, TotalSeconds), as the game's code reads them.

namespace Engine {

// The frame's phases, in the order Step runs them. Each is an event that subsystems register
// into (by token, to remove it again); the object model's own hooks are registered first. A
// subsystem that does not exist yet still has its named place.
enum class FramePhase {
  Input,             // pointer and key state for this frame
  StartHooks,        // Start of components enabled since the last frame
  FixedUpdate,       // per fixed step: FixedUpdate of every component
  Physics,           // per fixed step, after FixedUpdate
  FixedRoutines,     // per fixed step, last: routines waiting for a fixed step
  Update,            // Start of components enabled during the fixed steps, then Update
  Routines,          // routines whose wait is over resume
  Tweens,            // tweens and delayed calls advance
  Animation,         // skeletons and frame animators
  LateUpdate,        // LateUpdate of every component
  AsyncCompletions,  // finished web requests and asset loads are delivered
  Destroys,          // deferred and due delayed destroys
  Layout,            // layout and canvas rebuild
  Render,            // draw
  EndOfFrame,        // after the draw: routines waiting for the end of the frame
  Count
};

// The frame loop. Step(dt) runs one frame of `dt` unscaled seconds: time advances (Time, with
// the frame delta capped at Time::maximumDeltaTime), a queued scene load is done, then the
// phases above in order; the three fixed-step phases run once per fixed step that the game
// time now allows. Tests and the headless runner call Step with simulated time; the desktop
// build with the real frame time. Main thread only.
class Application {
 public:
  static void Step(float unscaledDeltaSeconds);
  // Steps `frames` frames of `dt` each.
  static void StepFrames(int frames, float dt);

  static Event<>& Phase(FramePhase phase);
  static const char* PhaseName(FramePhase phase);

  // The application lost or regained the foreground: OnApplicationPause to every live
  // component, once per change.
  static void SetPaused(bool paused);
  static bool isPaused();
  // OnApplicationQuit to every live component (once); the objects stay until Shutdown.
  static void Quit();
  static bool isQuitting();

  // The frame rate a real-time driver should aim for; -1 (the default) leaves it to the driver.
  // Simulated stepping ignores it.
  static void SetTargetFrameRate(int framesPerSecond);
  static int targetFrameRate();

  // A fresh engine, as tests need between cases: every object is destroyed (their hooks run),
  // then queued scene loads (those queued by the hooks too) and the registered scenes are
  // dropped, the ShutdownPhase lets subsystems drop their state (routines, tweens), and the
  // clock is reset. Handlers added to the phases stay.
  static void Shutdown();
  static Event<>& ShutdownPhase();
};

}  // namespace Engine
