/*
 * Converts a readable table source into compact letter-keyed JSON, enciphers that text, and reads
 * an enciphered text back. Pack gathers faults in a list instead of throwing, and stops early only
 * when the structure leaves no rows to look at, so one run can report many mistakes. Its plain
 * text is filled only when the list is empty; that text is what Encipher takes, and Unpack goes
 * the other way.
 */
#include "Framework/Excel/TablePacking.h"

#include <set>
#include <stdexcept>

#include "Framework/Utils/EncryptUtils.h"

using EntityColumns::Json;

// Row 3 with the rowId "Id 5" and the member "Sid" reads as: file: row 3 (Id 5): member "Sid":
// message. With row 0 the row part is left out, rowId included.
std::string TablePackError::ToString() const {
  std::string text = file;
  if (row > 0) {
    text += ": row " + std::to_string(row);
    if (!rowId.empty()) text += " (" + rowId + ")";
  }
  if (!member.empty()) text += ": member \"" + member + "\"";
  return text + ": " + message;
}

namespace {

// An empty name is not a comment, so it goes on to be checked like any other member.
bool IsComment(const std::string& name) { return !name.empty() && name[0] == '_'; }

const EntityColumns::ColumnSpec* FindColumn(const std::vector<EntityColumns::ColumnSpec>& columns,
                                            const std::string& name) {
  for (const auto& c : columns) {
    if (c.name == name) return &c;
  }
  return nullptr;
}

std::string ColumnNames(const std::vector<EntityColumns::ColumnSpec>& columns) {
  std::string names;
  for (const auto& c : columns) names += (names.empty() ? "" : ", ") + c.name;
  return names;
}

// "Id 5" or "Id 5, Sid 2", from the raw source values, for messages.
std::string DescribeKey(const Json& row, const std::vector<std::string>& keys) {
  std::string text;
  for (const auto& k : keys) {
    auto it = row.find(k);
    if (it == row.end()) continue;
    text += (text.empty() ? "" : ", ") + k + " " + it->dump();
  }
  return text;
}

}  // namespace

TablePackResult TablePacking::Pack(const EntityTableInfo& table, const std::string& sourceText,
                                   const std::string& file) {
  TablePackResult result;
  auto fail = [&](int row, const std::string& rowId, const std::string& member, const std::string& message) {
    result.errors.push_back(TablePackError{file, row, rowId, member, message});
  };

  // The JSON reader keeps the last of two members of one name; in a source that is a slip
  // (a pasted line), so name it.
  std::vector<std::set<std::string>> openObjects;
  std::set<std::string> repeated;
  // Keeps a stack with one set of names per open object, so "Id" in two rows is fine while {"Id":
  // 1, "Id": 2} is caught. Returning true tells the parser to keep the value.
  auto watch = [&](int, Json::parse_event_t event, Json& parsed) {
    if (event == Json::parse_event_t::object_start) {
      openObjects.emplace_back();
    } else if (event == Json::parse_event_t::object_end && !openObjects.empty()) {
      openObjects.pop_back();
    } else if (event == Json::parse_event_t::key && !openObjects.empty()) {
      const auto name = parsed.get<std::string>();
      if (!openObjects.back().insert(name).second) repeated.insert(name);
    }
    return true;
  };
  Json root;
  try {
    root = Json::parse(sourceText, watch);
  } catch (const std::exception& e) {
    fail(0, "", "", std::string("not valid JSON: ") + e.what());
    return result;
  }
  // Does not return, so the checks below still add their faults to the same result. A name
  // repeated in several objects is listed once, because the names are in a set.
  for (const auto& name : repeated) fail(0, "", name, "written twice in one object");
  if (!root.is_object()) {
    fail(0, "", "", "the source must be one JSON object with a \"Data\" array");
    return result;
  }
  const Json* data = nullptr;
  for (auto it = root.begin(); it != root.end(); ++it) {
    const std::string& name = it.key();
    if (IsComment(name)) continue;
    if (name == "Data") {
      data = &it.value();
    } else if (name == "Name") {
      if (!it->is_string() || it->get<std::string>() != table.name) {
        fail(0, "", name, "must be \"" + table.name + "\"");
      }
    } else {
      fail(0, "", name, "unknown member (the source holds \"Data\" and optionally \"Name\")");
    }
  }
  if (!data) {
    fail(0, "", "", "no \"Data\" array");
    return result;
  }
  if (!data->is_array()) {
    fail(0, "", "Data", "must be an array of row objects");
    return result;
  }

  const auto& columns = table.columns();
  Json packedRows = Json::array();
  std::set<std::string> seenKeys;
  for (std::size_t i = 0; i < data->size(); ++i) {
    const Json& row = (*data)[i];
    // Counted from 1, since row 0 in an error means the file as a whole.
    const int rowNumber = static_cast<int>(i) + 1;
    if (!row.is_object()) {
      fail(rowNumber, "", "", "a row must be an object");
      continue;
    }
    const std::string rowId = DescribeKey(row, table.keyColumns);
    Json packed = Json::object();
    // Cleared by the first fault in the row; it then holds back follow-on messages. An Id of the
    // wrong type, for instance, is not also reported as missing.
    bool rowOk = true;
    for (auto it = row.begin(); it != row.end(); ++it) {
      const std::string& name = it.key();
      if (IsComment(name)) continue;
      const auto* column = FindColumn(columns, name);
      if (!column) {
        fail(rowNumber, rowId, name, "unknown member; the columns are " + ColumnNames(columns));
        rowOk = false;
        continue;
      }
      // A null in a nullable column is left out of the packed row; in any other column it goes to
      // pack like an ordinary value.
      if (it->is_null() && column->nullable) continue;
      try {
        packed[column->letter] = column->pack(it.value(), column->enumNames);
      } catch (const EntityColumns::ValueError& e) {
        fail(rowNumber, rowId, name, std::string(e.what()) + " (the column holds a " + column->typeName + ")");
        rowOk = false;
      }
    }
    // Keep the packed members in column order, so the text is stable whatever the source order.
    Json ordered = Json::object();
    for (const auto& c : columns) {
      auto found = packed.find(c.letter);
      if (found != packed.end()) ordered[c.letter] = *found;
    }
    // Built from the packed values, not the source text. The "|" after each part keeps composite
    // keys apart: 1 and 23 give "1|23|", while 12 and 3 give "12|3|".
    std::string key;
    for (const auto& k : table.keyColumns) {
      const auto* column = FindColumn(columns, k);
      auto found = column ? ordered.find(column->letter) : ordered.end();
      if (found == ordered.end()) {
        if (rowOk) fail(rowNumber, rowId, k, "missing; every row needs it");
        rowOk = false;
        continue;
      }
      key += found->dump() + "|";
    }
    // Only faultless rows enter the set, so a row is never called a duplicate of one that was
    // itself rejected.
    if (rowOk && !seenKeys.insert(key).second) {
      fail(rowNumber, rowId, "", "duplicate " + (table.keyColumns.size() == 1 ? table.keyColumns[0] : std::string("key")) +
                                     ": an earlier row has the same " + rowId);
    }
    // Faulty rows are added as well, which does no harm: a single error discards the whole list
    // below.
    packedRows.push_back(std::move(ordered));
  }
  if (!result.Ok()) return result;

  Json out = Json::object();
  // Written from the table's own name, so it is present even when the source left "Name" out.
  out["Name"] = table.name;
  out["Data"] = std::move(packedRows);
  result.plainText = out.dump();
  return result;
}

std::optional<std::string> TablePacking::Encipher(const std::string& plainText) {
  return EncryptUtils::Encrypt(plainText);
}

// Exceptions from readableFromPacked pass through to the caller, next to the one thrown here.
Json TablePacking::Unpack(const EntityTableInfo& table, const std::string& resourceText) {
  auto plain = EncryptUtils::Decrypt(resourceText);
  if (!plain) throw std::runtime_error("the text of table " + table.name + " does not decipher");
  return table.readableFromPacked(*plain);
}
