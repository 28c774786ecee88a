// Checks the relations between the packed tables (read with the game's own loader) and the
// asset manifests; every broken relation is printed and fails the build.
//
//   ContentChecker --content <build content dir> --manifests <content/manifests>
//                  [--assets] [--allow-missing]
//
// With --assets the made content under the content dir (atlases, skeletons, sounds,
// backgrounds) must hold every sprite, skeleton, animation and sound the manifests name.
// With --allow-missing (while the data set is being written) a table that was not packed is
// noted, and if any is missing the rules' findings are printed as warnings only.
#include <filesystem>
#include <iostream>
#include <string>

#include "Assets/Resources.h"
#include "CheckerApi.h"
#include "Framework/Common/BuildSettings.h"
#include "Framework/Utils/DebugUtils.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  std::string contentDir, manifestDir;
  bool allowMissing = false;
  bool checkAssets = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--allow-missing") {
      allowMissing = true;
    } else if (arg == "--assets") {
      checkAssets = true;
    } else if (arg == "--content" && i + 1 < argc) {
      contentDir = argv[++i];
    } else if (arg == "--manifests" && i + 1 < argc) {
      manifestDir = argv[++i];
    } else {
      std::cerr << "usage: ContentChecker --content <dir> --manifests <dir> [--assets] [--allow-missing]\n";
      return 2;
    }
  }
  if (contentDir.empty()) {
    std::cerr << "usage: ContentChecker --content <dir> --manifests <dir> [--assets] [--allow-missing]\n";
    return 2;
  }

  // The loader logs why a table fails; show it.
  DebugUtils::SetSink([](DebugUtils::Level level, const std::string& message) {
    std::cerr << DebugUtils::LevelName(level) << ": " << message << "\n";
  });
  Engine::Resources::SetContentRoot(contentDir);
  if (!BuildSettings::LoadFromFile((fs::path(contentDir) / "settings.json").string())) {
    std::cerr << "ContentChecker: the build settings in " << contentDir << " do not load\n";
    return 1;
  }

  ContentSet content;
  content.SetCheckAssets(checkAssets);
  const ContentLoadResult loaded = LoadContent(content, contentDir, manifestDir, allowMissing);
  const auto& errors = loaded.errors;
  const int missing = loaded.missingTables;

  Report report;
  RunAllRules(content, report);

  for (const auto& e : errors) std::cerr << "error: " << e << "\n";
  const bool lenient = allowMissing && missing > 0;
  for (const auto& e : report.Errors()) std::cerr << (lenient ? "warning: " : "error: ") << e << "\n";
  const std::size_t failures = errors.size() + (lenient ? 0 : report.ErrorCount());
  std::cout << "ContentChecker: " << CheckRules().size() << " rule(s), " << report.ErrorCount() << " finding(s)"
            << (lenient ? " (warnings while " + std::to_string(missing) + " table(s) are missing)" : "") << "\n";
  return failures == 0 ? 0 : 1;
}
