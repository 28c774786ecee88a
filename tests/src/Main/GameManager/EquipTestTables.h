#pragma once
// Small equipment tables for the equipment tests. Item ids read suit*1000 + slot*10 + quality.
//
// Suit 1, slot 1 is a full ladder of qualities 1..7; its quality-2 row has no stat row.
// Suit 1, slot 2 has qualities 1..3; slot 4 quality 1. Suit 2 has slot 1 (qualities 1, 2) and
// slot 3 (quality 1 only, so it can never merge).
#include <string>
#include <utility>
#include <vector>

namespace EquipTestTables {

inline const std::string Equipment = R"({"Data": [
  {"Id": 1011, "NameLanguage": "n", "Quality": 1, "SuitID": 1, "Pos": 1, "QualityStats": 11, "ForgeNeed": [], "Image": "i"},
  {"Id": 1012, "NameLanguage": "n", "Quality": 2, "SuitID": 1, "Pos": 1, "QualityStats": 0, "ForgeNeed": [], "Image": "i"},
  {"Id": 1013, "NameLanguage": "n", "Quality": 3, "SuitID": 1, "Pos": 1, "QualityStats": 12, "ForgeNeed": [], "Image": "i"},
  {"Id": 1014, "NameLanguage": "n", "Quality": 4, "SuitID": 1, "Pos": 1, "QualityStats": 13, "ForgeNeed": [], "Image": "i"},
  {"Id": 1015, "NameLanguage": "n", "Quality": 5, "SuitID": 1, "Pos": 1, "QualityStats": 14, "ForgeNeed": [], "Image": "i"},
  {"Id": 1016, "NameLanguage": "n", "Quality": 6, "SuitID": 1, "Pos": 1, "QualityStats": 15, "ForgeNeed": [], "Image": "i"},
  {"Id": 1017, "NameLanguage": "n", "Quality": 7, "SuitID": 1, "Pos": 1, "QualityStats": 30, "ForgeNeed": [], "Image": "i"},
  {"Id": 1021, "NameLanguage": "n", "Quality": 1, "SuitID": 1, "Pos": 2, "QualityStats": 16, "ForgeNeed": [], "Image": "i"},
  {"Id": 1022, "NameLanguage": "n", "Quality": 2, "SuitID": 1, "Pos": 2, "QualityStats": 0, "ForgeNeed": [], "Image": "i"},
  {"Id": 1023, "NameLanguage": "n", "Quality": 3, "SuitID": 1, "Pos": 2, "QualityStats": 0, "ForgeNeed": [], "Image": "i"},
  {"Id": 1041, "NameLanguage": "n", "Quality": 1, "SuitID": 1, "Pos": 4, "QualityStats": 0, "ForgeNeed": [], "Image": "i"},
  {"Id": 2011, "NameLanguage": "n", "Quality": 1, "SuitID": 2, "Pos": 1, "QualityStats": 15, "ForgeNeed": [], "Image": "i"},
  {"Id": 2012, "NameLanguage": "n", "Quality": 2, "SuitID": 2, "Pos": 1, "QualityStats": 0, "ForgeNeed": [], "Image": "i"},
  {"Id": 2031, "NameLanguage": "n", "Quality": 1, "SuitID": 2, "Pos": 3, "QualityStats": 0, "ForgeNeed": [], "Image": "i"}
]})";

// Type: 1 CriticalChance, 14 AttackRate, 15 AttackDefenseRate, 17 ExtraGold, 19 StartRogueBuff,
// 25 HpMaxRate, 30 LifeSteal.
inline const std::string Stats = R"({"Data": [
  {"Id": 11, "Type": 14, "Stat1": 0.1, "Stat2": 0, "TextLang": "t"},
  {"Id": 12, "Type": 15, "Stat1": 0.1, "Stat2": 0.5, "TextLang": "t"},
  {"Id": 13, "Type": 17, "Stat1": 0.2, "Stat2": 1, "TextLang": "t"},
  {"Id": 14, "Type": 17, "Stat1": 0.3, "Stat2": 2, "TextLang": "t"},
  {"Id": 15, "Type": 1, "Stat1": 0.05, "Stat2": 0, "TextLang": "t"},
  {"Id": 16, "Type": 25, "Stat1": 0.2, "Stat2": 0, "TextLang": "t"},
  {"Id": 21, "Type": 14, "Stat1": 0.25, "Stat2": 0, "TextLang": "t"},
  {"Id": 22, "Type": 19, "Stat1": 1, "Stat2": 0, "TextLang": "t"},
  {"Id": 30, "Type": 30, "Stat1": 0.1, "Stat2": 0, "TextLang": "t"}
]})";

inline const std::string Suits = R"({"Data": [
  {"Id": 1, "SuitNeedNum": 2, "SuitStat": 21, "SuitLang": "s", "Image": "i"},
  {"Id": 2, "SuitNeedNum": 2, "SuitStat": 22, "SuitLang": "s", "Image": "i"}
]})";

// Slot 1: levels 1..6; slot 2: levels 1..3; slots 3 and 4: level 1.
inline const std::string Levels = R"({"Data": [
  {"Id": 101, "Pos": 1, "Level": 1, "ScrollCost": 0, "GoldCost": 0, "Atk": 4, "Hp": 0, "Def": 0},
  {"Id": 102, "Pos": 1, "Level": 2, "ScrollCost": 1, "GoldCost": 100, "Atk": 8, "Hp": 10, "Def": 1},
  {"Id": 103, "Pos": 1, "Level": 3, "ScrollCost": 2, "GoldCost": 200, "Atk": 12, "Hp": 20, "Def": 2},
  {"Id": 104, "Pos": 1, "Level": 4, "ScrollCost": 3, "GoldCost": 300, "Atk": 16, "Hp": 30, "Def": 3},
  {"Id": 105, "Pos": 1, "Level": 5, "ScrollCost": 4, "GoldCost": 400, "Atk": 20, "Hp": 40, "Def": 4},
  {"Id": 106, "Pos": 1, "Level": 6, "ScrollCost": 5, "GoldCost": 500, "Atk": 24, "Hp": 50, "Def": 5},
  {"Id": 201, "Pos": 2, "Level": 1, "ScrollCost": 0, "GoldCost": 0, "Atk": 0, "Hp": 50, "Def": 0},
  {"Id": 202, "Pos": 2, "Level": 2, "ScrollCost": 1, "GoldCost": 100, "Atk": 0, "Hp": 80, "Def": 2},
  {"Id": 203, "Pos": 2, "Level": 3, "ScrollCost": 1, "GoldCost": 100, "Atk": 0, "Hp": 110, "Def": 4},
  {"Id": 301, "Pos": 3, "Level": 1, "ScrollCost": 0, "GoldCost": 0, "Atk": 1, "Hp": 1, "Def": 1},
  {"Id": 401, "Pos": 4, "Level": 1, "ScrollCost": 0, "GoldCost": 0, "Atk": 2, "Hp": 2, "Def": 2}
]})";

// Quality -> slot level cap.
inline const std::string MaxLevels = R"({"Data": [
  {"Id": 1, "MaxLv": 2}, {"Id": 2, "MaxLv": 3}, {"Id": 3, "MaxLv": 4}, {"Id": 4, "MaxLv": 5},
  {"Id": 5, "MaxLv": 5}, {"Id": 6, "MaxLv": 6}, {"Id": 7, "MaxLv": 6}
]})";

// Every table above with the name it replaces, for a fixture's UseTable.
inline const std::vector<std::pair<std::string, const std::string*>>& All() {
  static const std::vector<std::pair<std::string, const std::string*>> tables = {
      {"Equipment", &Equipment}, {"EquipStats", &Stats}, {"EquipSuit", &Suits},
      {"EquipLevel", &Levels},   {"EquipMaxLevel", &MaxLevels}};
  return tables;
}

}  // namespace EquipTestTables
