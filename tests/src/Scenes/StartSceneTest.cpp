#include <gtest/gtest.h>

#include <memory>

#include "Audio/AudioDevice.h"
#include "Audio/NullAudioDevice.h"
#include "Core/GameObject.h"
#include "Core/RectTransform.h"
#include "Core/SceneManager.h"
#include "Framework/UI/HapticButton.h"
#include "Framework/UI/InputManager.h"
#include "Input/Input.h"
#include "Input/NullInputSource.h"
#include "Main/AudioHandler.h"
#include "Main/SplashCanvas.h"
#include "Render/NullRenderer.h"
#include "Render/Screen.h"
#include "Scenes/SplashOverlay.h"
#include "UI/Canvas.h"
#include "UI/EventSystem.h"
#include "UI/Image.h"
#include "Analytics/AnalyticsService.h"
#include "Framework/MobileAds/AdManager.h"
#include "Framework/MobileAds/AdTypes.h"
#include "Game/GameChapterDataManager.h"
#include "LifecycleFixture.h"
#include "Main/AdEventHandler.h"
#include "Main/GameManager/BattlePassTaskType.h"
#include "Main/GameManager/ShopManager.h"
#include "Scenes/SceneNames.h"
#include "StandIn/StandInScreens.h"

namespace {

// Adds nothing of its own: the inherited set-up resets the engine and registers the game's scenes,
// which has to happen before a test loads one by name.
class StartSceneTest : public LifecycleFixture {};

TEST_F(StartSceneTest, ItsManagersCountAGrantedRewardedVideoForThePass) {
  ASSERT_TRUE(Engine::SceneManager::LoadSceneAsync(SceneNames::Start));
  Step(2);
  ASSERT_NE(ShopManager::ExistingInstance(), nullptr) << "the shop comes up with the other managers";
  ASSERT_NE(AdEventHandler::ExistingInstance(), nullptr);
  // The run has to begin before the grant, since the count is read back from the run's snapshot.
  GameChapterDataManager::NewBattle();

  AdEventHandler::Instance()->OnRewardGranted(RvLogType::Blessing, MediationType::None);

  const auto& buffered = *GameChapterDataManager::data.TriggeredBattlePassTasks;
  // Asserted rather than expected, so that a missing entry ends the test before At() asks for it.
  ASSERT_TRUE(buffered.Contains(BattlePassTaskType::RewardVideo));
  EXPECT_EQ(buffered.At(BattlePassTaskType::RewardVideo), 1);
}

TEST_F(StartSceneTest, ItsAdRevenueReportsReachTheAnalyticsService) {
  ASSERT_TRUE(Engine::SceneManager::LoadSceneAsync(SceneNames::Start));
  Step(2);
  // Drops whatever was logged while the scene came up, so the single event counted below can only
  // come from the report raised next.
  Sdk::AnalyticsService::Get().Reset();
  AdManager::AdRevenuePaid.Raise(AdType::HalfInter, MediationType::Special, 0.5, "USD", "topon-sim", "placement-7",
                                 "Interstitial");
  const auto& events = Sdk::AnalyticsService::Get().Events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events.front().Name, "ad_impression");
}

// The start scene on a screen with a scripted pointer and the recording audio device.
class StartSceneScreenTest : public StartSceneTest {
 protected:
  void SetUp() override {
    StartSceneTest::SetUp();
    // The engine takes ownership of the device; device_ only borrows it for reading the played
    // clips and must not be used once TearDown has replaced it.
    device_ = static_cast<Engine::NullAudioDevice*>(
        &Engine::AudioDevice::Install(std::make_unique<Engine::NullAudioDevice>()));
    Engine::Screen::SetSize(720, 1280);
    // As in the app: a renderer is always there, so the overlay's sprites load.
    Engine::Screen::SetRenderer(&renderer_);
    Engine::Input::SetSource(&input_);
  }
  void TearDown() override {
    // The base goes first because it destroys the objects, whose destroy hooks may still use the
    // renderer, input or audio. The pointers are then cleared, since renderer_ and input_ die with
    // the fixture.
    StartSceneTest::TearDown();
    Engine::Screen::SetRenderer(nullptr);
    Engine::Input::SetSource(nullptr);
    Engine::AudioDevice::Install(nullptr);
  }

  // A button filling the middle of the screen, on a canvas of the given sort order; its canvas.
  Engine::Canvas* PlaceButton(int sortingOrder, int* clicks) {
    Engine::GameObject* root = Engine::GameObject::Create("Screen");
    auto* canvas = root->AddComponent<Engine::Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    Engine::GameObject* go = Engine::GameObject::Create("Button", root);
    go->AddComponent<Engine::RectTransform>()->SetSizeDelta({200, 100});
    go->AddComponent<Engine::Image>();
    // The lambda keeps the pointer, so the caller's counter must outlive every tap that is
    // delivered.
    go->AddComponent<HapticButton>()->hapticOnClick().Add([clicks] { ++*clicks; });
    return canvas;
  }

  Engine::NullAudioDevice* device_ = nullptr;
  Engine::NullRenderer renderer_;
  Engine::NullInputSource input_;
};

TEST_F(StartSceneScreenTest, ItComesUpUnderTheLoadingOverlayWithTheSoundsAndTheInputLockInPlace) {
  ASSERT_TRUE(Engine::SceneManager::LoadSceneAsync(SceneNames::Start));
  Step(2);
  SplashCanvas* splash = SplashCanvas::ExistingInstance();
  ASSERT_NE(splash, nullptr);
  EXPECT_TRUE(splash->IsShown());
  EXPECT_FALSE(splash->SplashGame->activeSelf()) << "no battle art for the start";
  ASSERT_NE(InputManager::ExistingInstance(), nullptr);
  ASSERT_NE(Engine::EventSystem::current(), nullptr);
  EXPECT_EQ(InputManager::Instance()->UiInput(), Engine::EventSystem::current());

  AudioHandler* handler = AudioHandler::ExistingInstance();
  ASSERT_NE(handler, nullptr);
  // Waits for the clip for at most 30 frames, half a simulated second at 60 frames a second, and
  // stops as soon as it is there.
  for (int frame = 0; frame < 30 && !handler->buttonClick; ++frame) Step();
  ASSERT_TRUE(handler->buttonClick) << "the click sound loads at start-up";
  EXPECT_TRUE(handler->mainBgm);

  // The overlay stops taps from reaching the screens under it; above it, a tap is a click and
  // plays the click sound through the handler.
  int clicks = 0;
  Engine::Canvas* screen = PlaceButton(SplashOverlay::SortingOrder - 1, &clicks);
  Step();
  // The centre of the 720 by 1280 screen, 720 / 2 and 1280 / 2, where the button lies. The tap
  // takes effect in the frame stepped after it.
  input_.Tap({360, 640});
  Step();
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(device_->played().empty());

  // The same button moves from one below the overlay's order to one above it, so the sort order
  // alone accounts for the different outcome.
  screen->SetSortingOrder(SplashOverlay::SortingOrder + 1);
  Step();
  input_.Tap({360, 640});
  Step();
  EXPECT_EQ(clicks, 1);
  ASSERT_EQ(device_->played().size(), 1u);
  EXPECT_EQ(device_->played()[0].clip, handler->buttonClick->name());
  EXPECT_EQ(CountErrors(), 0);
}

// The app puts up the service stand-ins before the start scene is built. Only one event system
// works at a time, so the scene's own must stay the one the input lock switches.
TEST_F(StartSceneScreenTest, TheInputLockStillHoldsWithTheServiceStandInsUp) {
  ASSERT_NE(Sdk::StandInScreens::Install({}, nullptr), nullptr);
  ASSERT_TRUE(Engine::SceneManager::LoadSceneAsync(SceneNames::Start));
  Step(2);
  int clicks = 0;
  // Placed above the overlay, so that only the lock can be what stops the first tap.
  PlaceButton(SplashOverlay::SortingOrder + 1, &clicks);
  Step();
  ASSERT_NE(InputManager::ExistingInstance(), nullptr);
  EXPECT_EQ(InputManager::Instance()->UiInput(), Engine::EventSystem::current());

  InputManager::Instance()->LockInput(true);
  Step();
  input_.Tap({360, 640});
  Step();
  EXPECT_EQ(clicks, 0) << "a locked input lets no tap through";
  EXPECT_EQ(Engine::EventSystem::current(), nullptr);

  // Repeating the same tap after unlocking shows that the button was reachable all along; the
  // count of 1 also shows that the locked tap was not delivered late.
  InputManager::Instance()->UnlockInput();
  Step();
  input_.Tap({360, 640});
  Step();
  EXPECT_EQ(clicks, 1);
}

}  // namespace
