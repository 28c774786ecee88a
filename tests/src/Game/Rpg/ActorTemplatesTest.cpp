/*
 * Checks the actor layouts on disk against what the fight needs from them. The ids come from the
 * file names, and each one is loaded through the asynchronous layout loader while frames are
 * stepped, then instanced under the fixture's stage. The first test inspects the wiring of every
 * template found. The second drives a single enemy through damage, hit effects, poison and death,
 * to show that a loaded view behaves like the hand-built ones of the fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ActorFixture.h"
#include "Assets/AssetStore.h"
#include "Assets/Resources.h"
#include "Game/Rpg/EnemyTrans.h"
#include "Game/Rpg/HeroTrans.h"
#include "Game/Rpg/SummonTrans.h"
#include "Layout/LayoutTemplate.h"
#include "Scenes/GameComponentTypes.h"

namespace {

// The actor templates of the build, as the fight instances them: one per battle skeleton.
class ActorTemplatesTest : public ActorFixture {
 protected:
  // The base set-up comes first because it makes the fresh engine; the component types are
  // declared before any call to Instance.
  void SetUp() override {
    ActorFixture::SetUp();
    GameComponentTypes::DeclareAll();
  }

  // Takes the ids from the files, so a new layout is picked up by itself and then breaks the
  // expected count until that is raised.
  static std::vector<int> TemplateIds() {
    std::vector<int> ids;
    const auto folder = std::filesystem::path(Engine::Resources::ContentRoot()) / "layouts";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      const std::string stem = entry.path().stem().string();
      // The stem drops the folder and the last extension, and substr(6) skips "Actor_":
      // "Actor_104" gives 104. A name without digits after the prefix makes stoi throw, which
      // fails the test.
      if (stem.rfind("Actor_", 0) == 0) ids.push_back(std::stoi(stem.substr(6)));
    }
    // Directory iteration has no specified order; sorting makes the templates run in the same
    // order everywhere.
    std::sort(ids.begin(), ids.end());
    return ids;
  }

  // Returns null both when the layout does not load and when the instanced root has no
  // CharacterTrans, so callers must assert on the result.
  CharacterTrans* Instance(int id) {
    std::shared_ptr<const Engine::LayoutTemplate> loaded;
    bool done = false;
    Engine::LayoutHandle handle = Engine::LayoutTemplate::Load("Actor_" + std::to_string(id), [&](auto t) {
      loaded = std::move(t);
      done = true;
    });
    // The load finishes in a later frame, so frames are stepped until the callback sets done, 120
    // at most: 120 / 64 = 1.875 s of game time.
    for (int i = 0; i < 120 && !done; ++i) Frames(1);
    handles_.push_back(handle);
    if (!loaded) return nullptr;
    Engine::GameObject* actor = loaded->Instantiate(stage_->gameObject());
    return actor ? actor->GetComponent<CharacterTrans>() : nullptr;
  }

  static bool Plays(const Engine::SkeletonAnimation* s, const std::string& name) {
    return s && s->skeletonData() && s->HasAnimation(name);
  }

  // Keeps the load handles until the fixture goes, beyond the local layout pointer in Instance.
  std::vector<Engine::LayoutHandle> handles_;
};

TEST_F(ActorTemplatesTest, EveryBattleSkeletonHasAWiredActorTemplate) {
  const std::vector<int> ids = TemplateIds();
  // Heroes 101-105, enemies 201-212, bosses 301-308 and the summon 500.
  ASSERT_EQ(ids.size(), 26u);
  // The ASSERT checks in this loop leave the whole test, so after one of them fails the later ids
  // are not looked at. The trace names the template that failed.
  for (int id : ids) {
    SCOPED_TRACE("Actor_" + std::to_string(id));
    CharacterTrans* view = Instance(id);
    ASSERT_NE(view, nullptr);
    if (id < 200) {
      EXPECT_NE(dynamic_cast<HeroTrans*>(view), nullptr);
    } else if (id == 500) {
      EXPECT_NE(dynamic_cast<SummonTrans*>(view), nullptr);
    } else {
      EXPECT_NE(dynamic_cast<EnemyTrans*>(view), nullptr);
    }
    EXPECT_TRUE(view->trans);
    // Every animation the template names is in its skeleton.
    for (const std::string* name : {&view->idleAni, &view->moveAni, &view->attackAni, &view->defenceAni,
                                    &view->deathAni, &view->bron}) {
      EXPECT_TRUE(Plays(view->characterSpine.Get(), *name)) << *name;
    }
    // The view must hold the very skeleton the asset store has, not an equal one. Two nulls would
    // also match, but Plays has already failed for a view without data.
    EXPECT_EQ(view->characterSpine->skeletonData(),
              Engine::AssetStore::Find<Engine::SkeletonData>("skeletons/" + std::to_string(id) + ".json"));
    // The left side is false for enemies and the summon, so 104 must be the only template with an
    // attack start.
    EXPECT_EQ(dynamic_cast<HeroTrans*>(view) && static_cast<HeroTrans*>(view)->HasAttackStart(), id == 104);

    ASSERT_TRUE(view->floatTextTrans);
    // Walks the enum by number, which relies on Return being its last value; a kind added after it
    // would go unchecked.
    for (int t = 0; t <= static_cast<int>(FloatTextTrans::Type::Return); ++t) {
      const Engine::Text* text = view->floatTextTrans->TextFor(static_cast<FloatTextTrans::Type>(t));
      ASSERT_NE(text, nullptr) << t;
      EXPECT_FALSE(text->gameObject()->activeSelf()) << t;
    }
    EXPECT_FALSE(view->floatTextTrans->gameObject()->activeSelf());
    ASSERT_TRUE(view->healthBar);
    EXPECT_TRUE(view->healthBar->Txt);
    ASSERT_TRUE(view->poisonItem);
    EXPECT_TRUE(view->poisonItem->countTxt);
    for (Engine::Transform* t : {view->attackPos.Get(), view->damagePos.Get(), view->damagePanel.Get(),
                                 view->spinePanel.Get(), view->bulletTrans.Get()}) {
      EXPECT_NE(t, nullptr);
    }
    EXPECT_TRUE(view->shotClip);
    EXPECT_TRUE(view->hitClip);
    EXPECT_TRUE(view->specialClip);
    EXPECT_GT(view->bulletSpeed, 100.0f);
    for (Engine::SkeletonAnimation* effect : view->EffectSkeletons()) {
      ASSERT_NE(effect, nullptr);
      EXPECT_TRUE(effect->skeletonData());
    }
    EXPECT_TRUE(Plays(view->effectTemplate->freezeSpine.Get(), CharacterTrans::FreezeInAnimation));
    EXPECT_TRUE(Plays(view->effectTemplate->freezeSpine.Get(), CharacterTrans::ThawAnimation));
    const HeroOtherEffect* catalogue = view->effectTemplate->heroOtherEffect.Get();
    ASSERT_NE(catalogue, nullptr);
    // The catalogue is asked for heroes 1 to 5, not for the 101 to 105 of the template names.
    for (std::int64_t hero = 1; hero <= 5; ++hero) {
      EXPECT_NE(catalogue->GetAttackSpine(hero), nullptr) << hero;
      EXPECT_NE(catalogue->GetAttackEffect(hero), nullptr) << hero;
    }
  }
}

TEST_F(ActorTemplatesTest, AnInstancedEnemyShowsAHitAndItsPoison) {
  CharacterTrans* view = Instance(201);
  ASSERT_NE(view, nullptr);
  view->PrepareSkeletons();
  view->GetData()->hpMax = 100.0f;
  // Data and bar both start at 100, so a hit of 30 must leave "70" on the bar and float "-30".
  view->GetData()->SetHp(100.0f);
  view->SetShownHp(100.0f);
  view->ShowDamage(30.0f, false, false);
  view->PlayHitEffects(1);
  view->AddPoison(0.1f);
  Frames(2);
  EXPECT_EQ(view->healthBar->Txt->text(), "70");
  EXPECT_EQ(ShownTexts(view->damagePanel.Get(), FloatTextTrans::Type::Damage), (std::vector<std::string>{"-30"}));
  // Copies carry the "(Clone)" suffix, so the templates they come from are not counted.
  EXPECT_EQ(Count("HeroHit1(Clone)"), 1);
  EXPECT_EQ(Count("HeroMark1(Clone)"), 1);
  EXPECT_TRUE(view->poisonItem->gameObject()->activeSelf());
  // The badge reads 1 after one AddPoison(0.1f), so it does not print the amount.
  EXPECT_EQ(view->poisonItem->countTxt->text(), "1");
  bool died = false;
  view->Die([&] { died = true; });
  Wait(EnemyTrans::FadeTime + 2 * FrameSeconds);
  EXPECT_TRUE(died);
  EXPECT_EQ(NewErrors(), 0);
}

}  // namespace
