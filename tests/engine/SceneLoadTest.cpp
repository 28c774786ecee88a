/*
 * Drives SceneManager through whole frames and checks when a requested load takes effect. A load
 * is only queued by the call and carried out in a later frame, where the old scene's objects go,
 * the new scene's builder runs and then the completion. Objects marked with DontDestroyOnLoad live
 * through this in the persistent scene. Recorder components write their hooks to the fixture's
 * journal, so the order of events can be compared as one list.
 */
#include "CoreTestSupport.h"

#include "Core/SceneManager.h"

using namespace Engine;
using namespace EngineTests;
using Journal = std::vector<std::string>;

namespace {

class SceneLoadTest : public EngineTest {
 protected:
  Journal journal;
};

TEST_F(SceneLoadTest, LoadCompletesNextFrameAndDestroysWhatIsNotKept) {
  int loaded = 0;
  SceneManager::RegisterScene("Menu", [this](Scene& scene) {
    EXPECT_EQ(scene.name(), "Menu");
    GameObject::Create("menuRoot")->AddComponent<Recorder>(&journal, "menu");
  });
  GameObject* old = GameObject::Create("old");
  old->AddComponent<Recorder>(&journal, "old");
  GameObject* kept = GameObject::Create("kept");
  kept->AddComponent<Recorder>(&journal, "kept");
  Object::DontDestroyOnLoad(kept);
  // A Ref compares equal to null once its object is destroyed, which the raw pointer could not
  // tell after the load.
  Ref<GameObject> oldRef(old);
  Ref<GameObject> keptRef(kept);
  // Lets both objects get through Awake and Start first, so the cleared journal holds just what
  // the load frame adds.
  Frames(1);
  journal.clear();

  ASSERT_TRUE(SceneManager::LoadSceneAsync("Menu", [&] {
    ++loaded;
    // The new scene's objects exist and are awake when the completion runs.
    EXPECT_NE(SceneManager::GetActiveScene().FindRoot("menuRoot"), nullptr);
  }));
  EXPECT_TRUE(SceneManager::IsLoading());
  EXPECT_EQ(loaded, 0);
  EXPECT_TRUE(oldRef != nullptr);

  Application::Step(0.02f);
  EXPECT_EQ(loaded, 1);
  EXPECT_FALSE(SceneManager::IsLoading());
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
  EXPECT_TRUE(oldRef == nullptr);
  EXPECT_TRUE(keptRef != nullptr);
  EXPECT_EQ(kept->scene(), &SceneManager::PersistentScene());
  // Old objects are torn down before new ones wake, and in each later phase "kept" precedes
  // "menu".
  EXPECT_EQ(Since(journal, 0), (Journal{"old:OnDisable", "old:OnDestroy", "menu:Awake", "menu:OnEnable",
                                        "menu:Start", "kept:FixedUpdate", "menu:FixedUpdate", "kept:Update",
                                        "menu:Update", "kept:LateUpdate", "menu:LateUpdate"}));
  Frames(2);
  EXPECT_EQ(loaded, 1);
}

TEST_F(SceneLoadTest, UnknownSceneIsRefused) {
  EXPECT_FALSE(SceneManager::LoadSceneAsync("Nowhere"));
  EXPECT_EQ(Count(LogType::Error), 1);
  EXPECT_FALSE(SceneManager::IsLoading());
}

TEST_F(SceneLoadTest, QueuedLoadsRunOneAFrameInOrder) {
  std::vector<std::string> order;
  SceneManager::RegisterScene("A", [](Scene&) { GameObject::Create("inA"); });
  SceneManager::RegisterScene("B", [](Scene&) { GameObject::Create("inB"); });
  SceneManager::LoadSceneAsync("A", [&] { order.push_back("A"); });
  SceneManager::LoadSceneAsync("B", [&] { order.push_back("B"); });
  Frames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"A"}));
  Frames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(SceneManager::GetActiveScene().FindRoot("inA"), nullptr);
  EXPECT_NE(SceneManager::GetActiveScene().FindRoot("inB"), nullptr);
}

// Marking a child keeps its whole tree: the root survives too, at the price of one warning.
TEST_F(SceneLoadTest, KeepingAChildKeepsItsRoot) {
  SceneManager::RegisterScene("Next", [](Scene&) {});
  GameObject* root = GameObject::Create("root");
  GameObject* child = GameObject::Create("child", root);
  Object::DontDestroyOnLoad(child);
  EXPECT_EQ(Count(LogType::Warning), 1);
  SceneManager::LoadSceneAsync("Next");
  Frames(1);
  EXPECT_TRUE(Ref<GameObject>(child) != nullptr);
  EXPECT_EQ(child->parent(), root);
}

}  // namespace
