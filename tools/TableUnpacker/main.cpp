// Turns packed table resources back into readable JSON keyed by field names, read with the
// game's own reader, for auditing what a build ships.
//
//   TableUnpacker --settings <settings.json> <packed .txt file>... [--out <dir>]
//
// Without --out each table is printed to standard output; with it, written as <dir>/<Name>.json.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "Entities/EntityTables.h"
#include "Framework/Common/BuildSettings.h"
#include "Framework/Excel/TablePacking.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  std::string settings, out;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--settings" && i + 1 < argc) {
      settings = argv[++i];
    } else if (arg == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else {
      files.push_back(arg);
    }
  }
  if (settings.empty() || files.empty()) {
    std::cerr << "usage: TableUnpacker --settings <file> <packed file>... [--out <dir>]\n";
    return 2;
  }
  if (!BuildSettings::LoadFromFile(settings)) {
    std::cerr << settings << ": the build settings do not load\n";
    return 1;
  }
  int failures = 0;
  for (const auto& file : files) {
    const std::string name = fs::path(file).stem().string();
    const EntityTableInfo* table = EntityTables::Find(name);
    if (!table) {
      std::cerr << file << ": no table is named " << name << "\n";
      ++failures;
      continue;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
      std::cerr << file << ": cannot be read\n";
      ++failures;
      continue;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    try {
      const std::string readable = TablePacking::Unpack(*table, buffer.str()).dump(2) + "\n";
      if (out.empty()) {
        std::cout << readable;
      } else {
        fs::create_directories(out);
        std::ofstream(fs::path(out) / (name + ".json"), std::ios::binary) << readable;
      }
    } catch (const std::exception& e) {
      std::cerr << file << ": " << e.what() << "\n";
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
