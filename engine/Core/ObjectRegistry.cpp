/*
 * Maps ids to object pointers through a vector of slots and a list of freed indices. A lookup
 * answers only while the id's generation matches its slot, so ids of destroyed objects read as
 * null.
 */
#include "Core/ObjectRegistry.h"

#include <vector>

namespace Engine {

namespace {

struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 0;
};

struct Table {
  std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 stays empty: the null id
  std::vector<std::uint32_t> free;
  std::size_t live = 0;
};

Table& TheTable() {
  // Never destroyed, so objects that outlive static teardown can still leave it.
  static Table& table = *new Table;
  return table;
}

}  // namespace

ObjectId ObjectRegistry::Register(Object* object) {
  Table& t = TheTable();
  std::uint32_t index;
  if (!t.free.empty()) {
    index = t.free.back();
    t.free.pop_back();
  } else {
    index = static_cast<std::uint32_t>(t.slots.size());
    t.slots.emplace_back();
  }
  Slot& slot = t.slots[index];
  slot.object = object;
  // If slot 5 is freed at generation 1 and taken again, the newcomer gets {5, 2}, and a lookup of
  // {5, 1} gives null.
  ++slot.generation;
  ++t.live;
  return ObjectId{index, slot.generation};
}

void ObjectRegistry::Unregister(ObjectId id) noexcept {
  Table& t = TheTable();
  if (id.index == 0 || id.index >= t.slots.size()) return;
  Slot& slot = t.slots[id.index];
  // A repeated call stops here, so an index cannot enter the free list twice and be given to two
  // objects.
  if (slot.generation != id.generation || slot.object == nullptr) return;
  slot.object = nullptr;
  --t.live;
  t.free.push_back(id.index);
}

Object* ObjectRegistry::Lookup(ObjectId id) noexcept {
  Table& t = TheTable();
  if (id.index == 0 || id.index >= t.slots.size()) return nullptr;
  const Slot& slot = t.slots[id.index];
  return slot.generation == id.generation ? slot.object : nullptr;
}

std::size_t ObjectRegistry::liveCount() noexcept { return TheTable().live; }

}  // namespace Engine
