#pragma once
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "Framework/Excel/EntityUtils.h"

// The manager base arrives with the singleton framework; until then the manager is a plain
// class with a process-wide instance. The caching below is the same either way.
#if __has_include("Framework/Common/SingletonComponent.h")
#include "Framework/Common/SingletonComponent.h"
#define CLAWRUN_ENTITY_MANAGER_IS_COMPONENT 1
#endif

// Owner and cache of the configuration tables: each table is loaded on first use and kept for
// as long as this instance lives. A failed load is kept too (as null) and never retried, so a
// broken resource is read and logged once, not on every lookup.
class EntityManager
#ifdef CLAWRUN_ENTITY_MANAGER_IS_COMPONENT
    : public SingletonComponent<EntityManager>
#endif
{
 public:
  EntityManager() = default;
  // The cache owns its tables and is never copied (a cloned scene object gets no copy of it).
  EntityManager(const EntityManager&) = delete;
  EntityManager& operator=(const EntityManager&) = delete;

#ifndef CLAWRUN_ENTITY_MANAGER_IS_COMPONENT
  static EntityManager& Instance() {
    static EntityManager instance;
    return instance;
  }
#endif

  // The live instance as a reference, whatever form the singleton accessor returns it in.
  static EntityManager& InstanceRef() { return Deref(Instance()); }

  // The cached table of class T, loaded on first use; null when it failed to load.
  template <class T>
  const T* GetTable() {
    const std::type_index key(typeid(T));
    auto it = Tables.find(key);
    if (it == Tables.end()) {
      it = Tables.emplace(key, EntityUtils::LoadTable<T>()).first;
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

 private:
  template <class R>
  static EntityManager& Deref(R&& instance) {
    if constexpr (requires { *instance; }) {
      return *instance;
    } else {
      return instance;
    }
  }

  std::unordered_map<std::type_index, std::unique_ptr<EntityUtils::EntitiesBase>> Tables;
};
