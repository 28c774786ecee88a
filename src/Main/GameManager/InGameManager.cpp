#include "Main/GameManager/InGameManager.h"

#include "Framework/Common/GameConstants.h"
#include "Main/GameManager/PlayerManager.h"

void InGameManager::Awake() { DontDestroyOnLoad(gameObject()); }

float InGameManager::GetGameSpeed(std::int32_t& index) {
  const auto& speeds = GameConstants::GameSpeeds();
  GameDataProxy& data = PlayerManager::PlayerData();
  index = data.GameSpeed();
  if (index < 0 || static_cast<std::size_t>(index) >= speeds.size()) {
    index = 0;
    data.SetGameSpeed(0);
  }
  return speeds.empty() ? 1.0f : speeds[static_cast<std::size_t>(index)];
}

float InGameManager::GetGameSpeed() {
  std::int32_t index = 0;
  return GetGameSpeed(index);
}

float InGameManager::NextGameSpeed(std::int32_t& index) {
  const auto& speeds = GameConstants::GameSpeeds();
  const std::int32_t current = PlayerManager::PlayerData().GameSpeed();
  const std::int64_t next = static_cast<std::int64_t>(current) + 1;
  index = (next < 0 || next >= static_cast<std::int64_t>(speeds.size())) ? 0 : static_cast<std::int32_t>(next);
  PlayerManager::PlayerData().SetGameSpeed(index);
  return speeds.empty() ? 1.0f : speeds[static_cast<std::size_t>(index)];
}

bool InGameManager::IsSpeedUpUnlocked() const { return PlayerManager::PlayerData().IsSpeedUpUnlock(); }
void InGameManager::UnlockSpeedUp() { PlayerManager::PlayerData().SetIsSpeedUpUnlock(true); }
void InGameManager::ResetSpeedUnlock() { PlayerManager::PlayerData().SetIsSpeedUpUnlock(false); }

std::int32_t InGameManager::GetSpecialTutorialStep() const { return PlayerManager::PlayerData().SpecialTutorialStep(); }
void InGameManager::SetSpecialTutorialStep(std::int32_t step) { PlayerManager::PlayerData().SetSpecialTutorialStep(step); }
