/*
 * Checks that a quality index picks the matching frame sprite for an item cell, and that an index
 * with no usable frame leaves the cell untouched and logs an error.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Framework/UI/ItemBgTemplate.h"
#include "UIScreenFixture.h"

namespace {

// A template with three frames (qualities 0..2), each an image with a sprite of its own, and
// an item cell whose background starts with a sprite of its own.
class ItemBgTemplateTest : public UIScreenFixture {
 protected:
  void SetUp() override {
    UIScreenFixture::SetUp();
    Engine::RectTransform* holder = MakeRect("Frames", {0, 0}, {10, 10});
    table_ = holder->gameObject()->AddComponent<ItemBgTemplate>();
    for (int i = 0; i < 3; ++i) {
      auto* image = MakeRect("Frame" + std::to_string(i), {0, 0}, {10, 10}, holder)->gameObject()
                        ->AddComponent<Engine::Image>();
      // A separate sprite per frame lets a pointer comparison tell which entry was applied.
      image->SetSprite(std::make_shared<Engine::Sprite>());
      table_->bgImgList.emplace_back(image);
    }
    cell_ = MakeRect("Cell", {0, 0}, {80, 80})->gameObject()->AddComponent<Engine::Image>();
    own_ = std::make_shared<Engine::Sprite>();
    cell_->SetSprite(own_);
  }

  ItemBgTemplate* table_ = nullptr;
  Engine::Image* cell_ = nullptr;
  std::shared_ptr<const Engine::Sprite> own_;
};

TEST_F(ItemBgTemplateTest, EntryIHoldsTheFrameOfQualityI) {
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(table_->ApplyFrame(cell_, i));
    EXPECT_EQ(cell_->sprite(), table_->bgImgList[static_cast<std::size_t>(i)]->sprite()) << i;
    EXPECT_EQ(table_->FrameSprite(i), cell_->sprite());
  }
  EXPECT_EQ(CountErrors(), 0);
}

TEST_F(ItemBgTemplateTest, AnIndexWithoutAFrameKeepsTheCellsOwnAndIsReported) {
  // The list keeps its three entries, but entry 1 now refers to a destroyed image; the frame after
  // it lets the destruction take effect.
  Engine::Object::Destroy(table_->bgImgList[1]->gameObject());
  Frames(1);
  // One index below the list, one whose image is gone, and one just past the end.
  for (int index : {-1, 1, 3}) {
    EXPECT_EQ(table_->FrameSprite(index), nullptr) << index;
    EXPECT_FALSE(table_->ApplyFrame(cell_, index)) << index;
    EXPECT_EQ(cell_->sprite(), own_) << index;
  }
  // Each index is asked for twice, by FrameSprite and by ApplyFrame, yet the six calls leave three
  // errors in total.
  EXPECT_EQ(CountErrors(), 3);
  EXPECT_TRUE(Reported("has no frame 3"));
}

}  // namespace
