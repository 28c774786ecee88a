#include "Core/Application.h"

#include "Core/Lifecycle.h"
#include "Core/Log.h"
#include "Core/SceneManager.h"
#include "Net/Http.h"
#include "Runtime/RoutineScheduler.h"
#include "Runtime/Time.h"
#include "Tween/Tweens.h"

namespace Engine {

namespace {

struct State {
  bool paused = false;
  bool quitting = false;
  bool stepping = false;
  int targetFrameRate = -1;
};

State& S() {
  static State s;
  return s;
}

}  // namespace

void Application::Step(float unscaledDeltaSeconds) {
  State& s = S();
  if (s.stepping) {
    Debug::Log("Application::Step called from inside a frame", LogType::Error);
    return;
  }
  s.stepping = true;
  Time::BeginFrame(unscaledDeltaSeconds);
  SceneManager::ProcessPendingLoad();
  InputPhase().Raise();
  Lifecycle::RunStarts();
  {
    // Fixed steps catch up with game time, at most maximumDeltaTime of it per frame.
    const double now = Time::time();
    const double fixed = Time::fixedDeltaTime();
    if (now - Time::fixedTime() > Time::maximumDeltaTime()) Time::SkipFixedTimeTo(now - Time::maximumDeltaTime());
    while (Time::fixedTime() + fixed <= now + Time::Epsilon) {
      Time::BeginFixedStep();
      Lifecycle::RunFixedUpdate();
      PhysicsPhase().Raise(static_cast<float>(fixed));
      RoutineScheduler::RunFixedStep();
      Time::EndFixedStep();
    }
  }
  Lifecycle::RunStarts();
  Lifecycle::RunUpdate();
  Guarded("Http::Pump", [] { Http::Pump(); });
  AsyncCompletionsPhase().Raise();
  RoutineScheduler::RunFrame();
  Tweens::Update();
  AnimationPhase().Raise();
  Lifecycle::RunLateUpdate();
  Lifecycle::ProcessDestroys();
  RenderPhase().Raise();
  s.stepping = false;
}

void Application::StepFrames(int frames, float dt) {
  for (int i = 0; i < frames; ++i) Step(dt);
}

void Application::SetPaused(bool paused) {
  if (S().paused == paused) return;
  S().paused = paused;
  Lifecycle::SendApplicationPause(paused);
}

bool Application::isPaused() { return S().paused; }

void Application::Quit() {
  if (S().quitting) return;
  S().quitting = true;
  Lifecycle::SendApplicationQuit();
}

bool Application::isQuitting() { return S().quitting; }

void Application::SetTargetFrameRate(int framesPerSecond) { S().targetFrameRate = framesPerSecond > 0 ? framesPerSecond : -1; }

int Application::targetFrameRate() { return S().targetFrameRate; }

void Application::Shutdown() {
  SceneManager::Reset();
  RoutineScheduler::Clear();
  Tweens::Clear();
  Lifecycle::Reset();
  Time::Reset();
  S() = State{};
  ResetPhase().Raise();
}

Event<>& Application::InputPhase() {
  static Event<> e;
  return e;
}

Event<float>& Application::PhysicsPhase() {
  static Event<float> e;
  return e;
}

Event<>& Application::RenderPhase() {
  static Event<> e;
  return e;
}

Event<>& Application::AsyncCompletionsPhase() {
  static Event<> e;
  return e;
}

Event<>& Application::AnimationPhase() {
  static Event<> e;
  return e;
}

Event<>& Application::ResetPhase() {
  static Event<> e;
  return e;
}

}  // namespace Engine
