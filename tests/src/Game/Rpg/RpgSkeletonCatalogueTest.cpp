/*
 * Checks how enemy, hero and background catalogues answer a request for an id, and how a template
 * made from a layout arrives. An id that is not listed is answered with null inside the call,
 * while a listed one is loaded over frames and answered later, so the tests step frames between
 * request and check. Requests made during a load share its result, and a template that is still
 * held is answered at once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Animation/SkeletonAnimation.h"
#include "Assets/Prefab.h"
#include "Core/Application.h"
#include "Core/GameObject.h"
#include "Game/Rpg/RpgBgResourceManager.h"
#include "Game/Rpg/RpgEnemySpineResourceManager.h"
#include "Game/Rpg/RpgHeroSpineResourceManager.h"
#include "GameTestFixture.h"
#include "Main/ResourceManager/LayoutPrefabs.h"
#include "Main/ResourceManager/ResourceManager.h"
#include "Scenes/GameComponentTypes.h"

namespace {

using PrefabPtr = std::shared_ptr<const Engine::Prefab>;

// The catalogues over templates made by counted builders, and one made from a shipped layout.
class RpgSkeletonCatalogueTest : public GameTestFixture {
 protected:
  void SetUp() override {
    GameTestFixture::SetUp();
    GameComponentTypes::DeclareAll();
    // The builder captures the fixture and counts its runs in goblinBuilds_, so it may only run
    // while this fixture lives.
    Engine::Prefab::RegisterBuilder("Actor_Goblin", [this](Engine::GameObject&) { ++goblinBuilds_; });
    Engine::Prefab::RegisterBuilder("Actor_Knight", [](Engine::GameObject&) {});
    Engine::GameObject* managers = Engine::GameObject::Create("Managers");
    managers->AddComponent<ResourceManager>();
    enemies_ = managers->AddComponent<RpgEnemySpineResourceManager>();
    // Id 201 is listed twice to show that the first entry wins, and 202 names a template for which
    // this fixture registers no builder.
    enemies_->spines = {{201, {"Actor_Goblin"}}, {202, {"Actor_Missing"}}, {201, {"Actor_Knight"}}};
    heroes_ = managers->AddComponent<RpgHeroSpineResourceManager>();
    heroes_->spines = {{101, {"Actor_Knight"}}};
  }

  static void Step(int frames) { Engine::Application::StepFrames(frames, 1.0f / 60.0f); }

  int goblinBuilds_ = 0;
  RpgEnemySpineResourceManager* enemies_ = nullptr;
  RpgHeroSpineResourceManager* heroes_ = nullptr;
};

TEST_F(RpgSkeletonCatalogueTest, AnIdTheCatalogueLacksIsAnsweredWithNoneAtOnce) {
  std::vector<std::string> answers;
  enemies_->LoadEnemySpine(999, [&](PrefabPtr p) { answers.push_back(p ? "template" : "none"); });
  heroes_->LoadHeroSpine(RpgHeroSpineResourceManager::SummonSpineId,
                         [&](PrefabPtr p) { answers.push_back(p ? "template" : "none"); });
  auto* backgrounds = enemies_->gameObject()->AddComponent<RpgBgResourceManager>();
  backgrounds->textures = {{1, {"backgrounds/battle_1.png"}}};
  backgrounds->LoadBackground(3, [&](std::shared_ptr<const Engine::TextureAsset> t) {
    answers.push_back(t ? "texture" : "none");
  });
  // No frame has been stepped, so all three callbacks must have run inside their calls, in the
  // order of the requests.
  EXPECT_EQ(answers, (std::vector<std::string>{"none", "none", "none"})) << "before any frame";
  // An empty callback is allowed.
  enemies_->LoadEnemySpine(999, {});
}

TEST_F(RpgSkeletonCatalogueTest, ConcurrentRequestsShareOneLoadOfTheFirstEntryOfTheId) {
  std::vector<PrefabPtr> got;
  enemies_->LoadEnemySpine(201, [&](PrefabPtr p) { got.push_back(p); });
  enemies_->LoadEnemySpine(201, [&](PrefabPtr p) { got.push_back(p); });
  EXPECT_TRUE(got.empty()) << "a template loads over frames";
  Step(2);
  ASSERT_EQ(got.size(), 2u);
  // Without this check two failed loads would pass the comparison below, since null equals null.
  ASSERT_NE(got[0], nullptr);
  EXPECT_EQ(got[0], got[1]);
  EXPECT_EQ(goblinBuilds_, 1) << "the first entry of the id is built, once";

  // A kept template answers at once.
  PrefabPtr again;
  // No frame is stepped before the check, and got still holds the template, so the answer has to
  // come from the one already built.
  enemies_->LoadEnemySpine(201, [&](PrefabPtr p) { again = p; });
  EXPECT_EQ(again, got[0]);
  EXPECT_EQ(goblinBuilds_, 1);
}

TEST_F(RpgSkeletonCatalogueTest, ATemplateThatDoesNotLoadIsAnsweredWithNone) {
  int answers = 0;
  // The result starts as a real template, so finding null afterwards proves that the callback
  // delivered it.
  PrefabPtr got = std::make_shared<const Engine::Prefab>(Engine::GameObject::CreateDetached("Placeholder"));
  enemies_->LoadEnemySpine(202, [&](PrefabPtr p) {
    ++answers;
    got = p;
  });
  Step(4);
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(got, nullptr);
}

// A template made from a layout has the skeletons the layout names, and so has every copy of
// it made as soon as it arrives.
TEST_F(RpgSkeletonCatalogueTest, ATemplateFromALayoutComesWithItsSkeletons) {
  PrefabPtr got;
  LayoutPrefabs::Load(AssetReference{"BattleStage"}, [&](PrefabPtr p) { got = p; });
  // Stops on the frame the template arrives, with 20 frames as the limit. The copy below is then
  // made with no further frame, so skeletons that came later than the template would be missed.
  for (int i = 0; i < 20 && !got; ++i) Step(1);
  ASSERT_NE(got, nullptr);
  Engine::GameObject* copy = got->Instantiate();
  ASSERT_NE(copy, nullptr);
  const auto* wind = copy->GetComponentInChildren<Engine::SkeletonAnimation>(true);
  ASSERT_NE(wind, nullptr);
  EXPECT_NE(wind->skeletonData(), nullptr);

  // While it is kept, the template answers at once, with its skeletons as before.
  PrefabPtr again;
  LayoutPrefabs::Load(AssetReference{"BattleStage"}, [&](PrefabPtr p) { again = p; });
  EXPECT_EQ(again, got);
}

}  // namespace
