/*
 * Checks which buffs the hero deck popup lists for a hero, in what order, and how a tapped cell
 * opens the shared description bubble. SetUp fills the buff table of a fresh RogueManager; each
 * case then builds a deck by hand, calls ShowDeck and reads the cells back from the children of
 * the content rect. Text tags derive from a buff's id and frame sprites from its quality, so the
 * expected values can be worked out from that table.
 */
#include "Game/Popup/HeroDeck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Framework/Localization/LocalizedText.h"
#include "Framework/UI/ItemBgTemplate.h"
#include "Game/Popup/HeroDeckItem.h"
#include "Game/Rogue/RogueManager.h"
#include "PopupFixture.h"

namespace {

class HeroDeckTest : public PopupFixture {
 protected:
  void SetUp() override {
    PopupFixture::SetUp();
    pool_ = Engine::GameObject::Create("Rogue")->AddComponent<RogueManager>();
    // Drops whatever the component may already hold, so the expected lists follow from the five
    // buffs below alone.
    pool_->buffMap.Clear();
    // In table order: general buffs (Type 0 or less) and those of heroes 2 and 3.
    AddBuff(1001, 0, 1);
    AddBuff(201, 2, 3);
    AddBuff(301, 3, 2);
    AddBuff(1002, -1, 5);
    AddBuff(202, 2, 4);
  }
  void AddBuff(std::int64_t id, std::int64_t type, std::int32_t quality) {
    BuffEntity buff;
    buff.Id = id;
    buff.Type = type;
    buff.Quality = quality;
    buff.BuffNameLanguage = "buff_name_" + std::to_string(id);
    buff.DescLanguage = "buff_desc_" + std::to_string(id);
    pool_->buffMap[id] = buff;
  }
  HeroDeck* MakeDeck() {
    Engine::RectTransform* root = MakeRect("Deck", {0, 0}, {600, 900});
    // The root is switched off before HeroDeck is added, so the popup starts hidden and ShowDeck
    // itself has to make it visible.
    root->gameObject()->SetActive(false);
    auto* deck = root->gameObject()->AddComponent<HeroDeck>();
    deck->contentLayout = MakeRect("Content", {0, 0}, {500, 800}, root);
    Engine::RectTransform* bubble = MakeRect("DetailPop", {0, 0}, {200, 100}, root);
    deck->detailPopTrans = bubble;
    deck->detailLayout = bubble;
    deck->detailBgImg = bubble->gameObject()->AddComponent<Engine::Image>();
    deck->detailDetailTxt = MakeText("Detail", bubble);
    Engine::RectTransform* templates = MakeRect("Templates", {0, 0}, {0, 0}, root);
    // Deck and cell template share one set of frames, so a sprite of detailBgTemplate can be
    // compared with a cell's background as well as the bubble's.
    ItemBgTemplate* frames = MakeQualityFrames(templates);
    deck->detailBgTemplate = frames;
    Engine::RectTransform* cell = MakeRect("Item", {0, 0}, {100, 120}, templates);
    auto* item = cell->gameObject()->AddComponent<HeroDeckItem>();
    item->bgImg = MakeImage("Bg", cell);
    item->skillImg = MakeImage("Icon", cell);
    item->nameTxt = MakeText("Name", cell);
    item->detailPos = MakeRect("DetailPos", {0, 80}, {0, 0}, cell);
    item->bgTemplate = frames;
    deck->itemTemplate = item;
    templates->gameObject()->SetActive(false);
    return deck;
  }
  static std::vector<HeroDeckItem*> Items(const HeroDeck* deck) {
    std::vector<HeroDeckItem*> items;
    const Engine::Transform* parent = deck->contentLayout.Get();
    for (std::size_t i = 0; i < parent->childCount(); ++i) {
      items.push_back(parent->GetChild(i)->gameObject()->GetComponent<HeroDeckItem>());
    }
    return items;
  }
  static std::vector<std::int64_t> Ids(const std::vector<HeroDeckItem*>& items) {
    std::vector<std::int64_t> ids;
    for (const HeroDeckItem* i : items) ids.push_back(i->Buff()->Id);
    return ids;
  }
  static HeroEntity Hero(std::int64_t id) {
    HeroEntity hero;
    hero.Id = id;
    return hero;
  }

  RogueManager* pool_ = nullptr;
};

TEST_F(HeroDeckTest, ListsTheGeneralBuffsAndTheHerosOwnInTableOrder) {
  HeroDeck* deck = MakeDeck();
  deck->ShowDeck(Hero(2));
  EXPECT_TRUE(Shown(deck));
  std::vector<HeroDeckItem*> items = Items(deck);
  // Types 0 and -1 count as general, Type 2 equals the hero's id, and 301 with Type 3 drops out.
  // The ids are not sorted: 201 stays behind 1001, as inserted.
  EXPECT_EQ(Ids(items), (std::vector<std::int64_t>{1001, 201, 1002, 202}));
  EXPECT_EQ(items[1]->nameTxt->gameObject()->GetComponent<LocalizedText>()->tag(), "buff_name_201");
  EXPECT_EQ(items[1]->bgImg->sprite(), deck->detailBgTemplate->FrameSprite(3));

  // Another hero's deck replaces the cells.
  deck->ShowDeck(Hero(3));
  // A frame passes before the second read, so old cells that go away at the frame's end are not
  // counted with the new ones.
  Frames(1);
  EXPECT_EQ(Ids(Items(deck)), (std::vector<std::int64_t>{1001, 301, 1002}));
}

TEST_F(HeroDeckTest, ATappedBuffShowsItsDescriptionUntilTheMaskIsTapped) {
  HeroDeck* deck = MakeDeck();
  deck->ShowDeck(Hero(2));
  std::vector<HeroDeckItem*> items = Items(deck);
  ASSERT_EQ(items.size(), 4u);
  items[3]->OnClick();
  EXPECT_TRUE(Shown(deck->detailPopTrans.Get()));
  EXPECT_EQ(deck->detailDetailTxt->gameObject()->GetComponent<LocalizedText>()->tag(), "buff_desc_202");
  EXPECT_EQ(deck->detailBgImg->sprite(), deck->detailBgTemplate->FrameSprite(4));
  // The bubble and the anchor have different parents, so their positions are compared, not their
  // offsets within a parent.
  EXPECT_EQ(deck->detailPopTrans->position(), items[3]->detailPos->position());
  deck->OnDetailPopMaskClick();
  EXPECT_FALSE(Shown(deck->detailPopTrans.Get()));
  deck->OnCloseClick();
  EXPECT_FALSE(Shown(deck));
}

}  // namespace
