#pragma once
// Every configuration table of the game, for the code that handles all of them alike (the
// packer, the unpacker, the content checker and their tests).
#include <string>
#include <vector>

#include "Entities/RpgChapterEntities.h"
#include "Entities/RpgChapterWaveEntities.h"
#include "Entities/EnemyEntities.h"
#include "Entities/HeroEntities.h"
#include "Entities/HeroLevelEntities.h"
#include "Entities/BuffEntities.h"
#include "Entities/BuffRefreshEntities.h"
#include "Entities/RpgClawBallEntities.h"
#include "Entities/SpecialEntities.h"
#include "Entities/MiniGameBaseEntities.h"
#include "Entities/MiniGameClimbFloorEntities.h"
#include "Entities/MiniGameRockfallEntities.h"
#include "Entities/ItemEntities.h"
#include "Entities/LootEntities.h"
#include "Entities/EquipmentEntities.h"
#include "Entities/EquipLevelEntities.h"
#include "Entities/EquipMaxLevelEntities.h"
#include "Entities/EquipStatsEntities.h"
#include "Entities/EquipSuitEntities.h"
#include "Entities/TalentEntities.h"
#include "Entities/TalentCostEntities.h"
#include "Entities/BlessEntities.h"
#include "Entities/ProtagonistEntities.h"
#include "Entities/ProtagonistHeadEntities.h"
#include "Entities/FeatureUnlockEntities.h"
#include "Entities/InvitationCodeEntities.h"
#include "Entities/PurchaseEntities.h"
#include "Entities/ShopPackageEntities.h"
#include "Entities/ShopDailyCellEntities.h"
#include "Entities/ShopDailyPoolEntities.h"
#include "Entities/ShopDiamondEntities.h"
#include "Entities/ShopGoldEntities.h"
#include "Entities/BattlePassEntities.h"
#include "Entities/BattlePassRewardEntities.h"
#include "Entities/TaskEntities.h"
#include "Entities/ActivityConfigEntities.h"
#include "Entities/OpeningPackEntities.h"
#include "Entities/OpeningPrizeEntities.h"
#include "Entities/OpeningTaskEntities.h"
#include "Entities/AscendantRoadEntities.h"
#include "Entities/LimitedActivityEntities.h"
#include "Entities/LimitedActivityRankRewardEntities.h"
#include "Entities/LimitedActivityRobotInfoEntities.h"
#include "Entities/LimitedActivityRobotValueEntities.h"

// X(Table) for every table, in catalogue order.
#define ENTITY_TABLE_LIST(X) \
  X(RpgChapter) \
  X(RpgChapterWave) \
  X(Enemy) \
  X(Hero) \
  X(HeroLevel) \
  X(Buff) \
  X(BuffRefresh) \
  X(RpgClawBall) \
  X(Special) \
  X(MiniGameBase) \
  X(MiniGameClimbFloor) \
  X(MiniGameRockfall) \
  X(Item) \
  X(Loot) \
  X(Equipment) \
  X(EquipLevel) \
  X(EquipMaxLevel) \
  X(EquipStats) \
  X(EquipSuit) \
  X(Talent) \
  X(TalentCost) \
  X(Bless) \
  X(Protagonist) \
  X(ProtagonistHead) \
  X(FeatureUnlock) \
  X(InvitationCode) \
  X(Purchase) \
  X(ShopPackage) \
  X(ShopDailyCell) \
  X(ShopDailyPool) \
  X(ShopDiamond) \
  X(ShopGold) \
  X(BattlePass) \
  X(BattlePassReward) \
  X(Task) \
  X(ActivityConfig) \
  X(OpeningPack) \
  X(OpeningPrize) \
  X(OpeningTask) \
  X(AscendantRoad) \
  X(LimitedActivity) \
  X(LimitedActivityRankReward) \
  X(LimitedActivityRobotInfo) \
  X(LimitedActivityRobotValue)

// What the content tools need to know of a table without its type.
struct EntityTableInfo {
  std::string name;
  const std::vector<EntityColumns::ColumnSpec>& (*columns)();
  std::vector<std::string> keyColumns;
  // The packed (letter-keyed) plain text read with the game's reader, written back with the
  // field names; throws like the loader.
  EntityColumns::Json (*readableFromPacked)(const std::string& plainText);
};

class EntityTables {
 public:
  static const std::vector<EntityTableInfo>& All();
  static const EntityTableInfo* Find(const std::string& name);
};
