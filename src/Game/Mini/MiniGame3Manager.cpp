/*
 * Builds a tower of rooms in two columns from the floor table and plays the hero's climb through
 * it. A tap on a neighbouring room moves the hero there, destroys the room it left and drops that
 * column by a floor; the new room's elements are then met one after another until the tower is won
 * or lost. Taps count only while inputOn and ready hold and no result is raised. Each build has
 * its own number, and callbacks from an earlier build do nothing. NextWinningRoom plays the same
 * rules on plain numbers to pick a move.
 */
#include "Game/Mini/MiniGame3Manager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "Core/GameObject.h"
#include "Assets/Prefab.h"
#include "Core/Object.h"
#include "Core/RectTransform.h"
#include "Framework/UI/UIExtentions.h"
#include "Framework/Utils/DebugUtils.h"
#include "Game/Mini/MiniGameManager.h"
#include "Game/Rpg/RpgEnemySpineResourceManager.h"
#include "Game/Rpg/RpgHeroSpineResourceManager.h"
#include "Tween/TransformTweens.h"
#include "Tween/Tweens.h"

namespace {

// An entry is {type, value}; shorter ones are skipped, as are unknown types.
bool IsElementEntry(const std::vector<float>& entry) { return entry.size() >= 2; }

// The number is truncated to an integer, so 10.0 becomes Enemy. An unlisted number gives a value
// that IsFighter and IsOperation both refuse, which is how FillRoom skips it. The entry must not
// be empty.
MiniGame3ElementType TypeOf(const std::vector<float>& entry) {
  return static_cast<MiniGame3ElementType>(static_cast<std::int32_t>(entry[0]));
}

bool IsFighter(MiniGame3ElementType type) {
  return type == MiniGame3ElementType::Enemy || type == MiniGame3ElementType::Boss;
}

bool IsOperation(MiniGame3ElementType type) {
  return type == MiniGame3ElementType::Add || type == MiniGame3ElementType::Mul ||
         type == MiniGame3ElementType::Sub || type == MiniGame3ElementType::Div;
}

// The hero's starting number: the first number of floor 0's first Left entry.
float StartingNumber(const MiniGameClimbFloorEntity& floor) {
  // Floor 0's Left list holds the start number, not room elements: {{10}} starts the hero at 10.
  // Without a number the default applies.
  if (floor.Left.empty() || floor.Left.front().empty()) return MiniGame3Manager::DefaultHeroNumber;
  return floor.Left.front().front();
}

// A missing transform counts as the world origin.
Engine::Vector3 WorldOf(const Engine::Transform* t) { return t ? t->position() : Engine::Vector3(0.0f); }

// The tower as numbers, for the bot's search: per column, per floor, the room's elements (none:
// no room). The hero's room is (0, heroColumn) and has nothing left to meet.
struct SimElement {
  // When this is set, type is not read and value is the fighter's strength.
  bool fighter = false;
  MiniGame3ElementType type = MiniGame3ElementType::Add;
  float value = 0.0f;
};
using SimRoom = std::optional<std::vector<SimElement>>;
using SimColumn = std::vector<SimRoom>;

// The hero's own room counts too, as a present but empty list. A count of 1 therefore means that
// every other room is gone and the tower is won.
std::size_t CountRooms(const std::vector<SimColumn>& columns) {
  std::size_t n = 0;
  for (const auto& column : columns)
    n += static_cast<std::size_t>(std::count_if(column.begin(), column.end(), [](const SimRoom& r) { return r.has_value(); }));
  return n;
}

// False when the hero dies in the room; h is its number after the room.
bool MeetRoom(const std::vector<SimElement>& room, float& h) {
  // The order of elements matters. With h at 10, fighters of 8 and then 12 are both beaten (18,
  // then 30), while 12 met first kills. Equal strength is a win for the hero.
  for (const SimElement& e : room) {
    if (e.fighter) {
      if (e.value > h) return false;
      h = h + e.value;
    } else {
      h = MiniGame3Buff::Apply(e.type, h, e.value);
      // Only a subtraction can kill among the operations: 5 - 5 gives 0 and loses. ResolveElement
      // applies the same test, and the two have to agree or the search would suggest losing moves.
      if (e.type == MiniGame3ElementType::Sub && h <= 0.0f) return false;
    }
  }
  return true;
}

// 0: up, 1: beside; -1 when no order of moves wins.
int SearchWin(std::vector<SimColumn> columns, std::int32_t heroColumn, float h, int depth = 0) {
  // With just the hero's room left there is no move to offer, so the outermost call answers -1.
  if (CountRooms(columns) < 2) return depth == 0 ? -1 : 0;
  for (int move = 0; move < 2; ++move) {
    // The hero always stands on floor 0 of its column here. Going up enters floor 1 of the same
    // column, going beside enters floor 0 of the other one.
    const std::int32_t target = move == 0 ? heroColumn : 1 - heroColumn;
    const std::size_t floor = move == 0 ? 1 : 0;
    if (columns[target].size() <= floor || !columns[target][floor]) continue;
    // Each move is tried on its own copy, so a losing one leaves columns untouched for the next.
    // The room is copied before the erase, which shifts the hero's column down by one.
    std::vector<SimColumn> next = columns;
    const std::vector<SimElement> room = *next[target][floor];
    next[heroColumn].erase(next[heroColumn].begin());
    float number = h;
    if (!MeetRoom(room, number)) continue;
    // After the erase the entered room lies on floor 0 for both moves. It is emptied but kept
    // present, since it is now the hero's room.
    next[target][0] = std::vector<SimElement>{};
    // Each move removes one room, so the recursion ends. The first move that leads to a win is
    // returned, with up tried before beside.
    if (CountRooms(next) < 2 || SearchWin(next, target, number, depth + 1) >= 0) return move;
  }
  return -1;
}

}  // namespace

// Takes the floor height from the room template. RoomPosition stacks floors by it, so it has to be
// known before a tower is built.
void MiniGame3Manager::Start() {
  if (const MiniGame3RoomPanel* room = roomTmp.Get()) {
    if (const auto* rect = dynamic_cast<const Engine::RectTransform*>(room->transform())) roomHeight = rect->rect().height;
  }
}

// Wraps a callback so that it runs only while this tower exists and still has the build it was
// made in. A callback from build 3 does nothing once build 4 has begun. This is what lets the
// wrapped lambdas capture a plain this.
std::function<void()> MiniGame3Manager::Guard(std::function<void()> action) {
  Engine::Ref<MiniGame3Manager> self(this);
  const std::uint64_t build = build_;
  return [self, build, action = std::move(action)] {
    MiniGame3Manager* tower = self.Get();
    if (tower == nullptr || tower->build_ != build || !action) return;
    action();
  };
}

// The tween's value is not used; it serves as a timer linked to this object, with its action
// guarded against a rebuild.
void MiniGame3Manager::After(float seconds, std::function<void()> action) {
  Engine::Tweens::Value(0.0f, 1.0f, seconds).SetUpdate(true).SetLink(gameObject()).OnComplete(Guard(std::move(action)));
}

// The tower can be destroyed during either wait, so it is fetched again from self after each one
// and the members are reached through that pointer.
Engine::Routine MiniGame3Manager::StartGame(std::int64_t id) {
  Engine::Ref<MiniGame3Manager> self(this);
  co_await Engine::NextFrame{};
  MiniGame3Manager* tower = self.Get();
  if (tower == nullptr) co_return;
  tower->Setup(id);
  const std::uint64_t build = tower->build_;
  co_await Engine::WaitForSecondsRealtime(StartDelay);
  tower = self.Get();
  // Input opens only for the build this routine started; a newer build or a result already raised
  // leaves it alone.
  if (tower == nullptr || tower->build_ != build || tower->resultRaised_) co_return;
  tower->inputOn = true;
}

// The rows are copied, so floors owns its data during the build. With no rows, or a list refused
// as incomplete, floors stays empty and BuildTower logs an error and makes no rooms.
void MiniGame3Manager::Setup(std::int64_t id) {
  gameId = id;
  floors.clear();
  if (const MiniGameManager* manager = MiniGameManager::Instance()) {
    if (const auto list = manager->GetClimbFloors(manager->GetBaseEntity(id))) {
      // A floor without a row leaves the tower unbuildable: it is refused whole.
      const bool whole = std::all_of(list->begin(), list->end(), [](const auto* f) { return f != nullptr; });
      if (whole) {
        for (const auto* floor : *list) floors.push_back(*floor);
      }
    }
  }
  BuildTower();
}

// Stops taps only; a move already under way runs on. After a result, ending a pause does not open
// input again.
void MiniGame3Manager::SetPaused(bool paused) { inputOn = !paused && !resultRaised_; }

void MiniGame3Manager::ClearTower() {
  for (const auto& room : rooms) {
    if (MiniGame3RoomPanel* r = room.Get()) Engine::Object::Destroy(r->gameObject());
  }
  rooms.clear();
  roomGrid.clear();
  heroElement = nullptr;
  heroCell = {0, 0};
}

void MiniGame3Manager::BuildTower() {
  // A new build: every sequence and load of the one before is void.
  ++build_;
  resultRaised_ = false;
  ready = false;
  // Loads of the earlier build are dropped by their build check and never count down, so the
  // counter has to restart at 0.
  pendingLoads = 0;
  ClearTower();
  // Returning here leaves ready false, so taps stay ignored. A start number of 0 or less is
  // refused as well, since MakeRoom recognises the hero's room by a positive number.
  if (floors.empty() || StartingNumber(floors.front()) <= 0.0f) {
    DebugUtils::LogError("Mini game " + std::to_string(gameId) + ": no tower floors to build");
    return;
  }
  // The extra top row stays empty and gives a dropping column something to copy down. Three floors
  // make four rows, and a drop from floor 0 ends by copying empty row 3 into row 2.
  roomGrid.assign(floors.size() + 1, std::vector<Engine::Ref<MiniGame3RoomPanel>>(ColumnCount + 1));
  // A load may answer during its request. Without this flag the first room's answer could bring
  // pendingLoads to 0 and set ready with the upper floors still unbuilt.
  building_ = true;
  for (std::size_t i = 0; i < floors.size(); ++i) {
    const auto& floor = floors[i];
    const auto f = static_cast<std::int32_t>(i);
    if (i == 0) {
      MakeRoom(0, 0, nullptr, StartingNumber(floor));
      heroCell = {0, 0};
    } else if (!floor.Left.empty()) {
      MakeRoom(f, 0, &floor.Left, 0.0f);
    }
    if (!floor.right.empty()) MakeRoom(f, 1, &floor.right, 0.0f);
  }
  building_ = false;
  ShowRoofs();
  // If the loads were all answered during the build, no later LoadFinished will come to set ready.
  if (pendingLoads == 0) ready = true;
}

// The column's start point is floor 0. With a start y of -300 and rooms 200 high, floor 2 lies at
// 100.
Engine::Vector3 MiniGame3Manager::RoomPosition(std::int32_t floor, std::int32_t column) const {
  const Engine::Transform* start =
      column >= 0 && static_cast<std::size_t>(column) < roomStartPos.size() ? roomStartPos[column].Get() : nullptr;
  const Engine::Vector3 base = start ? start->localPosition() : Engine::Vector3(0.0f);
  return {base.x, base.y + roomHeight * static_cast<float>(floor), 0.0f};
}

// A positive heroNumber makes the hero's room and entries are then ignored; otherwise the room is
// filled from entries. If the template cannot be copied the result is null and the grid cell stays
// empty.
MiniGame3RoomPanel* MiniGame3Manager::MakeRoom(std::int32_t floor, std::int32_t column,
                                                const std::vector<std::vector<float>>* entries, float heroNumber) {
  Engine::Transform* layer =
      static_cast<std::size_t>(column) < roomLayers.size() ? roomLayers[column].Get() : nullptr;
  MiniGame3RoomPanel* room = UIExtentions::InstantiateShownAs(roomTmp.Get(), layer);
  if (room == nullptr) return nullptr;
  room->transform()->SetLocalPosition(RoomPosition(floor, column));
  Engine::Ref<MiniGame3RoomPanel> handle(room);
  // The room is held by handle, so a tap on a room already gone passes null, which FindRoom
  // answers with no cell.
  room->OnClickEvent = Guard([this, handle] { OnRoomClicked(handle.Get()); });
  room->Elements.clear();
  // Every room starts without its roof; ShowRoofs later shows one per column.
  UIExtentions::Hide(room->topDressImg.Get());
  rooms.push_back(handle);
  roomGrid[floor][column] = handle;
  if (heroNumber > 0.0f) {
    MiniGame3Hero* hero = UIExtentions::InstantiateShownAs(heroTmp.Get(), room->heroLayer.Get());
    if (hero != nullptr) {
      hero->transform()->SetPosition(WorldOf(room->heroStartPos.Get()));
      hero->SetValue(heroNumber);
      heroElement = hero;
      RequestHeroSkeleton(hero);
    }
  } else if (entries != nullptr) {
    FillRoom(room, *entries);
  }
  return room;
}

// Elements are met in the order of their entries. For {{1, 5}, {10, 12}} a hero at 10 first adds
// 5, then beats the enemy of 12 with 15 and leaves with 27.
void MiniGame3Manager::FillRoom(MiniGame3RoomPanel* room, const std::vector<std::vector<float>>& entries) {
  Engine::Transform* row = room->elementLayout ? room->elementLayout->transform() : room->transform();
  for (const auto& entry : entries) {
    if (!IsElementEntry(entry)) continue;
    const MiniGame3ElementType type = TypeOf(entry);
    const float value = entry[1];
    if (IsFighter(type)) {
      MiniGame3Enemy* enemy = UIExtentions::InstantiateShownAs(
          type == MiniGame3ElementType::Boss ? bossTmp.Get() : enemyTmp.Get(), row);
      if (enemy == nullptr) continue;
      enemy->SetValue(value);
      room->Elements.emplace_back(enemy);
      RequestEnemySkeleton(enemy);
    } else if (IsOperation(type)) {
      // IsOperation has let through just four types, so the last branch can only be Div.
      const MiniGame3Buff* tmp = type == MiniGame3ElementType::Add   ? addTmp.Get()
                                 : type == MiniGame3ElementType::Sub ? subTmp.Get()
                                 : type == MiniGame3ElementType::Mul ? mulTmp.Get()
                                                                     : divTmp.Get();
      MiniGame3Buff* buff = UIExtentions::InstantiateShownAs(tmp, row);
      if (buff == nullptr) continue;
      buff->Setup(value, type);
      room->Elements.emplace_back(buff);
    }
  }
}

namespace {

// Puts a loaded actor under the element's skeleton parent, replacing the stand-in picture the
// template keeps there, and shows it idle without its bar and shadow.
template <class View>
View* PlaceActor(const std::shared_ptr<const Engine::Prefab>& asset, Engine::Transform* parent) {
  if (!asset || parent == nullptr) return nullptr;
  UIExtentions::DestroyChildren(parent);
  Engine::GameObject* object = asset->Instantiate(parent->gameObject());
  View* view = object ? object->GetComponent<View>() : nullptr;
  if (view == nullptr) return nullptr;
  object->SetActive(true);
  object->transform()->SetLocalPosition(Engine::Vector3(0.0f));
  UIExtentions::Hide(view->healthBar.Get());
  UIExtentions::Hide(view->shadowImg.Get());
  view->PlayAnimation(CharacterTrans::SpineAni::Idle, true);
  return view;
}

}  // namespace

// The load is counted before it is requested, since the answer may come during the call. An answer
// without a skeleton counts as finished too, so a failed load does not keep the tower from
// becoming ready.
void MiniGame3Manager::RequestHeroSkeleton(MiniGame3Hero* hero) {
  ++pendingLoads;
  Engine::Ref<MiniGame3Hero> element(hero);
  RpgHeroSpineResourceManager* catalogue = RpgHeroSpineResourceManager::ExistingInstance();
  auto onLoad = [this, element, self = Engine::Ref<MiniGame3Manager>(this),
                 build = build_](std::shared_ptr<const Engine::Prefab> asset) {
    MiniGame3Manager* tower = self.Get();
    // An answer for an earlier build leaves pendingLoads alone, because the counter now belongs to
    // the new build.
    if (tower == nullptr || tower->build_ != build) return;
    if (MiniGame3Hero* e = element.Get()) e->hero = PlaceActor<HeroTrans>(asset, e->spineTrs.Get());
    LoadFinished();
  };
  // Without a catalogue in the scene the hero stays the template's stand-in picture.
  if (catalogue == nullptr) {
    onLoad(nullptr);
    return;
  }
  catalogue->LoadHeroSpine(hero->heroId, onLoad);
}

// Works as for the hero, once per enemy or boss. Without a catalogue the null answer is given here
// and now, which keeps the count right.
void MiniGame3Manager::RequestEnemySkeleton(MiniGame3Enemy* enemy) {
  ++pendingLoads;
  Engine::Ref<MiniGame3Enemy> element(enemy);
  RpgEnemySpineResourceManager* catalogue = RpgEnemySpineResourceManager::ExistingInstance();
  auto onLoad = [this, element, self = Engine::Ref<MiniGame3Manager>(this),
                 build = build_](std::shared_ptr<const Engine::Prefab> asset) {
    MiniGame3Manager* tower = self.Get();
    if (tower == nullptr || tower->build_ != build) return;
    if (MiniGame3Enemy* e = element.Get()) e->enemy = PlaceActor<EnemyTrans>(asset, e->spineTrs.Get());
    LoadFinished();
  };
  if (catalogue == nullptr) {
    onLoad(nullptr);
    return;
  }
  catalogue->LoadEnemySpine(enemy->enemyId, onLoad);
}

// Called once for each answered load. Taps need ready, so no move can begin before the last
// skeleton has arrived or failed.
void MiniGame3Manager::LoadFinished() {
  if (pendingLoads > 0) --pendingLoads;
  // A load answered during the build waits for the build's end.
  if (pendingLoads == 0 && !building_ && !resultRaised_) ready = true;
}

// Searches each column from the top, because a floor with an empty list has no room and the
// highest one present may lie lower.
void MiniGame3Manager::ShowRoofs() {
  for (std::int32_t column = 0; column < ColumnCount; ++column) {
    for (std::int32_t floor = static_cast<std::int32_t>(roomGrid.size()) - 1; floor >= 0; --floor) {
      if (MiniGame3RoomPanel* room = roomGrid[floor][column].Get()) {
        UIExtentions::Show(room->topDressImg.Get());
        break;
      }
    }
  }
}

// Null stands for a cell outside the grid, one that never had a room and one whose room is gone,
// so callers may ask for a floor above the top.
MiniGame3RoomPanel* MiniGame3Manager::RoomAt(std::int32_t floor, std::int32_t column) const {
  if (floor < 0 || column < 0 || static_cast<std::size_t>(floor) >= roomGrid.size()) return nullptr;
  const auto& row = roomGrid[floor];
  return static_cast<std::size_t>(column) < row.size() ? row[column].Get() : nullptr;
}

// The cell is looked up at the time of the tap, because column drops move rooms to other cells
// after they are made.
std::optional<std::pair<std::int32_t, std::int32_t>> MiniGame3Manager::FindRoom(const MiniGame3RoomPanel* room) const {
  if (room == nullptr) return std::nullopt;
  for (std::size_t f = 0; f < roomGrid.size(); ++f) {
    for (std::size_t c = 0; c < roomGrid[f].size(); ++c) {
      if (roomGrid[f][c].Get() == room) return std::make_pair(static_cast<std::int32_t>(f), static_cast<std::int32_t>(c));
    }
  }
  return std::nullopt;
}

void MiniGame3Manager::OnRoomClicked(MiniGame3RoomPanel* room) {
  if (!inputOn || !ready || resultRaised_) return;
  const auto cell = FindRoom(room);
  if (!cell) return;
  const std::int32_t df = cell->first - heroCell.first;
  const std::int32_t dc = cell->second - heroCell.second;
  // The squared distance is 1 only for a direct neighbour. From (0, 0), cell (1, 0) gives 1 and is
  // accepted, the diagonal (1, 1) gives 2, and the hero's own cell gives 0.
  if (df * df + dc * dc != 1) return;
  MoveHero(cell->first, cell->second, room);
}

void MiniGame3Manager::MoveHero(std::int32_t floor, std::int32_t column, MiniGame3RoomPanel* room) {
  MiniGame3Hero* hero = heroElement.Get();
  if (hero == nullptr || room == nullptr) return;
  // Blocks further taps until ResolveRoom has dealt with the last element of the entered room.
  ready = false;
  // The hero leaves the old room now, since that room is destroyed on arrival and would take the
  // hero with it.
  hero->transform()->SetParent(heroLayer ? heroLayer.Get() : transform(), true);
  if (HeroTrans* view = hero->hero.Get()) view->PlayAnimation(CharacterTrans::SpineAni::Move, true);
  Engine::Ref<MiniGame3RoomPanel> target(room);
  const auto from = heroCell;
  Engine::TransformTweens::Position(hero->transform(), WorldOf(room->heroStartPos.Get()), HeroMoveTime)
      .SetUpdate(true)
      .OnComplete(Guard([this, target, from, floor, column] {
        MiniGame3RoomPanel* r = target.Get();
        MiniGame3Hero* h = heroElement.Get();
        if (r == nullptr || h == nullptr) return;
        if (MiniGame3RoomPanel* old = RoomAt(from.first, from.second)) {
          // ResolveRoom counts this list to decide the win, so the room left behind has to come
          // out of it.
          rooms.erase(std::remove(rooms.begin(), rooms.end(), Engine::Ref<MiniGame3RoomPanel>(old)), rooms.end());
          Engine::Object::Destroy(old->gameObject());
        }
        // Done before the drop, so that a hero who went up rides down with the room it entered.
        h->transform()->SetParent(r->heroLayer ? r->heroLayer.Get() : r->transform(), true);
        if (HeroTrans* view = h->hero.Get()) view->PlayAnimation(CharacterTrans::SpineAni::Idle, true);
        // The old room's column drops by one floor; the top row stays empty.
        const std::int32_t c = from.second;
        // The grid changes at once while the rooms slide to their new places. With a room left on
        // floor 0, the one on floor 1 becomes floor 0, the one on floor 2 becomes floor 1, and so
        // on.
        for (std::size_t f = static_cast<std::size_t>(from.first); f + 1 < roomGrid.size(); ++f) {
          roomGrid[f][c] = roomGrid[f + 1][c];
          if (MiniGame3RoomPanel* moved = roomGrid[f][c].Get()) {
            Engine::TransformTweens::LocalPosition(moved->transform(), RoomPosition(static_cast<std::int32_t>(f), c),
                                                   ColumnDropTime)
                .SetUpdate(true);
          }
        }
        After(ColumnDropTime, [this, target, from, floor, column] {
          // Going up from (0, 0) enters (1, 0), but the drop has since brought that room to (0,
          // 0), so the hero's floor is one less than the tapped one. A move beside keeps its cell,
          // as the other column did not drop.
          const bool upInColumn = column == from.second && floor == from.first + 1;
          heroCell = upInColumn ? std::make_pair(floor - 1, column) : std::make_pair(floor, column);
          ResolveRoom(target.Get());
        });
      }));
}

// Deals with one element per call and is called again from the callback when that element is
// beaten, until the list is empty. Then the tower is either won or ready for the next tap.
void MiniGame3Manager::ResolveRoom(MiniGame3RoomPanel* room) {
  if (room == nullptr || resultRaised_) return;
  // An active layout group would move the remaining elements together as the beaten ones
  // disappear.
  if (Engine::HorizontalLayoutGroup* layout = room->elementLayout.Get()) layout->SetEnabled(false);
  auto& elements = room->Elements;
  elements.erase(std::remove_if(elements.begin(), elements.end(), [](const auto& e) { return e.Get() == nullptr; }),
                 elements.end());
  if (!elements.empty()) {
    Engine::Ref<MiniGame3RoomPanel> handle(room);
    Engine::Ref<MiniGame3RoomElement> first = elements.front();
    ApproachElement(first.Get(), [this, handle, first](bool ok) {
      MiniGame3RoomPanel* r = handle.Get();
      // Tested before the room's handle, so that a defeat is reported even if the room is gone.
      if (!ok) {
        RaiseResult(false);
        return;
      }
      if (r == nullptr) return;
      auto& list = r->Elements;
      const auto it = std::find(list.begin(), list.end(), first);
      if (it != list.end()) list.erase(it);
      ResolveRoom(r);
    });
    return;
  }
  // The hero's current room is still in the list, so fewer than two means that no other room
  // remains.
  const auto live = std::count_if(rooms.begin(), rooms.end(), [](const auto& r) { return r.Get() != nullptr; });
  if (live < 2) {
    RaiseResult(true);
    return;
  }
  ready = true;
}

// Walks the hero to a point left of the element at its own height, then resolves the meeting. With
// an offset of 100, an element at x 500 is met from x 400. A missing hero or element reports
// false, which ResolveRoom turns into a defeat.
void MiniGame3Manager::ApproachElement(MiniGame3RoomElement* element, std::function<void(bool ok)> done) {
  MiniGame3Hero* hero = heroElement.Get();
  if (hero == nullptr || element == nullptr) {
    if (done) done(false);
    return;
  }
  const Engine::Vector3 at = hero->transform()->position();
  const Engine::Vector3 target{element->transform()->position().x - ApproachOffset, at.y, at.z};
  Engine::Ref<MiniGame3RoomElement> handle(element);
  Engine::TransformTweens::Position(hero->transform(), target, ApproachTime)
      .SetUpdate(true)
      .OnComplete(Guard([this, handle, done = std::move(done)] { ResolveElement(handle.Get(), done); }));
}

// Settles one meeting and reports through done: true when the hero survives, false when it dies.
// Actors without a skeleton use a timed wait in place of their animation, so the sequence goes on
// either way.
void MiniGame3Manager::ResolveElement(MiniGame3RoomElement* element, std::function<void(bool ok)> done) {
  MiniGame3Hero* hero = heroElement.Get();
  if (hero == nullptr || element == nullptr) {
    if (done) done(false);
    return;
  }
  Engine::Ref<MiniGame3Hero> heroHandle(hero);
  auto die = [this, heroHandle, done] {
    HeroTrans* view = heroHandle ? heroHandle->hero.Get() : nullptr;
    if (view == nullptr) {
      After(EnemyVanishTime, [done] { done(false); });
      return;
    }
    view->PlayDie(Guard([done] { done(false); }));
  };
  const float h = hero->Value;
  if (auto* enemy = dynamic_cast<MiniGame3Enemy*>(element)) {
    const float v = enemy->Value;
    Engine::Ref<MiniGame3Enemy> foe(enemy);
    // Only a stronger enemy kills. At 12 against 12 the hero wins and goes on with 24, the same
    // rule as in MeetRoom.
    if (v > h) {
      if (EnemyTrans* view = enemy->enemy.Get()) {
        view->StrikeInPlace(Guard(die));
      } else {
        After(EnemyVanishTime, die);
      }
      return;
    }
    // The last step of a beaten enemy: its number is hidden, and after a pause the hero gains its
    // strength and the element is destroyed. done comes after both, so the next element meets the
    // raised number.
    auto gone = [this, foe, heroHandle, v, done] {
      if (MiniGame3Enemy* e = foe.Get()) UIExtentions::Hide(e->txt.Get());
      After(ElementPause, [foe, heroHandle, v, done] {
        if (MiniGame3Hero* me = heroHandle.Get()) me->SetValue(me->Value + v);
        if (MiniGame3Enemy* e = foe.Get()) Engine::Object::Destroy(e->gameObject());
        done(true);
      });
    };
    auto arrived = [this, foe, gone] {
      MiniGame3Enemy* e = foe.Get();
      if (e != nullptr) UIExtentions::Hide(e->shadow.Get());
      EnemyTrans* view = e ? e->enemy.Get() : nullptr;
      if (view != nullptr) {
        view->DieInPlace(Guard(gone));
      } else {
        After(EnemyVanishTime, gone);
      }
    };
    HeroTrans* shooter = hero->hero.Get();
    if (shooter != nullptr) {
      const EnemyTrans* view = enemy->enemy.Get();
      // The shot aims at the skeleton's damagePos where there is one, otherwise at the element
      // itself.
      const Engine::Vector3 aim = view && view->damagePos ? view->damagePos->position() : enemy->transform()->position();
      shooter->ShootPlain(aim, Guard(arrived));
    } else {
      After(ApproachTime, arrived);
    }
    return;
  }
  const auto* buff = dynamic_cast<MiniGame3Buff*>(element);
  if (buff == nullptr) {
    done(true);
    return;
  }
  const float next = MiniGame3Buff::Apply(buff->Type, h, buff->Value);
  // The number is updated and the element removed before the death plays, so the hero is seen
  // dying at 0 or below.
  const bool kills = buff->Type == MiniGame3ElementType::Sub && next <= 0.0f;
  hero->SetValue(next);
  Engine::Object::Destroy(element->gameObject());
  if (kills) {
    die();
    return;
  }
  After(ElementPause, [done] { done(true); });
}

// Only the first result counts. The flags are set before the event is raised, so a handler that
// starts a new build does not have its fresh state overwritten on return.
void MiniGame3Manager::RaiseResult(bool won) {
  if (resultRaised_) return;
  resultRaised_ = true;
  inputOn = false;
  ready = false;
  if (won) {
    Won.Raise();
  } else {
    Failed.Raise();
  }
}

// Picks the next room for the bot by copying the tower into numbers and searching it. Null means
// that taps are not accepted now or that no order of moves wins.
MiniGame3RoomPanel* MiniGame3Manager::NextWinningRoom() const {
  if (!inputOn || !ready || resultRaised_ || roomGrid.empty()) return nullptr;
  std::vector<SimColumn> columns(ColumnCount);
  const std::int32_t heroFloor = heroCell.first;
  for (std::int32_t c = 0; c < ColumnCount; ++c) {
    // Floors below the hero's are gone; the search's floor 0 is the hero's floor.
    for (std::size_t f = static_cast<std::size_t>(heroFloor); f < roomGrid.size(); ++f) {
      const MiniGame3RoomPanel* room = RoomAt(static_cast<std::int32_t>(f), c);
      if (room == nullptr) {
        // An empty cell still takes its place, so that index 1 in a column remains the floor right
        // above the hero's.
        columns[c].push_back(std::nullopt);
        continue;
      }
      std::vector<SimElement> elements;
      for (const auto& ref : room->Elements) {
        const MiniGame3RoomElement* e = ref.Get();
        if (e == nullptr) continue;
        SimElement sim;
        sim.value = e->Value;
        if (const auto* buff = dynamic_cast<const MiniGame3Buff*>(e)) {
          sim.type = buff->Type;
        } else {
          sim.fighter = true;
        }
        elements.push_back(sim);
      }
      columns[c].push_back(std::move(elements));
    }
  }
  const MiniGame3Hero* hero = heroElement.Get();
  if (hero == nullptr) return nullptr;
  const int move = SearchWin(columns, heroCell.second, hero->Value);
  if (move < 0) return nullptr;
  // Turns the search's answer back into a room: 0 is the floor above in the same column, 1 the
  // same floor in the other column.
  return move == 0 ? RoomAt(heroFloor + 1, heroCell.second) : RoomAt(heroFloor, 1 - heroCell.second);
}
