#pragma once
// The tower climb. Rooms stand in two columns; the hero stands in the bottom room of the left
// column with a number. A tap on the room above the hero or beside it moves the hero there; the
// room left behind goes and its column drops by one floor, so the hero always stands on floor 0.
// In the entered room the hero meets the room's elements left to right: operations change its
// number, an enemy stronger than the hero kills it, a weaker one (or an equal one) dies and
// adds its strength. Won when every room has been used; lost on a death.
//
// Everything runs in plain time (not under the battle's game speed). The first result of a
// build is final: after Won or Failed, taps are refused, a late sequence end is ignored and a
// resume does not restart play; only Setup (a rebuild) starts a new game. Main thread only;
// no callback of a destroyed tower runs.
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "Core/Ref.h"
#include "Core/Script.h"
#include "Core/Transform.h"
#include "Entities/MiniGameClimbFloorEntities.h"
#include "Game/Mini/MiniGame3Buff.h"
#include "Game/Mini/MiniGame3Enemy.h"
#include "Game/Mini/MiniGame3Hero.h"
#include "Game/Mini/MiniGame3RoomPanel.h"
#include "Math/Vector.h"
#include "Routines/Routine.h"
#include "Runtime/Event.h"

class MiniGame3Manager : public Engine::Script<MiniGame3Manager> {
 public:
  static constexpr float HeroMoveTime = 0.5f;
  static constexpr float ColumnDropTime = 0.5f;
  static constexpr float ApproachTime = 0.25f;
  static constexpr float ApproachOffset = 0.3f;
  static constexpr float ElementPause = 1.0f;
  static constexpr float StartDelay = 0.5f;
  // Seconds the number text of a beaten enemy stays, while its body goes.
  static constexpr float EnemyVanishTime = 0.3f;
  // The hero's number when floor 0 gives none.
  static constexpr float DefaultHeroNumber = 2.0f;
  static constexpr std::int32_t ColumnCount = 2;

  MiniGame3Manager() = default;
  MiniGame3Manager(const MiniGame3Manager&) = default;

  // --- wired in the layout ---
  std::vector<Engine::Ref<Engine::Transform>> roomLayers;  // per column: 0 left, 1 right
  Engine::Ref<Engine::Transform> heroLayer;                // the hero's parent while it moves
  std::vector<Engine::Ref<Engine::Transform>> roomStartPos;
  Engine::Ref<MiniGame3RoomPanel> roomTmp;
  Engine::Ref<MiniGame3Hero> heroTmp;
  Engine::Ref<MiniGame3Enemy> enemyTmp;
  Engine::Ref<MiniGame3Enemy> bossTmp;
  Engine::Ref<MiniGame3Buff> addTmp;
  Engine::Ref<MiniGame3Buff> subTmp;
  Engine::Ref<MiniGame3Buff> mulTmp;
  Engine::Ref<MiniGame3Buff> divTmp;

  // --- state ---
  bool inputOn = false;
  bool ready = false;
  std::int64_t gameId = 0;
  std::vector<MiniGameClimbFloorEntity> floors;
  float roomHeight = 0.0f;
  std::int64_t pendingLoads = 0;
  std::vector<Engine::Ref<MiniGame3RoomPanel>> rooms;  // every live room, each once
  // [floor][column], (floor count + 1) x (column count + 1); the extra row and column stay empty.
  std::vector<std::vector<Engine::Ref<MiniGame3RoomPanel>>> roomGrid;
  Engine::Ref<MiniGame3Hero> heroElement;
  std::pair<std::int32_t, std::int32_t> heroCell{0, 0};

  Engine::Event<> Won;
  Engine::Event<> Failed;

  // The start routine the frame runs: a frame, Setup, StartDelay, then input on.
  Engine::Routine StartGame(std::int64_t id);
  // Reads the floors of id and builds the tower. A rebuild ends any game under way.
  void Setup(std::int64_t id);
  // Input off while paused; a resume after the result leaves input off.
  void SetPaused(bool paused);
  void BuildTower();
  void OnRoomClicked(MiniGame3RoomPanel* room);
  void MoveHero(std::int32_t floor, std::int32_t column, MiniGame3RoomPanel* room);
  void ResolveRoom(MiniGame3RoomPanel* room);
  void ApproachElement(MiniGame3RoomElement* element, std::function<void(bool ok)> done);
  void ResolveElement(MiniGame3RoomElement* element, std::function<void(bool ok)> done);

  // The local position of the room at (floor, column) under its column's layer.
  Engine::Vector3 RoomPosition(std::int32_t floor, std::int32_t column) const;
  // The (floor, column) of a live room, none when it is not in the grid.
  std::optional<std::pair<std::int32_t, std::int32_t>> FindRoom(const MiniGame3RoomPanel* room) const;
  MiniGame3RoomPanel* RoomAt(std::int32_t floor, std::int32_t column) const;
  // True once Won or Failed was raised for the current build.
  bool HasResult() const { return resultRaised_; }

  // For a player bot: the room to tap next on a way that wins from the tower as it stands
  // (searched over the rooms' exact numbers), null when no way wins or the tower is busy. Tap it
  // through its OnClick, as a player's tap does.
  MiniGame3RoomPanel* NextWinningRoom() const;

 protected:
  void Start() override;

 private:
  MiniGame3RoomPanel* MakeRoom(std::int32_t floor, std::int32_t column, const std::vector<std::vector<float>>* entries,
                               float heroNumber);
  void FillRoom(MiniGame3RoomPanel* room, const std::vector<std::vector<float>>& entries);
  void RequestHeroSkeleton(MiniGame3Hero* hero);
  void RequestEnemySkeleton(MiniGame3Enemy* enemy);
  void LoadFinished();
  void ShowRoofs();
  void ClearTower();
  void RaiseResult(bool won);
  // A plain-time delayed call bound to this tower and its build: it never runs after a rebuild.
  void After(float seconds, std::function<void()> action);
  // Guards every continuation: the build it was started in is still the current one.
  std::function<void()> Guard(std::function<void()> action);

  bool resultRaised_ = false;
  bool building_ = false;
  std::uint64_t build_ = 0;
};
