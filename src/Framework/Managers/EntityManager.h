#pragma once
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "Framework/Common/SingletonComponent.h"
#include "Framework/Excel/EntityUtils.h"

// Owner and cache of the configuration tables: each table is loaded on first use and kept for
// as long as this instance lives. A failed load is kept too (as null) and never retried, so a
// broken resource is read and logged once, not on every lookup. Tables already loaded before
// any manager came up (the start-up check's) can be handed over, so that a start reads and
// parses each table once: the first instance that asks for one takes it from that hand-over.
class EntityManager : public SingletonComponent<EntityManager> {
 public:
  using TableMap = std::unordered_map<std::type_index, std::unique_ptr<EntityUtils::EntitiesBase>>;

  EntityManager() = default;
  // The cache owns its tables and is never copied (a cloned scene object gets no copy of it).
  EntityManager(const EntityManager&) = delete;
  EntityManager& operator=(const EntityManager&) = delete;

  // The live instance as a reference.
  static EntityManager& InstanceRef() { return *Instance(); }

  // The cached table of class T, loaded on first use; null when it failed to load.
  template <class T>
  const T* GetTable() {
    const std::type_index key(typeid(T));
    auto it = Tables.find(key);
    if (it == Tables.end()) {
      auto handed = HandedOver().find(key);
      if (handed != HandedOver().end()) {
        it = Tables.emplace(key, std::move(handed->second)).first;
        HandedOver().erase(handed);
      } else {
        it = Tables.emplace(key, EntityUtils::LoadTable<T>()).first;
      }
    }
    return static_cast<const T*>(it->second.get());
  }

  // The table of class T, or an empty table when it failed to load: for code that walks a
  // table and must not meet a null.
  template <class T>
  const T& TableOrEmpty() {
    if (const T* table = GetTable<T>()) return *table;
    static const T empty{};
    return empty;
  }

  // Tables loaded (and checked) by whoever came first, keyed by their class; each is taken
  // once, by the first instance that asks for it. Replaces what was handed over before.
  static void HandOver(TableMap tables) { HandedOver() = std::move(tables); }
  // Forgets what was handed over and not yet taken (tests, a start that stopped).
  static void DropHandedOver() { HandedOver().clear(); }

 private:
  static TableMap& HandedOver() {
    static TableMap tables;
    return tables;
  }

  TableMap Tables;
};
