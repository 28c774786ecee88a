#pragma once
#include "Runtime/Event.h"

namespace Engine {

// The frame loop. Step(dt) runs one frame of `dt` unscaled seconds, in this order:
//   1. time advances (Time), and a queued scene load is done (SceneManager)
//   2. input (the Input phase event)
//   3. Start of components enabled since the last frame
//   4. fixed steps: as many steps of Time::fixedDeltaTime as the game time now allows (at most
//      Time::maximumDeltaTime of catching up), each: FixedUpdate, the Physics phase event,
//      routines waiting for a fixed step
//   5. Start of components enabled during the fixed steps, then Update
//   6. finished web requests are delivered (Http::Pump), then the AsyncCompletions phase event
//   7. routines whose wait is over resume
//   8. tweens and delayed calls advance
//   9. the Animation phase event
//  10. LateUpdate
//  11. deferred and due delayed destroys
//  12. draw (the Render phase event)
// Tests and the headless runner call Step with simulated time; the desktop build with the real
// frame time. Main thread only.
class Application {
 public:
  static void Step(float unscaledDeltaSeconds);
  // Steps `frames` frames of `dt` each.
  static void StepFrames(int frames, float dt);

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

  // Destroys every object (their hooks run), drops routines, tweens, queued loads and the
  // registered scenes and resets the clock: a fresh engine, as tests need between cases.
  // Handlers added to the phase events below stay; the Reset event is raised last, so that
  // subsystems outside the core drop their state too.
  static void Shutdown();

  static Event<>& InputPhase();
  static Event<float>& PhysicsPhase();  // the fixed step's length
  static Event<>& RenderPhase();
  static Event<>& AsyncCompletionsPhase();
  static Event<>& AnimationPhase();
  static Event<>& ResetPhase();
};

}  // namespace Engine
