/*
 * One process-wide state, guarded by a mutex, holds the pending work and the main thread's id.
 * Post appends to it from any thread, and Drain, hooked into the input phase by Install, takes the
 * whole batch and runs it.
 */
#include "AdNetwork/MainThreadQueue.h"

#include <mutex>
#include <utility>
#include <vector>

#include "Core/Application.h"
#include "Runtime/Event.h"

namespace Sdk {
namespace {

struct State {
  std::mutex mutex;
  std::vector<std::function<void()>> pending;
  std::thread::id mainThread = std::this_thread::get_id();
  bool installed = false;
};

State& S() {
  static State state;
  return state;
}

}  // namespace

void MainThreadQueue::Install() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  // Set on every call, even when the hook is already in place: the latest caller counts as the
  // main thread.
  s.mainThread = std::this_thread::get_id();
  if (s.installed) return;
  s.installed = true;
  Engine::Application::Phase(Engine::FramePhase::Input).Add([] { Drain(); });
}

bool MainThreadQueue::IsMainThread() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  return std::this_thread::get_id() == s.mainThread;
}

void MainThreadQueue::Post(std::function<void()> work) {
  if (!work) return;
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.pending.push_back(std::move(work));
}

void MainThreadQueue::RunOnMain(std::function<void()> work) {
  if (!work) return;
  if (IsMainThread()) {
    work();
    return;
  }
  Post(std::move(work));
}

void MainThreadQueue::Drain() {
  std::vector<std::function<void()>> batch;
  {
    State& s = S();
    // The lock covers only the swap. Work that calls Post while the batch runs would otherwise
    // deadlock on this non-recursive mutex.
    std::lock_guard lock(s.mutex);
    batch.swap(s.pending);
  }
  for (auto& work : batch) Engine::GuardedInvoke("main-thread work", work);
}

std::size_t MainThreadQueue::PendingCount() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  return s.pending.size();
}

void MainThreadQueue::Clear() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.pending.clear();
}

}  // namespace Sdk
