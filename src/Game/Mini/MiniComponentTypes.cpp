/*
 * Makes the mini games' components known to the layout registry by name, so that layout data can
 * create and wire them. Declare runs once and ties each text name to a member, a getter and setter
 * pair or a method. The enum tables and the codec above it turn layout text into the values some
 * of those fields hold, and the codec can write its value back. The quoted names are the contract
 * with the layout data: a C++ member can be renamed freely as long as its string stays the same.
 */
#include "Game/Mini/MiniComponentTypes.h"

#include <string>
#include <utility>

#include "Game/Mini/MiniGame3Buff.h"
#include "Game/Mini/MiniGame3Enemy.h"
#include "Game/Mini/MiniGame3Hero.h"
#include "Game/Mini/MiniGame3Manager.h"
#include "Game/Mini/MiniGame3RoomElement.h"
#include "Game/Mini/MiniGame3RoomPanel.h"
#include "Game/Mini/MiniGame4Element.h"
#include "Game/Mini/MiniGame4Manager.h"
#include "Game/Mini/MiniGameManager.h"
#include "Game/Mini/MiniGamePanel.h"
#include "Layout/ComponentRegistry.h"
#include "Layout/ValueCodec.h"

// Pairs each direction with its name in layout text. A new enumerator needs an entry here before
// layouts can name it.
template <>
struct Engine::EnumMembers<MiniGame4Dir> {
  static inline const std::pair<const char*, MiniGame4Dir> list[] = {
      {"Left", MiniGame4Dir::Left}, {"Up", MiniGame4Dir::Up}, {"Right", MiniGame4Dir::Right}, {"Down", MiniGame4Dir::Down}};
};

// Names for the element types, so a layout writes "Boss" where the floor table uses the number 11.
template <>
struct Engine::EnumMembers<MiniGame3ElementType> {
  static inline const std::pair<const char*, MiniGame3ElementType> list[] = {
      {"Add", MiniGame3ElementType::Add},     {"Mul", MiniGame3ElementType::Mul},
      {"Sub", MiniGame3ElementType::Sub},     {"Div", MiniGame3ElementType::Div},
      {"Enemy", MiniGame3ElementType::Enemy}, {"Boss", MiniGame3ElementType::Boss}};
};

// {"dir": "Up", "ani": "fill_up"}: one opening of a pipe tile and the fill animation through it.
template <>
struct Engine::ValueCodec<MiniGame4Element::DirAni> {
  using Parsed = MiniGame4Element::DirAni;
  // Parse puts this text into its failure message, so it describes the expected shape to whoever
  // edits the layout.
  static std::string Kind() { return "pipe opening {dir, ani}"; }
  // "dir" is required and "ani" may be left out: {"dir": "Up"} gives Up with the ani that a new
  // DirAni starts with. An "ani" that is present but not a string is reported as a failure.
  static Parsed Parse(const LayoutJson& j, LayoutParse& p) {
    if (!j.is_object() || !j.contains("dir")) p.Fail("expected a " + Kind());
    Parsed out;
    out.dir = ValueCodec<MiniGame4Dir>::Parse(j["dir"], p);
    if (j.contains("ani")) {
      if (!j["ani"].is_string()) p.Fail("expected a text 'ani'");
      out.ani = j["ani"].get<std::string>();
    }
    return out;
  }
  // The value holds a direction and a text, no reference to another layout object, so there is
  // nothing to look up in the binder and the parsed value is already the final one.
  static Parsed Resolve(const Parsed& v, LayoutBinder&) { return v; }
  // Writes both keys even when the source had no "ani". Parse accepts the result, since "ani" is
  // then a string.
  static LayoutJson Write(const Parsed& v, const LayoutDumpContext& d) {
    return LayoutJson{{"dir", ValueCodec<MiniGame4Dir>::Write(v.dir, d)}, {"ani", v.ani}};
  }
};

void MiniComponentTypes::Declare() {
  // The flag is set before the first declaration, so a repeated call returns at once and no
  // component is declared twice.
  static bool declared = false;
  if (declared) return;
  declared = true;
  using Engine::ComponentRegistry;

  // Declared by name alone: this component has no fields or methods for a layout to wire.
  ComponentRegistry::Declare<MiniGameManager>("MiniGameManager");
  ComponentRegistry::Declare<MiniGame3RoomElement>("MiniGame3RoomElement")
      .Member("txt", &MiniGame3RoomElement::txt)
      .Member("shadow", &MiniGame3RoomElement::shadow);
  // Extends brings in txt and shadow from MiniGame3RoomElement, declared just above, so they are
  // not repeated here. The layout calls the field "buffType" while the member is Type.
  ComponentRegistry::Declare<MiniGame3Buff>("MiniGame3Buff")
      .Extends("MiniGame3RoomElement")
      .Member("buffType", &MiniGame3Buff::Type);
  // The id is a 64-bit member but passes through the layout as an int, which is why it uses a
  // getter and setter pair in place of Member. An id has to fit in an int to survive being read
  // back.
  ComponentRegistry::Declare<MiniGame3Enemy>("MiniGame3Enemy")
      .Extends("MiniGame3RoomElement")
      .Member("spineTrs", &MiniGame3Enemy::spineTrs)
      .Field("enemyId", [](const MiniGame3Enemy& e) { return static_cast<int>(e.enemyId); },
             [](MiniGame3Enemy& e, int id) { e.enemyId = id; });
  // The hero's id takes the same int route as the enemy's.
  ComponentRegistry::Declare<MiniGame3Hero>("MiniGame3Hero")
      .Extends("MiniGame3RoomElement")
      .Member("spineTrs", &MiniGame3Hero::spineTrs)
      .Field("heroId", [](const MiniGame3Hero& h) { return static_cast<int>(h.heroId); },
             [](MiniGame3Hero& h, int id) { h.heroId = id; });
  // Method makes OnClick available to the layout by name, next to the fields it wires.
  ComponentRegistry::Declare<MiniGame3RoomPanel>("MiniGame3RoomPanel")
      .Member("elementLayout", &MiniGame3RoomPanel::elementLayout)
      .Member("heroLayer", &MiniGame3RoomPanel::heroLayer)
      .Member("heroStartPos", &MiniGame3RoomPanel::heroStartPos)
      .Member("topDressImg", &MiniGame3RoomPanel::topDressImg)
      .Method("OnClick", &MiniGame3RoomPanel::OnClick);
  // Besides the layers, the layout supplies one template for the room, the hero, each kind of
  // fighter and each operation; the manager copies these when it builds a tower.
  ComponentRegistry::Declare<MiniGame3Manager>("MiniGame3Manager")
      .Member("roomLayers", &MiniGame3Manager::roomLayers)
      .Member("heroLayer", &MiniGame3Manager::heroLayer)
      .Member("roomStartPos", &MiniGame3Manager::roomStartPos)
      .Member("roomTmp", &MiniGame3Manager::roomTmp)
      .Member("heroTmp", &MiniGame3Manager::heroTmp)
      .Member("enemyTmp", &MiniGame3Manager::enemyTmp)
      .Member("bossTmp", &MiniGame3Manager::bossTmp)
      .Member("addTmp", &MiniGame3Manager::addTmp)
      .Member("subTmp", &MiniGame3Manager::subTmp)
      .Member("mulTmp", &MiniGame3Manager::mulTmp)
      .Member("divTmp", &MiniGame3Manager::divTmp);
  ComponentRegistry::Declare<MiniGame4Element>("MiniGame4Element")
      .Member("rotateTrs", &MiniGame4Element::rotateTrs)
      .Member("spine", &MiniGame4Element::spine)
      .Member("directions", &MiniGame4Element::directions)
      .Member("idle", &MiniGame4Element::idle)
      .Member("fill", &MiniGame4Element::fill)
      .Method("OnClick", &MiniGame4Element::OnClick);
  ComponentRegistry::Declare<MiniGame4Manager>("MiniGame4Manager")
      .Member("restTimeTxt", &MiniGame4Manager::restTimeTxt)
      .Member("restTimeScale", &MiniGame4Manager::restTimeScale)
      .Member("frontBgImg", &MiniGame4Manager::frontBgImg)
      .Member("frontMaskImg", &MiniGame4Manager::frontMaskImg)
      .Member("rainSpine", &MiniGame4Manager::rainSpine)
      .Member("grid", &MiniGame4Manager::grid)
      .Member("tmp", &MiniGame4Manager::tmp)
      .Member("frontSpine", &MiniGame4Manager::frontSpine)
      .Member("backSpine", &MiniGame4Manager::backSpine)
      .Member("waterImg", &MiniGame4Manager::waterImg);
  ComponentRegistry::Declare<MiniGamePanel>("MiniGamePanel")
      .Member("gamePanel", &MiniGamePanel::gamePanel)
      .Member("miniGame3", &MiniGamePanel::miniGame3)
      .Member("miniGame4", &MiniGamePanel::miniGame4)
      .Member("titleTxt", &MiniGamePanel::titleTxt)
      .Member("hintTxt", &MiniGamePanel::hintTxt)
      .Member("skipPanel", &MiniGamePanel::skipPanel)
      .Member("revivePanel", &MiniGamePanel::revivePanel)
      .Member("winPanel", &MiniGamePanel::winPanel)
      .Method("OnClickWin", &MiniGamePanel::OnClickWin)
      .Method("OnClickRevive", &MiniGamePanel::OnClickRevive)
      .Method("OnClickReviveClose", &MiniGamePanel::OnClickReviveClose)
      .Method("OnClickSkip", &MiniGamePanel::OnClickSkip)
      .Method("OnClickSkipYes", &MiniGamePanel::OnClickSkipYes)
      .Method("OnClickSkipNo", &MiniGamePanel::OnClickSkipNo)
      .Method("OnClickPause", &MiniGamePanel::OnClickPause);
}
