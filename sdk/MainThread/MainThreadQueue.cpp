#include "MainThread/MainThreadQueue.h"

#include <mutex>
#include <utility>
#include <vector>

#include "Core/Application.h"

namespace Sdk {

namespace {

struct State {
  std::mutex lock;
  std::vector<std::function<void()>> pending;
  std::thread::id mainThread = std::this_thread::get_id();
  bool hooked = false;
};

State& S() {
  static State s;
  return s;
}

// The frame's input phase drains the queue; added once, it stays across engine resets.
void HookFrame() {
  State& s = S();
  {
    std::lock_guard<std::mutex> guard(s.lock);
    if (s.hooked) return;
    s.hooked = true;
  }
  Engine::Application::Phase(Engine::FramePhase::Input).Add([] { MainThreadQueue::Drain(); });
}

// Installed before main, on the thread that runs the frame loop.
[[maybe_unused]] const bool kHooked = (HookFrame(), true);

}  // namespace

void MainThreadQueue::Post(std::function<void()> callback) {
  if (!callback) return;
  State& s = S();
  std::lock_guard<std::mutex> guard(s.lock);
  s.pending.push_back(std::move(callback));
}

void MainThreadQueue::Drain() {
  State& s = S();
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard<std::mutex> guard(s.lock);
    s.mainThread = std::this_thread::get_id();
    batch.swap(s.pending);
  }
  for (auto& callback : batch) Engine::GuardedInvoke("service callback", callback);
}

std::size_t MainThreadQueue::PendingCount() {
  State& s = S();
  std::lock_guard<std::mutex> guard(s.lock);
  return s.pending.size();
}

bool MainThreadQueue::IsMainThread() {
  State& s = S();
  std::lock_guard<std::mutex> guard(s.lock);
  return s.mainThread == std::this_thread::get_id();
}

void MainThreadQueue::Reset() {
  State& s = S();
  std::lock_guard<std::mutex> guard(s.lock);
  s.pending.clear();
}

}  // namespace Sdk
