/*
 * Turns the one table list into a catalogue whose entries reach each table's columns and reader
 * through plain function pointers, so callers need no table type.
 */
#include "Entities/EntityTables.h"

#include "Framework/Managers/EntityManager.h"

ENTITY_TABLE_LIST(ENTITY_TABLE_DEFINE)

namespace {

template <class T>
EntityColumns::Json ReadableFromPacked(const std::string& plainText) {
  auto table = T::Parse(plainText);
  // A falsy parse result becomes JSON null, so callers must tell null from a table.
  if (!table) return EntityColumns::Json(nullptr);
  return table->ToJson(true);
}

}  // namespace

#define ENTITY_TABLE_INFO(Table) \
  EntityTableInfo{Table##Entities::Name, &Table##Entity::Columns, Table##Entities::KeyColumns(), \
                  &ReadableFromPacked<Table##Entities>},

const std::vector<EntityTableInfo>& EntityTables::All() {
  // Built on the first call and never changed, so pointers from Find stay valid until static
  // destruction.
  static const std::vector<EntityTableInfo> all{ENTITY_TABLE_LIST(ENTITY_TABLE_INFO)};
  return all;
}

const EntityTableInfo* EntityTables::Find(const std::string& name) {
  for (const auto& info : All()) {
    if (info.name == name) return &info;
  }
  return nullptr;
}
