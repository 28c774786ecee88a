#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "Routines/Coroutine.h"

namespace Engine {

class HttpRequest;

// What a suspended routine waits for. Set by the awaitables below, read by the scheduler.
struct RoutineWait {
  enum class Kind { None, NextFrame, Seconds, SecondsRealtime, FixedStep, EndOfFrame, Until, Request, Child };
  Kind kind = Kind::None;
  int frame = 0;                 // the frame it suspended in (EndOfFrame: whose end it waits for)
  long long fixedStep = 0;       // the fixed step count it suspended at
  double until = 0.0;            // game time or real time to reach
  std::function<bool()> condition;
  std::shared_ptr<HttpRequest> request;
  std::uint64_t child = 0;
};

// A routine: a C++20 coroutine that waits across frames, owned by a component (see
// Component::StartCoroutine). It runs up to its first wait at once when started.
//
//   Engine::Routine Blink() {
//     for (;;) { Toggle(); co_await Engine::WaitForSeconds(0.5f); }
//   }
//   StartCoroutine(Blink());
//
// A routine made from a member function keeps `this`; one made from a lambda must not capture
// by reference anything that dies before it does (the lambda object itself included: make the
// lambda a named member, or pass what it needs as arguments, which the coroutine copies).
class Routine {
 public:
  struct promise_type {
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    RoutineWait wait;
    std::exception_ptr error;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool Valid() const { return static_cast<bool>(handle_); }
  // Hands the coroutine over to the scheduler.
  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a routine from inside another runs it nested, under the same owner; the outer one
  // resumes when the inner one ends (or is stopped).
  struct NestedAwaiter;
  NestedAwaiter operator co_await() &&;

 private:
  explicit Routine(Handle h) : handle_(h) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

struct Routine::NestedAwaiter {
  Routine routine;
  std::uint64_t child = 0;
  bool await_ready() const noexcept { return !routine.Valid(); }
  bool await_suspend(Handle outer);
  void await_resume() const noexcept {}
};

inline Routine::NestedAwaiter Routine::operator co_await() && { return NestedAwaiter{std::move(*this)}; }

namespace RoutineAwait {
// The shared shape of the simple awaitables: always suspend, note what to wait for.
struct Base {
  bool await_ready() const noexcept { return false; }
  void await_resume() const noexcept {}
};
}  // namespace RoutineAwait

// Resumes in the next frame.
struct NextFrame : RoutineAwait::Base {
  void await_suspend(Routine::Handle h) const;
};

// Resumes in the first frame at least `seconds` of game (scaled) time later; never sooner
// than the next frame.
struct WaitForSeconds : RoutineAwait::Base {
  explicit WaitForSeconds(float s) : seconds(s) {}
  float seconds;
  void await_suspend(Routine::Handle h) const;
};

// As WaitForSeconds, in real (unscaled) time.
struct WaitForSecondsRealtime : RoutineAwait::Base {
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  float seconds;
  void await_suspend(Routine::Handle h) const;
};

// Resumes right after the next fixed step.
struct WaitForFixedUpdate : RoutineAwait::Base {
  void await_suspend(Routine::Handle h) const;
};

// Resumes at the end of this frame, after the render phase (in the end-of-frame phase), as a
// screen read-back or a "wait until everything has been drawn" needs. Awaited from inside
// that phase (a routine resumed there), it resumes at the end of the next frame.
struct WaitForEndOfFrame : RoutineAwait::Base {
  void await_suspend(Routine::Handle h) const;
};

// Resumes in the first later frame in which the condition holds (checked once a frame). A
// condition that throws is reported and ends the routine.
struct WaitUntil : RoutineAwait::Base {
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  std::function<bool()> condition;
  void await_suspend(Routine::Handle h);
};

// Resumes once the (already sent) request is done; null resumes in the next frame.
struct WaitForRequest : RoutineAwait::Base {
  explicit WaitForRequest(std::shared_ptr<HttpRequest> r) : request(std::move(r)) {}
  std::shared_ptr<HttpRequest> request;
  void await_suspend(Routine::Handle h);
};

}  // namespace Engine
