#pragma once
#include <cstdint>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Framework/Utils/DebugUtils.h"
#include "Runtime/OrderedMap.h"

// The framework of the configuration tables: the bases every table and row stands on and the
// loader that turns a packed text resource into a table object.
class EntityUtils {
 public:
  // The non-generic base, so that tables of every type can be kept in one map.
  class EntitiesBase {
   public:
    virtual ~EntitiesBase() = default;
  };

  // The base of every row: rows are keyed by a 64-bit Id.
  class Entity {
   public:
    virtual ~Entity() = default;
    virtual std::int64_t GetId() const { return 0; }
  };

  // The base of every table class, generic over its row type.
  template <class T>
  class Entities : public EntitiesBase {
   public:
    // The first row, in table order, whose GetId is `id`; null when none matches.
    const T* FindById(std::int64_t id) const {
      const std::vector<T>* rows = Rows();
      if (!rows) return nullptr;
      for (const T& row : *rows) {
        if (row.GetId() == id) return &row;
      }
      return nullptr;
    }
    const T* operator[](std::int64_t id) const { return FindById(id); }

    // Every row keyed by its GetId, in table order. A second row of one id throws.
    Engine::OrderedMap<std::int64_t, const T*> ToIdMap() const {
      Engine::OrderedMap<std::int64_t, const T*> map;
      if (const std::vector<T>* rows = Rows()) {
        for (const T& row : *rows) {
          if (!map.Insert(row.GetId(), &row)) {
            throw std::invalid_argument("two rows with the id " + std::to_string(row.GetId()));
          }
        }
      }
      return map;
    }

   protected:
    // The table's rows; every table class returns its Data list.
    virtual const std::vector<T>* Rows() const { return nullptr; }
  };

  // Reads, deciphers and parses the table of class T. Never throws: every failure is logged
  // and gives null, as does a text whose JSON is the literal null.
  template <class T>
  static std::unique_ptr<T> LoadTable() {
    if constexpr (!requires { T::Name; }) {
      return nullptr;
    } else {
      try {
        return T::Parse(LoadPlainText(T::Name));
      } catch (...) {
        DebugUtils::LogException(std::current_exception());
        return nullptr;
      }
    }
  }

  // The plain JSON text of a table's resource; throws when it is missing or does not decipher.
  static std::string LoadPlainText(const std::string& tableName);
};
