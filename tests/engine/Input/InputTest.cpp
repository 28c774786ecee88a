/*
 * Feeds scripted pointer events through a NullInputSource and checks what the static Input state
 * says after each frame. Events queue up in the source until Frames runs the engine, so several
 * calls before one Frames(1) count as happening in the same frame. Pressed and released last for
 * one frame, while held lasts from press to release.
 */
#include "Input/Input.h"

#include "../CoreTestSupport.h"
#include "Input/NullInputSource.h"

namespace EngineTests {
namespace {

using Engine::Input;
using Engine::Vector2;

class InputTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Input::SetSource(&source_);
  }
  void TearDown() override {
    // Input is static and holds a raw pointer to source_, so it is detached before the fixture and
    // its member are destroyed.
    Input::SetSource(nullptr);
    EngineTest::TearDown();
  }
  struct PointerState {
    bool pressed, held, released;
    bool operator==(const PointerState&) const = default;
  };
  static PointerState State() { return {Input::pointerPressed(), Input::pointerHeld(), Input::pointerReleased()}; }

  static void ExpectPosition(Vector2 p) {
    EXPECT_FLOAT_EQ(Input::pointerPosition().x, p.x);
    EXPECT_FLOAT_EQ(Input::pointerPosition().y, p.y);
  }

  Engine::NullInputSource source_;
};

TEST_F(InputTest, PointerStateFollowsPressHoldAndReleaseFrameByFrame) {
  source_.Press({10, 20});
  Frames(1);
  EXPECT_EQ(State(), (PointerState{true, true, false}));
  ExpectPosition({10, 20});
  source_.Move({30, 40});
  Frames(1);
  EXPECT_EQ(State(), (PointerState{false, true, false}));
  ExpectPosition({30, 40});
  source_.Release({35, 45});
  Frames(1);
  EXPECT_EQ(State(), (PointerState{false, false, true}));
  ExpectPosition({35, 45});
  Frames(1);
  EXPECT_EQ(State(), (PointerState{false, false, false}));

  // A tap is a press and a release seen in the same frame.
  source_.Tap({5, 5});
  Frames(1);
  // Held is false although pressed is true, because the pointer is already up again when the frame
  // ends.
  EXPECT_EQ(State(), (PointerState{true, false, true}));
  EXPECT_EQ(Input::frameEvents().size(), 2u);
  EXPECT_EQ(source_.pendingCount(), 0u);
}

TEST_F(InputTest, UnpairedPointerEventsAreDropped) {
  // The release has no press before it and the second press finds the pointer already down, so of
  // three events only the press at (2, 2) remains.
  source_.Release({1, 1});
  source_.Press({2, 2});
  source_.Press({3, 3});
  Frames(1);
  ASSERT_EQ(Input::frameEvents().size(), 1u);
  EXPECT_EQ(Input::frameEvents()[0].type, Engine::InputEventType::PointerDown);
  EXPECT_EQ(Input::pointerCount(), 1);
}

TEST_F(InputTest, WithMultiTouchOffASecondTouchIsIgnoredUntilTheFirstEnds) {
  Input::SetMultiTouchEnabled(false);
  source_.Press({10, 10}, 0);
  source_.Press({50, 50}, 1);
  source_.Move({60, 60}, 1);
  source_.Release({60, 60}, 1);
  Frames(1);
  EXPECT_EQ(Input::frameEvents().size(), 1u);
  EXPECT_EQ(Input::pointerCount(), 1);
  ExpectPosition({10, 10});

  // Pointer 0 ends and pointer 1 starts within one frame. Events are taken in order, so the press
  // finds no other touch in its way and both count.
  source_.Release({10, 10}, 0);
  source_.Press({70, 70}, 1);
  Frames(1);
  EXPECT_EQ(Input::frameEvents().size(), 2u);
  EXPECT_TRUE(Input::pointerHeld());
  ExpectPosition({70, 70});

  // With it on, both count and the first stays primary.
  Input::SetMultiTouchEnabled(true);
  source_.Press({80, 80}, 2);
  Frames(1);
  EXPECT_EQ(Input::pointerCount(), 2);
  ExpectPosition({70, 70});
}

TEST_F(InputTest, AFreshEngineForgetsPointersAndTurnsMultiTouchBackOn) {
  Input::SetMultiTouchEnabled(false);
  source_.Press({10, 10});
  Frames(1);
  Engine::Application::Shutdown();
  EXPECT_TRUE(Input::multiTouchEnabled());
  EXPECT_EQ(Input::pointerCount(), 0);
  EXPECT_FALSE(Input::pointerHeld());
}

}  // namespace
}  // namespace EngineTests
