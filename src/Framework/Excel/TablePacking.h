#pragma once
#include <optional>
#include <string>
#include <vector>

#include "Entities/EntityTables.h"

// One fault of a readable table source.
struct TablePackError {
  std::string file;
  int row = 0;  // 1 for the first row of Data; 0 for the file as a whole
  std::string rowId;
  std::string member;
  std::string message;

  std::string ToString() const;
};

struct TablePackResult {
  std::string plainText;  // the compact letter-keyed JSON; empty when there are errors
  std::vector<TablePackError> errors;

  bool Ok() const { return errors.empty(); }
};

// The packer's rules, the inverse of the game's table loader: a readable source (rows keyed by
// field names) becomes the compact letter-keyed JSON that the game reads.
//
// Source format: one JSON object {"Data": [ {row}, ... ]}, optionally with "Name" (which must
// be the table's name). A member whose name starts with "_" is a comment, in the object and in
// the rows. Every other member must name a column exactly; enum columns take the member name or
// its number; dates are ISO 8601 texts with "Z" or an offset; null stands for an absent text or
// array. Every row needs its key columns (Id, or the table's own), and no two rows may share them.
class TablePacking {
 public:
  static TablePackResult Pack(const EntityTableInfo& table, const std::string& sourceText, const std::string& file);

  // The packed resource text: the plain text enciphered with the game's cipher and settings.
  static std::optional<std::string> Encipher(const std::string& plainText);

  // A packed resource text read back with the game's reader, as readable JSON keyed by field
  // names. Throws when the text does not decipher or does not load.
  static EntityColumns::Json Unpack(const EntityTableInfo& table, const std::string& resourceText);
};
