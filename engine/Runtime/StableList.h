#pragma once
#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

// A list that stays safe to walk while its items come and go: an item is taken out by marking
// it gone (the list asks `IsGone`) and calling NoteGone; items added during a walk are first
// visited by the next walk. The gone ones stay in place as holes (so every index stays valid)
// until a compaction: at the end of each walk, at the end of a Hold once the holes are at
// least half the list, or an explicit Compact by the owner after a batch of removals; so
// taking out K items costs O(K), not O(K·N). The frame loop's
// component list, the routines, the tweens and the animators are kept in one of these.
//
// `OnMoved(item, index)` is called for every item whose index changed in a compaction, for
// lists whose items remember their place.
template <class T, class IsGone, class OnMoved = void>
class StableList {
 public:
  // Holds compaction off while alive (for work that may re-enter the list outside ForEach).
  class Hold {
   public:
    explicit Hold(StableList& list) : list_(list) { ++list_.walking_; }
    // Compacting after each of many single removals would cost a walk each: the holes wait
    // for the next walk unless they are many.
    ~Hold() {
      --list_.walking_;
      if (list_.holes_ * 2 >= list_.items_.size()) list_.Compact();
    }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

   private:
    StableList& list_;
  };

  std::size_t Add(T item) {
    items_.push_back(std::move(item));
    return items_.size() - 1;
  }

  // Visits the items present when the walk began that are not gone when reached.
  template <class F>
  void ForEach(F&& visit) {
    {
      Hold hold(*this);
      const std::size_t n = items_.size();
      for (std::size_t i = 0; i < n && i < items_.size(); ++i) {
        if (!IsGone{}(items_[i])) visit(items_[i]);
      }
    }
    Compact();
  }

  // An item was marked gone: it is erased by the next compaction.
  void NoteGone() { ++holes_; }

  std::size_t size() const { return items_.size(); }
  T& operator[](std::size_t index) { return items_[index]; }
  const T& operator[](std::size_t index) const { return items_[index]; }
  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  // Takes every item out at once (teardown).
  std::vector<T> TakeAll() {
    holes_ = 0;
    return std::exchange(items_, {});
  }

  // Erases the gone items unless a walk is running (that walk's end compacts instead).
  void Compact() {
    if (walking_ != 0 || holes_ == 0) return;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < items_.size(); ++i) {
      if (IsGone{}(items_[i])) continue;
      if (kept != i) items_[kept] = std::move(items_[i]);
      if constexpr (!std::is_void_v<OnMoved>) {
        if (kept != i) OnMoved{}(items_[kept], kept);
      }
      ++kept;
    }
    items_.resize(kept);
    holes_ = 0;
  }

 private:
  std::vector<T> items_;
  int walking_ = 0;
  std::size_t holes_ = 0;  // noted since the last compaction (an upper bound)
};

}  // namespace Engine
