#pragma once
#include "Entities/ActivityConfigEntities.h"
#include "Main/GameManager/SubActivityManager/SubActivityManager.h"

// The opening event. So far only the move of the records of saves of data version 2 and older
// (one opening event, single fields) into the per-activity maps of later saves.
class OpeningActivityManager : public SubActivityManager {
 public:
  // Copies the old single-activity fields into the per-activity maps under the row's id, then
  // rebuilds the activity's records. The old fields are left as they are.
  void MigrateOpeningData(const ActivityConfigEntity& config);

  // Rebuilds the in-memory records from the per-activity maps. The records come with the
  // activity's task and prize work; counted until then.
  void RebuildRecords() { ++rebuildCount_; }
  int RebuildCount() const { return rebuildCount_; }

 private:
  int rebuildCount_ = 0;
};
