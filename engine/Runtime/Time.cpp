/*
 * Keeps the clock in one shared State, which the frame loop advances and the getters read.
 * BeginFrame moves the frame clocks; BeginFixedStep moves the fixed clock and makes deltaTime and
 * time answer from it until EndFixedStep.
 */
#include "Runtime/Time.h"

#include <algorithm>

namespace Engine {

namespace {

struct State {
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  double time = 0.0;
  double unscaledTime = 0.0;
  double realtime = 0.0;
  double fixedTime = 0.0;
  int frameCount = 0;
  long long fixedSteps = 0;
  bool inFixed = false;
  float fixedDeltaTime = 0.02f;
  float timeScale = 1.0f;
  float maximumDeltaTime = 1.0f / 3.0f;
};

State& S() {
  static State s;
  return s;
}

}  // namespace

float Time::deltaTime() { return S().inFixed ? S().fixedDeltaTime : S().deltaTime; }
float Time::unscaledDeltaTime() { return S().unscaledDeltaTime; }
double Time::time() { return S().inFixed ? S().fixedTime : S().time; }
double Time::unscaledTime() { return S().unscaledTime; }
double Time::realtimeSinceStartup() { return S().realtime; }
double Time::fixedTime() { return S().fixedTime; }
int Time::frameCount() { return S().frameCount; }
long long Time::fixedStepCount() { return S().fixedSteps; }
bool Time::inFixedTimeStep() { return S().inFixed; }

float Time::fixedDeltaTime() { return S().fixedDeltaTime; }
// The floor keeps the step positive; with zero or less, fixedTime would stand still or run
// backwards.
void Time::SetFixedDeltaTime(float seconds) { S().fixedDeltaTime = std::max(seconds, 0.0001f); }
float Time::timeScale() { return S().timeScale; }
void Time::SetTimeScale(float scale) { S().timeScale = std::max(scale, 0.0f); }
float Time::maximumDeltaTime() { return S().maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float seconds) { S().maximumDeltaTime = std::max(seconds, 0.0001f); }

void Time::BeginFrame(float unscaledDelta) {
  State& s = S();
  const float real = std::max(unscaledDelta, 0.0f);
  ++s.frameCount;
  s.unscaledDeltaTime = std::min(real, s.maximumDeltaTime);
  // The cap applies before and after scaling. With the defaults, a 0.5 s frame gives 1/3 s; a 0.2
  // s frame at timeScale 2 would be 0.4 s and is also cut to 1/3 s.
  s.deltaTime = std::min(s.unscaledDeltaTime * s.timeScale, s.maximumDeltaTime);
  s.time += s.deltaTime;
  s.unscaledTime += s.unscaledDeltaTime;
  s.realtime += real;
}

void Time::BeginFixedStep() {
  State& s = S();
  s.inFixed = true;
  // Time moves before the step's work, so the first step at the default rate reads 0.02, not 0.
  s.fixedTime += s.fixedDeltaTime;
  ++s.fixedSteps;
}

void Time::EndFixedStep() { S().inFixed = false; }

// This also puts timeScale, fixedDeltaTime and maximumDeltaTime back to their defaults.
void Time::Reset() { S() = State{}; }

}  // namespace Engine
