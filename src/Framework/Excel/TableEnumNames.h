#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

// The member names of the enumerations that table columns hold as integers. The packed tables
// carry the numbers only; the readable sources may name a member instead, and the packer turns
// the name into its number through these lists.
struct TableEnumMember {
  const char* name;
  std::int64_t value;
};

struct TableEnum {
  const char* typeName;
  std::span<const TableEnumMember> members;

  std::optional<std::int64_t> ValueOf(const std::string& name) const;
  const char* NameOf(std::int64_t value) const;  // null when no member has the value
  bool Has(std::int64_t value) const { return NameOf(value) != nullptr; }
};

class TableEnumNames {
 public:
  static const TableEnum HeroOtherType;
  static const TableEnum BuffType;
  static const TableEnum SpecialType;
  static const TableEnum MiniGameType;
  static const TableEnum ItemType;
  static const TableEnum EquipStatType;
  static const TableEnum TalentIdType;
  static const TableEnum ProtagonistHeadUnlockType;
  static const TableEnum FeatureType;
  static const TableEnum FeatureUnlockType;
  static const TableEnum ProductType;
  static const TableEnum RewardType;
  static const TableEnum PackageType;
  static const TableEnum PackageAutoShowType;
  static const TableEnum BattlePassTaskType;
  static const TableEnum ActivityIDEnum;
  static const TableEnum ActivityTaskType;
};
