/*
 * Checks how a singleton component finds, creates and forgets its instance across scene loads,
 * destruction and quitting. Instance searches for a placed manager and creates one with a logged
 * error if there is none, ExistingInstance searches without creating, and HasInstance reports
 * whether a live one has already been reached. The application, the scenes and the singleton slots
 * are global state, so the fixture shuts the application down before and after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/Application.h"
#include "Core/SceneManager.h"
#include "Framework/Common/SingletonComponent.h"
#include "Framework/Utils/DebugUtils.h"

namespace Managers {

// Counting updates shows which of several instances really run, and the tag shows where an
// instance came from.
struct TestManager : SingletonComponent<TestManager> {
  int updates = 0;
  std::string tag;
  void Update() override { ++updates; }
};

// Asks for itself in Awake, as managers that subscribe to themselves do.
struct SelfAsking : SingletonComponent<SelfAsking> {
  SelfAsking* seenInAwake = nullptr;
  // Runs while the object is still being created by Instance, so this inner call must lead to the
  // same object rather than start a second creation.
  void Awake() override { seenInAwake = Instance(); }
};

// Overrides the quit and destroy hooks without calling the base.
struct Forgetful : SingletonComponent<Forgetful> {
  void OnApplicationQuit() override {}
  void OnDestroy() override {}
};

}  // namespace Managers

namespace {

using Engine::Application;
using Engine::GameObject;
using Engine::Object;
using Engine::SceneManager;
using Managers::TestManager;

class SingletonComponentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Also done on entry, so a test does not depend on what ran before it in the same process.
    Application::Shutdown();
    DebugUtils::SetSink([this](DebugUtils::Level level, const std::string& text) {
      if (level == DebugUtils::Level::Error) errors.push_back(text);
    });
  }
  void TearDown() override {
    Application::Shutdown();
    DebugUtils::SetSink(nullptr);
  }
  // Adding the component does not fill the singleton slot; that waits for the first access, and
  // several tests rely on this.
  static TestManager* Place(const std::string& tag) {
    auto* m = GameObject::Create("placed " + tag)->AddComponent<TestManager>();
    m->tag = tag;
    return m;
  }
  static void LoadScene(const std::string& name) {
    // The load is only requested here and takes effect during the step below.
    ASSERT_TRUE(SceneManager::LoadSceneAsync(name));
    Application::Step(0.02f);
  }
  std::vector<std::string> errors;
};

TEST_F(SingletonComponentTest, FirstAccessWithoutAManagerCreatesOneNamedAfterTheType) {
  EXPECT_FALSE(TestManager::HasInstance());
  TestManager* first = TestManager::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject()->name(), "TestManager");
  // The new object belongs to the active scene, so it goes away with that scene.
  EXPECT_EQ(first->gameObject()->scene(), &SceneManager::GetActiveScene());
  ASSERT_EQ(errors.size(), 1u);
  // Appended, not chained with +: GCC 12 warns falsely on the chain's inlined copies.
  std::string expected = TestManager::CreatedOnDemandText;
  expected.append("TestManager");
  EXPECT_EQ(errors[0], expected);

  // The second access must use the filled slot: still one root object and still one error.
  EXPECT_EQ(TestManager::Instance(), first);
  EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 1u);
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_TRUE(TestManager::HasInstance());
}

TEST_F(SingletonComponentTest, PlacedManagerIsFoundAndHasInstanceWaitsForTheFirstAccess) {
  TestManager* placed = Place("scene");
  EXPECT_FALSE(TestManager::HasInstance());
  EXPECT_EQ(TestManager::Instance(), placed);
  EXPECT_TRUE(TestManager::HasInstance());
  EXPECT_TRUE(errors.empty());
}

TEST_F(SingletonComponentTest, AfterASceneLoadTheNextSceneManagerIsFoundElseOneIsCreated) {
  SceneManager::RegisterScene("A", [](Engine::Scene&) { Place("A"); });
  SceneManager::RegisterScene("B", [](Engine::Scene&) { Place("B"); });
  SceneManager::RegisterScene("Empty", [](Engine::Scene&) {});
  LoadScene("A");
  TestManager* a = TestManager::Instance();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->tag, "A");

  LoadScene("B");
  // Loading B destroyed the manager of A, and the one placed by B has not been reached yet.
  EXPECT_FALSE(TestManager::HasInstance());
  ASSERT_NE(TestManager::Instance(), nullptr);
  EXPECT_EQ(TestManager::Instance()->tag, "B");
  EXPECT_TRUE(errors.empty());

  LoadScene("Empty");
  TestManager* created = TestManager::Instance();
  ASSERT_NE(created, nullptr);
  // The empty tag proves that this is a newly created object, not the one from A or B.
  EXPECT_EQ(created->tag, "");
  EXPECT_EQ(errors.size(), 1u);
}

TEST_F(SingletonComponentTest, ExplicitDestroyClearsHasInstanceAndTheNextAccessSearchesAgain) {
  TestManager* first = Place("first");
  TestManager* second = Place("second");
  ASSERT_EQ(TestManager::Instance(), first);
  // Removes the component at the next step, not at once. The slot must then be given up, so the
  // following access finds the second manager.
  Object::Destroy(first);
  Application::Step(0.02f);
  EXPECT_FALSE(TestManager::HasInstance());
  EXPECT_EQ(TestManager::Instance(), second);
}

TEST_F(SingletonComponentTest, AfterQuitHasInstanceIsFalseButInstanceReturnsTheSameObject) {
  TestManager* m = TestManager::Instance();
  Application::Quit();
  EXPECT_FALSE(TestManager::HasInstance());
  // Code that still asks for the manager during shutdown gets the old object and does not create a
  // new one.
  EXPECT_EQ(TestManager::Instance(), m);
}

TEST_F(SingletonComponentTest, AliveFlagHoldsEvenWhenASubclassSkipsTheBaseHooks) {
  // This type's empty overrides hide the base hooks, so the flag must be cleared by some path that
  // does not depend on them.
  Managers::Forgetful* m = Managers::Forgetful::Instance();
  ASSERT_TRUE(Managers::Forgetful::HasInstance());
  Application::Quit();
  EXPECT_FALSE(Managers::Forgetful::HasInstance());
  EXPECT_EQ(Managers::Forgetful::Instance(), m);
}

TEST_F(SingletonComponentTest, TwoInstancesBothRunAndTheSlotKeepsTheFirstFound) {
  TestManager* first = Place("first");
  TestManager* second = Place("second");
  EXPECT_EQ(TestManager::Instance(), first);
  // A duplicate is neither destroyed nor disabled: both components count three updates while the
  // slot stays with the first.
  Application::StepFrames(3, 0.02f);
  EXPECT_EQ(TestManager::Instance(), first);
  EXPECT_EQ(first->updates, 3);
  EXPECT_EQ(second->updates, 3);
  EXPECT_TRUE(second->isActiveAndEnabled());
}

TEST_F(SingletonComponentTest, InstanceAskedForInAwakeOfTheCreatedOneIsThatOne) {
  Managers::SelfAsking* m = Managers::SelfAsking::Instance();
  EXPECT_EQ(m->seenInAwake, m);
  // If the call inside Awake had created its own object, there would be two roots and two errors.
  EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 1u);
  EXPECT_EQ(errors.size(), 1u);
}

TEST_F(SingletonComponentTest, SlotsArePerType) {
  TestManager* t = TestManager::Instance();
  Managers::SelfAsking* s = Managers::SelfAsking::Instance();
  // The pointers have unrelated types, so they are compared through their common base class.
  EXPECT_NE(static_cast<Engine::Component*>(t), static_cast<Engine::Component*>(s));
  EXPECT_EQ(s->gameObject()->name(), "SelfAsking");
  EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 2u);
}

}  // namespace

TEST_F(SingletonComponentTest, ExistingInstanceFindsAPlacedManagerButNeverMakesOne) {
  // With no manager placed, the answer is null and no error is logged, unlike Instance.
  EXPECT_EQ(TestManager::ExistingInstance(), nullptr);
  EXPECT_EQ(Object::FindFirstObjectOfType<TestManager>(), nullptr) << "asking created nothing";
  EXPECT_TRUE(errors.empty());

  TestManager* placed = Place("a");
  EXPECT_FALSE(TestManager::HasInstance()) << "placed but not reached yet";
  // A successful search also fills the slot, which is why HasInstance turns true afterwards.
  EXPECT_EQ(TestManager::ExistingInstance(), placed);
  EXPECT_TRUE(TestManager::HasInstance());
}
