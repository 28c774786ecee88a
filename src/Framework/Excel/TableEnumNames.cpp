/*
 * Defines the fixed name and number lists and looks them up in both directions by scanning from
 * the front. Each TableEnum joins a type name to a span over one of the constexpr arrays below;
 * the span copies nothing, and the arrays live as long as the program. Packed tables store only
 * the numbers, so giving a member another number changes what already packed rows mean, while
 * renaming one affects the readable sources that spell it.
 */
#include "Framework/Excel/TableEnumNames.h"

// Compares the whole text, case included: on BuffType "Heal" gives 8 and "heal" gives nullopt. The
// result is an optional because 0 is a real value in some lists, such as "Currency" in ItemType,
// and could not also stand for "not found".
std::optional<std::int64_t> TableEnum::ValueOf(const std::string& name) const {
  for (const auto& m : members) {
    if (name == m.name) return m.value;
  }
  return std::nullopt;
}

// The first member with the value wins, so a list that gave two names one number would only ever
// show the earlier. The returned pointer refers to a string literal: callers may keep it and must
// not free it. Has relies on the null.
const char* TableEnum::NameOf(std::int64_t value) const {
  for (const auto& m : members) {
    if (m.value == value) return m.name;
  }
  return nullptr;
}

namespace {

constexpr TableEnumMember kHeroOtherType[] = {
    {"Poison", 1}, {"Freeze", 2}, {"Summon", 3}, {"Assassin", 4}, {"DamageAll", 5}};

// The numbers run in three blocks, 1 to 8, 101 to 106 and 1001 to 1019, so a value is not a
// position: ClawScale is the ninth entry but has the value 101.
constexpr TableEnumMember kBuffType[] = {
    {"AttackRate", 1},         {"DamageReduction", 2},   {"DefenseRate", 3},
    {"HpMaxRate", 4},          {"TwiceChance", 5},       {"CriticalChance", 6},
    {"CriticalDamage", 7},     {"Heal", 8},              {"ClawScale", 101},
    {"ClawAgain", 102},        {"ClawMore", 103},        {"CurrencyGreen", 104},
    {"CurrencyBlue", 105},     {"CurrencyRed", 106},     {"AttackCombo", 1001},
    {"LifeSteal", 1002},       {"Ricochet", 1003},       {"Evasion", 1004},
    {"MoreBullet", 1005},      {"PoisonAttack", 1006},   {"PoisonRadius", 1007},
    {"FreezeRate", 1008},      {"FreezeKill", 1009},     {"FreezeRadius", 1010},
    {"SubSummonAtkNum", 1011}, {"SummonAtkAdd", 1012},   {"SummonHpAdd", 1013},
    {"RandomAtkNum", 1014},    {"AssCriticalDamage", 1015}, {"Block", 1016},
    {"FewEnemyDamageAddition", 1017}, {"ChanceDefenceAttack", 1018}, {"KillHeal", 1019}};

// Contiguous from 1 to 6, so 0 names no member here and NameOf(0) gives null.
constexpr TableEnumMember kSpecialType[] = {{"Jackpot", 1},  {"ExtraClaw", 2}, {"Harvest", 3},
                                            {"ExtraBuff", 4}, {"GemFeast", 5},  {"BallFeast", 6}};

// The digit in a name is not its value: "MiniGame3" is 2, while "MiniGame4" is 4. Neither can be
// worked out from the other.
constexpr TableEnumMember kMiniGameType[] = {{"MiniGame3", 2}, {"MiniGame4", 4}};

// Counts from 0, so a column holding 0 means Currency here and not an unset value.
constexpr TableEnumMember kItemType[] = {
    {"Currency", 0},         {"Item", 1},           {"Loot", 2},
    {"Equipment", 3},        {"EquipCurrency", 4},  {"Key", 5},
    {"HeroShard", 6},        {"RandomHeroShard", 7}, {"HeroLevelUpMedal", 8},
    {"HeroUnlockCurrency", 9}, {"NoAds", 10},       {"SpeedUpUnlock", 11},
    {"BlessingFree", 12},    {"HeroLevel7", 13},    {"HeroLevel1", 14}};

// Shares names with BuffType under other numbers: CriticalChance is 1 here and 6 there, LifeSteal
// 30 here and 1002 there. A name or number must therefore be looked up in the list of its own
// column. The values have gaps, after 31 and at 106, for which NameOf gives null.
constexpr TableEnumMember kEquipStatType[] = {
    {"CriticalChance", 1},     {"CriticalDamage", 2},      {"ExtraRogueBuff", 3},
    {"EndWaveHeal", 4},        {"StartBlue", 5},           {"StartRed", 6},
    {"StartGreed", 7},         {"CriticalHeal", 8},        {"EvasionHeal", 9},
    {"AttackBoss", 10},        {"ExtraPuzzle", 11},        {"DamageReturn", 12},
    {"DefenseRate", 13},       {"AttackRate", 14},         {"AttackDefenseRate", 15},
    {"AttackAfterKill", 16},   {"ExtraGold", 17},          {"ExtraEquipCurrency", 18},
    {"StartRogueBuff", 19},    {"TwiceChance", 20},        {"ExtraRogueRefresh", 21},
    {"DamageReduction", 22},   {"PierceArmor", 23},        {"Evasion", 24},
    {"HpMaxRate", 25},         {"HpMaxDefenseRate", 26},   {"HpMaxAttackRate", 27},
    {"LowHpAttackRate", 28},   {"EpicKey", 29},            {"LifeSteal", 30},
    {"RareKey", 31},           {"EndWaveAttackDefenseRate", 101}, {"AttackRateEachKill", 102},
    {"LowHpShield", 103},      {"DoubleEquipCurrency", 104},
    {"HpMaxAttackDefenseRateAfterRogueWhite", 105}, {"StartPierceArmor", 107},
    {"LowHpWaveShield", 108},  {"EndWaveGem", 109}};

// Overlaps in names with the two stat lists above but is numbered on its own: DamageReduction is 7
// here, 2 in BuffType and 22 in EquipStatType.
constexpr TableEnumMember kTalentIdType[] = {
    {"EquipCurrency", 1},  {"Diamond", 2},         {"HeroLevelUpMedal", 3}, {"AtkMaxRate", 4},
    {"HpMaxRate", 5},      {"DefMaxRate", 6},      {"DamageReduction", 7},  {"EndWaveHeal", 8},
    {"CriticalChance", 9}, {"CriticalDamage", 10}, {"Evasion", 11},         {"ExtraGold", 12},
    {"ExtraEquipCurrency", 13}, {"StartCurrency", 14}, {"StartRogueBuff", 15}};

constexpr TableEnumMember kProtagonistHeadUnlockType[] = {{"Direct", 1}, {"Hero", 2}};

constexpr TableEnumMember kFeatureType[] = {{"Battle", 0}, {"Equip", 1}, {"Talent", 2},
                                            {"Hero", 3},   {"Shop", 4},  {"Blessing", 5}};

// LoseGame is 4 here but 1 in PackageAutoShowType.
constexpr TableEnumMember kFeatureUnlockType[] = {
    {"HaveEquip", 1}, {"ReachLevel", 2}, {"PassChapter", 3}, {"LoseGame", 4}};

constexpr TableEnumMember kProductType[] = {{"Consumable", 0}, {"NonConsumable", 1}, {"Subscription", 2}};

constexpr TableEnumMember kRewardType[] = {{"Diamond", 1}, {"Package", 2}, {"BattlePass", 3}, {"Activity", 4}};

constexpr TableEnumMember kPackageType[] = {
    {"Normal", 1}, {"HeroLevelUp", 2}, {"HeroUnlock", 3}, {"HeroUnlockLimited", 4}};

// Jumps from 5 to 13, so Has is false for 6 to 12.
constexpr TableEnumMember kPackageAutoShowType[] = {{"LoseGame", 1},       {"DailyFirst", 2},
                                                    {"DailyLoseGame", 3},  {"NoPaidQuitGame", 4},
                                                    {"AfterIntAd", 5},     {"Chapter3", 13}};

// The ByHero variants do not sit at a fixed distance from their plain forms: PassChapter is 1 and
// PassChapterByHero 12, but BeatBoss is 17 and BeatBossByHero 20.
constexpr TableEnumMember kBattlePassTaskType[] = {
    {"PassChapter", 1},   {"BeatEnemy", 2},          {"PassWave", 3},        {"EquipLevelUp", 4},
    {"Talent", 5},        {"EquipMerge", 6},         {"RewardVideo", 7},     {"BuyBuff", 8},
    {"CostBall", 9},      {"CostGem", 10},           {"OpenKeyBox", 11},     {"PassChapterByHero", 12},
    {"BeatEnemyByHero", 13}, {"PassWaveByHero", 14}, {"RerollTask", 15},     {"RefreshBuff", 16},
    {"BeatBoss", 17},     {"EnterChapter", 18},      {"GotGem", 19},         {"BeatBossByHero", 20},
    {"GotGemByHero", 21}, {"CostBallByHero", 22}};

constexpr TableEnumMember kActivityIDEnum[] = {{"Opening", 1},
                                               {"AscendantRoad", 2},
                                               {"LimitedActivityChapter", 3},
                                               {"LimitedActivityGemTotal", 4},
                                               {"LimitedActivityBallTotal", 5},
                                               {"Monopoly", 6}};

// Not interchangeable with BattlePassTaskType in spite of the shared names: PassChapter is 2 here
// and 1 there, BeatBoss 14 here and 17 there.
constexpr TableEnumMember kActivityTaskType[] = {
    {"EnterGame", 1},    {"PassChapter", 2},  {"HeroLvTo", 3},    {"DailyBuyItem", 4}, {"OpenEquipBox", 5},
    {"Talent", 6},       {"EquipLevelUp", 7}, {"UpEquip", 8},     {"GetBlessing", 9},  {"RefreshBuff", 10},
    {"BeatEnemy", 11},   {"NumEquipLvTo", 12}, {"GotGem", 13},    {"BeatBoss", 14}};

}  // namespace

// Each definition must name the array of its own type, since the compiler accepts any of them. The
// initialisers are constant expressions, so the lists are ready before other static objects are
// constructed at run time.
const TableEnum TableEnumNames::HeroOtherType{"HeroOtherType", kHeroOtherType};
const TableEnum TableEnumNames::BuffType{"BuffType", kBuffType};
const TableEnum TableEnumNames::SpecialType{"SpecialType", kSpecialType};
const TableEnum TableEnumNames::MiniGameType{"MiniGameType", kMiniGameType};
const TableEnum TableEnumNames::ItemType{"ItemType", kItemType};
const TableEnum TableEnumNames::EquipStatType{"EquipStatType", kEquipStatType};
const TableEnum TableEnumNames::TalentIdType{"TalentIdType", kTalentIdType};
const TableEnum TableEnumNames::ProtagonistHeadUnlockType{"ProtagonistHeadUnlockType", kProtagonistHeadUnlockType};
const TableEnum TableEnumNames::FeatureType{"FeatureType", kFeatureType};
const TableEnum TableEnumNames::FeatureUnlockType{"FeatureUnlockType", kFeatureUnlockType};
const TableEnum TableEnumNames::ProductType{"ProductType", kProductType};
const TableEnum TableEnumNames::RewardType{"RewardType", kRewardType};
const TableEnum TableEnumNames::PackageType{"PackageType", kPackageType};
const TableEnum TableEnumNames::PackageAutoShowType{"PackageAutoShowType", kPackageAutoShowType};
const TableEnum TableEnumNames::BattlePassTaskType{"BattlePassTaskType", kBattlePassTaskType};
const TableEnum TableEnumNames::ActivityIDEnum{"ActivityIDEnum", kActivityIDEnum};
const TableEnum TableEnumNames::ActivityTaskType{"ActivityTaskType", kActivityTaskType};
