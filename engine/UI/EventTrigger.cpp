#include "UI/EventTrigger.h"

namespace Engine {

EventTrigger::Entry* EventTrigger::FindEntry(EventTriggerType type) {
  for (Entry& e : triggers_) {
    if (e.eventID == type) return &e;
  }
  return nullptr;
}

void EventTrigger::Raise(EventTriggerType type, PointerEventData& data) {
  // By index: a callback may add entries (a raise has taken its handlers before the first runs,
  // so the entry may move meanwhile).
  for (std::size_t i = 0; i < triggers_.size(); ++i) {
    if (triggers_[i].eventID == type) triggers_[i].callback.Raise(data);
  }
}

}  // namespace Engine
