#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Framework/UI/BarTrans.h"
#include "Framework/UI/PopupBase.h"
#include "UIScreenFixture.h"

#include "CaseNames.h"

namespace {

using TestCases::PrintTo;

// Notes each show with what the popup saw then, and each hide.
class JournalPopup : public Engine::Script<JournalPopup, PopupBase> {
 public:
  JournalPopup() = default;
  JournalPopup(const JournalPopup&) = default;

  std::vector<std::int64_t> shownArguments;
  int hides = 0;
  bool activeOnShow = false;

 protected:
  void OnShow() override {
    activeOnShow = gameObject()->activeSelf();
    shownArguments.push_back(Argument());
  }
  void OnHide() override { ++hides; }
};

class PopupBaseTest : public UIScreenFixture {
 protected:
  void SetUp() override {
    UIScreenFixture::SetUp();
    Engine::GameObject* go = MakeRect("Popup", {0, 0}, {400, 300})->gameObject();
    popup_ = go->AddComponent<JournalPopup>();
    go->SetActive(false);
  }
  bool Shown() const { return popup_->gameObject()->activeSelf(); }

  JournalPopup* popup_ = nullptr;
};

TEST_F(PopupBaseTest, ShowingKeepsParentAndArgumentAndFillsThePopupEveryTime) {
  constexpr std::int64_t big = std::int64_t{1} << 40;
  popup_->ShowPopup(canvas_->transform(), big);
  popup_->ShowPopup(nullptr, 0);
  EXPECT_TRUE(Shown());
  EXPECT_TRUE(popup_->activeOnShow);
  EXPECT_EQ(popup_->shownArguments, (std::vector<std::int64_t>{big, 0}));
  EXPECT_EQ(popup_->Parent(), nullptr);
  EXPECT_EQ(popup_->Argument(), 0);
}

TEST_F(PopupBaseTest, TheHideEventRunsOnceAfterTheNextHide) {
  int runs = 0;
  bool shownWhenRun = true;
  popup_->ShowPopup(canvas_->transform(), 7);
  popup_->OnHideEvent = [&] {
    ++runs;
    shownWhenRun = Shown();
  };
  popup_->HidePopup();
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(shownWhenRun);
  EXPECT_EQ(popup_->hides, 1);
  popup_->ShowPopup(nullptr, 0);
  popup_->HidePopup();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(popup_->hides, 2);
}

// The action run by a hide may show the popup again and set the event for the next hide.
TEST_F(PopupBaseTest, AHideEventMayReopenThePopupWithANewHideEvent) {
  int second = 0;
  popup_->ShowPopup(nullptr, 1);
  popup_->OnHideEvent = [&] {
    popup_->ShowPopup(nullptr, 2);
    popup_->OnHideEvent = [&] { ++second; };
  };
  popup_->HidePopup();
  EXPECT_TRUE(Shown());
  EXPECT_EQ(second, 0);
  popup_->HidePopup();
  EXPECT_EQ(second, 1);
  EXPECT_FALSE(Shown());
}

// As the screens use it: a button opens the popup, the popup's own button closes it. The click
// that opened it locks input for a moment, so a close tapped at once is refused, and so is a tap
// on the opening button while the popup covers it.
TEST_F(PopupBaseTest, ButtonsOpenAndCloseItThroughTheInputLock) {
  int opens = 0;
  int hideEvents = 0;
  HapticButton* open = MakeButton("Open", {0, 0}, &opens, {300, 200});
  open->hapticOnClick().Add([&] {
    popup_->ShowPopup(nullptr, 5);
    popup_->OnHideEvent = [&] { ++hideEvents; };
  });
  int closes = 0;
  Engine::RectTransform* closeRect = MakeRect("Close", {0, 0}, {120, 60}, popup_->transform());
  closeRect->gameObject()->AddComponent<Engine::Image>();
  auto* close = closeRect->gameObject()->AddComponent<HapticButton>();
  close->hapticOnClick().Add([&] {
    ++closes;
    popup_->HidePopup();
  });
  // The popup is drawn over the opening button.
  popup_->transform()->SetAsLastSibling();
  Frames(1);

  Tap({0, 0});
  ASSERT_TRUE(Shown());
  EXPECT_EQ(opens, 1);
  Tap({0, 0});
  EXPECT_EQ(closes, 0) << "a tap within the click's lock is refused";
  EXPECT_TRUE(Shown());

  Wait(0.25f);
  Tap({0, 0});
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(hideEvents, 1);
  EXPECT_EQ(opens, 1) << "the closing tap reached only the popup's button";
  EXPECT_EQ(popup_->hides, 1);
}

struct BarCase {
  const char* name;
  float max, value, min;
  float fill;    // width of the fill, of a 200-wide bar
  float handle;  // handle's local x
};

class BarTransTest : public UIScreenFixture, public ::testing::WithParamInterface<BarCase> {
 protected:
  void SetUp() override {
    UIScreenFixture::SetUp();
    Engine::RectTransform* bar = MakeRect("Bar", {0, 0}, {200, 20});
    Engine::RectTransform* fill = MakeRect("Fill", {0, 0}, {200, 20}, bar);
    // The fill grows to the right from the bar's left edge.
    fill->SetAnchorMin({0, 0.5f});
    fill->SetAnchorMax({0, 0.5f});
    fill->SetPivot({0, 0.5f});
    fill->SetAnchoredPosition({0, 0});
    Engine::RectTransform* handle = MakeRect("Handle", {0, 0}, {10, 30}, bar);
    handle->SetLocalPosition({0, 5, 0});
    bar_ = bar->gameObject()->AddComponent<BarTrans>();
    bar_->BarImg = bar;
    bar_->BarMask = fill;
    bar_->Handle = handle;
  }
  BarTrans* bar_ = nullptr;
};

TEST_P(BarTransTest, FillAndHandleFollowTheClampedShare) {
  const BarCase& c = GetParam();
  bar_->SetRange(c.max, c.value, c.min);
  EXPECT_FLOAT_EQ(bar_->BarMask->rect().width, c.fill);
  EXPECT_FLOAT_EQ(bar_->BarMask->rect().height, 20.0f);
  EXPECT_FLOAT_EQ(bar_->Handle->localPosition().x, bar_->BarMask->localPosition().x + c.fill);
  EXPECT_FLOAT_EQ(bar_->Handle->localPosition().x, c.handle);
  EXPECT_FLOAT_EQ(bar_->Handle->localPosition().y, 5.0f);
}

INSTANTIATE_TEST_SUITE_P(Ranges, BarTransTest,
                         ::testing::Values(BarCase{"AboveMaxFillsAll", 100, 150, 0, 200, 100},
                                           BarCase{"BelowMinIsEmpty", 100, -5, 0, 0, -100},
                                           BarCase{"HalfWay", 1, 0.5f, 0, 100, 0},
                                           BarCase{"OffsetRange", 20, 15, 10, 100, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BarTransTest, SetValueWithoutARangeChangesNothing) {
  bar_->SetValue(50);
  EXPECT_EQ(bar_->Value(), 0.0f);
  EXPECT_FLOAT_EQ(bar_->BarMask->rect().width, 200.0f);
  bar_->SetRange(100, 10, 0);
  bar_->SetValue(25);
  EXPECT_FLOAT_EQ(bar_->BarMask->rect().width, 50.0f);
}

}  // namespace
