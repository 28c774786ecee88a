/*
 * Checks the layout files on disk in two passes and writes what it finds to the report. The first
 * pass reads each .json file and remembers the names of those that fail. The second goes through
 * the layouts that were read and checks their references, text tags and, when asset checking is
 * on, their sprites and asset files. Two lambdas serve the second pass: one looks up layouts by
 * name, the other loads atlases on demand and caches them.
 */
#include "RulesLayouts.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "Assets/AtlasData.h"
#include "Assets/Resources.h"
#include "Layout/Layout.h"
#include "Layout/LayoutError.h"
#include "Scenes/GameComponentTypes.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kWhat = "layouts";

std::string Place(const Engine::LayoutUse& use, const Engine::Layout& layout, const std::string& problem) {
  return Engine::LayoutError::Format(layout.file(), use.nodePath, use.property, problem);
}

}  // namespace

void CheckLayouts(const ContentSet& content, Report& report) {
  GameComponentTypes::DeclareAll();
  const fs::path folder = fs::path(Engine::Resources::ContentRoot()) / "layouts";
  std::vector<fs::path> files;
  // A missing folder leaves the list empty, so the rule then reports nothing.
  if (fs::is_directory(folder)) {
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (entry.path().extension() == ".json") files.push_back(entry.path());
    }
  }
  // Directory iteration has no defined order; sorting keeps the order of read errors the same
  // between runs.
  std::sort(files.begin(), files.end());

  std::map<std::string, std::shared_ptr<const Engine::Layout>> layouts;
  std::vector<std::string> unreadable;
  for (const auto& file : files) {
    const std::string name = file.stem().string();
    try {
      // The right side of an assignment is evaluated first, so a throwing Read adds no entry. The
      // second pass depends on this: it dereferences each pointer in the map.
      layouts[name] = Engine::Layout::Read(Engine::Layout::Address(name));
    } catch (const std::exception& e) {
      report.Error(kWhat, e.what());
      unreadable.push_back(name);
    }
  }
  auto find = [&](const std::string& name) -> const Engine::Layout* {
    auto it = layouts.find(name);
    return it == layouts.end() ? nullptr : it->second.get();
  };

  std::map<std::string, std::shared_ptr<const Engine::AtlasData>> atlases;
  auto atlas = [&](const std::string& address) -> const Engine::AtlasData* {
    auto it = atlases.find(address);
    if (it == atlases.end()) {
      std::shared_ptr<const Engine::AtlasData> data;
      try {
        if (auto text = Engine::Resources::LoadText(address)) data = Engine::AtlasData::Parse(*text, address);
      } catch (const std::exception&) {
        // reported below as a missing atlas
      }
      // Failures are cached too, as null: a broken atlas is tried once, yet each sprite that uses
      // it still gets its own error.
      it = atlases.emplace(address, data).first;
    }
    return it->second.get();
  };

  for (const auto& [name, layout] : layouts) {
    for (const auto& error : layout->CheckReferences(find)) {
      // A layout that did not parse is reported once, as itself.
      const bool brokenNested = std::any_of(unreadable.begin(), unreadable.end(), [&](const std::string& n) {
        // Matched by exact wording, so this text must stay equal to the problem text
        // CheckReferences gives. If 'menu' failed to read, "no layout is named 'menu'" is dropped,
        // while the same message for a name with no file is reported.
        return error.problem() == "no layout is named '" + n + "'";
      });
      if (!brokenNested) report.Error(kWhat, error.what());
    }
    for (const auto& tag : layout->uses().tags) {
      for (const auto& [language, texts] : content.Languages()) {
        if (!texts.Find(tag.tag)) report.Error(kWhat, Place(tag, *layout, "the text tag '" + tag.tag + "' is missing from " + language));
      }
    }
    if (!content.CheckAssets()) continue;
    for (const auto& sprite : layout->uses().sprites) {
      const Engine::AtlasData* data = atlas(sprite.atlas);
      if (!data) {
        report.Error(kWhat, Place(sprite, *layout, "the atlas '" + sprite.atlas + "' does not load"));
      } else if (!data->Find(sprite.sprite)) {
        report.Error(kWhat, Place(sprite, *layout, "the atlas '" + sprite.atlas + "' has no sprite '" + sprite.sprite + "'"));
      }
    }
    for (const auto& asset : layout->uses().assets) {
      if (asset.kind == Engine::AssetKind::Layout) continue;  // with the references
      if (!Engine::Resources::LoadFile(asset.address)) {
        report.Error(kWhat, Place(asset, *layout,
                                  std::string("the ") + Engine::AssetKindName(asset.kind) + " '" + asset.address +
                                      "' is not in the content"));
      }
    }
  }
}

CHECK_RULE(Layouts) { CheckLayouts(content, report); }
