/*
 * Checks how objects live and die: deferred, immediate and delayed destruction, handles that turn
 * null, lookups by type, cloning and reparenting. Ref handles are taken before an object is
 * destroyed, because a raw pointer may not be followed afterwards while a handle can still be
 * compared with null. Destruction mostly takes effect at the end of a frame, so tests call Frames
 * between destroying and checking. Journals show which hooks ran on the way, and logged errors
 * show which requests were refused.
 */
#include "CoreTestSupport.h"

#include "Core/SceneManager.h"

using namespace Engine;
using namespace EngineTests;
using Journal = std::vector<std::string>;

namespace {

class ObjectTest : public EngineTest {
 protected:
  Journal journal;
};

TEST_F(ObjectTest, DestroyIsDeferredToTheEndOfTheFrame) {
  struct SelfDestroyer : Script<SelfDestroyer> {
    void Update() override {
      // Destroying its own object from inside a hook is allowed because the removal waits; the
      // handle made on the next line still finds the object.
      Destroy(gameObject());
      stillThereAfterDestroy = Ref<GameObject>(gameObject()) != nullptr;
    }
    bool stillThereAfterDestroy = false;
  };
  GameObject* go = GameObject::Create("a");
  auto* self = go->AddComponent<SelfDestroyer>();
  go->AddComponent<Recorder>(&journal, "a");
  Ref<GameObject> handle(go);
  Ref<SelfDestroyer> component(self);

  // This fixture leaves the fixed step as it is, and the 0.1 s frame holds five of them, hence the
  // five FixedUpdate entries.
  Frames(1);
  // The destroyed object still ran its LateUpdate in that frame, then went.
  EXPECT_EQ(journal, (Journal{"a:Awake", "a:OnEnable", "a:Start", "a:FixedUpdate", "a:FixedUpdate", "a:FixedUpdate",
                              "a:FixedUpdate", "a:FixedUpdate", "a:Update", "a:LateUpdate", "a:OnDisable", "a:OnDestroy"}));
  EXPECT_TRUE(handle == nullptr);
  EXPECT_FALSE(component);
  EXPECT_EQ(component.Get(), nullptr);
  EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 0u);
}

TEST_F(ObjectTest, HandleBetweenDestroyAndFrameEndStillReadsTheObject) {
  GameObject* go = GameObject::Create("a");
  Ref<GameObject> handle(go);
  Object::Destroy(go);
  EXPECT_EQ(handle.Get(), go);
  EXPECT_TRUE(go->IsDestroyPending());
  Frames(1);
  EXPECT_TRUE(handle == nullptr);
}

TEST_F(ObjectTest, ReusedSlotIsNotConfusedWithTheDestroyedObject) {
  GameObject* first = GameObject::Create("first");
  Ref<GameObject> old(first);
  // Copied now, since the object can't be asked for its id once it is gone.
  const ObjectId oldId = first->GetInstanceId();
  Object::DestroyImmediate(first);

  GameObject* second = GameObject::Create("second");
  Ref<GameObject> fresh(second);
  // Both objects must share a slot for the rest to mean anything: with equal indexes, the
  // generation alone tells the old handle from the new one.
  ASSERT_EQ(second->GetInstanceId().index, oldId.index) << "the slot should have been reused";
  EXPECT_NE(second->GetInstanceId().generation, oldId.generation);
  EXPECT_TRUE(old == nullptr);
  EXPECT_FALSE(old == fresh);
  EXPECT_EQ(fresh->name(), "second");
}

TEST_F(ObjectTest, DestroyTakesChildrenAndComponentsAlong) {
  GameObject* parent = GameObject::Create("p");
  GameObject* child = GameObject::Create("c", parent);
  child->AddComponent<Recorder>(&journal, "c");
  Ref<GameObject> childRef(child);
  Ref<Recorder> recorder(child->GetComponent<Recorder>());
  journal.clear();

  Object::Destroy(parent);
  Frames(1);
  EXPECT_TRUE(childRef == nullptr);
  EXPECT_TRUE(recorder == nullptr);
  // Destroying the parent reaches the child's component, which is disabled first and then told of
  // its destruction.
  EXPECT_EQ(Since(journal, journal.size() - 2), (Journal{"c:OnDisable", "c:OnDestroy"}));
}

TEST_F(ObjectTest, DestroyingAComponentLeavesItsObject) {
  GameObject* go = GameObject::Create("a");
  auto* r = go->AddComponent<Recorder>(&journal, "a");
  Object::Destroy(r);
  Frames(1);
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(go->componentCount(), 1u);  // its transform
  EXPECT_TRUE(Ref<GameObject>(go) != nullptr);
  EXPECT_EQ(journal.back(), "a:OnDestroy");
}

TEST_F(ObjectTest, ComponentThatNeverAwokeGetsNoOnDestroy) {
  GameObject* go = GameObject::Create("a");
  go->SetActive(false);
  go->AddComponent<Recorder>(&journal, "a");
  Object::Destroy(go);
  Frames(1);
  // OnDestroy pairs with Awake: a component on an object that was never active hears neither.
  EXPECT_TRUE(journal.empty());
}

TEST_F(ObjectTest, DelayedDestroyWaitsForGameTime) {
  GameObject* go = GameObject::Create("a");
  Ref<GameObject> handle(go);
  Object::Destroy(go, 0.5f);
  Frames(4);  // 0.4 s
  EXPECT_TRUE(handle != nullptr);
  // Until the delay runs out the object does not count as pending; the mark comes when the time is
  // up.
  EXPECT_FALSE(go->IsDestroyPending());
  Frames(1);  // 0.5 s
  EXPECT_TRUE(handle == nullptr);
}

TEST_F(ObjectTest, DelayedDestroyFollowsTheTimeScale) {
  GameObject* go = GameObject::Create("a");
  Ref<GameObject> handle(go);
  Time::SetTimeScale(0.5f);
  Object::Destroy(go, 0.5f);
  // At half speed a 0.1 s frame adds 0.05 s of game time, so nine frames reach 0.45 s and the
  // tenth reaches the 0.5 s delay.
  Frames(9);
  EXPECT_TRUE(handle != nullptr);
  Frames(1);
  EXPECT_TRUE(handle == nullptr);
}

struct Marker : Script<Marker> {
  int value = 0;
};
struct OtherMarker : Script<OtherMarker> {};

TEST_F(ObjectTest, FindFirstObjectOfTypeSearchesLoadedScenesOnly) {
  EXPECT_EQ(Object::FindFirstObjectOfType<Marker>(), nullptr);

  auto templ = GameObject::CreateDetached("template");
  templ->AddComponent<Marker>()->value = 1;
  GameObject* hidden = GameObject::Create("hidden");
  hidden->SetActive(false);
  hidden->AddComponent<Marker>()->value = 2;
  // Neither candidate qualifies: the template is in no scene, and the hidden object is inactive.
  // Passing true admits the hidden one but still not the template, so the value found is 2.
  EXPECT_EQ(Object::FindFirstObjectOfType<Marker>(), nullptr);
  ASSERT_NE(Object::FindFirstObjectOfType<Marker>(true), nullptr);
  EXPECT_EQ(Object::FindFirstObjectOfType<Marker>(true)->value, 2);

  GameObject* kept = GameObject::Create("kept");
  GameObject* deep = GameObject::Create("deep", kept);
  deep->AddComponent<Marker>()->value = 3;
  Object::DontDestroyOnLoad(kept);
  ASSERT_NE(Object::FindFirstObjectOfType<Marker>(), nullptr);
  EXPECT_EQ(Object::FindFirstObjectOfType<Marker>()->value, 3);
  // Counts the hidden marker and the deep one. The object kept across scene loads is still
  // searched, children included.
  EXPECT_EQ(Object::FindObjectsOfType<Marker>(true).size(), 2u);

  GameObject* pending = GameObject::Create("pending");
  pending->AddComponent<OtherMarker>();
  Object::Destroy(pending);
  // Searches leave out an object as soon as Destroy is called, even though handles to it stay
  // valid until the frame ends.
  EXPECT_EQ(Object::FindFirstObjectOfType<OtherMarker>(), nullptr);
}

TEST_F(ObjectTest, GetComponentInChildrenAndParent) {
  GameObject* root = GameObject::Create("root");
  GameObject* a = GameObject::Create("a", root);
  GameObject* b = GameObject::Create("b", a);
  b->AddComponent<Marker>()->value = 7;
  root->AddComponent<OtherMarker>();
  ASSERT_NE(root->GetComponentInChildren<Marker>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Marker>()->value, 7);
  EXPECT_NE(b->GetComponentInParent<OtherMarker>(), nullptr);
  a->SetActive(false);
  // Switching off a makes b inactive in the hierarchy, so the default search passes over its
  // marker, while FindChild still returns the inactive a.
  EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
  EXPECT_NE(root->GetComponentInChildren<Marker>(true), nullptr);
  EXPECT_EQ(root->FindChild("a"), a);
}

// Holds one handle of each kind that cloning must tell apart: into the cloned tree, out of it, to
// the component itself, and a list mixing both.
struct Cell : Script<Cell> {
  int count = 0;
  Ref<GameObject> label;     // inside the cloned tree
  Ref<GameObject> board;     // outside it
  Ref<Cell> self;
  std::vector<Ref<GameObject>> parts;
  bool awoke = false;
  void Awake() override { awoke = true; }
};

TEST_F(ObjectTest, InstantiateCopiesFieldsAndPointsInnerHandlesAtTheClone) {
  GameObject* board = GameObject::Create("board");
  auto templ = GameObject::CreateDetached("cell");
  GameObject* label = GameObject::Create("label", templ.get());
  auto* cell = templ->AddComponent<Cell>();
  cell->count = 5;
  cell->label = label;
  cell->board = board;
  cell->self = cell;
  // One inner and one outer handle in the same vector, so the elements have to be redirected one
  // by one.
  cell->parts = {label, board};
  EXPECT_FALSE(cell->awoke) << "a detached template is inert";

  GameObject* copy = Object::Instantiate(templ.get(), board);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "cell(Clone)");
  EXPECT_EQ(copy->parent(), board);
  auto* clone = copy->GetComponent<Cell>();
  ASSERT_NE(clone, nullptr);
  EXPECT_NE(clone, cell);
  EXPECT_EQ(clone->count, 5);
  EXPECT_TRUE(clone->awoke);
  GameObject* clonedLabel = copy->FindChild("label");
  ASSERT_NE(clonedLabel, nullptr);
  EXPECT_NE(clonedLabel, label);
  // A handle into the template's tree now leads to the matching object in the clone; one to the
  // board, outside that tree, keeps its target.
  EXPECT_EQ(clone->label.Get(), clonedLabel);
  EXPECT_EQ(clone->board.Get(), board);
  EXPECT_EQ(clone->self.Get(), clone);
  ASSERT_EQ(clone->parts.size(), 2u);
  EXPECT_EQ(clone->parts[0].Get(), clonedLabel);
  EXPECT_EQ(clone->parts[1].Get(), board);
  // The template is untouched.
  EXPECT_EQ(cell->label.Get(), label);
  EXPECT_EQ(cell->self.Get(), cell);
}

TEST_F(ObjectTest, InstantiateOfAComponentReturnsTheClonesComponent) {
  GameObject* original = GameObject::Create("item");
  original->AddComponent<OtherMarker>();
  auto* marker = original->AddComponent<Marker>();
  marker->value = 9;
  // Cloning a component clones its whole object and returns the counterpart of the component
  // passed in. With no parent given, the copy lands in the active scene.
  Marker* copy = Object::Instantiate(marker);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, marker);
  EXPECT_EQ(copy->value, 9);
  EXPECT_EQ(copy->gameObject()->name(), "item(Clone)");
  EXPECT_EQ(copy->gameObject()->scene(), &SceneManager::GetActiveScene());
}

TEST_F(ObjectTest, InstantiateLeavesOutComponentsThatCannotBeCopied) {
  struct Unique : Script<Unique> {
    // A unique_ptr member makes the type impossible to copy, so the clone goes without this
    // component, logs one error and keeps the others.
    std::unique_ptr<int> resource = std::make_unique<int>(1);
  };
  GameObject* original = GameObject::Create("a");
  original->AddComponent<Unique>();
  original->AddComponent<Marker>();
  GameObject* copy = Object::Instantiate(original);
  EXPECT_EQ(copy->GetComponent<Unique>(), nullptr);
  EXPECT_NE(copy->GetComponent<Marker>(), nullptr);
  EXPECT_EQ(Count(LogType::Error), 1);
}

TEST_F(ObjectTest, InactiveCloneWaitsToWake) {
  auto templ = GameObject::CreateDetached("t");
  templ->SetActive(false);
  templ->AddComponent<Cell>();
  GameObject* copy = Object::Instantiate(templ.get());
  // The clone takes over the template's inactive flag, so Awake waits for the first activation.
  EXPECT_FALSE(copy->GetComponent<Cell>()->awoke);
  copy->SetActive(true);
  EXPECT_TRUE(copy->GetComponent<Cell>()->awoke);
}

TEST_F(ObjectTest, SetParentMovesAndRefusesCycles) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b", a);
  // Since b is already under a, this move would close a loop. It is refused with an error and a
  // stays a root.
  a->SetParent(b);
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(Count(LogType::Error), 1);

  GameObject* off = GameObject::Create("off");
  off->SetActive(false);
  b->AddComponent<Recorder>(&journal, "b");
  journal.clear();
  // Only the parent changes, yet b falls asleep under an inactive object and wakes again as a
  // root, without a second Awake.
  b->SetParent(off);
  EXPECT_EQ(journal, (Journal{"b:OnDisable"}));
  b->SetParent(nullptr);
  EXPECT_EQ(journal, (Journal{"b:OnDisable", "b:OnEnable"}));
  EXPECT_EQ(b->scene(), &SceneManager::GetActiveScene());
}

}  // namespace
