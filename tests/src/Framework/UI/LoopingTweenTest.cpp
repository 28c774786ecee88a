#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>

#include "Framework/UI/LoopAlpha.h"
#include "Framework/UI/LoopMove.h"
#include "Framework/UI/LoopRotate.h"
#include "Framework/UI/LoopScale.h"
#include "Framework/UI/RestartMove.h"
#include "Tween/Tweens.h"
#include "UIScreenFixture.h"

namespace {

using Engine::GameObject;
using Engine::LoopType;
using Engine::Vector3;

// One looping component, reduced to one number: how to add it with its start and end set
// (from and to, a one second leg, linear), and how to read where its target is now.
struct LoopCase {
  const char* name;
  LoopingTween* (*add)(GameObject* go, float from, float to);
  float (*read)(GameObject* go);
  float from;
  float to;
  LoopType loop;
};
void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.name; }

template <class T>
T* Linear(T* c) {
  c->time = 1.0f;
  c->ease = Engine::Ease::Linear;
  return c;
}

LoopingTween* AddAlpha(GameObject* go, float from, float to) {
  go->AddComponent<Engine::Image>();
  auto* c = Linear(go->AddComponent<LoopAlpha>());
  c->startValue = from;
  c->endValue = to;
  return c;
}
float ReadAlpha(GameObject* go) { return go->GetComponent<Engine::Graphic>()->alpha(); }

// The moves run along x at a y of 20, so a move that lost y would show.
template <class Move>
LoopingTween* AddMove(GameObject* go, float from, float to) {
  auto* c = Linear(go->AddComponent<Move>());
  c->startValue = Vector3(from, 20, 0);
  c->endValue = Vector3(to, 20, 0);
  return c;
}
float ReadX(GameObject* go) {
  const Vector3 p = go->transform()->localPosition();
  return p.y == 20.0f ? p.x : -1e9f;
}

LoopingTween* AddScale(GameObject* go, float from, float to) {
  auto* c = Linear(go->AddComponent<LoopScale>());
  c->startValue = from;
  c->endValue = to;
  return c;
}
// The scale is uniform, or the reading is off.
float ReadScale(GameObject* go) {
  const Vector3 s = go->transform()->localScale();
  return s.x == s.y && s.y == s.z ? s.x : -1e9f;
}

LoopingTween* AddRotate(GameObject* go, float from, float to) {
  auto* c = Linear(go->AddComponent<LoopRotate>());
  c->startValue = Vector3(0, 0, from);
  c->endValue = Vector3(0, 0, to);
  return c;
}
float ReadAngle(GameObject* go) { return go->GetComponent<LoopRotate>()->angles().z; }

class LoopingTweenTest : public UIScreenFixture, public ::testing::WithParamInterface<LoopCase> {
 protected:
  // The component on an object that is set up inactive, as in a template, then shown.
  void SetUp() override {
    UIScreenFixture::SetUp();
    go_ = MakeRect("Looping", {0, 0}, {100, 100})->gameObject();
    go_->SetActive(false);
    loop_ = GetParam().add(go_, GetParam().from, GetParam().to);
  }
  // Where the target is, as a share of the way from `from` to `to`.
  float Share() const {
    const LoopCase& c = GetParam();
    return (c.read(go_) - c.from) / (c.to - c.from);
  }

  GameObject* go_ = nullptr;
  LoopingTween* loop_ = nullptr;
};

// Linear one second legs, read every quarter second: yoyo comes back along the leg, restart
// jumps back to the start (already at the very end of a leg).
TEST_P(LoopingTweenTest, LoopsWithoutEndAsItsKindSays) {
  const bool yoyo = GetParam().loop == LoopType::Yoyo;
  go_->SetActive(true);
  EXPECT_FLOAT_EQ(Share(), 0.0f) << "set to the start at once";
  const float expected[] = {0.25f, 0.5f, 0.75f, yoyo ? 1.0f : 0.0f, yoyo ? 0.75f : 0.25f, 0.5f,
                            yoyo ? 0.25f : 0.75f, 0.0f, 0.25f};
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    Frames(2);
    EXPECT_NEAR(Share(), expected[i], 1e-4f) << "after " << 0.25f * static_cast<float>(i + 1) << " s";
  }
  EXPECT_TRUE(loop_->tween().IsActive());
}

TEST_P(LoopingTweenTest, TheTweenLivesExactlyWhileEnabledAndEveryEnableStartsOver) {
  EXPECT_FALSE(loop_->tween().IsActive()) << "nothing runs on a hidden template";
  go_->SetActive(true);
  ASSERT_TRUE(loop_->tween().IsActive());
  const std::size_t running = Engine::Tweens::activeCount();
  Frames(3);
  ASSERT_NEAR(Share(), 0.375f, 1e-4f);

  // Killed where it stands, not completed to the end.
  loop_->SetEnabled(false);
  EXPECT_FALSE(loop_->tween().IsActive());
  EXPECT_NEAR(Share(), 0.375f, 1e-4f);
  Frames(2);
  EXPECT_NEAR(Share(), 0.375f, 1e-4f);

  loop_->SetEnabled(true);
  EXPECT_FLOAT_EQ(Share(), 0.0f);
  EXPECT_EQ(Engine::Tweens::activeCount(), running) << "the old tween is gone, not left beside the new";
  Frames(2);
  EXPECT_NEAR(Share(), 0.25f, 1e-4f);

  // Hiding the object is a disable too.
  go_->SetActive(false);
  EXPECT_FALSE(loop_->tween().IsActive());
  go_->SetActive(true);
  EXPECT_FLOAT_EQ(Share(), 0.0f);
  Frames(1);
  EXPECT_NEAR(Share(), 0.125f, 1e-4f);
}

// A copy of a shown looping object runs a tween of its own on the copy's target.
TEST_P(LoopingTweenTest, ACopyLoopsItsOwnTarget) {
  go_->SetActive(true);
  Frames(2);
  GameObject* copy = Engine::Object::Instantiate(go_, canvas_->gameObject());
  auto* copied = copy->GetComponent<LoopingTween>();
  ASSERT_NE(copied, nullptr);
  EXPECT_TRUE(copied->tween().IsActive());
  EXPECT_NE(copied->tween(), loop_->tween());
  const float original = Share();
  Frames(1);
  EXPECT_NEAR(Share(), original + 0.125f, 1e-4f);
  const LoopCase& c = GetParam();
  EXPECT_NEAR((c.read(copy) - c.from) / (c.to - c.from), 0.125f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Components, LoopingTweenTest,
    ::testing::Values(LoopCase{"LoopAlpha", AddAlpha, ReadAlpha, 0.2f, 1.0f, LoopType::Yoyo},
                      LoopCase{"LoopMove", AddMove<LoopMove>, ReadX, 10.0f, 50.0f, LoopType::Yoyo},
                      LoopCase{"LoopScale", AddScale, ReadScale, 1.0f, 1.5f, LoopType::Yoyo},
                      LoopCase{"RestartMove", AddMove<RestartMove>, ReadX, 10.0f, -30.0f, LoopType::Restart},
                      LoopCase{"LoopRotate", AddRotate, ReadAngle, 0.0f, 90.0f, LoopType::Restart}),
    [](const auto& info) { return std::string(info.param.name); });

class LoopRotateTest : public UIScreenFixture {};

// The angles are tweened, not the rotation: an end 360 degrees away turns once round per leg.
TEST_F(LoopRotateTest, AFullTurnEndSpinsOnceRoundEveryLeg) {
  GameObject* go = MakeRect("Spinner", {0, 0}, {100, 100})->gameObject();
  go->SetActive(false);
  auto* spin = Linear(go->AddComponent<LoopRotate>());
  spin->endValue = Vector3(0, 0, -360);
  go->SetActive(true);
  const auto pointing = [go] { return go->transform()->localRotation() * Vector3(1, 0, 0); };
  // Clockwise by a quarter turn per quarter second, round again after the first second.
  const Vector3 expected[] = {{0, -1, 0}, {-1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, -1, 0}};
  for (const Vector3& e : expected) {
    Frames(2);
    const Vector3 p = pointing();
    EXPECT_NEAR(p.x, e.x, 1e-4f);
    EXPECT_NEAR(p.y, e.y, 1e-4f);
    EXPECT_NEAR(p.z, 0.0f, 1e-4f);
  }
  EXPECT_NEAR(spin->angles().z, -90.0f, 1e-3f);
}

}  // namespace
