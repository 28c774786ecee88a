/*
 * Runs the frame as a table of events, one per phase, which Step raises in a fixed order after
 * opening the frame on the clock and doing the queued scene load. The flags shared by the static
 * methods live in one State, which Shutdown puts back to its defaults last.
 */
#include "Core/Application.h"

#include "Core/Lifecycle.h"
#include "Core/SceneManager.h"
#include "Runtime/Log.h"
#include "Runtime/Time.h"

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

constexpr std::size_t PhaseCount = static_cast<std::size_t>(FramePhase::Count);

// Indexed by the enum's value, so the order must match FramePhase. A phase added without a name
// here shifts the later names or leaves a null at the end.
constexpr std::array<const char*, PhaseCount> PhaseNames = {
    "input",      "start hooks",   "fixed update", "physics",           "fixed-step routines",
    "update",     "routines",      "tweens and delayed calls", "animation", "late update",
    "async completions", "deferred destroys", "layout and canvas rebuild", "render", "end of frame"};

// The table is filled on first access, so the handlers below are in place before Phase can hand an
// event to a subsystem.
std::array<Event<>, PhaseCount>& Phases() {
  // Never destroyed: subsystems remove their handlers from destructors of statics.
  static std::array<Event<>, PhaseCount>& phases = [] () -> std::array<Event<>, PhaseCount>& {
    auto& p = *new std::array<Event<>, PhaseCount>;
    auto at = [&p](FramePhase f) -> Event<>& { return p[static_cast<std::size_t>(f)]; };
    at(FramePhase::StartHooks).Add(&Lifecycle::RunStarts);
    at(FramePhase::FixedUpdate).Add(&Lifecycle::RunFixedUpdate);
    at(FramePhase::Update).Add([] {
      Lifecycle::RunStarts();
      Lifecycle::RunUpdate();
    });
    at(FramePhase::LateUpdate).Add(&Lifecycle::RunLateUpdate);
    at(FramePhase::Destroys).Add(&Lifecycle::ProcessDestroys);
    return p;
  }();
  return phases;
}

void Run(FramePhase phase) { Phases()[static_cast<std::size_t>(phase)].Raise(); }

}  // namespace

Event<>& Application::Phase(FramePhase phase) { return Phases()[static_cast<std::size_t>(phase)]; }

const char* Application::PhaseName(FramePhase phase) {
  const auto i = static_cast<std::size_t>(phase);
  return i < PhaseCount ? PhaseNames[i] : "none";
}

void Application::Step(float unscaledDeltaSeconds) {
  State& s = S();
  // A handler that called Step would otherwise open a second frame in the middle of this one.
  if (s.stepping) {
    Debug::Log("Application::Step called from inside a frame", LogType::Error);
    return;
  }
  s.stepping = true;
  Time::BeginFrame(unscaledDeltaSeconds);
  SceneManager::ProcessPendingLoad();
  Run(FramePhase::Input);
  Run(FramePhase::StartHooks);
  // Game time is capped per frame, so the fixed steps catch up on at most maximumDeltaTime.
  const double now = Time::time();
  const double fixed = Time::fixedDeltaTime();
  // With a fixed step of 0.02, fixedTime at 0.10 and game time at 0.15, steps end at 0.12 and
  // 0.14; the remaining 0.01 counts towards the next frame. A short frame may run no step at all.
  while (Time::fixedTime() + fixed <= now + Time::Epsilon) {
    Time::BeginFixedStep();
    Run(FramePhase::FixedUpdate);
    Run(FramePhase::Physics);
    Run(FramePhase::FixedRoutines);
    Time::EndFixedStep();
  }
  for (FramePhase p : {FramePhase::Update, FramePhase::Routines, FramePhase::Tweens, FramePhase::Animation,
                       FramePhase::LateUpdate, FramePhase::AsyncCompletions, FramePhase::Destroys,
                       FramePhase::Layout, FramePhase::Render, FramePhase::EndOfFrame}) {
    Run(p);
  }
  s.stepping = false;
}

void Application::StepFrames(int frames, float dt) {
  for (int i = 0; i < frames; ++i) Step(dt);
}

void Application::SetPaused(bool paused) {
  if (S().paused == paused) return;
  // Stored before the notice goes out, so a hook that reads isPaused sees the new value.
  S().paused = paused;
  Lifecycle::SendApplicationPause(paused);
}

bool Application::isPaused() { return S().paused; }

void Application::Quit() {
  if (S().quitting) return;
  // Set first, so a hook that calls Quit again returns at once and the notice is not repeated.
  S().quitting = true;
  Lifecycle::SendApplicationQuit();
}

bool Application::isQuitting() { return S().quitting; }

// Zero and negative rates are both stored as -1.
void Application::SetTargetFrameRate(int framesPerSecond) { S().targetFrameRate = framesPerSecond > 0 ? framesPerSecond : -1; }

int Application::targetFrameRate() { return S().targetFrameRate; }

void Application::Shutdown() {
  // Objects first: their destroy hooks may still queue loads or start work, which is dropped
  // right after, so nothing of this engine reaches the next one.
  SceneManager::Reset();
  ShutdownPhase().Raise();
  Lifecycle::Reset();
  Time::Reset();
  S() = State{};
}

Event<>& Application::ShutdownPhase() {
  static Event<>& e = *new Event<>;
  return e;
}

}  // namespace Engine
