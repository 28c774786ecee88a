#pragma once

namespace Engine {

// The frame clock, advanced by the frame loop (Application::Step). Game time is scaled by
// timeScale; unscaled and real time are not. A frame's delta is capped at maximumDeltaTime
// here and only here: deltaTime and unscaledDeltaTime never exceed it, so a stall gives the
// fixed steps, tweens and routines the same capped time; realtimeSinceStartup is not capped.
// Inside a fixed step, deltaTime is the fixed step.
// The frame loop is driven by simulated time in tests and the headless runner, so real time is
// the sum of the unscaled frame deltas.
class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static double time();
  static double unscaledTime();
  static double realtimeSinceStartup();
  static double fixedTime();
  static int frameCount();
  static long long fixedStepCount();
  static bool inFixedTimeStep();

  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  static float timeScale();
  static void SetTimeScale(float scale);
  // The longest frame delta (scaled or not); the rest of a longer frame is dropped, so a long
  // stall does not turn into a burst of fixed steps or a jump of every tween.
  static float maximumDeltaTime();
  static void SetMaximumDeltaTime(float seconds);

  // Tolerance of "has this much time passed" tests, so sums of frame deltas that fall short by
  // rounding do not cost a frame.
  static constexpr double Epsilon = 1e-6;

 private:
  friend class Application;
  static void BeginFrame(float unscaledDelta);
  static void BeginFixedStep();
  static void EndFixedStep();
  static void Reset();
};

}  // namespace Engine
