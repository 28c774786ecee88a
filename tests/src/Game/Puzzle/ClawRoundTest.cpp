// The claw round on the real board and the real physics: what a drop catches, the payout, the
// game speed, the wall stop and the determinism of a seed.
#include <algorithm>
#include <cmath>
#include <limits>

#include "ClawBoardFixture.h"
#include "Framework/Utils/RandomUtils.h"
#include "Game/Puzzle/PuzzlePanel.h"
#include "UI/PointerEventData.h"
#include "Runtime/Time.h"

namespace {

// Cases aim with HeapX or EmptyX, which read the items' current positions, so the board has to be
// settled first. A drop is then followed by WaitForRise, which records the catch, and
// WaitForTurnEnd, after which the payout can be compared with that record.
class ClawRoundTest : public ClawBoardFixture {
 protected:
  // The world x of the board's densest column of items (the heap), and of a spot at least
  // `clearance` from every item inside the claw's reach (0 when there is none).
  float HeapX() {
    float bestX = 0.0f;
    // Starting at -1 lets the first column win even with no items, so an empty board gives -2.4.
    // Later columns must be strictly denser, so a tie keeps the leftmost.
    int best = -1;
    for (float x = -2.4f; x <= 2.4f; x += 0.2f) {
      int near = 0;
      // The window of 0.35 to each side is wider than the 0.2 step, so neighbouring columns
      // overlap and no item falls between two of them.
      for (const auto& p : Positions()) near += std::fabs(p.x - x) < 0.35f ? 1 : 0;
      if (near > best) {
        best = near;
        bestX = x;
      }
    }
    return bestX;
  }
  float EmptyX(float clearance) {
    for (float x : {-2.5f, 2.5f, -2.2f, 2.2f}) {
      const auto positions = Positions();
      // Only the horizontal distance counts: an item at any height rules the spot out, because the
      // claw comes straight down through the whole column.
      if (std::all_of(positions.begin(), positions.end(), [&](const Engine::Vector3& p) {
            return std::fabs(p.x - x) >= clearance;
          }))
        return x;
    }
    // NaN stands for "no such spot" because every ordinary number, 0 included, is a valid aim.
    // Callers must test it with isnan, as NaN compares unequal even to itself.
    return std::numeric_limits<float>::quiet_NaN();
  }
  // A board of only `balls` balls and no gems on its first row.
  void UseSmallFirstRow(int balls) {
    // The same number at both ends fixes the count. Row 2 is present but empty, so the first
    // round's start adds nothing and the board keeps exactly `balls` items.
    UseTable("RpgClawBall", R"({"Data": [{"Id": 1, "BallNum": [)" + std::to_string(balls) + ", " +
                                std::to_string(balls) +
                                R"(], "GemNum": [0, 0], "GemWeight": [1, 1, 1]},
                                {"Id": 2, "BallNum": [0, 0], "GemNum": [0, 0], "GemWeight": [1, 1, 1]}]})");
  }
  int Grabbed() const { return grabbedAtRise_; }
  // Steps through the drop until the claw rises, noting what it holds.
  void WaitForRise() {
    // A failed ASSERT leaves only this helper, not the calling test, and Grabbed() then keeps its
    // earlier value, 0 in a fresh fixture.
    ASSERT_TRUE(StepUntil([this] { return Board()->rising(); }, 6.0f)) << "the drop never ended";
    grabbedAtRise_ = static_cast<int>(Board()->grabbed().size());
  }

  int grabbedAtRise_ = 0;
};

TEST_F(ClawRoundTest, AWellAimedDropIntoTheHeapCatchesAndPaysWhatItCaught) {
  MakeBoard();
  Board()->SetupNewBoard();
  Settle();
  const int before = static_cast<int>(Board()->collections().size());
  StartRoundAndWait();
  // Starting the round drops new items in, so the heap has to come to rest again before HeapX
  // measures it.
  Settle();
  Drop(HeapX(), 0.5f);  // full power: the claw goes as deep as the heap lets it
  WaitForRise();
  EXPECT_GE(Grabbed(), 1);
  EXPECT_LE(Grabbed(), 6) << "a claw holds one to a few items";
  ASSERT_TRUE(WaitForTurnEnd());
  EXPECT_TRUE(roundDone);
  // Without a doubling buff each caught item pays one unit of its currency, so the sum over the
  // currencies equals the number of items held at the rise.
  EXPECT_EQ(HeldTotal(), Grabbed());
  // The caught items left the board and its saved content.
  std::int32_t saved = 0;
  // Adds up all five templates. The saved counts and the live list are lowered separately, so
  // their agreement shows that the catch was taken out of both.
  for (std::int32_t i = 0; i < 5; ++i) saved += Rest(i);
  EXPECT_EQ(saved, static_cast<std::int32_t>(Board()->collections().size()));
  EXPECT_GT(before, 0);
  EXPECT_EQ(Snapshot().puzzleState, PuzzleState::Complete);
}

TEST_F(ClawRoundTest, CaughtItemsRideUpWithTheClawWhereTheCatchHeldThem) {
  MakeBoard();
  Board()->SetupNewBoard();
  StartRoundAndWait();
  Settle();
  Drop(HeapX(), 0.5f);
  WaitForRise();
  ASSERT_GE(Grabbed(), 1);
  std::vector<Engine::Vector3> held;
  std::vector<float> caughtAt;
  for (const auto& item : Board()->grabbed()) {
    // A held item becomes a child of the claw, with its collider off and its body kinematic, so
    // the claw's transform carries it and neither gravity nor the heap can pull it loose.
    EXPECT_EQ(item->transform()->parent(), TheClaw()->transform());
    EXPECT_FALSE(item->col->enabled());
    EXPECT_EQ(item->rb->bodyType(), Engine::RigidbodyType2D::Kinematic);
    // The local position is what must stay fixed during the rise, while the world height is kept
    // to show that the item really travelled.
    held.push_back(item->transform()->localPosition());
    caughtAt.push_back(item->transform()->position().y);
  }
  const float top = Board()->clawStartPos->position().y;
  ASSERT_TRUE(StepUntil([&] { return !Board()->rising(); }, 4.0f));
  EXPECT_NEAR(TheClaw()->transform()->position().y, top, 1e-4f);
  for (std::size_t i = 0; i < held.size(); ++i) {
    // Relies on the grabbed list keeping its items and their order until the rise is over, since
    // `held` and `caughtAt` are matched to it by index.
    const auto* item = Board()->grabbed()[i].Get();
    EXPECT_LT(glm::distance(item->transform()->localPosition(), held[i]), 1e-3f) << "item " << i;
    EXPECT_GT(item->transform()->position().y, caughtAt[i] + 1.0f);
  }
}

TEST_F(ClawRoundTest, ADropIntoAnEmptyCornerMissesAndPaysNothing) {
  UseSmallFirstRow(3);
  MakeBoard();
  Board()->SetupNewBoard();
  StartRoundAndWait();
  Settle();
  const float x = EmptyX(1.0f);
  ASSERT_FALSE(std::isnan(x)) << "no empty corner";
  int redraws = 0;
  // Hooked up just before the drop, so redraws from the round's start are not counted.
  Game()->redrawCurrencyCounters = [&redraws] { ++redraws; };
  Drop(x, 0.5f);
  WaitForRise();
  EXPECT_EQ(Grabbed(), 0);
  ASSERT_TRUE(WaitForTurnEnd());
  EXPECT_EQ(HeldTotal(), 0);
  EXPECT_EQ(redraws, 1) << "an empty catch still redraws the counters";
  EXPECT_EQ(Board()->collections().size(), 3u);
}

TEST_F(ClawRoundTest, TheFloorStopsAFullPowerDropAboveItsTarget) {
  // With no balls on the board, only the floor can end the drop early.
  UseSmallFirstRow(0);
  MakeBoard();
  Board()->SetupNewBoard();
  StartRoundAndWait();
  Drop(0.0f, 0.5f);
  // Full power aims at this height. Stopping more than 0.2 above it means the drop was ended by
  // contact and not by reaching its target.
  const float bottom = Board()->clawBottomPos->position().y;
  ASSERT_TRUE(StepUntil([this] { return !Board()->dropping(); }, 4.0f));
  const float stopped = TheClaw()->transform()->position().y;
  EXPECT_GT(stopped, bottom + 0.2f) << "the wall trigger met the floor first";
  // The fingertips reach down to the floor, not through it.
  const float floorTop = Board()->wallColliders[2]->transform()->position().y + 0.12f;
  EXPECT_LT(TheClaw()->wallTrigger->transform()->position().y - floorTop, 0.15f);
}

TEST_F(ClawRoundTest, ThePowerAtReleaseSetsTheDepthOfTheDrop) {
  UseSmallFirstRow(0);
  MakeBoard();
  Board()->SetupNewBoard();
  StartRoundAndWait();
  const float top = Board()->clawTopPos->position().y;
  const float bottom = Board()->clawBottomPos->position().y;
  // 0.75 s of holding is half power on the falling side of the bar.
  ASSERT_TRUE(Board()->BeginCharge());
  StepSeconds(0.75f);
  EXPECT_NEAR(Board()->GetPower(), 0.5f, 0.03f);
  Board()->ReleaseClaw();
  ASSERT_TRUE(StepUntil([this] { return !Board()->dropping(); }, 4.0f));
  // The claw moves down by this much per physics step and stops on the first step that reaches the
  // target, so it may overshoot by up to one step but never stop short.
  const float step = PuzzleManager::DropSpeed * Engine::Time::fixedDeltaTime();
  // Power runs linearly from the top position at 0 to the bottom one at 1. GetPower still returns
  // the released value here, so the target follows the power actually reached and not the nominal
  // 0.5.
  const float target = top + Board()->GetPower() * (bottom - top);
  const float stopped = TheClaw()->transform()->position().y;
  EXPECT_LT(stopped, target + 1e-4f);
  EXPECT_GT(stopped, target - step - 1e-3f) << "at most one step below the target";
}

TEST_F(ClawRoundTest, ThePowerBarIsATriangleOfRealTime) {
  MakeBoard();
  Board()->SetupNewBoard();
  StartRoundAndWait();
  Game()->gameSpeed = 3.0f;  // the bar keeps real time
  ASSERT_TRUE(Board()->BeginCharge());
  const struct {
    // Each hold continues the one before, so the readings fall at 0.25, 0.5, 0.75, 1.0 and 1.25 s.
    // The bar peaks at 0.5 s, is back to 0 at 1 s and then starts over.
    float held;
    float power;
  } cases[] = {{0.25f, 0.5f}, {0.25f, 1.0f}, {0.25f, 0.5f}, {0.25f, 0.0f}, {0.25f, 0.5f}};
  for (const auto& c : cases) {
    StepSeconds(c.held);
    EXPECT_NEAR(Board()->GetPower(), c.power, 0.04f);
  }
}

TEST_F(ClawRoundTest, AimingFollowsTheFingerOnlyWhileReadyAndStopsAtTheLimit) {
  MakeBoard();
  Board()->SetupNewBoard();
  // The round has not started yet, so the claw is not ready and must ignore both the move and the
  // press.
  Board()->MoveClawX(1.0f);
  EXPECT_FLOAT_EQ(TheClaw()->transform()->localPosition().x, 0.0f) << "not ready: the claw stays";
  EXPECT_FALSE(Board()->BeginCharge()) << "a press before the claw is ready does nothing";
  StartRoundAndWait();
  EXPECT_EQ(readyCalls, 1);
  Board()->MoveClawX(1.0f);
  // The move is given in world units and the claw's local position in canvas units, 100 to one.
  // The limit below is in canvas units, so 40 world units would be 4000 and are clamped.
  EXPECT_NEAR(TheClaw()->transform()->localPosition().x, 100.0f, 1e-3f);
  Board()->MoveClawX(-40.0f);
  EXPECT_FLOAT_EQ(TheClaw()->transform()->localPosition().x, -PuzzleManager::ClawXLimit);
  Board()->MoveClawX(40.0f);
  EXPECT_FLOAT_EQ(TheClaw()->transform()->localPosition().x, PuzzleManager::ClawXLimit);
}

TEST_F(ClawRoundTest, ThePanelTurnsAPressADragAndAReleaseIntoADrop) {
  MakeBoard();
  Board()->SetupNewBoard();
  auto* panel = Board()->GetComponent<PuzzlePanel>();
  ASSERT_NE(panel, nullptr);
  Engine::PointerEventData data;
  // 100 screen pixels right of the centre of a 720 x 1280 screen: one world unit.
  data.position = {460.0f, 300.0f};
  // Before the claw is ready the press is refused, and its drag and release do nothing.
  panel->OnPointerDown(data);
  // This flag ties a drag and a release to their press: both are ignored after a refused one, even
  // if they arrive later.
  EXPECT_FALSE(panel->isPressAccepted);
  panel->OnDrag(data);
  panel->OnPointerUp(data);
  EXPECT_FLOAT_EQ(TheClaw()->transform()->localPosition().x, 0.0f);
  EXPECT_FALSE(Board()->dropping());

  StartRoundAndWait();
  panel->OnPointerDown(data);
  EXPECT_TRUE(panel->isPressAccepted);
  EXPECT_TRUE(Board()->charging());
  panel->OnBeginDrag(data);
  EXPECT_NEAR(TheClaw()->transform()->localPosition().x, 100.0f, 0.5f);
  // 200 pixels left of the screen's centre at 360, hence the local x of -200. The claw follows the
  // pointer's position, not the distance it was dragged.
  data.position = {160.0f, 300.0f};
  panel->OnDrag(data);
  EXPECT_NEAR(TheClaw()->transform()->localPosition().x, -200.0f, 0.5f);
  panel->OnPointerUp(data);
  EXPECT_TRUE(Board()->dropping());
  EXPECT_FALSE(Board()->clawReady());
  EXPECT_EQ(Snapshot().puzzleState, PuzzleState::Calculate);
}

TEST_F(ClawRoundTest, TheFirstRoundsGuideThePlayerThroughTheClaw) {
  FeatureManager* features = FeatureManager::Instance();
  TutorialManager* guides = TutorialManager::Instance();
  // The guide starts from step 4: the tap on the claw-start text takes it to 5, the first charge
  // to 6 with a hint, and the claw's closing hides that hint.
  features->SetFeatureTutorialStep(FeatureType::Battle, 4);
  MakeBoard();
  Board()->SetupNewBoard();
  StartRoundAndWait();
  EXPECT_TRUE(guides->IsTapTextShown()) << "the claw-start text at arrival";
  EXPECT_EQ(readyCalls, 1);
  TapScreen({360.0f, 1100.0f});  // anywhere: the guide's layer takes it
  EXPECT_EQ(features->GetFeatureTutorialStep(FeatureType::Battle), 5);
  ASSERT_TRUE(Board()->BeginCharge());
  EXPECT_EQ(features->GetFeatureTutorialStep(FeatureType::Battle), 6);
  EXPECT_TRUE(guides->IsHintShown());
  Board()->ReleaseClaw();
  ASSERT_TRUE(StepUntil([this] { return Board()->rising(); }, 6.0f));
  EXPECT_FALSE(guides->IsHintShown()) << "the close hides the hint";
}

TEST_F(ClawRoundTest, ARoundWithTheFirstSpecialItemShowsItsGuide) {
  Snapshot().chapterId = 2;
  // Chapter and step must be set before SetupNewBoard draws the special rows; this pair guarantees
  // row 2, which the round at wave 1 then spawns with its special.
  InGameManager::Instance()->SetSpecialTutorialStep(0);
  MakeBoard();
  Board()->SetupNewBoard();
  ASSERT_NE(std::find(Snapshot().specialCollectionWaveList->begin(), Snapshot().specialCollectionWaveList->end(), 2),
            Snapshot().specialCollectionWaveList->end());
  StartRoundAndWait(1);
  EXPECT_TRUE(Board()->specialSpawned());
  EXPECT_EQ(Board()->CountOnBoard(ClawCollection::Type::Special), 1);
  EXPECT_TRUE(TutorialManager::Instance()->IsTapTextShown());
  TapScreen({360.0f, 1100.0f});
  EXPECT_EQ(InGameManager::Instance()->GetSpecialTutorialStep(), 1);
}

TEST_F(ClawRoundTest, SpeedZeroFreezesTheBoardAndSpeedThreeRunsThreeOrdinarySteps) {
  MakeBoard();
  Board()->SetupNewBoard();
  // The freeze is tried while items are still falling, since a settled heap would look unchanged
  // even if the physics ran on.
  StepSeconds(0.3f);  // items in the air
  Game()->gameSpeed = 0.0f;
  const auto frozen = Positions();
  const auto steps = Board()->stepCount();
  StepSeconds(1.0f);
  EXPECT_EQ(Board()->stepCount(), steps);
  EXPECT_EQ(Positions(), frozen);

  Game()->gameSpeed = 1.0f;
  const auto atOne = Board()->stepCount();
  StepSeconds(1.0f);
  // The measured rate at speed 1 is the baseline for the faster speeds, which must run more steps
  // of the same length, not longer ones: speed 1.5 gives one and a half times this count.
  const auto perSecondAtOne = Board()->stepCount() - atOne;
  EXPECT_NEAR(static_cast<double>(perSecondAtOne), 1.0 / Engine::Time::fixedDeltaTime(), 2.0);
  for (float speed : {1.5f, 3.0f}) {
    Game()->gameSpeed = speed;
    const auto before = Board()->stepCount();
    StepSeconds(1.0f);
    EXPECT_NEAR(static_cast<double>(Board()->stepCount() - before), speed * static_cast<double>(perSecondAtOne), 3.0)
        << "speed " << speed << ": that many ordinary steps";
  }
}

TEST_F(ClawRoundTest, TheAnimatorFollowsTheGameSpeed) {
  MakeBoard();
  Game()->gameSpeed = 3.0f;
  // The cases call this after each change of gameSpeed to pass the value on to the animator; speed
  // 0 must stop the animation entirely.
  Game()->ApplyGameSpeed();
  EXPECT_FLOAT_EQ(TheClaw()->anim->speed(), 3.0f);
  Game()->gameSpeed = 0.0f;
  Game()->ApplyGameSpeed();
  EXPECT_FLOAT_EQ(TheClaw()->anim->speed(), 0.0f);
}

// One played round from a seed: the positions of the settled board, then what the drop caught.
struct Played {
  // Compared exactly, without a tolerance, so any difference in the order of random draws or
  // physics steps shows up here.
  std::vector<Engine::Vector3> positions;
  int grabbed = 0;
  std::int32_t paid = 0;
};

class ClawDeterminismTest : public ClawRoundTest {
 protected:
  Played Play() {
    Played out;
    MakeBoard();
    Board()->SetupNewBoard();
    Settle();
    out.positions = Positions();
    StartRoundAndWait();
    // A fixed aim and hold, unlike HeapX, keep the input identical in both runs whatever the board
    // looks like.
    Drop(0.4f, 0.4f);
    WaitForRise();
    out.grabbed = Grabbed();
    WaitForTurnEnd();
    out.paid = HeldTotal();
    return out;
  }
};

TEST_F(ClawDeterminismTest, TwoBoardsOfOneSeedPlayOutAlike) {
  RandomUtils::Seed(77);
  const Played first = Play();
  // A fresh engine, snapshot and managers, then the same seed.
  TearDown();
  // The second seeding comes after SetUp, as the first one did, so both runs draw from the start
  // of the same sequence.
  SetUp();
  RandomUtils::Seed(77);
  const Played second = Play();
  // Two empty boards would compare equal and prove nothing.
  ASSERT_FALSE(first.positions.empty());
  EXPECT_EQ(first.positions, second.positions);
  EXPECT_EQ(first.grabbed, second.grabbed);
  EXPECT_EQ(first.paid, second.paid);
}

}  // namespace
