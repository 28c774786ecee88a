/*
 * Reads one language's XML into a map with pugixml and answers lookups from it. Parse empties the
 * map first, so a table can be read again without mixing two files.
 */
#include "Framework/Localization/LocalizedTextTable.h"

#include <pugixml.hpp>

bool LocalizedTextTable::Parse(const std::string& xmlText, std::string& error) {
  entries_.clear();
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(xmlText.data(), xmlText.size());
  if (!parsed) {
    error = std::string("the XML does not parse: ") + parsed.description() + " at offset " +
            std::to_string(parsed.offset);
    return false;
  }
  const pugi::xml_node root = doc.document_element();
  for (pugi::xml_node node : root.children(ElementName.c_str())) {
    const pugi::xml_attribute tag = node.attribute(TagAttribute.c_str());
    const pugi::xml_attribute text = node.attribute(TextAttribute.c_str());
    if (!tag || !text) {
      error = "an element at offset " + std::to_string(node.offset_debug()) + " lacks its '" +
              (tag ? TextAttribute : TagAttribute) + "' attribute";
      return false;
    }
    // emplace never overwrites: for a tag met twice the first text stays, and the false result
    // ends the parse.
    if (!entries_.emplace(tag.value(), text.value()).second) {
      error = std::string("the tag '") + tag.value() + "' occurs twice";
      return false;
    }
  }
  return true;
}

// The pointer leads into the map itself and is good only until the next Parse clears it.
const std::string* LocalizedTextTable::Find(const std::string& tag) const {
  auto it = entries_.find(tag);
  return it == entries_.end() ? nullptr : &it->second;
}
