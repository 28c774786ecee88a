/*
 * Reads files below a single content root into strings. LoadText and LoadFile both pass the path
 * through IsSafePath before joining it to the root, and report a refused path the same way as a
 * missing file, with an empty optional.
 */
#include "Assets/Resources.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Engine {

namespace {

constexpr const char* ContentDirVariable = "CLAWRUN_CONTENT_DIR";
// Tried in this order, so "a" finds a.txt before a.json; the empty ending is the name as given.
constexpr std::array<const char*, 4> Endings = {".txt", ".json", ".xml", ""};

// Set once at start-up (or by a test) before anything loads, so it is not locked.
std::string& Root() {
  static std::string folder = [] {
    const char* env = std::getenv(ContentDirVariable);
    return std::string(env && *env ? env : CLAWRUN_DEFAULT_CONTENT_DIR);
  }();
  return folder;
}

}  // namespace

// A resource path stays inside the content folder: relative, no "..", no empty name.
bool Resources::IsSafePath(const std::string& path) {
  if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
  // File APIs that take C strings stop at a NUL, so the name opened could differ from the one
  // checked.
  if (path.find('\0') != std::string::npos) return false;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find_first_of("/\\", start);
    if (end == std::string::npos) end = path.size();
    // Only a whole component counts: "a/../b" is refused, while "a..b" passes.
    if (path.compare(start, end - start, "..") == 0 && end - start == 2) return false;
    start = end + 1;
  }
  return true;
}

namespace {

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
  std::error_code ec;
  // The error_code overload reports trouble as false instead of throwing, and directories are
  // turned away here.
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  // An empty file gives an empty string, not nullopt.
  return text.str();
}

}  // namespace

std::optional<std::string> Resources::LoadText(const std::string& path) {
  if (!IsSafePath(path)) return std::nullopt;
  std::filesystem::path base = std::filesystem::path(ContentRoot()) / path;
  for (const char* ending : Endings) {
    std::filesystem::path file = base;
    // Appends without a separator, on a fresh copy of base each round so endings don't pile up.
    file += ending;
    if (auto text = ReadFile(file)) return text;
  }
  return std::nullopt;
}

std::optional<std::string> Resources::LoadFile(const std::string& path) {
  if (!IsSafePath(path)) return std::nullopt;
  return ReadFile(std::filesystem::path(ContentRoot()) / path);
}

void Resources::SetContentRoot(const std::string& folder) { Root() = folder; }

const std::string& Resources::ContentRoot() { return Root(); }

}  // namespace Engine
