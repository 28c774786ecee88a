#pragma once
#include <cstdint>

// The one door through which gameplay counters reach the task systems: each operation names a
// game event and forwards it to the pass tasks and the activity tasks, once per task type the
// event feeds, with its amount (1 where it takes none). The task managers buffer it while a run
// is in progress and drop it in a trial run. No state of its own. Producers call only this
// class, never the task managers.
class EventDispatcher {
 public:
  EventDispatcher() = delete;

  // A rewarded ad whose reward was granted, any placement.
  static void OnRewardVideo();
  // A pass task was exchanged for another.
  static void OnRerollTask();
  // A won run (not a trial). countsForRace: the won chapter was the current one, which scores
  // a point in the chapter race while it runs.
  static void OnPassChapter(std::int64_t heroId, bool countsForRace);
  // n gems (battle currencies 1 to 3) added in a run.
  static void OnGotGem(std::int32_t n, std::int64_t heroId);
  // n equipment levels gained (one, or up to the cap).
  static void OnEquipLevelUp(std::int32_t n);
  // A hero gained a level; the activities count level-ups, whichever hero it was.
  static void OnHeroLevelUp(std::int64_t heroId);
  static void OnBeatBoss(std::int64_t heroId);
  // n distinct items came out of opened key chests.
  static void OnOpenEquipBox(std::int32_t n);
  // A wave of a run was finished.
  static void OnPassWave(std::int64_t heroId);
  // The buff choices of a run were refreshed.
  static void OnRefreshBuff();
  // n merges of equipment (three copies each) into the next quality; raised also for none.
  static void OnEquipMerge(std::int32_t n);
  // The end of a run, won or lost (not when it is left).
  static void OnEnterChapter();
  // A buff was taken in a run.
  static void OnBuyBuff();
  // A daily-shop purchase granted something.
  static void OnDailyBuyItem();
  // A blessing was activated from its row.
  static void OnGetBlessing();
  // n gems actually removed in a run.
  static void OnCostGem(std::int32_t n);
  // n key chests were opened.
  static void OnOpenKeyBox(std::int32_t n);
  // n balls (battle currency 9) actually removed in a run.
  static void OnCostBall(std::int32_t n, std::int64_t heroId);
  // An enemy was removed from a battle.
  static void OnBeatEnemy(std::int64_t heroId);
  // A talent draw on the talent page.
  static void OnDrawTalent();

  // The end of a run (won, lost or left) and a saved run the player discards: the run's
  // buffered task progress is applied, the pass's first, then the activities', and the snapshot
  // is deleted, so later events are counted at once; the store commits all of it at once or none
  // of it. A trial's progress is dropped.
  static void OnRunClosed();
  // The menu's look for a saved run: true when one is stored that is offered for continuing (a
  // chapter, a wave reached, not a trial). A stored run that is not offered is closed at once as
  // above, so its progress is not lost and later events are not buffered into it.
  static bool CheckSavedRun();
};
