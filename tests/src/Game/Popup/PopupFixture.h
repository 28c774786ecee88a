#pragma once
// The fixture of the battle's HUD and popup tests: the screen fixture (a canvas, the tap path,
// recorded sounds, frames of 0.125 s) with a GameManager of a trial run on the fresh snapshot,
// whose result screen is recorded, and small builders of bars, texts and images.
#include <memory>
#include <string>
#include <vector>

#include "../../Framework/UI/UIScreenFixture.h"
#include "Audio/AudioClip.h"
#include "Framework/MobileAds/AdManager.h"
#include "Framework/UI/BarTrans.h"
#include "Framework/UI/ItemBgTemplate.h"
#include "Game/GameChapterDataManager.h"
#include "Game/GameManager.h"
#include "Main/AudioHandler.h"
#include "UI/Image.h"
#include "UI/Text.h"

class PopupFixture : public UIScreenFixture {
 protected:
  void SetUp() override {
    UIScreenFixture::SetUp();
    GameChapterDataManager::NewBattle();
    Engine::GameObject* host = Engine::GameObject::Create("Battle");
    host->AddComponent<AdManager>();
    game_ = host->AddComponent<GameManager>();
    game_->isTryHero = true;
    game_->screens.showGameOver = [this](bool won, std::int64_t, std::int32_t, bool) { results_.push_back(won); };
    game_->returnToMenuOverride = [this] { ++menuLoads_; };
    AudioHandler::Instance()->rvCountdown =
        std::make_shared<const Engine::AudioClip>("rvCountdown", std::vector<float>(10, 0.0f), 100, 1);
  }

  GameManager* Game() const { return game_; }
  static GameChapterData& Run() { return GameChapterDataManager::data; }
  int Ticks() const {
    int n = 0;
    for (const auto& s : Sounds()) n += s == "rvCountdown" ? 1 : 0;
    return n;
  }

  // A bar `width` wide whose fill is its child; the range is left unset.
  BarTrans* MakeBar(const std::string& name, float width, Engine::Transform* parent = nullptr) {
    Engine::RectTransform* full = MakeRect(name, {0, 0}, {width, 10}, parent);
    Engine::RectTransform* fill = MakeRect("Fill", {0, 0}, {width, 10}, full);
    auto* bar = full->gameObject()->AddComponent<BarTrans>();
    bar->BarImg = full;
    bar->BarMask = fill;
    return bar;
  }
  Engine::Text* MakeText(const std::string& name, Engine::Transform* parent = nullptr) {
    return MakeRect(name, {0, 0}, {100, 40}, parent)->gameObject()->AddComponent<Engine::Text>();
  }
  Engine::Image* MakeImage(const std::string& name, Engine::Transform* parent = nullptr) {
    return MakeRect(name, {0, 0}, {40, 40}, parent)->gameObject()->AddComponent<Engine::Image>();
  }
  // The quality frames of the buff cells, one image with a sprite per quality 0 to 5.
  ItemBgTemplate* MakeQualityFrames(Engine::Transform* parent) {
    auto* frames = parent->gameObject()->AddComponent<ItemBgTemplate>();
    for (int q = 0; q < 6; ++q) {
      Engine::Image* frame = MakeImage("Q" + std::to_string(q), parent);
      frame->SetSprite(std::make_shared<Engine::Sprite>());
      frames->bgImgList.emplace_back(frame);
    }
    return frames;
  }
  static bool Shown(const Engine::Component* c) { return c->gameObject()->activeSelf(); }

  GameManager* game_ = nullptr;
  std::vector<bool> results_;
  int menuLoads_ = 0;
};
