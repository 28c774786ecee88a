#include "Core/CloneContext.h"

namespace Engine {

namespace {
CloneContext* current = nullptr;
}

CloneContext::CloneContext() : previous_(current) { current = this; }
CloneContext::~CloneContext() { current = previous_; }

CloneContext* CloneContext::Current() noexcept { return current; }

void CloneContext::Remap() {
  // Stop noting first: the remap itself builds no handles, but be safe against re-entry.
  CloneContext* saved = current;
  current = previous_;
  for (RefBase* ref : refs_) {
    auto it = map_.find(Key(ref->id_));
    if (it != map_.end()) ref->id_ = it->second;
  }
  refs_.clear();
  current = saved;
}

void RefBase::Note() noexcept {
  if (CloneContext* c = CloneContext::Current()) {
    try {
      c->Note(this);
    } catch (...) {
      // Out of memory while noting: the handle keeps naming the original.
    }
  }
}

RefBase::~RefBase() {
  if (CloneContext* c = CloneContext::Current()) c->Forget(this);
}

}  // namespace Engine
