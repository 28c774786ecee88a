#pragma once
#include <optional>
#include <string>

namespace Engine {

// Built-in text resources, read from the build's content folder. Paths are relative to that
// folder, without a file ending (a ".json", ".txt" or ".xml" file of that name, or the name
// itself). Paths that climb out of the folder are refused.
class Resources {
 public:
  static std::optional<std::string> LoadText(const std::string& path);
  // The bytes of exactly that file (no endings tried); null when missing or refused.
  static std::optional<std::string> LoadFile(const std::string& path);
  // True for a relative path that stays inside the content folder (no "..", not absolute).
  static bool IsSafePath(const std::string& path);
  static void SetContentRoot(const std::string& folder);
  static const std::string& ContentRoot();
};

}  // namespace Engine
