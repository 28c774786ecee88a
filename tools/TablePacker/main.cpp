// Packs the readable table sources (content/tables/<Name>.json) into the enciphered,
// letter-keyed text resources the game loads (<out>/<table path>.txt).
//
//   TablePacker --source <dir of sources> --out <build content dir> --settings <settings.json>
//               [--allow-missing]
//
// Every fault of every table is printed before the tool exits non-zero; nothing is written
// unless all tables pack.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "Entities/EntityTables.h"
#include "Framework/Common/BuildSettings.h"
#include "Framework/Excel/TablePacking.h"

namespace fs = std::filesystem;

namespace {

// Bad arguments exit with 2, which a calling script can tell from the 1 of a failed run.
int Usage() {
  std::cerr << "usage: TablePacker --source <dir> --out <dir> --settings <file> [--allow-missing]\n";
  return 2;
}

// Returns false only when the file can't be opened; an empty file succeeds with empty text. Binary
// mode keeps line endings as they are.
bool ReadFile(const fs::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  return true;
}

// Writes to a temporary file beside the target and renames it into place, so a failed write
// doesn't leave a half-written table under the final name. An error from creating the directory is
// not checked here, since opening the file then fails.
bool WriteFile(const fs::path& path, const std::string& text) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  fs::path temp = path;
  temp += ".tmp";
  {
    // The inner scope closes the stream before the rename.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << text;
    if (!out.flush()) return false;
  }
  fs::rename(temp, path, ec);
  return !ec;
}

}  // namespace

int main(int argc, char** argv) {
  std::string source, out, settings;
  bool allowMissing = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--allow-missing") {
      allowMissing = true;
    } else if ((arg == "--source" || arg == "--out" || arg == "--settings") && i + 1 < argc) {
      (arg == "--source" ? source : arg == "--out" ? out : settings) = argv[++i];
    } else {
      return Usage();
    }
  }
  if (source.empty() || out.empty() || settings.empty()) return Usage();

  // Must come before the loop, because the output paths come from BuildSettings::TablePath.
  if (!BuildSettings::LoadFromFile(settings)) {
    std::cerr << settings << ": the build settings do not load\n";
    return 1;
  }

  int errors = 0;
  std::set<std::string> known;
  // Holds the finished text of every table in memory until the error count is known.
  std::map<fs::path, std::string> outputs;
  for (const auto& table : EntityTables::All()) {
    // Registered before the file is read or packed, so a table with faults isn't also reported
    // below as an unknown source.
    known.insert(table.name + ".json");
    const fs::path file = fs::path(source) / (table.name + ".json");
    std::string text;
    if (!ReadFile(file, text)) {
      if (allowMissing) {
        std::cout << "TablePacker: " << file.string() << " is missing (allowed for now)\n";
      } else {
        std::cerr << file.string() << ": missing; every table must ship\n";
        ++errors;
      }
      continue;
    }
    auto result = TablePacking::Pack(table, text, file.string());
    for (const auto& e : result.errors) std::cerr << e.ToString() << "\n";
    errors += static_cast<int>(result.errors.size());
    // A faulty table is skipped rather than ending the run, so the later tables still get their
    // faults reported.
    if (!result.Ok()) continue;
    auto cipherText = TablePacking::Encipher(result.plainText);
    if (!cipherText) {
      std::cerr << file.string() << ": enciphering failed (check the cipher key and IV)\n";
      ++errors;
      continue;
    }
    outputs[fs::path(out) / (BuildSettings::TablePath(table.name) + ".txt")] = *cipherText;
  }

  // A source that names no table is a typo that would otherwise ship nothing.
  std::error_code ec;
  // Only .json files are checked; other files may sit beside the sources.
  for (const auto& entry : fs::directory_iterator(source, ec)) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() == ".json" && !known.count(name)) {
      std::cerr << entry.path().string() << ": no table is named " << entry.path().stem().string() << "\n";
      ++errors;
    }
  }

  // Counts missing sources, packing faults, failed enciphering and stray files alike; any one of
  // them holds back every table.
  if (errors > 0) {
    std::cerr << "TablePacker: " << errors << " error(s); no table written\n";
    return 1;
  }
  // Stops at the first file that can't be written; those renamed before it stay in place.
  for (const auto& [path, text] : outputs) {
    if (!WriteFile(path, text)) {
      std::cerr << path.string() << ": cannot be written\n";
      return 1;
    }
  }
  std::cout << "TablePacker: " << outputs.size() << " table(s) packed into " << out << "\n";
  return 0;
}
