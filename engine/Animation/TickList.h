#pragma once
// The components of one kind that tick in the animation phase, in the order they were enabled.
// A component joins in its OnEnable and leaves in its OnDisable, passing the serial it keeps
// for this list; a destroyed one reads null. A walk visits the members present when it began
// that are still members when reached; one joining meanwhile is first ticked by the next walk,
// and one that leaves and joins again is visited once. Nothing is copied per walk: leaving
// marks the entry, which the list erases once no walk runs. Main thread only.
#include <cstdint>

#include "Core/Ref.h"
#include "Runtime/StableList.h"

namespace Engine {

template <class T>
class TickList {
 public:
  void Join(T* member, std::uint32_t& serial) { list_.Add(Entry{Ref<T>(member), &serial, ++serial}); }
  void Leave(std::uint32_t& serial) {
    ++serial;
    list_.NoteGone();
  }

  template <class F>
  void ForEach(F&& visit) {
    list_.ForEach([&visit](const Entry& e) { visit(e.member.Get()); });
  }

  // Forgets every member (engine shutdown).
  void Clear() { list_.TakeAll(); }

 private:
  struct Entry {
    Ref<T> member;
    const std::uint32_t* serial;  // the member's own, read only while the member lives
    std::uint32_t joined;
  };
  struct IsGone {
    bool operator()(const Entry& e) const { return !e.member || *e.serial != e.joined; }
  };
  StableList<Entry, IsGone> list_;
};

}  // namespace Engine
