// The enabled state under hooks that move, toggle and destroy objects: a component is notified
// (OnEnable run, OnDisable not since) exactly while it is enabled and active in the hierarchy.
// First the moves screens make of their cells (to a list, back to a pool) from their own
// hooks, then a seeded random search over such hooks. Run these under AddressSanitizer too.
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "CaseNames.h"
#include "Core/Object.h"
#include "Core/Scene.h"
#include "Core/SceneManager.h"
#include "UI/Image.h"
#include "View/ViewTestSupport.h"

namespace EngineTests {
namespace {

using TestCases::PrintTo;

using Engine::Component;
using Engine::GameObject;
using Engine::Object;
using Engine::Ref;
using Engine::Script;

struct Ticker : Script<Ticker> {
  int updates = 0;
  void Update() override { ++updates; }
};

// Moves `moved` under `to` from one of its hooks, as a screen hands a cell to a list when it
// opens, or gives it back to its pool when it closes.
struct CellMover : Script<CellMover> {
  bool onEnable = false;
  Ref<GameObject> moved;
  Ref<GameObject> to;
  void OnEnable() override {
    if (onEnable) Move();
  }
  void OnDisable() override {
    if (!onEnable) Move();
  }
  void Move() {
    if (moved && moved->parent() != to.Get()) moved->SetParent(to.Get());
  }
};

enum class Trigger { Open, Close, DestroyScreen };

struct MoveCase {
  const char* name;
  Trigger trigger;
  bool intoList;  // the active list, else the hidden pool
};

class MoveFromHookTest : public ViewTest, public ::testing::WithParamInterface<MoveCase> {};

// The cell is a canvas of its own with an image, so a pooled one that is still awake shows.
TEST_P(MoveFromHookTest, TheCellIsAwakeExactlyWhileItsNewPlaceIsActive) {
  const MoveCase& c = GetParam();
  GameObject* list = GameObject::Create("list");
  GameObject* pool = GameObject::Create("pool");
  pool->SetActive(false);
  GameObject* screen = GameObject::Create("screen");
  screen->SetActive(c.trigger != Trigger::Open);
  auto* mover = screen->AddComponent<CellMover>();
  GameObject* cellObject = MakeCanvas("cell")->gameObject();
  cellObject->SetParent(screen);
  auto* ticker = cellObject->AddComponent<Ticker>();
  Engine::Image* image = MakeRect("image", cellObject->transform())->gameObject()->AddComponent<Engine::Image>();
  mover->onEnable = c.trigger == Trigger::Open;
  mover->moved = cellObject;
  mover->to = c.intoList ? list : pool;
  Frames(1);

  switch (c.trigger) {
    case Trigger::Open:
      screen->SetActive(true);
      break;
    case Trigger::Close:
      screen->SetActive(false);
      break;
    case Trigger::DestroyScreen:
      Object::Destroy(screen);
      break;
  }
  Frames(1);
  ASSERT_EQ(cellObject->parent(), c.intoList ? list : pool) << "the cell outlives the screen";
  ASSERT_EQ(cellObject->activeInHierarchy(), c.intoList);
  for (Component* component : {static_cast<Component*>(ticker), static_cast<Component*>(image)}) {
    EXPECT_EQ(component->isActiveAndEnabled(), c.intoList);
  }
  const int before = ticker->updates;
  Frames(5);
  EXPECT_EQ(ticker->updates - before, c.intoList ? 5 : 0);
  EXPECT_EQ(Draw().batches.empty(), !c.intoList) << "a pooled canvas is not drawn";
}

INSTANTIATE_TEST_SUITE_P(Moves, MoveFromHookTest,
                         ::testing::Values(MoveCase{"OpenHandsToTheList", Trigger::Open, true},
                                           MoveCase{"OpenHandsToThePool", Trigger::Open, false},
                                           MoveCase{"CloseGivesBackToThePool", Trigger::Close, false},
                                           MoveCase{"CloseHandsToTheList", Trigger::Close, true},
                                           MoveCase{"DestroyGivesBackToThePool", Trigger::DestroyScreen, false},
                                           MoveCase{"DestroyHandsToTheList", Trigger::DestroyScreen, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the random search ---

// What a probe's hook does to a random object of the world.
enum class Act { None, Toggle, Move, Enable, Destroy, DestroyAtOnce, Clone, AddProbe, Count };
enum Hook { AwakeHook, EnableHook, DisableHook, DestroyHook, UpdateHook, HookCount };

class HookSearch;

struct Probe : Script<Probe> {
  Probe(HookSearch* search, std::array<Act, HookCount> acts) : search(search), acts(acts) {}
  // A clone keeps what its hooks do, not what they have heard.
  Probe(const Probe& other) : Script(other), search(other.search), acts(other.acts) {}

  HookSearch* search;  // the test's, which outlives every probe
  std::array<Act, HookCount> acts;
  int awakes = 0;
  int enables = 0;
  int disables = 0;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;
};

// One seed's world: a few objects with probes, and random operations on them. A probe's hooks
// act too, within a budget per operation, so hooks run inside each other's walks.
class HookSearch {
 public:
  explicit HookSearch(std::uint32_t seed) : rng_(seed) {}

  static constexpr int Operations = 40;
  static constexpr int HookBudget = 6;  // hook acts per operation
  static constexpr std::size_t MaxObjects = 24;

  // The first broken rule, or empty.
  std::string Run() {
    for (int i = 0; i < 6; ++i) Create();
    for (int step = 0; step < Operations && fault_.empty(); ++step) {
      budget_ = HookBudget;
      const int op = Pick(10);
      if (op < 2) {
        what_ = "frame";
        Engine::Application::Step(0.1f);
      } else {
        Do(static_cast<Act>(1 + Pick(static_cast<int>(Act::Count) - 1)), false);
      }
      Check(step);
    }
    return fault_;
  }

  void FromHook(Probe& probe, Hook hook) {
    if (destroyed_.count(Key(probe)) != 0) Fault("a hook ran after OnDestroy");
    if (hook == DestroyHook) destroyed_.insert(Key(probe));
    if (hook == UpdateHook && !(probe.enabled() && probe.gameObject()->activeInHierarchy())) {
      Fault("Update of a probe that is not enabled and active");
    }
    const Act act = probe.acts[hook];
    if (act == Act::None || budget_ <= 0) return;
    --budget_;
    Do(act, true);
  }

  void Fault(const std::string& what) {
    if (fault_.empty()) fault_ = what + " (during '" + what_ + "')";
  }

 private:
  int Pick(int n) { return static_cast<int>(rng_() % static_cast<std::uint32_t>(n)); }

  std::array<Act, HookCount> RandomActs() {
    std::array<Act, HookCount> acts{};
    // Half the hooks do nothing, so the acts that do are not all swallowed by the budget.
    for (Act& a : acts) a = Pick(2) == 0 ? Act::None : static_cast<Act>(1 + Pick(static_cast<int>(Act::Count) - 1));
    return acts;
  }

  GameObject* AnyObject() {
    std::vector<GameObject*> live;
    for (const auto& o : objects_) {
      if (o) live.push_back(o.Get());
    }
    return live.empty() ? nullptr : live[static_cast<std::size_t>(Pick(static_cast<int>(live.size())))];
  }

  void Create() {
    if (objects_.size() >= MaxObjects) return;
    GameObject* parent = Pick(3) == 0 ? nullptr : AnyObject();
    GameObject* go = GameObject::Create("o" + std::to_string(objects_.size()), parent);
    objects_.emplace_back(go);
    if (Pick(4) == 0) go->SetActive(false);
    go->AddComponent<Probe>(this, RandomActs());
  }

  void Do(Act act, bool fromHook) {
    GameObject* go = AnyObject();
    if (go == nullptr) {
      Create();
      return;
    }
    const std::string prefix = fromHook ? "hook: " : "";
    auto probes = go->GetComponents<Probe>();
    Probe* probe = probes.empty() ? nullptr : probes[static_cast<std::size_t>(Pick(static_cast<int>(probes.size())))];
    switch (act) {
      case Act::Toggle:
        if (!fromHook) what_ = "toggle " + go->name();
        go->SetActive(!go->activeSelf());
        break;
      case Act::Move: {
        GameObject* to = Pick(4) == 0 ? nullptr : AnyObject();
        if (!fromHook) what_ = "move " + go->name() + " under " + (to ? to->name() : "the root");
        go->SetParent(to);
        break;
      }
      case Act::Enable:
        if (!fromHook) what_ = "enable or disable a probe of " + go->name();
        if (probe != nullptr) probe->SetEnabled(!probe->enabled());
        break;
      case Act::Destroy:
      case Act::DestroyAtOnce: {
        Object* target = Pick(3) == 0 && probe != nullptr ? static_cast<Object*>(probe) : go;
        if (!fromHook) what_ = std::string(act == Act::Destroy ? "destroy " : "destroy at once ") + go->name();
        if (act == Act::Destroy) {
          Object::Destroy(target);
        } else {
          Object::DestroyImmediate(target);
        }
        break;
      }
      case Act::Clone: {
        if (objects_.size() >= MaxObjects) break;
        GameObject* under = Pick(3) == 0 ? nullptr : AnyObject();
        if (!fromHook) what_ = "clone " + go->name();
        if (GameObject* copy = Object::Instantiate(go, under)) Note(copy);
        break;
      }
      case Act::AddProbe:
        if (!fromHook) what_ = "add a probe to " + go->name();
        go->AddComponent<Probe>(this, RandomActs());
        break;
      case Act::None:
      case Act::Count:
        break;
    }
  }

  void Note(GameObject* copy) {
    if (objects_.size() < MaxObjects * 2) objects_.emplace_back(copy);
    for (std::size_t i = 0; i < copy->childCount(); ++i) Note(copy->GetChild(i));
  }

  void Check(int step) {
    for (const auto& o : objects_) {
      GameObject* go = o.Get();
      if (go == nullptr || !fault_.empty()) continue;
      for (std::size_t i = 0; i < go->componentCount(); ++i) {
        Component* c = go->GetComponentAt(i);
        const bool expected = c->enabled() && go->activeInHierarchy();
        const std::string where = "step " + std::to_string(step) + ", " + go->name() + "'s component " +
                                  std::to_string(i) + ": ";
        if (c->isActiveAndEnabled() != expected) {
          Fault(where + (expected ? "asleep though enabled and active" : "notified though not enabled and active"));
        }
        auto* p = dynamic_cast<Probe*>(c);
        if (p == nullptr) continue;
        if (p->enables - p->disables != (p->isActiveAndEnabled() ? 1 : 0)) {
          Fault(where + std::to_string(p->enables) + " OnEnable against " + std::to_string(p->disables) +
                " OnDisable");
        }
        if (p->awakes > 1) Fault(where + "Awake ran twice");
      }
    }
  }

  static std::uint64_t Key(const Probe& p) {
    const Engine::ObjectId id = p.GetInstanceId();
    return (static_cast<std::uint64_t>(id.index) << 32) | id.generation;
  }

  std::mt19937 rng_;
  std::vector<Ref<GameObject>> objects_;
  std::unordered_set<std::uint64_t> destroyed_;
  int budget_ = 0;
  std::string what_ = "setting up";
  std::string fault_;
};

void Probe::Awake() {
  ++awakes;
  search->FromHook(*this, AwakeHook);
}
void Probe::OnEnable() {
  ++enables;
  search->FromHook(*this, EnableHook);
}
void Probe::OnDisable() {
  ++disables;
  search->FromHook(*this, DisableHook);
}
void Probe::OnDestroy() { search->FromHook(*this, DestroyHook); }
void Probe::Update() { search->FromHook(*this, UpdateHook); }

class HookSearchTest : public EngineTest {};

TEST_F(HookSearchTest, EveryComponentIsNotifiedExactlyWhileEnabledAndActive) {
  constexpr std::uint32_t Seeds = 300;
  std::vector<std::string> faults;
  for (std::uint32_t seed = 1; seed <= Seeds; ++seed) {
    Engine::Application::Shutdown();
    HookSearch search(seed);
    const std::string fault = search.Run();
    Engine::Application::Shutdown();
    if (!fault.empty()) faults.push_back("seed " + std::to_string(seed) + ": " + fault);
  }
  std::string shown;
  for (std::size_t i = 0; i < faults.size() && i < 5; ++i) shown += "\n  " + faults[i];
  EXPECT_TRUE(faults.empty()) << faults.size() << " of " << Seeds << " seeds broke the rule, first:" << shown;
}

}  // namespace
}  // namespace EngineTests
