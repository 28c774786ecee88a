/*
 * Translates single game events into progress for the battle pass and the activities. Most methods
 * only choose which task types an event feeds and by what amount, then pass it on through the
 * three helpers below; some events feed one system, others both. Closing a run is the exception:
 * it flushes the progress gathered for the chapter and removes the saved battle. CheckSavedRun
 * decides at load whether a saved run can go on or has to be closed that way.
 */
#include "Main/Event/EventDispatcher.h"

#include <vector>

#include "DataProxy/GameDataProxy.h"
#include "Game/GameChapterDataManager.h"
#include "Main/GameManager/BattlePassManager.h"
#include "Main/GameManager/BattlePassTaskType.h"
#include "Main/GameManager/PlayerManager.h"
#include "Main/GameManager/SubActivityManager/ActivityIDEnum.h"
#include "Main/GameManager/SubActivityManager/ActivityManager.h"
#include "Main/GameManager/SubActivityManager/ActivityTaskType.h"
#include "Main/GameManager/SubActivityManager/LimitedActivityManager.h"

namespace {

using Pass = BattlePassTaskType;
using Activity = ActivityTaskType;

// The empty list means that no hero is named; the by-hero variant below passes exactly one id in
// its place.
void ToPass(Pass type, std::int32_t amount) { BattlePassManager::Instance()->AddPassTaskProgress(type, amount, {}); }
// The by-hero pass types count only for tasks that name the event's hero.
void ToPassByHero(Pass type, std::int32_t amount, std::int64_t heroId) {
  BattlePassManager::Instance()->AddPassTaskProgress(type, amount, {heroId});
}
void ToActivities(Activity type, std::int32_t amount) {
  ActivityManager::Instance()->AddActivityTaskProgress(type, amount, {});
}

}  // namespace

void EventDispatcher::OnRewardVideo() { ToPass(Pass::RewardVideo, 1); }

void EventDispatcher::OnRerollTask() { ToPass(Pass::RerollTask, 1); }

void EventDispatcher::OnPassChapter(std::int64_t heroId, bool countsForRace) {
  // One win feeds the general and the by-hero type side by side, because they are separate task
  // types and neither includes the other.
  ToPass(Pass::PassChapter, 1);
  ToPassByHero(Pass::PassChapterByHero, 1, heroId);
  ToActivities(Activity::PassChapter, 1);
  if (!countsForRace) return;
  // The chapter race counts first wins only; a build without the race has nothing to score.
  auto* race = ActivityManager::Instance()->GetActivity<LimitedActivityManager>(ActivityIDEnum::LimitedActivityChapter);
  // The race may be absent, in which case the pass and activity progress above still counts.
  if (race) race->AddScore(1);
}

void EventDispatcher::OnGotGem(std::int32_t n, std::int64_t heroId) {
  ToPass(Pass::GotGem, n);
  ToPassByHero(Pass::GotGemByHero, n, heroId);
  ToActivities(Activity::GotGem, n);
}

void EventDispatcher::OnEquipLevelUp(std::int32_t n) {
  ToPass(Pass::EquipLevelUp, n);
  ToActivities(Activity::EquipLevelUp, n);
  // The same n goes to a second activity type, so tasks of both kinds advance from one upgrade.
  ToActivities(Activity::NumEquipLvTo, n);
}

// Reports one step per call; the hero's id is not passed on.
void EventDispatcher::OnHeroLevelUp(std::int64_t /*heroId*/) { ToActivities(Activity::HeroLvTo, 1); }

void EventDispatcher::OnBeatBoss(std::int64_t heroId) {
  ToPass(Pass::BeatBoss, 1);
  ToPassByHero(Pass::BeatBossByHero, 1, heroId);
  ToActivities(Activity::BeatBoss, 1);
}

void EventDispatcher::OnOpenEquipBox(std::int32_t n) { ToActivities(Activity::OpenEquipBox, n); }

void EventDispatcher::OnPassWave(std::int64_t heroId) {
  ToPass(Pass::PassWave, 1);
  ToPassByHero(Pass::PassWaveByHero, 1, heroId);
}

void EventDispatcher::OnRefreshBuff() {
  ToPass(Pass::RefreshBuff, 1);
  ToActivities(Activity::RefreshBuff, 1);
}

void EventDispatcher::OnEquipMerge(std::int32_t n) {
  ToPass(Pass::EquipMerge, n);
  // Merging is known to the activities as UpEquip, while the pass has a type of its own name.
  ToActivities(Activity::UpEquip, n);
}

void EventDispatcher::OnEnterChapter() { ToPass(Pass::EnterChapter, 1); }

void EventDispatcher::OnBuyBuff() { ToPass(Pass::BuyBuff, 1); }

void EventDispatcher::OnDailyBuyItem() { ToActivities(Activity::DailyBuyItem, 1); }

void EventDispatcher::OnGetBlessing() { ToActivities(Activity::GetBlessing, 1); }

void EventDispatcher::OnCostGem(std::int32_t n) { ToPass(Pass::CostGem, n); }

void EventDispatcher::OnOpenKeyBox(std::int32_t n) { ToPass(Pass::OpenKeyBox, n); }

void EventDispatcher::OnCostBall(std::int32_t n, std::int64_t heroId) {
  // Both pass types receive the full amount: 5 balls spent add 5 to the general tasks and 5 to
  // those naming this hero.
  ToPass(Pass::CostBall, n);
  ToPassByHero(Pass::CostBallByHero, n, heroId);
}

void EventDispatcher::OnBeatEnemy(std::int64_t heroId) {
  ToPass(Pass::BeatEnemy, 1);
  ToPassByHero(Pass::BeatEnemyByHero, 1, heroId);
  ToActivities(Activity::BeatEnemy, 1);
}

void EventDispatcher::OnDrawTalent() {
  ToPass(Pass::Talent, 1);
  ToActivities(Activity::Talent, 1);
}

void EventDispatcher::OnRunClosed() {
  // One unit: the applied progress and the snapshot's deletion reach the store in one commit. A
  // kill between them would keep the snapshot, and the next launch would apply its sums again.
  GameDataProxy& record = PlayerManager::PlayerData();
  // The scope lasts until the function returns, so the deletion at the end has to stay inside this
  // function to share the commit.
  GameDataProxy::PersistScope unit(record);
  BattlePassManager::Instance()->FlushChapterPassTasks();
  // The record is marked for saving here only when the activity flush returns true.
  if (ActivityManager::Instance()->FlushChapterActivityTasks()) record.Persist(false);
  GameChapterDataManager::ClearSavedBattle();
}

// Returns true only for a run worth resuming, with a chapter and a wave above 0 and no trial hero.
// Any other loaded run, such as one in chapter 3 still at wave 0, is closed at once, so its
// gathered progress is applied and its snapshot removed. When nothing could be loaded, nothing is
// flushed or cleared.
bool EventDispatcher::CheckSavedRun() {
  if (!GameChapterDataManager::LoadSavedBattle()) return false;
  const GameChapterData& run = GameChapterDataManager::data;
  if (run.chapterId > 0 && run.currentWave > 0 && !run.isTryHero) return true;
  OnRunClosed();
  return false;
}
