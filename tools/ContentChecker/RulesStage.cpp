// Rules of the battle stage (content/layouts/BattleStage.json): its catalogues turn every
// background and skeleton id the tables use into something that loads, and it has a place for
// every fighter a wave can field. The catalogues load on demand, so the layout checks do not
// see what they name; these rules do.
#include <algorithm>
#include <exception>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Assets/Resources.h"
#include "CheckerApi.h"
#include "Layout/Layout.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kStage = "BattleStage";
// The summon's template sits in the hero catalogue under this id.
constexpr std::int64_t kSummonSkeleton = 500;
constexpr std::size_t kSummonPlaces = 3;

// The components of one type anywhere in a layout's tree, as written.
void Collect(const Json& node, const std::string& type, std::vector<const Json*>& out) {
  if (node.contains("components")) {
    for (const auto& c : node["components"]) {
      if (c.value("type", std::string()) == type) out.push_back(&c);
    }
  }
  if (node.contains("children")) {
    for (const auto& child : node["children"]) Collect(child, type, out);
  }
}

// The catalogue's entries by id (the first of an id is the one loaded), from its table field.
std::map<std::int64_t, std::string> Entries(const Json& stage, const std::string& type, const std::string& field,
                                            Report& report) {
  std::vector<const Json*> found;
  Collect(stage, type, found);
  std::map<std::int64_t, std::string> entries;
  if (found.size() != 1) {
    report.Error(kStage, "the stage needs one " + type + ", it has " + std::to_string(found.size()));
    return entries;
  }
  for (const auto& e : found.front()->value(field, Json::array())) {
    if (e.contains("id") && e["id"].is_number_integer() && e.contains("asset") && e["asset"].is_string()) {
      entries.emplace(e["id"].get<std::int64_t>(), e["asset"].get<std::string>());
    }
  }
  return entries;
}

std::size_t ListSize(const Json& component, const std::string& field) {
  const auto it = component.find(field);
  return it != component.end() && it->is_array() ? it->size() : 0;
}

void CheckStage(const ContentSet& content, Report& report) {
  const auto text = Engine::Resources::LoadText(Engine::Layout::Address(kStage));
  if (!text) {
    report.Error(kStage, "the stage layout is missing");
    return;
  }
  Json stage;
  try {
    stage = Json::parse(*text);
  } catch (const std::exception&) {
    return;  // the layout rules report a layout that does not parse
  }

  const auto backgrounds = Entries(stage, "RpgBgResourceManager", "textures", report);
  const auto enemies = Entries(stage, "RpgEnemySpineResourceManager", "spines", report);
  const auto heroes = Entries(stage, "RpgHeroSpineResourceManager", "spines", report);

  for (const auto& row : content.Table<RpgChapterEntities>().Data) {
    if (!backgrounds.count(row.BgId)) {
      report.Error("RpgChapter", row.Id, "background " + std::to_string(row.BgId) + " is not in the stage's catalogue");
    }
  }
  for (const auto& row : content.Table<EnemyEntities>().Data) {
    if (!enemies.count(row.SpineId)) {
      report.Error("Enemy", row.Id,
                   "skeleton " + std::to_string(row.SpineId) + " is not in the stage's enemy catalogue");
    }
  }
  for (const auto& row : content.Table<HeroEntities>().Data) {
    if (!heroes.count(row.SpineId)) {
      report.Error("Hero", row.Id, "skeleton " + std::to_string(row.SpineId) + " is not in the stage's hero catalogue");
    }
  }
  if (!heroes.count(kSummonSkeleton)) report.Error(kStage, "the hero catalogue has no summon template (500)");

  // Every template named must be a layout of the build; every texture a made background.
  for (const auto* catalogue : {&enemies, &heroes}) {
    for (const auto& [id, layout] : *catalogue) {
      if (!Engine::Resources::LoadText(Engine::Layout::Address(layout))) {
        report.Error(kStage, "the catalogue's template " + std::to_string(id) + " names the missing layout '" +
                                 layout + "'");
      }
    }
  }
  if (content.CheckAssets()) {
    for (const auto& [id, address] : backgrounds) {
      if (!Engine::Resources::LoadFile(address)) {
        report.Error(kStage, "the catalogue's background " + std::to_string(id) + " names the missing texture '" +
                                 address + "'");
      }
    }
  }

  std::vector<const Json*> panels;
  Collect(stage, "RpgPanel", panels);
  if (panels.size() != 1) {
    report.Error(kStage, "the stage needs one RpgPanel, it has " + std::to_string(panels.size()));
    return;
  }
  std::size_t longest = 0;
  for (const auto& wave : content.Table<RpgChapterWaveEntities>().Data) {
    for (const auto& battle : wave.Enemies) longest = std::max(longest, battle.size());
  }
  if (ListSize(*panels.front(), "enemyPosArray") < longest) {
    report.Error(kStage, "a battle fields " + std::to_string(longest) + " enemies but the stage has " +
                             std::to_string(ListSize(*panels.front(), "enemyPosArray")) + " enemy places");
  }
  if (ListSize(*panels.front(), "summonPosArray") != kSummonPlaces) {
    report.Error(kStage, "the stage needs " + std::to_string(kSummonPlaces) + " summon places");
  }
}

}  // namespace

CHECK_RULE(BattleStage) { CheckStage(content, report); }
