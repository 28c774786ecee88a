#include "Storage/PendingPreferenceStore.h"

namespace Engine {

namespace {

// Keeps its entries in memory only; a flush always succeeds.
class MemoryPreferenceStore final : public PendingPreferenceStore {
 protected:
  bool Commit(const Changes&) override { return true; }
};

}  // namespace

std::unique_ptr<PreferenceStore> MakeMemoryPreferenceStore() { return std::make_unique<MemoryPreferenceStore>(); }

}  // namespace Engine
