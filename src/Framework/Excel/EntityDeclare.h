#pragma once
// The declaration machinery of the configuration tables.
//
// A table is declared once, as a list of its columns in key order:
//
//   #define RpgChapter_COLUMNS(C, E) C(std::int64_t, Id) C(std::string, NameLang) ...
//   ENTITY_TABLE(RpgChapter)
//
// (in the table headers the list runs one column a line). An enum column is written
// E(std::int32_t, Type, ItemType): packed as its number, while the readable source may name
// the member (the names are in TableEnumNames).
//
// ENTITY_TABLE gives the row class RpgChapterEntity (public fields with defaults 0, empty,
// false) and the table class RpgChapterEntities with its Name "RpgChapter", Data, Instance and
// the framework's lookups. The letter keys ("A" for the first column, ...), the JSON reader and
// writer and the packer's column map all come from the same list (ENTITY_TABLE_DEFINE, in
// Entities/EntityTables.cpp), so order, keys and types cannot drift apart.
//
// Rows whose Id repeats by design name the columns that make a row unique:
//   ENTITY_TABLE(HeroLevel, "Id", "Sid")
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Framework/Excel/EntityColumns.h"
#include "Framework/Excel/EntityUtils.h"
#include "Runtime/DateTime.h"

#define ENTITY_FIELD(type, name) type name{};
#define ENTITY_ENUM_FIELD(type, name, enumType) type name{};

#define ENTITY_TABLE(Table, ...)                                                         \
  class Table##Entity : public EntityUtils::Entity {                                     \
   public:                                                                               \
    Table##_COLUMNS(ENTITY_FIELD, ENTITY_ENUM_FIELD)                                     \
    std::int64_t GetId() const override { return Id; }                                   \
    /* The packer's column map, in key order. */                                         \
    static const std::vector<EntityColumns::ColumnSpec>& Columns();                      \
    /* Fills the fields from a packed (letter-keyed) row object. */                      \
    void ReadColumns(const EntityColumns::Json& row);                                    \
    /* The row as JSON: letter keys, or the field names for readable output. */          \
    EntityColumns::Json WriteColumns(bool byName) const;                                 \
  };                                                                                     \
  class Table##Entities : public EntityUtils::Entities<Table##Entity> {                  \
   public:                                                                               \
    using Row = Table##Entity;                                                           \
    static constexpr const char* Name = #Table;                                          \
    std::vector<Table##Entity> Data;                                                     \
    /* The table as EntityManager holds it; null when it failed to load. */              \
    static const Table##Entities* Instance();                                            \
    /* The columns that identify a row (Id unless the declaration names others). */      \
    static std::vector<std::string> KeyColumns() {                                       \
      std::vector<std::string> keys{__VA_ARGS__};                                        \
      if (keys.empty()) keys.push_back("Id");                                            \
      return keys;                                                                       \
    }                                                                                    \
    /* Both out of line, so the JSON reader is compiled once per table, not per user. */ \
    static std::unique_ptr<Table##Entities> Parse(const std::string& plainText);         \
    EntityColumns::Json ToJson(bool byName) const;                                       \
                                                                                         \
   protected:                                                                            \
    const std::vector<Table##Entity>* Rows() const override { return &Data; }            \
  };

// The out-of-line members of a declared table (one use per table, in EntityTables.cpp).
#define ENTITY_SPEC(type, name) \
  columns.push_back(EntityColumns::MakeColumnSpec<type>(columns.size(), #name, nullptr));
#define ENTITY_ENUM_SPEC(type, name, enumType) \
  columns.push_back(EntityColumns::MakeColumnSpec<type>(columns.size(), #name, &TableEnumNames::enumType));
#define ENTITY_READ(type, name) EntityColumns::ReadColumn(row, column++, #name, name);
#define ENTITY_ENUM_READ(type, name, enumType) ENTITY_READ(type, name)
#define ENTITY_WRITE(type, name) \
  out[byName ? std::string(#name) : EntityColumns::Letter(column)] = EntityColumns::WriteValue(name); \
  ++column;
#define ENTITY_ENUM_WRITE(type, name, enumType) ENTITY_WRITE(type, name)

#define ENTITY_TABLE_DEFINE(Table)                                                 \
  const std::vector<EntityColumns::ColumnSpec>& Table##Entity::Columns() {         \
    static const std::vector<EntityColumns::ColumnSpec> all = [] {                 \
      std::vector<EntityColumns::ColumnSpec> columns;                              \
      Table##_COLUMNS(ENTITY_SPEC, ENTITY_ENUM_SPEC)                               \
      return columns;                                                              \
    }();                                                                           \
    return all;                                                                    \
  }                                                                                \
  void Table##Entity::ReadColumns(const EntityColumns::Json& row) {                \
    std::size_t column = 0;                                                        \
    Table##_COLUMNS(ENTITY_READ, ENTITY_ENUM_READ)                                 \
  }                                                                                \
  EntityColumns::Json Table##Entity::WriteColumns(bool byName) const {             \
    EntityColumns::Json out = EntityColumns::Json::object();                       \
    std::size_t column = 0;                                                        \
    Table##_COLUMNS(ENTITY_WRITE, ENTITY_ENUM_WRITE)                               \
    return out;                                                                    \
  }                                                                                \
  const Table##Entities* Table##Entities::Instance() {                             \
    return EntityManager::InstanceRef().GetTable<Table##Entities>();               \
  }                                                                                \
  std::unique_ptr<Table##Entities> Table##Entities::Parse(const std::string& plainText) { \
    return EntityTableCodec::Parse<Table##Entities>(plainText);                    \
  }                                                                                \
  EntityColumns::Json Table##Entities::ToJson(bool byName) const {                 \
    return EntityTableCodec::ToJson(*this, byName);                                \
  }

// Whole-table reading and writing, shared by every table class.
namespace EntityTableCodec {

template <class TTable>
std::unique_ptr<TTable> FromJson(const EntityColumns::Json& root) {
  using EntityColumns::ValueError;
  if (root.is_null()) return nullptr;
  if (!root.is_object()) throw ValueError(std::string("table ") + TTable::Name + ": the text is not a JSON object");
  auto table = std::make_unique<TTable>();
  const EntityColumns::Json* data = EntityColumns::FindMember(root, "Data");
  if (!data || data->is_null()) return table;
  if (!data->is_array()) throw ValueError(std::string("table ") + TTable::Name + ": Data is not an array");
  table->Data.reserve(data->size());
  for (std::size_t i = 0; i < data->size(); ++i) {
    const auto& row = (*data)[i];
    if (!row.is_object()) {
      throw ValueError(std::string("table ") + TTable::Name + ", row " + std::to_string(i) + ": not an object");
    }
    typename TTable::Row entity;
    try {
      entity.ReadColumns(row);
    } catch (const ValueError& e) {
      throw ValueError(std::string("table ") + TTable::Name + ", row " + std::to_string(i) + ": " + e.what());
    }
    table->Data.push_back(std::move(entity));
  }
  return table;
}

template <class TTable>
std::unique_ptr<TTable> Parse(const std::string& plainText) {
  return FromJson<TTable>(EntityColumns::Json::parse(plainText));
}

template <class TTable>
EntityColumns::Json ToJson(const TTable& table, bool byName) {
  EntityColumns::Json out = EntityColumns::Json::object();
  out["Name"] = TTable::Name;
  out["Data"] = EntityColumns::Json::array();
  for (const auto& row : table.Data) out["Data"].push_back(row.WriteColumns(byName));
  return out;
}

}  // namespace EntityTableCodec
