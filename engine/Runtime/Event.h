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
// handlers added during a raise are called from the next raise on. A copy (a cloned component's
// event) has the same handlers under the same tokens in slots of its own: removing one from
// the copy leaves the original as it was.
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

  Token Add(Handler handler) {
    auto slot = std::make_shared<Slot>(Slot{++lastToken_, std::move(handler), true});
    slots_.push_back(slot);
    return slot->token;
  }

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
    bool alive;
  };
  void CopySlots(const Event& other) {
    slots_.reserve(other.slots_.size());
    for (const auto& s : other.slots_) slots_.push_back(std::make_shared<Slot>(Slot{s->token, s->handler, true}));
  }
  std::vector<std::shared_ptr<Slot>> slots_;
  Token lastToken_ = 0;
};

}  // namespace Engine
