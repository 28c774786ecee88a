#include "Main/GameManager/PlayerManager.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "Data/GameData.h"
#include "Entities/ActivityConfigEntities.h"
#include "Framework/Managers/AppsFlyerManager.h"
#include "Framework/Managers/EntityManager.h"
#include "Framework/Managers/ProfileManager.h"
#include "Framework/Social/SocialManager.h"
#include "Framework/Utils/TimeUtils.h"
#include "Main/GameManager/ChapterManager.h"
#include "Main/GameManager/EquipManager.h"
#include "Main/GameManager/HeroManager.h"
#include "Main/GameManager/InGameManager.h"
#include "Main/GameManager/LootManager.h"
#include "Main/GameManager/ProtagonistManager.h"
#include "Main/GameManager/SessionManager.h"
#include "Main/GameManager/SubActivityManager/ActivityManager.h"
#include "Main/GameManager/SubActivityManager/OpeningActivityManager.h"
#include "Main/GameManager/TalentManager.h"
#include "Main/MainController.h"
#include "Main/TutorialManager.h"


// Tokens name this instance's subscriptions; a clone makes its own when it is enabled.
PlayerManager::PlayerManager(const PlayerManager& other) : SingletonComponent<PlayerManager>(other) {}

PlayerManager::~PlayerManager() = default;

GameDataProxy& PlayerManager::PlayerData() { return Framework::ProfileManager::Instance()->GetGameData(); }

void PlayerManager::Awake() { DontDestroyOnLoad(gameObject()); }

void PlayerManager::OnEnable() {
  Engine::Ref<PlayerManager> self(this);
  firstLaunchToken_ = Framework::SessionManager::SubscribeFirstLaunch([self] {
    if (PlayerManager* manager = self.Get()) manager->InitNewPlayer();
  });
  versionToken_ = Framework::SessionManager::SubscribeDataVersionMismatch([self](std::int32_t version) {
    if (PlayerManager* manager = self.Get()) manager->MigrateData(version);
  });
  cloudToken_ = SocialManager::AddCloudDataReceived([self](ICloudSavedData*) {
    if (PlayerManager* manager = self.Get()) manager->ApplyCloudData();
  });
  subscribed_ = true;
  ApplyCloudData();
}

void PlayerManager::OnDisable() {
  if (!subscribed_) return;
  Framework::SessionManager::UnsubscribeFirstLaunch(firstLaunchToken_);
  Framework::SessionManager::UnsubscribeDataVersionMismatch(versionToken_);
  SocialManager::RemoveCloudDataReceived(cloudToken_);
  subscribed_ = false;
}

void PlayerManager::InitNewPlayer() {
  // The set-up is one unit: the gift and the marks that say it was given reach the store in
  // one flush, so a launch killed half-way sets the player up again from scratch, and never
  // gives the gift twice. The grants inside persist as usual; the scope holds their flushes.
  GameDataProxy& data = PlayerData();
  GameDataProxy::PersistScope unit(data);
  InGameManager::Instance()->ResetSpeedUnlock();
  ProtagonistManager::Instance()->ResetProtagonist();
  ChapterManager::Instance()->ResetChapterProgress();
  HeroManager::Instance()->ResetHeroes();
  // The slots and talents are reset before the starter gift is granted: resetting them after it
  // would wipe any equipment or slot scrolls the gift holds.
  EquipManager::Instance()->ResetEquipment();
  TalentManager::Instance()->ResetTalents();
  LootManager::Instance()->GrantStarterLoot();
  data.SetMotivateLogLevelNextPoint(FirstMilestonePoint);
  // The session stamps these again once the handler returns; written here they are part of the
  // set-up's one flush.
  data.SetFirstOpenDate(TimeUtils::UtcNow());
  data.SetDataVersion(CurrentDataVersion);
  data.SetIsInit(true);
  data.Persist(true);
}

void PlayerManager::MigrateData(std::int32_t version) {
  GameDataProxy& data = PlayerData();
  if (version >= CurrentDataVersion) {
    data.SetDataVersion(CurrentDataVersion);
    return;
  }
  if (version == 1) {
    // The paid tiers were once a count per period; now they are the list of tiers owned.
    const auto periods = data.BattlePassPeriodVipMap().Entries();
    for (const auto& [period, count] : periods) {
      std::vector<std::int32_t> tiers;
      if (count >= 1) tiers.push_back(1);
      if (count >= 2) tiers.push_back(2);
      data.BattlePassPeriodBuyVipMap().Set(period, tiers);
    }
  } else if (version == 2 && data.ActivityVersion() > 0) {
    const auto& rows = EntityManager::InstanceRef().TableOrEmpty<ActivityConfigEntities>().Data;
    if (!rows.empty() && rows.front().Id == static_cast<std::int64_t>(ActivityIDEnum::Opening)) {
      auto* opening = ActivityManager::Instance()->GetActivity<OpeningActivityManager>(ActivityIDEnum::Opening);
      if (opening) opening->MigrateOpeningData(rows.front());
    }
  }
  // A stored version below 0 counts as 0: stepping up from far below would never end.
  data.SetDataVersion(std::max(data.DataVersion(), 0) + 1);
  MigrateData(data.DataVersion());
  data.Persist(true);
}

void PlayerManager::ApplyCloudData() {
  // Without the social manager up nothing can have been downloaded.
  SocialManager* social = SocialManager::ExistingInstance();
  if (!social) return;
  std::unique_ptr<ICloudSavedData> copy = social->TakeCloudData();
  if (!copy) return;
  auto* record = dynamic_cast<GameData*>(copy.get());
  if (!record) return;
  copy.release();
  Framework::ProfileManager::Instance()->SetGameData(std::make_unique<GameDataProxy>(std::unique_ptr<GameData>(record)));
  PlayerData().Save(false);
  MainController::Instance()->LoadMenu([](Engine::Scene&) {
    TutorialManager::Instance()->ResetGuides();
    if (!AppsFlyerManager::IsInit) AppsFlyerManager::Init();
  });
}
