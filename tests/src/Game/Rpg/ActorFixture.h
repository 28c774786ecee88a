#pragma once
// The fixture of the actor view tests: the battle fixture (fresh engine, record, snapshot, clock,
// seed) with the run driver (its game speed), a recording audio device, a canvas holding a stage
// layer and a projectile layer, and builders of actor views wired as a template wires them: a
// body skeleton with every animation of the actor skeletons (the optional attack animations on
// request), shadow, HP bar with text, poison badge, float text template, effect template with
// one-shot effects, bullet and anchors. Each part can be left out, as a template may.
//
//   EnemyTrans* enemy = MakeActor<EnemyTrans>("Goblin", {});
//   Wait(0.5f);
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Animation/SkeletonAnimation.h"
#include "Animation/SkeletonData.h"
#include "Audio/AudioClip.h"
#include "Audio/AudioDevice.h"
#include "Audio/NullAudioDevice.h"
#include "BattleFixture.h"
#include "Core/Application.h"
#include "Core/GameObject.h"
#include "Core/RectTransform.h"
#include "Framework/Managers/AudioManager.h"
#include "Framework/UI/BarTrans.h"
#include "Game/GameManager.h"
#include "Game/Rpg/AttackPanel.h"
#include "Game/Rpg/CharacterTrans.h"
#include "Game/Rpg/EffectTemplate.h"
#include "Game/Rpg/FloatTextTrans.h"
#include "Game/Rpg/HeroOtherEffect.h"
#include "Game/Rpg/PersistentItem.h"
#include "Main/AudioHandler.h"
#include "UI/Canvas.h"
#include "UI/Image.h"
#include "UI/Text.h"

// Animation lengths of the test skeletons (seconds).
namespace ActorTimes {
constexpr float Idle = 1.0f;
constexpr float Walk = 0.8f;
constexpr float Attack = 0.5f;
constexpr float Hurt = 0.25f;
constexpr float Death = 0.75f;
constexpr float AttackStart = 0.25f;
constexpr float AttackEnd = 0.25f;
constexpr float Born = 0.5f;
constexpr float Effect = 0.5f;
}  // namespace ActorTimes

class ActorFixture : public BattleFixture {
 protected:
  struct Parts {
    bool body = true;
    bool optionalAttacks = false;  // attack_first and attack2 (else only attack)
    bool texts = true;             // float text template and damage panel
    bool bullet = true;
    bool effects = true;  // effect template (hit, blood, buff, death, freeze, poison)
    bool badge = true;
    bool muzzle = true;  // remote and near attack effects
  };

  // Frames of an exactly representable length, so sums of frame times are exact.
  static constexpr float FrameSeconds = 1.0f / 64.0f;
  static void Frames(int n) { Engine::Application::StepFrames(n, FrameSeconds); }
  // Steps whole frames until `seconds` of game time have passed.
  static void Wait(float seconds) { Frames(static_cast<int>(seconds / FrameSeconds + 0.5f)); }

  void SetUp() override {
    BattleFixture::SetUp();
    audioDevice_ = static_cast<Engine::NullAudioDevice*>(
        &Engine::AudioDevice::Install(std::make_unique<Engine::NullAudioDevice>()));
    Engine::GameObject* audioObject = Engine::GameObject::Create("Audio");
    audioObject->SetActive(false);
    auto* audio = audioObject->AddComponent<AudioManager>();
    audio->bgmSource = Engine::GameObject::Create("Music", audioObject)->AddComponent<Engine::AudioSource>();
    audio->audioSource = Engine::GameObject::Create("Effects", audioObject)->AddComponent<Engine::AudioSource>();
    audioObject->AddComponent<AudioHandler>();
    audioObject->SetActive(true);

    run_ = Engine::GameObject::Create("Run")->AddComponent<GameManager>();
    canvas_ = Engine::GameObject::Create("Canvas")->AddComponent<Engine::Canvas>();
    stage_ = MakeRect("Stage", canvas_->transform());
    attackLayer_ = MakeRect("Attack", canvas_->transform());
    attackLayer_->gameObject()->AddComponent<AttackPanel>();
    bodyData_ = Engine::SkeletonData::Parse(BodyJson(false));
    fullBodyData_ = Engine::SkeletonData::Parse(BodyJson(true));
    effectData_ = Engine::SkeletonData::Parse(R"({"bones": [{"name": "root"}], "slots": [], "skins": {"default": {}},
      "animations": {"play": {"duration": 0.5}}})");
    setUpErrors_ = CountErrors();
  }
  // Errors reported since the set-up (which brings the profile up on demand).
  int NewErrors() const { return CountErrors() - setUpErrors_; }

  void TearDown() override {
    BattleFixture::TearDown();
    Engine::AudioDevice::Install(nullptr);
  }

  static std::string BodyJson(bool optionalAttacks) {
    std::string animations =
        R"("idle": {"duration": 1.0}, "walk": {"duration": 0.8}, "attack": {"duration": 0.5},
           "hurt": {"duration": 0.25}, "death": {"duration": 0.75}, "attack_start": {"duration": 0.25},
           "attack_end": {"duration": 0.25}, "born": {"duration": 0.5})";
    if (optionalAttacks) animations += R"(, "attack_first": {"duration": 0.5}, "attack2": {"duration": 0.5})";
    return R"({"bones": [{"name": "root"}], "slots": [], "skins": {"default": {}}, "animations": {)" + animations +
           "}}";
  }

  static std::shared_ptr<const Engine::AudioClip> Clip(const std::string& name) {
    return std::make_shared<const Engine::AudioClip>(name, std::vector<float>(10, 0.0f), 100, 1);
  }

  static Engine::RectTransform* MakeRect(const std::string& name, Engine::Transform* parent) {
    auto* go = Engine::GameObject::Create(name, parent ? parent->gameObject() : nullptr);
    return go->AddComponent<Engine::RectTransform>();
  }
  static Engine::Transform* MakeNode(const std::string& name, Engine::Transform* parent) {
    return Engine::GameObject::Create(name, parent->gameObject())->transform();
  }
  Engine::SkeletonAnimation* MakeEffect(const std::string& name, Engine::Transform* parent) {
    auto* go = Engine::GameObject::Create(name, parent->gameObject());
    return go->AddComponent<Engine::SkeletonAnimation>(effectData_);
  }

  // An actor view of type V at the anchored position, under the stage layer.
  template <class V>
  V* MakeActor(const std::string& name, Parts parts, Engine::Vector2 position = {0.0f, -150.0f}) {
    Engine::RectTransform* root = MakeRect(name, stage_);
    root->SetAnchoredPosition(position);
    V* view = root->gameObject()->template AddComponent<V>();
    Engine::Transform* t = root;
    view->shadowImg = Engine::GameObject::Create("Shadow", root->gameObject())->AddComponent<Engine::Image>();
    if (parts.body) {
      auto* body = Engine::GameObject::Create("Body", root->gameObject());
      view->characterSpine =
          body->AddComponent<Engine::SkeletonAnimation>(parts.optionalAttacks ? fullBodyData_ : bodyData_);
    }
    view->idleAni = "idle";
    view->moveAni = "walk";
    view->attackAni = "attack";
    view->defenceAni = "hurt";
    view->deathAni = "death";
    view->attackStart = "attack_start";
    view->attackEnd = "attack_end";
    view->bron = "born";
    // Named on every template; played only where the skeleton has them.
    view->attackFirstAni = "attack_first";
    view->attack2Ani = "attack2";

    Engine::RectTransform* bar = MakeRect("HpBar", t);
    auto* barView = bar->gameObject()->AddComponent<BarTrans>();
    barView->BarImg = MakeRect("Frame", bar);
    barView->BarMask = MakeRect("Fill", bar);
    barView->Txt = MakeRect("Text", bar)->gameObject()->AddComponent<Engine::Text>();
    view->healthBar = barView;

    if (parts.badge) {
      Engine::RectTransform* badge = MakeRect("Poison", t);
      auto* item = badge->gameObject()->AddComponent<PersistentItem>();
      item->countTxt = MakeRect("Count", badge)->gameObject()->AddComponent<Engine::Text>();
      badge->gameObject()->SetActive(false);
      view->poisonItem = item;
    }
    view->attackPos = MakeNode("AttackPos", t);
    view->attackPos->SetLocalPosition({60.0f, 100.0f, 0.0f});
    view->damagePos = MakeNode("DamagePos", t);
    view->damagePos->SetLocalPosition({0.0f, 100.0f, 0.0f});
    view->spinePanel = MakeRect("Effects", t);
    if (parts.texts) {
      view->damagePanel = MakeRect("Texts", t);
      Engine::RectTransform* text = MakeRect("FloatText", t);
      auto* floating = text->gameObject()->AddComponent<FloatTextTrans>();
      auto textOf = [&](const char* kind) {
        auto* txt = MakeRect(kind, text)->gameObject()->AddComponent<Engine::Text>();
        txt->gameObject()->SetActive(false);
        return txt;
      };
      floating->damageTxt = textOf("Damage");
      floating->criticalTxt = textOf("Critical");
      floating->missTxt = textOf("Miss");
      floating->twiceText = textOf("Twice");
      floating->healthText = textOf("Health");
      floating->blockText = textOf("Block");
      floating->returnText = textOf("Return");
      text->gameObject()->SetActive(false);
      view->floatTextTrans = floating;
    }
    if (parts.effects) {
      Engine::Transform* holder = MakeNode("EffectTemplate", view->spinePanel.Get());
      auto* effects = holder->gameObject()->AddComponent<EffectTemplate>();
      effects->damageSpine = MakeEffect("Damage", holder);
      effects->bloodSpine = MakeEffect("Blood", holder);
      effects->blood2Spine = MakeEffect("Blood2", holder);
      effects->buffSpine = MakeEffect("Buff", holder);
      effects->deathSpine = MakeEffect("Death", holder);
      effects->freezeSpine = MakeEffect("Freeze", holder);
      effects->poisonSpine = MakeEffect("Poison", holder);
      effects->damageReturnTrans = MakeNode("Beam", holder);
      auto* catalogue = holder->gameObject()->AddComponent<HeroOtherEffect>();
      HeroEffects hero;
      hero.id = HeroId;
      hero.attackSpine = MakeEffect("HeroHit", holder);
      hero.attackEff = MakeNode("HeroMark", holder);
      hero.attackEff->gameObject()->SetActive(false);
      catalogue->spines.push_back(hero);
      effects->heroOtherEffect = catalogue;
      holder->gameObject()->SetActive(false);
      view->effectTemplate = effects;
    }
    if (parts.muzzle) {
      view->remoteAttackSpine = MakeEffect("Muzzle", t);
      view->nearAttackSpine = MakeEffect("Slash", t);
    }
    if (parts.bullet) {
      Engine::Transform* bullet = MakeRect("Bullet", t);
      bullet->gameObject()->AddComponent<Engine::Image>();
      bullet->gameObject()->SetActive(false);
      view->bulletTrans = bullet;
    }
    view->shotClip = Clip("shot");
    view->hitClip = Clip("hit");
    view->specialClip = Clip("freeze");
    view->PrepareSkeletons();
    return view;
  }

  // Copies made from a template, counted by their name.
  static int Count(const std::string& name) {
    int n = 0;
    for (auto* go : Engine::Object::FindObjectsOfType<Engine::Transform>()) {
      if (go->gameObject()->name() == name && !go->gameObject()->IsDestroyPending()) ++n;
    }
    return n;
  }
  // The shown texts of one kind under a panel, in creation order.
  static std::vector<std::string> ShownTexts(const Engine::Transform* panel, FloatTextTrans::Type type) {
    std::vector<std::string> texts;
    if (!panel) return texts;
    for (std::size_t i = 0; i < panel->childCount(); ++i) {
      const auto* copy = panel->GetChild(i)->GetComponent<FloatTextTrans>();
      if (!copy || copy->IsDestroyPending()) continue;
      const Engine::Text* text = copy->TextFor(type);
      if (text && text->gameObject()->activeSelf()) texts.push_back(text->text());
    }
    return texts;
  }
  std::vector<std::string> Sounds() const {
    std::vector<std::string> names;
    for (const auto& played : audioDevice_->played()) names.push_back(played.clip);
    return names;
  }

  static constexpr std::int64_t HeroId = 101;

  int setUpErrors_ = 0;
  GameManager* run_ = nullptr;
  Engine::Canvas* canvas_ = nullptr;
  Engine::RectTransform* stage_ = nullptr;
  Engine::RectTransform* attackLayer_ = nullptr;
  Engine::NullAudioDevice* audioDevice_ = nullptr;
  std::shared_ptr<const Engine::SkeletonData> bodyData_;
  std::shared_ptr<const Engine::SkeletonData> fullBodyData_;
  std::shared_ptr<const Engine::SkeletonData> effectData_;
};
