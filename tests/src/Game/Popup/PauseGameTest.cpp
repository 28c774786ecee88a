/*
 * Checks the pause popup: the pause request it holds while shown, its hide listeners, the leave
 * question, the list of buffs taken in the run, the detail bubble and the stat rows. The list
 * joins two sources, the buff table in RogueManager (highest level, quality, description) and the
 * counts in the run snapshot, so a case sets both before it calls Show. MakePause wires the popup
 * and its templates by hand, and the cases read the built cells back from the children of
 * skillLayout after one frame. Menu loads and run results are recorded by the base fixture.
 */
#include "Game/Popup/PauseGame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Framework/Localization/LocalizedText.h"
#include "Framework/UI/ItemBgTemplate.h"
#include "Framework/UI/UIExtentions.h"
#include "Game/Popup/PauseGameDataItem.h"
#include "Game/Popup/SkillItem.h"
#include "Game/Rogue/RogueManager.h"
#include "PopupFixture.h"

namespace {

class PauseGameTest : public PopupFixture {
 protected:
  // Star slots on the item template. Buff 3003 with five levels uses them all, while a buff with
  // two levels leaves three to be hidden.
  static constexpr std::size_t StarSlots = 5;

  void SetUp() override {
    PopupFixture::SetUp();
    pool_ = Engine::GameObject::Create("Rogue")->AddComponent<RogueManager>();
    pool_->buffMap.Clear();
    // A highest level of 0 stands for a buff without levels, whose cell shows no level background.
    AddBuff(1001, 0, 1);
    AddBuff(3003, 5, 4);
  }
  void AddBuff(std::int64_t id, std::int32_t maxLv, std::int32_t quality) {
    BuffEntity buff;
    buff.Id = id;
    buff.MaxLv = maxLv;
    buff.Quality = quality;
    buff.DescLanguage = "buff_desc_" + std::to_string(id);
    pool_->buffMap[id] = buff;
  }
  static void Taken(std::vector<std::pair<std::int64_t, std::int32_t>> counts) {
    GameChapterData::IdCountMap map;
    for (const auto& [id, n] : counts) map[id] = n;
    // Replaces the whole map, so counts from an earlier call do not linger: a second call with
    // 3003 alone also removes 1001.
    Run().BuffSelectedCount = map;
  }

  PauseGame* MakePause() {
    Engine::RectTransform* root = MakeRect("Pause", {0, 0}, {600, 900});
    root->gameObject()->SetActive(false);
    auto* pause = root->gameObject()->AddComponent<PauseGame>();
    pause->layout = root;
    // The leave panel is not switched off here, so a case that finds it closed after Show is
    // checking the popup's own work. The same goes for the detail bubble below.
    pause->leavePopup = MakeRect("Leave", {0, 0}, {100, 100}, root)->gameObject();
    pause->skillLayout = MakeRect("Skills", {0, 0}, {500, 300}, root);
    Engine::RectTransform* bubble = MakeRect("DetailPop", {0, 0}, {200, 100}, root);
    pause->detailPopTrans = bubble;
    pause->detailLayout = bubble;
    pause->detailBgImg = bubble->gameObject()->AddComponent<Engine::Image>();
    pause->detailDetailTxt = MakeText("Detail", bubble);
    pause->detailCountTxt = MakeText("Count", bubble);

    Engine::RectTransform* templates = MakeRect("Templates", {0, 0}, {0, 0}, root);
    ItemBgTemplate* frames = MakeQualityFrames(templates);
    pause->detailBgTemplate = frames;
    Engine::RectTransform* item = MakeRect("SkillItem", {0, 0}, {100, 110}, templates);
    auto* skill = item->gameObject()->AddComponent<SkillItem>();
    skill->bgImg = MakeImage("Bg", item);
    skill->skillImg = MakeImage("Icon", item);
    skill->levelBgImg = MakeImage("LevelBg", item);
    for (std::size_t i = 0; i < StarSlots; ++i) {
      Engine::Image* slot = MakeImage("Slot" + std::to_string(i), skill->levelBgImg->transform());
      skill->starBgImg.emplace_back(slot);
      // Each star is a child of its slot, so a hidden slot hides its star too, whatever the star's
      // own flag says.
      skill->starImg.emplace_back(MakeImage("Star", slot->transform()));
    }
    skill->detailPos = MakeRect("DetailPos", {0, 60}, {0, 0}, item);
    skill->bgTemplate = frames;
    skill->levelBgTemplate = frames;
    pause->skillItemTemplate = skill;
    templates->gameObject()->SetActive(false);
    return pause;
  }
  static std::vector<SkillItem*> Items(const PauseGame* pause) {
    std::vector<SkillItem*> items;
    const Engine::Transform* parent = pause->skillLayout.Get();
    for (std::size_t i = 0; i < parent->childCount(); ++i) {
      items.push_back(parent->GetChild(i)->gameObject()->GetComponent<SkillItem>());
    }
    return items;
  }
  static std::vector<bool> Stars(const std::vector<Engine::Ref<Engine::Image>>& images) {
    std::vector<bool> shown;
    // Reads the object's own flag and not its parents', so a star left on inside a hidden slot
    // would still show up as true.
    for (const auto& i : images) shown.push_back(i->gameObject()->activeSelf());
    return shown;
  }

  RogueManager* pool_ = nullptr;
};

TEST_F(PauseGameTest, TheShownPopupHoldsOneCountedPauseRequest) {
  PauseGame* pause = MakePause();
  pause->Show();
  EXPECT_EQ(Game()->PauseRequestCount(), 1);
  EXPECT_FLOAT_EQ(Game()->gameSpeed, 0.0f);
  pause->Show();  // already shown: no second request
  EXPECT_EQ(Game()->PauseRequestCount(), 1);
  pause->OnClickBack();
  EXPECT_FALSE(Shown(pause));
  EXPECT_EQ(Game()->PauseRequestCount(), 0);
  pause->Hide();  // a second hide releases nothing more
  EXPECT_EQ(Game()->PauseRequestCount(), 0);

  // Another holder (the speed offer) keeps the run paused past the popup.
  Game()->SetPaused(true);
  pause->Show();
  // Requests add up: one from the direct SetPaused call and one from the popup. Hide gives back
  // the popup's own, which leaves 1 and the run paused.
  EXPECT_EQ(Game()->PauseRequestCount(), 2);
  pause->Hide();
  EXPECT_TRUE(Game()->IsPaused());
  EXPECT_EQ(Game()->PauseRequestCount(), 1);
}

TEST_F(PauseGameTest, HideListenersRunAfterEveryHideUntilRemoved) {
  PauseGame* pause = MakePause();
  int closed = 0;
  // Starts as true, so the false expected below can come from nothing but a listener that ran with
  // the run already resumed.
  bool pausedWhenRun = true;
  const auto token = pause->AddHideListener([&] {
    ++closed;
    pausedWhenRun = Game()->IsPaused();
  });
  pause->Show();
  pause->Hide();
  pause->Show();
  pause->Hide();
  EXPECT_EQ(closed, 2);
  EXPECT_FALSE(pausedWhenRun) << "the run resumes before the listeners hear of the close";
  pause->RemoveHideListener(token);
  pause->Show();
  pause->Hide();
  EXPECT_EQ(closed, 2);
}

TEST_F(PauseGameTest, LeavingAsksFirstAndHidesOnceTheMenuIsLoaded) {
  PauseGame* pause = MakePause();
  pause->Show();
  EXPECT_FALSE(pause->leavePopup->activeSelf());
  pause->OnClickLeave();
  EXPECT_TRUE(pause->leavePopup->activeSelf());
  pause->OnClickLeaveNo();
  EXPECT_FALSE(pause->leavePopup->activeSelf());
  EXPECT_TRUE(Shown(pause));
  EXPECT_EQ(menuLoads_, 0);

  pause->OnClickLeave();
  pause->OnClickLeaveYes();
  EXPECT_EQ(menuLoads_, 1);
  EXPECT_FALSE(Shown(pause));
  // Leaving through the menu must release the pause request just as a plain Hide does.
  EXPECT_EQ(Game()->PauseRequestCount(), 0);
  EXPECT_TRUE(results_.empty()) << "leaving is neither a win nor a loss";
}

TEST_F(PauseGameTest, TakenBuffsShowTheirLevelsAndSkipWhatCannotBeShown) {
  // 0 and 999 name no buff, 1001 has no levels, 3003 was taken 3 times of 5; 2002 never.
  Taken({{1001, 1}, {0, 2}, {3003, 3}, {999, 1}, {2002, 0}});
  // Puts 2002 in the table, so its absence from the list is due to its count of 0 and not to an
  // unknown id. It has to be there before Show, which builds the list.
  AddBuff(2002, 3, 2);
  PauseGame* pause = MakePause();
  pause->Show();
  Frames(1);
  std::vector<SkillItem*> items = Items(pause);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0]->Buff()->Id, 1001);
  EXPECT_FALSE(Shown(items[0]->levelBgImg.Get()));
  EXPECT_EQ(items[1]->Buff()->Id, 3003);
  EXPECT_TRUE(Shown(items[1]->levelBgImg.Get()));
  EXPECT_EQ(Stars(items[1]->starBgImg), (std::vector<bool>{true, true, true, true, true}));
  // The slots follow the highest level, 5, and the stars follow the count taken, 3.
  EXPECT_EQ(Stars(items[1]->starImg), (std::vector<bool>{true, true, true, false, false}));
  EXPECT_EQ(items[1]->bgImg->sprite(), pause->detailBgTemplate->FrameSprite(4));

  // Shown again later, the list is rebuilt from the counts of that time.
  pause->Hide();
  Taken({{3003, 4}});
  pause->Show();
  Frames(1);
  items = Items(pause);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(Stars(items[0]->starImg), (std::vector<bool>{true, true, true, true, false}));
}

// With two levels and two taken, both rows read on, on, off, off, off. The stars beyond the second
// must be off themselves, not just covered by their hidden slots.
TEST_F(PauseGameTest, ABuffWithFewerLevelsThanSlotsHidesTheSlotsBeyondIt) {
  AddBuff(4004, 2, 1);
  Taken({{4004, 2}});
  PauseGame* pause = MakePause();
  pause->Show();
  Frames(1);
  const std::vector<SkillItem*> items = Items(pause);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(Stars(items[0]->starBgImg), (std::vector<bool>{true, true, false, false, false}));
  EXPECT_EQ(Stars(items[0]->starImg), (std::vector<bool>{true, true, false, false, false}));
}

TEST_F(PauseGameTest, TappingABuffShowsItsBubbleWithTheCountFromTwoOn) {
  Taken({{1001, 1}, {3003, 3}});
  PauseGame* pause = MakePause();
  pause->Show();
  Frames(1);
  EXPECT_FALSE(Shown(pause->detailPopTrans.Get()));
  std::vector<SkillItem*> items = Items(pause);
  ASSERT_EQ(items.size(), 2u);

  items[1]->OnClick();
  EXPECT_TRUE(Shown(pause->detailPopTrans.Get()));
  EXPECT_TRUE(Shown(pause->detailCountTxt.Get()));
  EXPECT_EQ(pause->detailCountTxt->text(), "x3");
  EXPECT_EQ(pause->detailDetailTxt->gameObject()->GetComponent<LocalizedText>()->tag(), "buff_desc_3003");
  EXPECT_EQ(pause->detailPopTrans->position(), items[1]->detailPos->position());

  // The bubble is still open from the other buff. Buff 1001 was taken once, so the count text "x3"
  // has to be hidden again and not left over.
  items[0]->OnClick();
  EXPECT_FALSE(Shown(pause->detailCountTxt.Get()));
  pause->OnDetailPopMaskClick();
  EXPECT_FALSE(Shown(pause->detailPopTrans.Get()));
}

TEST_F(PauseGameTest, StatRowsShowTheBaseOnlyWhenTheRunRaisedTheStat) {
  PauseGame* pause = MakePause();
  Engine::RectTransform* row = MakeRect("Row", {0, 0}, {300, 40});
  auto* item = row->gameObject()->AddComponent<PauseGameDataItem>();
  item->outerTxt = MakeText("Outer", row);
  item->arrowImg = MakeImage("Arrow", row);
  item->innerTxt = MakeText("Inner", row);
  item->commonColor = Engine::Colors::White;
  item->buffColor = Engine::Colors::Green;
  // There is a single row, so 0 is the one valid index. The popup is not shown in this case;
  // SetStatRow is called on it directly.
  pause->dataItems = {item};

  struct Case {
    const char* name;
    float base;
    float current;
    bool isPercent;
    bool raised;
  };
  // The cases run in turn on the same row, so "equal number" also proves that the arrow and base
  // text switched on by "raised number" go off again. A lowered stat, 0.3 to 0.2, is drawn like an
  // unchanged one.
  const std::vector<Case> cases = {
      {"raised number", 120.0f, 185.5f, false, true},
      {"equal number", 120.0f, 120.0f, false, false},
      {"raised percentage", 0.05f, 0.125f, true, true},
      {"equal percentage", 0.1f, 0.1f, true, false},
      {"lowered", 0.3f, 0.2f, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pause->SetStatRow(0, c.base, c.current, c.isPercent);
    // The expected text comes from the same helpers, so this checks which format and which value a
    // row uses, not the digits the helpers produce.
    const auto format = [&](float v) {
      return c.isPercent ? UIExtentions::FormatPercent(v) : UIExtentions::AbbreviateFloor(v);
    };
    EXPECT_EQ(item->innerTxt->text(), format(c.current));
    EXPECT_EQ(item->innerTxt->color(), c.raised ? item->buffColor : item->commonColor);
    EXPECT_EQ(Shown(item->arrowImg.Get()), c.raised);
    EXPECT_EQ(Shown(item->outerTxt.Get()), c.raised);
    // The base text is compared just where it is visible; in the other cases its content does not
    // matter.
    if (c.raised) {
      EXPECT_EQ(item->outerTxt->text(), format(c.base));
    }
  }
  // A row index the popup has no item for changes nothing.
  pause->SetStatRow(7, 1.0f, 2.0f, false);
}

}  // namespace
