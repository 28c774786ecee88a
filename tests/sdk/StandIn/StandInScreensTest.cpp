#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AdNetwork/MainThreadQueue.h"
#include "AppLovinMax/MaxSdk.h"
#include "Billing/BillingStore.h"
#include "Core/Application.h"
#include "Core/Object.h"
#include "Input/Input.h"
#include "Input/NullInputSource.h"
#include "../../sdl/SdlTestSupport.h"
#include "Render/NullRenderer.h"
#include "Render/Screen.h"
#include "StandIn/StandInLook.h"
#include "StandIn/StandInScreens.h"
#include "StandInTaps.h"
#include "Sdl/SdlRenderer.h"
#include "TopOn/TopOnSdk.h"
#include "UI/Text.h"

namespace {

using Sdk::AdScreen;
using Sdk::PurchaseDialog;
using Sdk::StandInScreens;
using Store = Sdk::BillingStore;

const std::string kRewarded = "rewarded-unit";
const std::string kInterstitial = "inter-unit";
// Taps and waits are counted in these frames; Run(kFrame) is exactly one step.
constexpr float kFrame = 0.1f;

// What the store answers, in order.
class RecordingListener final : public Store::Listener {
 public:
  void OnStoreConnected() override {}
  void OnStoreConnectFailed(const std::string&) override {}
  void OnProductsFetched(const std::vector<Store::Product>&) override {}
  void OnPurchaseConfirmed(const Store::Purchase& purchase) override { answers.push_back("confirmed " + purchase.ProductId); }
  void OnPurchaseFailed(const std::string& productId, Store::FailureReason reason) override {
    // Gives entries such as "UserCancelled gems_small", so one comparison covers both the reason
    // and the product.
    answers.push_back(std::string(Store::ReasonName(reason)) + " " + productId);
  }
  std::vector<std::string> answers;
};

// A fresh engine, networks and store with the stand-in screens installed over them, a 720x1280
// screen and a scripted finger. The first network's rewarded and interstitial clients write
// down what they report.
class StandInScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Application::Shutdown();
    Sdk::MainThreadQueue::Clear();
    // The resets come before the listeners and the product are added below, as they would wipe
    // them out.
    Max().Reset();
    Sdk::TopOnSdk::Get().Reset();
    Store::Get().Reset();
    Engine::Screen::SetSize(720, 1280);
    // The renderer and the input have to be in place before the screens are installed and the
    // first frame runs.
    UseRenderer();
    Engine::Input::SetSource(&input_);
    // Both clients write into one list; the unit id in each entry tells them apart.
    for (Sdk::AdEvents* client : {&Max().Rewarded, &Max().Interstitial}) {
      client->RewardReceived.Add([this](const Sdk::AdInfo& i) { seen.push_back("reward " + i.AdUnitId); });
      client->Hidden.Add([this](const Sdk::AdInfo& i) { seen.push_back("hidden " + i.AdUnitId); });
    }
    Max().InitializeSdk();
    Store::Get().AddProduct({"gems_small", "A pouch of gems", "$1.99", 1'990'000, "USD", true});
    Store::Get().Connect(&listener_);
    // From here on AutoFinish is off, so ads wait for a tap. No case sets that itself.
    screens_ = StandInScreens::Install();
    Run(0.5f);
  }
  void TearDown() override {
    // The engine goes first, while the networks, the store, the input and the renderer its objects
    // may use still exist.
    Engine::Application::Shutdown();
    Store::Get().Reset();
    Max().Reset();
    Sdk::TopOnSdk::Get().Reset();
    Sdk::MainThreadQueue::Clear();
    // The input source and the renderer are members of the fixture, so the engine must let go of
    // them before the fixture is destroyed.
    Engine::Input::SetSource(nullptr);
    Engine::Screen::SetRenderer(nullptr);
  }
  // Called from SetUp, not from a constructor, so the derived fixture's override takes effect.
  virtual void UseRenderer() { Engine::Screen::SetRenderer(&null_); }

  static Sdk::MaxSdk& Max() { return Sdk::MaxSdk::Get(); }
  static void Run(float seconds) {
    // 0.1 has no exact float value, so the sum may end a hair below the target. The 1e-4 slack
    // keeps that from adding a frame: Run(0.3f) makes 3 steps, and Run(0.0f) makes none.
    for (float t = 0.0f; t + 1e-4f < seconds; t += kFrame) Engine::Application::Step(kFrame);
  }
  // Loads a unit and shows it; the screen comes up in the frame after.
  void ShowRewarded() {
    Max().LoadRewardedAd(kRewarded);
    Run(Max().settings.LoadDelaySeconds + 0.5f);
    ASSERT_TRUE(Max().IsRewardedAdReady(kRewarded));
    Max().ShowRewardedAd(kRewarded);
    // This frame brings up the screen, so the caller can use adScreen() straight away.
    Run(kFrame);
  }
  void ShowInterstitial() {
    Max().LoadInterstitial(kInterstitial);
    Run(Max().settings.LoadDelaySeconds + 0.5f);
    ASSERT_TRUE(Max().IsInterstitialReady(kInterstitial));
    Max().ShowInterstitial(kInterstitial);
    Run(kFrame);
  }
  void Tap(const Engine::Component& control, int times = 1) { StandInTaps::Tap(input_, control, kFrame, times); }
  void TapClose() {
    // Leaves the helper before a missing screen is dereferenced.
    ASSERT_NE(screens_->adScreen(), nullptr);
    Tap(*screens_->adScreen()->closeButton());
  }
  // Searches the engine's objects instead of asking screens_, so a screen that was forgotten but
  // not destroyed is still found.
  static bool AnyOnScreen() {
    return Engine::Object::FindFirstObjectOfType<AdScreen>() != nullptr ||
           Engine::Object::FindFirstObjectOfType<PurchaseDialog>() != nullptr;
  }
  // The texts of every label under the object, in hierarchy order.
  static std::vector<std::string> Texts(const Engine::Component& root) {
    std::vector<std::string> texts;
    Collect(*root.gameObject(), texts);
    return texts;
  }
  static void Collect(const Engine::GameObject& go, std::vector<std::string>& texts) {
    // The object's own label comes before those of its children, which gives the hierarchy order.
    if (const auto* text = go.GetComponent<Engine::Text>()) texts.push_back(text->text());
    for (std::size_t i = 0; i < go.childCount(); ++i) Collect(*go.GetChild(i), texts);
  }
  static bool Has(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }

  Engine::NullRenderer null_;
  Engine::NullInputSource input_;
  RecordingListener listener_;
  // Not owned: the fixture does not delete it.
  StandInScreens* screens_ = nullptr;
  // Holds what the ad networks report; the store's answers are in listener_.answers.
  std::vector<std::string> seen;
};

TEST_F(StandInScreensTest, ARewardedVideoWaitsForThePlayerAndPaysOnlyAfterTheCountdown) {
  struct Case {
    const char* name;
    float watchSeconds;
    std::vector<std::string> reports;
  };
  // The middle case stops three frames of 0.1 s short of the end and the last one reaches it, so
  // the two together pin down where the reward starts.
  const std::vector<Case> cases = {
      {"closed at once", 0.0f, {"hidden " + kRewarded}},
      {"closed a moment before the end", AdScreen::CountdownSeconds - 0.3f, {"hidden " + kRewarded}},
      {"closed after the countdown", AdScreen::CountdownSeconds, {"reward " + kRewarded, "hidden " + kRewarded}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    seen.clear();
    ShowRewarded();
    AdScreen* screen = screens_->adScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->unitId(), kRewarded);
    EXPECT_TRUE(Has(Texts(*screen), "Ad"));
    EXPECT_TRUE(Has(Texts(*screen), "Rewarded video"));
    EXPECT_TRUE(Has(Texts(*screen), std::to_string(static_cast<int>(AdScreen::CountdownSeconds))))
        << "the countdown starts from its full length";
    // For the first case this is Run(0.0f), which makes no step, so the close button is tapped
    // right after the screen appears.
    Run(c.watchSeconds);
    EXPECT_EQ(screen->countdownDone(), c.watchSeconds >= AdScreen::CountdownSeconds);
    TapClose();
    // A few frames for the reports to arrive and the screen to be removed; screen must not be used
    // after this.
    Run(0.3f);
    EXPECT_EQ(seen, c.reports);
    EXPECT_FALSE(AnyOnScreen()) << "the screen goes with its ad";
    EXPECT_EQ(Max().ShowingSerial(kRewarded), 0u);
  }
}

TEST_F(StandInScreensTest, NoAdEndsByItselfAndTheCountdownShowsTheSecondsLeft) {
  ShowRewarded();
  AdScreen* screen = screens_->adScreen();
  ASSERT_NE(screen, nullptr);
  Run(1.0f);
  // Ten frames of 0.1 s take exactly one whole second off the label.
  EXPECT_TRUE(Has(Texts(*screen), std::to_string(static_cast<int>(AdScreen::CountdownSeconds) - 1)));
  // Goes well past the time at which the network would end the video by itself if AutoFinish were
  // on.
  Run(Max().settings.RewardedSeconds + 5.0f);
  EXPECT_TRUE(seen.empty()) << "the network's own play time does not end it";
  EXPECT_TRUE(screen->countdownDone());
  EXPECT_TRUE(Has(Texts(*screen), "Done"));
  EXPECT_NE(Max().ShowingSerial(kRewarded), 0u);
  TapClose();
  Run(0.3f);
  EXPECT_EQ(seen, (std::vector<std::string>{"reward " + kRewarded, "hidden " + kRewarded}));
}

TEST_F(StandInScreensTest, AnInterstitialUsesTheSameScreenAndItsCloseJustEndsIt) {
  // One time before the end of the countdown and one after it: the reports are the same, as an
  // interstitial pays no reward.
  for (float watch : {0.5f, AdScreen::CountdownSeconds + 0.5f}) {
    SCOPED_TRACE(watch);
    seen.clear();
    ShowInterstitial();
    ASSERT_NE(screens_->adScreen(), nullptr);
    EXPECT_TRUE(Has(Texts(*screens_->adScreen()), "Interstitial"));
    Run(watch);
    TapClose();
    Run(0.3f);
    EXPECT_EQ(seen, (std::vector<std::string>{"hidden " + kInterstitial}));
    EXPECT_FALSE(AnyOnScreen());
  }
}

TEST_F(StandInScreensTest, TapsOnTheScreenBesideTheCloseButtonDoNothingAndAnAdEndedElsewhereTakesItsScreen) {
  ShowRewarded();
  AdScreen* screen = screens_->adScreen();
  ASSERT_NE(screen, nullptr);
  // The middle of the 720x1280 screen, then a corner away from the close button.
  input_.Tap({360.0f, 640.0f});
  input_.Tap({40.0f, 40.0f});
  Run(0.3f);
  EXPECT_TRUE(seen.empty());
  // The same pointer as before, so the screen was neither closed nor built anew.
  EXPECT_EQ(screens_->adScreen(), screen);

  // Ends the ad at the network without touching the screen, which has to notice on a later frame
  // and go away.
  ASSERT_TRUE(Max().Finish(kRewarded, Sdk::ShowOutcome::ClosedEarly));
  Run(0.3f);
  EXPECT_EQ(seen, (std::vector<std::string>{"hidden " + kRewarded}));
  EXPECT_FALSE(AnyOnScreen());
  EXPECT_EQ(screens_->adScreen(), nullptr);
}

TEST_F(StandInScreensTest, ThePurchaseDialogShowsTheStoresListingAndItsButtonsDecideOnce) {
  struct Case {
    const char* name;
    bool buy;
    std::string answer;
  };
  const std::vector<Case> cases = {
      {"bought", true, "confirmed gems_small"},
      {"cancelled", false, "UserCancelled gems_small"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The listener lives through both cases, so the answer of the first has to be cleared.
    listener_.answers.clear();
    ASSERT_TRUE(Store::Get().StartPurchase("gems_small"));
    // The dialog comes up on the frame after the purchase starts.
    Run(kFrame);
    PurchaseDialog* dialog = screens_->purchaseDialog();
    ASSERT_NE(dialog, nullptr);
    const auto texts = Texts(*dialog);
    EXPECT_TRUE(Has(texts, "Confirm purchase"));
    EXPECT_TRUE(Has(texts, "A pouch of gems"));
    EXPECT_TRUE(Has(texts, "$1.99"));
    EXPECT_TRUE(listener_.answers.empty()) << "the store waits for the player";
    // A double tap: the second lands on the dialog before it is gone, and decides nothing more.
    Tap(c.buy ? *dialog->buyButton() : *dialog->cancelButton(), 2);
    Run(0.3f);
    EXPECT_EQ(listener_.answers, std::vector<std::string>{c.answer});
    // The purchase has left the store's hold as well, so the next case can start its own.
    EXPECT_FALSE(Store::Get().HeldProduct().has_value());
    EXPECT_FALSE(AnyOnScreen());
  }
  // Two purchases were started, one bought and one cancelled. A second tap that counted would show
  // up here as an extra purchase.
  EXPECT_EQ(Store::Get().Purchases().size(), 1u);
}

TEST_F(StandInScreensTest, APurchaseDecidedElsewhereTakesItsDialog) {
  ASSERT_TRUE(Store::Get().StartPurchase("gems_small"));
  Run(kFrame);
  ASSERT_NE(screens_->purchaseDialog(), nullptr);
  // Decides the purchase at the store, bypassing the dialog, with a reason that neither button
  // gives.
  Store::Get().FailHeld(Store::FailureReason::ServiceUnavailable);
  Run(0.3f);
  EXPECT_EQ(listener_.answers, std::vector<std::string>{"ServiceUnavailable gems_small"});
  EXPECT_FALSE(AnyOnScreen());
}

TEST_F(StandInScreensTest, BannersAndMrecsOnScreenGetAStripEachUntilHidden) {
  Max().CreateBanner("banner-unit", Sdk::MaxSdk::BannerPosition::BottomCenter);
  // Asked for before the ad has loaded. The wish is kept: the strip appears after the load without
  // a second ShowBanner.
  Max().ShowBanner("banner-unit");
  Run(kFrame);
  EXPECT_TRUE(screens_->bannerLabels().empty()) << "nothing shows before an ad has loaded";
  Run(Max().settings.LoadDelaySeconds + 0.5f);
  EXPECT_EQ(screens_->bannerLabels(), std::vector<std::string>{"Banner \xC2\xB7 max-sim"});
  Max().CreateMRec("mrec-unit");
  Max().ShowMRec("mrec-unit");
  Run(Max().settings.LoadDelaySeconds + 0.5f);
  // The banner stays while the MREC joins it, and the labels keep this order.
  EXPECT_EQ(screens_->bannerLabels(),
            (std::vector<std::string>{"Banner \xC2\xB7 max-sim", "MREC \xC2\xB7 max-sim"}));
  Max().HideBanner("banner-unit");
  Max().HideMRec("mrec-unit");
  Run(kFrame);
  EXPECT_TRUE(screens_->bannerLabels().empty());
  // The labels are empty after one frame; the canvas is looked for after one more.
  Run(kFrame);
  // The strips' canvas is recognised by its sorting order, since other canvases may exist.
  for (const Engine::Canvas* canvas : Engine::Object::FindObjectsOfType<Engine::Canvas>())
    EXPECT_NE(canvas->sortingOrder(), Sdk::StandInLook::BannerSortingOrder) << "the strips' canvas is gone";
}

TEST_F(StandInScreensTest, InstallingTwiceKeepsOneSetOfScreens) {
  EXPECT_EQ(StandInScreens::Install(), screens_);
  // The second Install leaves the setting as the first one made it.
  EXPECT_FALSE(Max().settings.AutoFinish);
  ShowRewarded();
  Run(0.3f);
  // Two sets of screens would each open one for the same ad.
  EXPECT_EQ(Engine::Object::FindObjectsOfType<AdScreen>().size(), 1u);
}

// The same, drawn by the software renderer: each case writes frames to PNG files and reads
// pixels back. The files go to $CLAWRUN_SHOT_DIR and stay there when it is set (to look at
// them), else to the temporary folder and are removed.
class StandInScreensPictureTest : public StandInScreensTest {
 protected:
  void UseRenderer() override {
    std::string error;
    // Failure comes back as a null pointer with the reason in error. The size equals the one given
    // to Screen::SetSize, so probes can be given in screen pixels.
    sdl_ = Engine::SdlRenderer::Offscreen(720, 1280, error);
    ASSERT_NE(sdl_, nullptr) << error;
    Engine::Screen::SetRenderer(sdl_.get());
  }
  void TearDown() override {
    // The base class first detaches the renderer from the screen; destroying it earlier would
    // leave the engine with a dangling pointer.
    StandInScreensTest::TearDown();
    sdl_.reset();
    if (std::getenv("CLAWRUN_SHOT_DIR") == nullptr)
      for (const auto& path : written_) std::filesystem::remove(path);
  }
  // The next frame, written and read back.
  SdlTests::Picture Shoot(const std::string& name) {
    const char* dir = std::getenv("CLAWRUN_SHOT_DIR");
    const std::filesystem::path folder = dir != nullptr ? std::filesystem::path(dir) : std::filesystem::temp_directory_path();
    // The process id keeps test processes that run at the same time from writing to the same file.
    const std::string path = (folder / ("standin-" + name + "-" + std::to_string(::getpid()) + ".png")).string();
    written_.push_back(path);
    // The capture has to be asked for before the step that draws the frame. A shot therefore also
    // moves the clock on by 0.1 s, countdown included.
    sdl_->CaptureNextFrame(path);
    Engine::Application::Step(kFrame);
    EXPECT_EQ(sdl_->lastCaptureError(), "");
    return SdlTests::Picture(path);
  }
  static SdlTests::Rgba Bytes(Engine::Color c) {
    // Adding 0.5 before the cast rounds to the nearest value: 0.5 becomes 127.5, then 128, and 1.0
    // stays 255. Alpha is set to 255 whatever the colour holds, as a finished frame is opaque.
    return {static_cast<int>(c.r * 255.0f + 0.5f), static_cast<int>(c.g * 255.0f + 0.5f),
            static_cast<int>(c.b * 255.0f + 0.5f), 255};
  }
  struct Probe {
    const char* what;
    int x, y;  // pixels from the top left
    Engine::Color expected;
  };
  void ExpectPixels(const SdlTests::Picture& picture, const std::vector<Probe>& probes) {
    ASSERT_TRUE(picture);
    for (const Probe& p : probes) {
      const SdlTests::Rgba got = picture.At(p.x, p.y);
      // EXPECT, not ASSERT, so one run lists each probe that is off. The 6 is the difference
      // allowed between the pixel and the wanted colour.
      EXPECT_TRUE(SdlTests::Near(got, Bytes(p.expected), 6))
          << p.what << " at (" << p.x << ", " << p.y << "): " << SdlTests::Describe(got) << ", wanted "
          << SdlTests::Describe(Bytes(p.expected));
    }
  }
  // Something of a game behind the dialog: a light backdrop and a button-coloured bar.
  static void BuildGameBehind() {
    Engine::Canvas* canvas = Sdk::StandInLook::MakeCanvas("Game", nullptr, 0);
    Sdk::StandInLook::MakeFill("Back", canvas->gameObject())->gameObject()->AddComponent<Engine::Image>()->SetColor(
        Sdk::StandInLook::Muted);
    Sdk::StandInLook::MakePanel("Bar", canvas->gameObject(), {0.0f, -500.0f}, {600.0f, 120.0f},
                                Sdk::StandInLook::Confirm);
  }

  // Owns the renderer; the engine's screen holds a plain pointer to it.
  std::unique_ptr<Engine::SdlRenderer> sdl_;
  std::vector<std::string> written_;
};

using Look = Sdk::StandInLook;

TEST_F(StandInScreensPictureTest, TheAdScreenCoversTheScreenWithARoundedCardAndACloseButton) {
  BuildGameBehind();
  ShowRewarded();
  // Stops partway through the countdown, so the first picture shows the counting state. The probe
  // at (61, 321) is inside the card's bounding box but shows the backdrop, because the corner is
  // rounded; at (80, 340) the card itself begins to show.
  Run(2.0f);
  // The card spans x 60..660 and y 320..880 from the top; the close button x 542..692, y 36..100.
  ExpectPixels(Shoot("rewarded-counting"), {
                                               {"backdrop beside the card", 20, 600, Look::Ink},
                                               {"card, left of its texts", 80, 600, Look::Panel},
                                               {"card's rounded top-left corner", 61, 321, Look::Ink},
                                               {"inside that corner", 80, 340, Look::Panel},
                                               {"close button", 550, 68, Look::PanelLight},
                                               {"no game shows through", 360, 1150, Look::Ink},
                                           });
  // Added to the 2 s already run, a full countdown surely reaches the end.
  Run(AdScreen::CountdownSeconds);
  ExpectPixels(Shoot("rewarded-done"), {{"card", 80, 600, Look::Panel}});
  TapClose();
  Run(0.3f);
  ShowInterstitial();
  ExpectPixels(Shoot("interstitial"), {{"card", 80, 600, Look::Panel}});
}

TEST_F(StandInScreensPictureTest, TheDialogDimsTheGameAndShowsBuyAndCancel) {
  BuildGameBehind();
  ASSERT_TRUE(Store::Get().StartPurchase("gems_small"));
  // Brings the dialog up, so that the frame captured next already contains it.
  Run(kFrame);
  // The card spans x 70..650 and y 420..860; Buy is centred at (495, 780), Cancel at (225, 780).
  const SdlTests::Picture picture = Shoot("purchase-dialog");
  ExpectPixels(picture, {
                            {"card", 90, 640, Look::Panel},
                            {"Buy, left of its label", 400, 780, Look::Confirm},
                            {"Cancel, left of its label", 130, 780, Look::Locked},
                        });
  // Checked again because the ASSERT inside ExpectPixels leaves only that helper, and the pixel
  // reads below need a picture.
  ASSERT_TRUE(picture);
  const SdlTests::Rgba behind = picture.At(20, 20);
  const SdlTests::Rgba game = Bytes(Look::Muted);
  // The two bounds belong together: less than half the brightness of the plain backdrop proves the
  // dimming, and more blue than the bare ink colour proves the cover is not opaque. The pixel (20,
  // 20) is outside the card, which starts at x 70.
  EXPECT_LT(behind.r + behind.g + behind.b, (game.r + game.g + game.b) / 2) << "the game is dimmed";
  EXPECT_GT(behind.b, Bytes(Look::Ink).b) << "and still shows through";
}

TEST_F(StandInScreensPictureTest, ABannerIsAStripAtTheBottom) {
  BuildGameBehind();
  Max().CreateBanner("banner-unit", Sdk::MaxSdk::BannerPosition::BottomCenter);
  Max().ShowBanner("banner-unit");
  // Covers the load as well as the frame in which the strip appears.
  Run(Max().settings.LoadDelaySeconds + 0.5f);
  // The strip is probed 40 rows above the bottom edge and the game 180 rows above it, so the
  // strip's top must lie between the two.
  ExpectPixels(Shoot("banner"), {
                                    {"strip", 700, 1240, Look::PanelLight},
                                    {"game above it", 700, 1100, Look::Muted},
                                    {"badge", 30, 1232, Look::Gold},
                                });
}

}  // namespace
