#pragma once
#include <unordered_map>
#include <unordered_set>

#include "Core/Ref.h"

namespace Engine {

// Active while a tree of objects is copied for Instantiate. It notes every handle built during
// the copy (handles destroyed meanwhile are forgotten again) and maps original ids to their
// clones; Remap then points the noted handles that name an original at its clone, which is how
// a cloned widget keeps referring to its own children and not to the template's.
class CloneContext {
 public:
  CloneContext();
  ~CloneContext();
  CloneContext(const CloneContext&) = delete;
  CloneContext& operator=(const CloneContext&) = delete;

  void Map(ObjectId original, ObjectId clone) { map_[Key(original)] = clone; }
  void Remap();
  // The clone of an original, or the original's id when it was not cloned.
  ObjectId CloneOf(ObjectId original) const {
    auto it = map_.find(Key(original));
    return it == map_.end() ? original : it->second;
  }

  static CloneContext* Current() noexcept;
  void Note(RefBase* ref) { refs_.insert(ref); }
  void Forget(RefBase* ref) noexcept { refs_.erase(ref); }

 private:
  static unsigned long long Key(ObjectId id) {
    return (static_cast<unsigned long long>(id.index) << 32) | id.generation;
  }
  CloneContext* previous_;
  std::unordered_map<unsigned long long, ObjectId> map_;
  std::unordered_set<RefBase*> refs_;
};

}  // namespace Engine
