/*
 * Checks tweens of alpha and colour on graphics and canvas groups, and how groups act on what lies
 * below them. The fixture nests an image in two groups under a canvas. A test starts a tween,
 * steps the clock with Frames(), then reads the value from the component or from the vertices
 * drawn. The numbers rest on a step of 0.1 seconds a frame, so a tween of one second is half done
 * after Frames(5).
 */
#include "UI/GraphicTweens.h"

#include <gtest/gtest.h>

#include "Core/GameObject.h"
#include "Core/Object.h"
#include "UI/CanvasGroup.h"
#include "UI/Image.h"
#include "ViewTestSupport.h"

namespace EngineTests {
namespace {

using Engine::CanvasGroup;
using Engine::Color;
using Engine::Ease;
using Engine::GraphicTweens;
using Engine::Image;
using Engine::Tweens;

class GraphicTweenTest : public ViewTest {
 protected:
  // canvas > panel (group) > inner (group) > image
  void SetUp() override {
    ViewTest::SetUp();
    canvas_ = MakeCanvas("canvas");
    panel_ = MakeRect("panel", canvas_->transform())->gameObject()->AddComponent<CanvasGroup>();
    inner_ = MakeRect("inner", panel_->transform())->gameObject()->AddComponent<CanvasGroup>();
    image_ = MakeRect("image", inner_->transform())->gameObject()->AddComponent<Image>();
  }
  // The alpha of the first vertex drawn.
  float DrawnAlpha() {
    const auto& frame = Draw();
    // -1 stands for nothing drawn, which keeps it apart from a batch drawn at alpha 0.
    return frame.batches.empty() ? -1.0f : frame.batches[0].vertices[0].color.a;
  }

  Engine::Canvas* canvas_ = nullptr;
  CanvasGroup* panel_ = nullptr;
  CanvasGroup* inner_ = nullptr;
  Image* image_ = nullptr;
};

TEST_F(GraphicTweenTest, AlphaAndColourMoveFromTheirStartOnTheClock) {
  image_->SetColor(Color(1, 0, 0, 0.8f));
  GraphicTweens::Alpha(image_, 0.0f, 1.0f).SetEase(Ease::Linear);
  Frames(5);
  EXPECT_NEAR(image_->alpha(), 0.4f, 1e-4f);
  EXPECT_NEAR(image_->color().r, 1.0f, 1e-6f) << "an alpha tween keeps the colour";
  EXPECT_NEAR(DrawnAlpha(), 0.4f, 1e-4f) << "the canvas shows the tweened value";
  Frames(5);
  EXPECT_EQ(image_->alpha(), 0.0f);

  // Starts from the alpha of 0 that the first tween left. At 0.4 seconds it takes four frames, so
  // the first moves each channel a quarter of its way: red 1 to 0.75, blue and alpha 0 to 0.25.
  GraphicTweens::Color(image_, Color(0, 0, 1, 1), 0.4f).SetEase(Ease::Linear);
  Frames(1);
  EXPECT_NEAR(image_->color().r, 0.75f, 1e-4f);
  EXPECT_NEAR(image_->color().b, 0.25f, 1e-4f);
  EXPECT_NEAR(image_->color().a, 0.25f, 1e-4f);
  Frames(3);
  EXPECT_EQ(image_->color(), Color(0, 0, 1, 1));
}

TEST_F(GraphicTweenTest, GroupsMultiplyTheirAlphaOverTheSubtree) {
  image_->SetAlpha(0.5f);
  panel_->SetAlpha(0.5f);
  inner_->SetAlpha(0.8f);
  EXPECT_NEAR(DrawnAlpha(), 0.2f, 1e-5f);
  // The groups alone, 0.5 * 0.8; the drawn 0.2 also has the image's own 0.5 in it.
  EXPECT_NEAR(CanvasGroup::AlphaOf(image_->gameObject()), 0.4f, 1e-5f);
  inner_->SetEnabled(false);
  EXPECT_NEAR(DrawnAlpha(), 0.25f, 1e-5f) << "a disabled group does nothing";
  EXPECT_EQ(image_->alpha(), 0.5f) << "the graphic's own alpha is untouched";

  // A group above the canvas fades the canvas too.
  auto* root = Engine::GameObject::Create("root")->AddComponent<CanvasGroup>();
  root->SetAlpha(0.5f);
  canvas_->transform()->SetParent(root->transform());
  EXPECT_NEAR(DrawnAlpha(), 0.125f, 1e-5f);

  GraphicTweens::Alpha(panel_, 0.0f, 0.5f).SetEase(Ease::Linear);
  Frames(4);
  EXPECT_NEAR(panel_->alpha(), 0.1f, 1e-4f);
  // Image 0.5, panel 0.1 and root 0.5 multiply to 0.025; the inner group is still disabled and
  // adds no factor.
  EXPECT_NEAR(DrawnAlpha(), 0.025f, 1e-4f);
}

TEST_F(GraphicTweenTest, FlagsHoldWhenAnyEnabledGroupAboveSaysNo) {
  const Engine::GameObject* leaf = image_->gameObject();
  EXPECT_TRUE(CanvasGroup::InteractableOf(leaf));
  EXPECT_TRUE(CanvasGroup::BlocksRaycastsOf(leaf));
  panel_->SetInteractable(false);
  inner_->SetBlocksRaycasts(false);
  EXPECT_FALSE(CanvasGroup::InteractableOf(leaf));
  EXPECT_FALSE(CanvasGroup::BlocksRaycastsOf(leaf));
  EXPECT_TRUE(CanvasGroup::BlocksRaycastsOf(panel_->gameObject())) << "a group below does not count";
  inner_->gameObject()->SetActive(false);
  EXPECT_TRUE(CanvasGroup::BlocksRaycastsOf(leaf)) << "nor one on an inactive object";
  panel_->SetEnabled(false);
  EXPECT_TRUE(CanvasGroup::InteractableOf(leaf));
}

TEST_F(GraphicTweenTest, ATweenWhoseTargetDiesStopsAndTouchesNothing) {
  int completions = 0;
  GraphicTweens::Alpha(image_, 0.0f, 1.0f).OnComplete([&] { ++completions; });
  GraphicTweens::Alpha(panel_, 0.0f, 1.0f).OnComplete([&] { ++completions; });
  GraphicTweens::Color(inner_->GetComponent<Image>(), Color(0), 1.0f);  // no image there: no tween
  // Two and not three, because the inner object has a group but no image, so the colour tween got
  // a null target.
  EXPECT_EQ(Tweens::activeCount(), 2u);
  Frames(2);
  Engine::Object::Destroy(panel_->gameObject());  // the image goes with its parent
  // Two seconds, well past the 0.8 that were left, so a tween that outlived its target would have
  // completed and been counted.
  Frames(20);
  EXPECT_EQ(Tweens::activeCount(), 0u);
  EXPECT_EQ(completions, 0);
  // The cast chooses the overload, as Alpha takes images and groups alike. A null target gives
  // back a handle that is not active.
  EXPECT_FALSE(GraphicTweens::Alpha(static_cast<Image*>(nullptr), 1.0f, 1.0f).IsActive());
}

}  // namespace
}  // namespace EngineTests
