#pragma once
// The texts of one language: tag -> text, read from the language's XML file. The root element
// holds <text tag="..." value="..."/> children; other children and attributes are ignored.
// Parse stops at the first fault (malformed XML, a missing attribute, a tag met twice), keeps
// what it read before it and says why; the manager and the content checker read files alike.
#include <string>
#include <unordered_map>

class LocalizedTextTable {
 public:
  static inline const std::string ElementName = "text";
  static inline const std::string TagAttribute = "tag";
  static inline const std::string TextAttribute = "value";

  // False on a fault; `error` then names it.
  bool Parse(const std::string& xmlText, std::string& error);

  // Null when the tag has no entry.
  const std::string* Find(const std::string& tag) const;
  const std::unordered_map<std::string, std::string>& Entries() const { return entries_; }
  std::size_t Size() const { return entries_.size(); }

 private:
  std::unordered_map<std::string, std::string> entries_;
};
