#pragma once
#include <functional>
#include <utility>
#include <vector>

// The handlers one component has added to events, so that they all come off together (on
// disable). A copy starts empty: a cloned component subscribes for itself. Main thread only.
class EventSubscriptions {
 public:
  EventSubscriptions() = default;
  EventSubscriptions(const EventSubscriptions&) {}
  EventSubscriptions& operator=(const EventSubscriptions&) { return *this; }
  ~EventSubscriptions() = default;

  template <class Event, class Handler>
  void Add(Event& event, Handler handler) {
    auto token = event.Add(std::move(handler));
    undo_.push_back([&event, token] { event.Remove(token); });
  }

  // For an event reached only through an add function: keeps the token it returned and the
  // matching remove function.
  template <class Token, class Remove>
  void Keep(Token token, Remove remove) {
    undo_.push_back([token, remove] { remove(token); });
  }

  void Clear() {
    for (auto& undo : undo_) undo();
    undo_.clear();
  }

  bool Empty() const { return undo_.empty(); }

 private:
  std::vector<std::function<void()>> undo_;
};
