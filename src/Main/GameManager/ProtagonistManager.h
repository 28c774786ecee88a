#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Entities/ProtagonistEntities.h"
#include "Entities/ProtagonistHeadEntities.h"
#include "Framework/Common/SingletonComponent.h"

// The player's level (derived from cumulative experience), the pending level-up announcement,
// the nickname with its price rule and the profile head.
class ProtagonistManager : public SingletonComponent<ProtagonistManager> {
 public:
  // The level before the last run of level-ups; 0 when nothing is pending. The level-up popup
  // shows the change from it and clears it. Not stored: it lives for the process.
  static inline std::int32_t LevelUpToShow = 0;

  // Longest nickname accepted, in characters (UTF-8 code points).
  static constexpr std::size_t MaxNicknameLength = 16;

  struct LevelProgress {
    std::int32_t Level = 1;     // the shown level
    std::int32_t Progress = 0;  // experience gathered inside it
    std::int32_t Need = -1;     // experience of the whole level; -1 at the highest level
  };

  ProtagonistManager();
  // A copy builds its own tables on first use.
  ProtagonistManager(const ProtagonistManager& other);
  ~ProtagonistManager() override;

  // Replaces the loaded tables with copies of these (tests, tools).
  void UseTables(const ProtagonistEntities& levels, const ProtagonistHeadEntities& heads);

  // A new player's level, head and nickname; not persisted (the new-player set-up does).
  void ResetProtagonist();

  // Null only when the head table holds no head open from the start (reported).
  const ProtagonistHeadEntity* GetDefaultHead();
  LevelProgress GetPlayerLevelProgress();
  std::int32_t GetPlayerLevelProgress(std::int32_t& progress, std::int32_t& need);
  // Raises the level while the experience completes it; the caller persists.
  void ApplyPlayerLevelUps();

  std::string GetNickname() const;
  std::int32_t GetNicknameChangeCount() const;
  // False, with nothing changed, for an empty, blank or over-long name, or when a paid change
  // finds too few diamonds. The first change is free.
  bool ChangeNickname(const std::string& name);

  std::int64_t GetHeadId();
  // Id 0 or less means the current head; empty for an id without a row.
  std::string GetHeadImage(std::int64_t headId);
  const std::vector<ProtagonistHeadEntity>& GetHeads();
  bool IsHeadUnlocked(const ProtagonistHeadEntity& head) const;
  // False (nothing changed) for a locked head or an id without a row.
  bool SelectHead(std::int64_t headId);

 protected:
  void Awake() override;

 private:
  struct Tables;

  Tables& Maps();

  std::unique_ptr<Tables> tables_;
};
