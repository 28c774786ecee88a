#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

bool GuardedInvoke(const char* where, const std::function<void()>& call) noexcept;

// A multicast event. Handlers are added and removed by token; a handler may remove itself
// (or any other) while the event is being raised: removed handlers are not called again,
// handlers added during a raise are called from the next raise on. A raise takes its handlers
// before the first one runs, so a handler may also move the event (a list of them growing).
// Two kinds of handler: run-time ones (Add), which belong to the code that added them, and
// wired ones (AddWired), which are part of the object's set-up as a layout or a builder wires
// it. A copy (a cloned component's event) has only the wired handlers, under the same tokens,
// in slots of its own: removing one from the copy leaves the original as it was. A wired
// handler holds the objects it calls by handle (Core/WiredCall.h), never by pointer, so that a
// copy made by Instantiate calls the clones of the objects it names.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Token = std::uint64_t;

  Event() = default;
  Event(const Event& other) : lastToken_(other.lastToken_) { CopySlots(other); }
  Event& operator=(const Event& other) {
    if (this != &other) {
      Clear();
      lastToken_ = other.lastToken_;
      CopySlots(other);
    }
    return *this;
  }
  Event(Event&&) noexcept = default;
  Event& operator=(Event&&) noexcept = default;
  ~Event() = default;

  Token Add(Handler handler) { return Insert(std::move(handler), false); }
  Token AddWired(Handler handler) { return Insert(std::move(handler), true); }

  bool Remove(Token token) {
    auto it = std::find_if(slots_.begin(), slots_.end(), [&](const auto& s) { return s->token == token; });
    if (it == slots_.end()) return false;
    (*it)->alive = false;
    slots_.erase(it);
    return true;
  }

  void Clear() {
    for (auto& s : slots_) s->alive = false;
    slots_.clear();
  }

  std::size_t Count() const { return slots_.size(); }
  std::size_t WiredCount() const {
    return static_cast<std::size_t>(std::count_if(slots_.begin(), slots_.end(), [](const auto& s) { return s->wired; }));
  }
  bool Empty() const { return slots_.empty(); }

  // Each handler runs inside a guard: one that throws is reported and the others still run.
  void Raise(Args... args) const {
    auto snapshot = slots_;
    for (const auto& s : snapshot) {
      if (!s->alive) continue;
      GuardedInvoke("event handler", [&] { s->handler(args...); });
    }
  }

  // For the engine's own log only, where a guard would report into itself.
  void RaiseUnguarded(Args... args) const noexcept {
    auto snapshot = slots_;
    for (const auto& s : snapshot) {
      if (!s->alive) continue;
      try {
        s->handler(args...);
      } catch (...) {
      }
    }
  }

 private:
  struct Slot {
    Token token;
    Handler handler;
    bool wired;
    bool alive;
  };
  Token Insert(Handler handler, bool wired) {
    auto slot = std::make_shared<Slot>(Slot{++lastToken_, std::move(handler), wired, true});
    slots_.push_back(slot);
    return slot->token;
  }
  void CopySlots(const Event& other) {
    for (const auto& s : other.slots_) {
      if (s->wired) slots_.push_back(std::make_shared<Slot>(Slot{s->token, s->handler, true, true}));
    }
  }
  std::vector<std::shared_ptr<Slot>> slots_;
  Token lastToken_ = 0;
};

}  // namespace Engine
