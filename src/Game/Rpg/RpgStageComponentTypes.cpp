/*
 * Registers the battle stage's components with the layout registry, so that text in a stage layout
 * can fill their C++ fields. The three catalogue managers hold lists of id and address pairs, and
 * one shared codec template turns such a pair from JSON into an entry and back. The codec
 * specialisations tie that template to the entry types, and Declare then binds the layout's names
 * to member pointers.
 */
#include "Game/Rpg/RpgStageComponentTypes.h"

#include <cstdint>
#include <string>

#include "Game/Rpg/AttackPanel.h"
#include "Game/Rpg/CharacterPanel.h"
#include "Game/Rpg/RpgBgResourceManager.h"
#include "Game/Rpg/RpgEnemySpineResourceManager.h"
#include "Game/Rpg/RpgHeroSpineResourceManager.h"
#include "Game/Rpg/RpgPanel.h"
#include "Layout/ComponentRegistry.h"

namespace {

// One catalogue entry: an id and the address of what it loads. The address is not a layout
// asset use: a layout would then load every background and actor the catalogue names.
template <class Entry>
struct CatalogueEntryCodec {
  using Parsed = Entry;
  static std::string Kind() { return "catalogue entry ({\"id\": integer, \"asset\": address})"; }
  // Checks the whole shape before reading a value: {"id": 7, "asset": "a/b"} passes, while a third
  // key, a fractional id or an empty address is reported through p.Fail.
  static Parsed Parse(const Engine::LayoutJson& j, Engine::LayoutParse& p) {
    if (!j.is_object() || j.size() != 2 || !j.contains("id") || !j.contains("asset") || !j["id"].is_number_integer() ||
        !j["asset"].is_string() || j["asset"].get<std::string>().empty()) {
      p.Fail("expected a " + Kind());
    }
    Entry entry;
    entry.id = j["id"].get<std::int64_t>();
    entry.asset.address = j["asset"].get<std::string>();
    return entry;
  }
  // Nothing needs binding to the scene, so the parsed entry is already the final value and its
  // address stays plain text.
  static Entry Resolve(const Parsed& v, Engine::LayoutBinder&) { return v; }
  static Engine::LayoutJson Write(const Entry& v, const Engine::LayoutDumpContext&) {
    return Engine::LayoutJson{{"id", v.id}, {"asset", v.asset.address}};
  }
};

}  // namespace

using BgEntry = RpgBgResourceManager::Tex;
using EnemyEntry = RpgEnemySpineResourceManager::Spine;
using HeroEntry = RpgHeroSpineResourceManager::Spine;

// These specialisations have to stand before Declare, because a template must be specialised ahead
// of the first use that would instantiate it.
template <>
struct Engine::ValueCodec<BgEntry> : CatalogueEntryCodec<BgEntry> {};
template <>
struct Engine::ValueCodec<EnemyEntry> : CatalogueEntryCodec<EnemyEntry> {};
template <>
struct Engine::ValueCodec<HeroEntry> : CatalogueEntryCodec<HeroEntry> {};

void RpgStageComponentTypes::Declare() {
  static bool declared = false;
  if (declared) return;
  declared = true;
  using Engine::ComponentRegistry;

  // The quoted names are the layout's keys and are separate from the C++ identifiers: renaming a
  // field leaves layouts alone, changing the text does not.
  ComponentRegistry::Declare<RpgPanel>("RpgPanel")
      .Member("ScrollOffset", &RpgPanel::ScrollOffset)
      .Member("img1", &RpgPanel::img1)
      .Member("img2", &RpgPanel::img2)
      .Member("img1Trans", &RpgPanel::img1Trans)
      .Member("img2Trans", &RpgPanel::img2Trans)
      .Member("heroPos", &RpgPanel::heroPos)
      .Member("enemyPosArray", &RpgPanel::enemyPosArray)
      .Member("summonPosArray", &RpgPanel::summonPosArray)
      .Member("windSpine", &RpgPanel::windSpine);
  ComponentRegistry::Declare<CharacterPanel>("CharacterPanel")
      .Member("top", &CharacterPanel::top)
      .Member("mid", &CharacterPanel::mid)
      .Member("bot", &CharacterPanel::bot);
  ComponentRegistry::Declare<AttackPanel>("AttackPanel");
  ComponentRegistry::Declare<RpgBgResourceManager>("RpgBgResourceManager")
      .Member("textures", &RpgBgResourceManager::textures);
  ComponentRegistry::Declare<RpgEnemySpineResourceManager>("RpgEnemySpineResourceManager")
      .Member("spines", &RpgEnemySpineResourceManager::spines);
  ComponentRegistry::Declare<RpgHeroSpineResourceManager>("RpgHeroSpineResourceManager")
      .Member("spines", &RpgHeroSpineResourceManager::spines);
}
