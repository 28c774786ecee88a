/*
 * Checks how the event system turns raw pointer input into events on objects: which graphic a
 * point hits, who receives the events and in what order. Small handler scripts append to a journal
 * vector owned by the fixture, and the tests compare it entry by entry. Input is queued and worked
 * off in order by the next Frame(), so a press, a move and a release can share one frame. A press
 * begins with enter and down and ends with up, then a click or the end of a drag, then exit, as no
 * hover remains after the release. Disabling the system or hiding an object cuts this sequence
 * short, each in its own way.
 */
#include "UI/EventSystem.h"

#include <string>
#include <vector>

#include "Render/Camera.h"
#include "UI/EventTrigger.h"
#include "UI/GraphicRaycaster.h"
#include "UI/RaycastFilter.h"
#include "UI/RectMask.h"
#include "UITestSupport.h"

namespace EngineTests {
#include "CaseNames.h"

namespace {

using TestCases::PrintTo;

using Engine::GameObject;
using Engine::Image;
using Engine::PointerEventData;
using Engine::Vector2;

// Notes "<object>:<event>" for every pointer event it gets.
class PointerJournal : public Engine::Script<PointerJournal>,
                       public Engine::PointerDownHandler,
                       public Engine::PointerUpHandler,
                       public Engine::PointerClickHandler,
                       public Engine::PointerEnterHandler,
                       public Engine::PointerExitHandler,
                       public Engine::BeginDragHandler,
                       public Engine::DragHandler,
                       public Engine::EndDragHandler {
 public:
  // Keeps a bare pointer to a vector it does not own, so the vector has to outlive the object
  // carrying this script.
  explicit PointerJournal(std::vector<std::string>* journal) : journal_(journal) {}
  void OnPointerDown(PointerEventData&) override { Note("Down"); }
  void OnPointerUp(PointerEventData&) override { Note("Up"); }
  void OnPointerClick(PointerEventData&) override { Note("Click"); }
  void OnPointerEnter(PointerEventData&) override { Note("Enter"); }
  void OnPointerExit(PointerEventData&) override { Note("Exit"); }
  void OnBeginDrag(PointerEventData&) override { Note("BeginDrag"); }
  void OnDrag(PointerEventData&) override { Note("Drag"); }
  void OnEndDrag(PointerEventData&) override { Note("EndDrag"); }

 private:
  // Uses the name of the object that holds the script, so an event that bubbled up from a child is
  // noted under the handler's name.
  void Note(const std::string& e) { journal_->push_back(gameObject()->name() + ":" + e); }
  std::vector<std::string>* journal_;
};

// Lets the point through inside a hole given in screen pixels.
class HoleFilter : public Engine::Script<HoleFilter>, public Engine::RaycastFilter {
 public:
  explicit HoleFilter(Engine::Rect hole) : hole_(hole) {}
  // False inside the hole makes the raycast pass over this graphic and go on to what lies below
  // it. The point comes in screen pixels, so the camera is not needed.
  bool IsRaycastLocationValid(const Vector2& screen, const Engine::Camera*) const override {
    return !hole_.Contains(screen);
  }

 private:
  Engine::Rect hole_;
};

class EventSystemTest : public UITest {
 protected:
  // Gives the name of the graphic the raycast picks at a canvas point, or an empty string for a
  // miss. It asks the raycaster directly, with no input or events involved.
  std::string HitAt(Vector2 canvasPoint) {
    Engine::Graphic* g = Engine::GraphicRaycaster::Raycast(Screen(canvasPoint));
    return g != nullptr ? g->gameObject()->name() : "";
  }
  // Takes a component of the object to watch. The journals of a test share one vector, so the
  // order of events across different objects can be checked too.
  PointerJournal* Journal(Engine::Component* on) { return on->gameObject()->AddComponent<PointerJournal>(&journal_); }

  std::vector<std::string> journal_;
};

// A canvas point and the name of the object expected there; an empty name means that nothing may
// be hit.
struct HitCase {
  const char* name;
  Vector2 point;
  const char* hit;
};

class RaycastTest : public EventSystemTest, public ::testing::WithParamInterface<HitCase> {};

// back (200x200 at the centre) with a child deep (40x40 at its right edge), then front
// (100x100 to the right, drawn after back), a graphic that is no raycast target over all of
// them, a hidden image over the centre, a switched-off image on an active object over the lower
// left, and a second canvas above, with a small image at the top.
TEST_P(RaycastTest, FindsTheTopmostTargetUnderThePoint) {
  Image* back = MakeImage("back", {0, 0}, {200, 200});
  MakeImage("deep", {90, 0}, {40, 40}, back->transform());
  MakeImage("front", {150, 0}, {100, 100});
  MakeImage("glass", {0, 0}, {720, 1280})->SetRaycastTarget(false);
  MakeImage("hidden", {0, 0}, {50, 50})->gameObject()->SetActive(false);
  MakeImage("off", {-50, -50}, {30, 30})->SetEnabled(false);
  Engine::Canvas* top = MakeCanvas("top", Engine::CanvasSettings{.sortingOrder = 5});
  MakeImage("overlay", {0, 95}, {20, 20}, top->transform());
  Frame();
  EXPECT_EQ(HitAt(GetParam().point), GetParam().hit);
}

// Deep covers x 70..110 and front 100..200, so at 80 deep lies over back, while at 105 both are
// there and front wins because it is drawn later. Back includes its lower edge at -100 but not its
// upper one at 100, so touching images do not both claim the line between them. The empty results
// also prove that glass, which covers the canvas, is not hit.
INSTANTIATE_TEST_SUITE_P(Points, RaycastTest,
                         ::testing::Values(HitCase{"BackOnly", {-50, 0}, "back"},
                                           HitCase{"HiddenOnTopIsSkipped", {0, 0}, "back"},
                                           HitCase{"DisabledGraphicOnTopIsSkipped", {-50, -50}, "back"},
                                           HitCase{"ChildDrawnAfterItsParent", {80, 0}, "deep"},
                                           HitCase{"LaterSiblingOverTheChild", {105, 0}, "front"},
                                           HitCase{"HigherCanvasFirst", {0, 95}, "overlay"},
                                           HitCase{"LowerEdgeInside", {-100, -100}, "back"},
                                           HitCase{"UpperEdgeOutside", {-50, 100}, ""},
                                           HitCase{"Nothing", {-300, 0}, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventSystemTest, ClippedScrollContentIsHitOnlyInsideItsViewport) {
  Image* behind = MakeImage("behind", {0, 0}, {400, 400});
  Image* viewport = MakeImage("viewport", {0, 0}, {200, 200});
  // The mask limits where children can be hit, not just where they are drawn.
  viewport->gameObject()->AddComponent<Engine::RectMask>();
  // Spans y 30..130 in the canvas; the viewport ends at 100.
  MakeImage("item", {0, 80}, {100, 100}, viewport->transform());
  Frame();
  EXPECT_EQ(HitAt({0, 50}), "item");
  // Item reaches up to 130, but the viewport clips it at 100, and the viewport's own image ends
  // there as well. The point goes on to behind, which reaches 200.
  EXPECT_EQ(HitAt({0, 120}), "behind");
  EXPECT_EQ(HitAt({0, -50}), "viewport");
  // Without the mask the whole item counts.
  viewport->GetComponent<Engine::RectMask>()->SetEnabled(false);
  EXPECT_EQ(HitAt({0, 120}), "item");
  (void)behind;
}

TEST_F(EventSystemTest, AHitTestFilterLetsTapsThroughItsHole) {
  Image* target = MakeImage("target", {0, 0}, {100, 100});
  Journal(target);
  Image* mask = MakeImage("mask", {0, 0}, {720, 1280});
  // The hole starts at the screen position of canvas point (-20, -20) and is 40 pixels wide and
  // high. The tap at (0, 0) goes through it to target; the one at (30, 30) is outside and stays on
  // mask, although target lies under it too.
  mask->gameObject()->AddComponent<HoleFilter>(Engine::Rect{Screen({-20, -20}).x, Screen({-20, -20}).y, 40, 40});
  Journal(mask);
  Frame();
  Tap({0, 0});
  Tap({30, 30});
  EXPECT_EQ(journal_, (std::vector<std::string>{"target:Enter", "target:Down", "target:Up", "target:Click",
                                                "target:Exit", "mask:Enter", "mask:Down", "mask:Up", "mask:Click",
                                                "mask:Exit"}));
}

TEST_F(EventSystemTest, AClickNeedsTheReleaseOverTheObjectPressed) {
  Journal(MakeImage("a", {-100, 0}, {100, 100}));
  Journal(MakeImage("b", {100, 0}, {100, 100}));
  Frame();
  Tap({-100, 0});
  EXPECT_EQ(journal_, (std::vector<std::string>{"a:Enter", "a:Down", "a:Up", "a:Click", "a:Exit"}));

  // Pressed on a, released on b: neither is clicked; enter and exit follow the pointer.
  journal_.clear();
  input_.Press(Screen({-100, 0}));
  input_.Move(Screen({100, 0}));
  input_.Release(Screen({100, 0}));
  Frame();
  // The object pressed keeps the press: a gets the drag and the up even though the pointer is over
  // b, which sees only enter and exit. Leaving a comes before the start of the drag, and up comes
  // before its end.
  EXPECT_EQ(journal_, (std::vector<std::string>{"a:Enter", "a:Down", "a:Exit", "b:Enter", "a:BeginDrag", "a:Drag",
                                                "a:Up", "a:EndDrag", "b:Exit"}));

  // Back over a before the release (under the threshold, so no drag): a is clicked.
  journal_.clear();
  // With the threshold out of reach the detour over b is no drag, so the release back on a still
  // counts as a click.
  events_->SetDragThreshold(1000);
  input_.Press(Screen({-100, 0}));
  input_.Move(Screen({100, 0}));
  input_.Move(Screen({-90, 0}));
  input_.Release(Screen({-90, 0}));
  Frame();
  EXPECT_EQ(journal_, (std::vector<std::string>{"a:Enter", "a:Down", "a:Exit", "b:Enter", "b:Exit", "a:Enter",
                                                "a:Up", "a:Click", "a:Exit"}));
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestHandlerAbove) {
  Image* panel = MakeImage("panel", {0, 0}, {300, 300});
  Journal(panel);
  // The icon has no handler of its own, so what is raised on it goes to its parent.
  MakeImage("icon", {0, 0}, {50, 50}, panel->transform());
  Frame();
  Tap({0, 0});
  EXPECT_EQ(journal_, (std::vector<std::string>{"panel:Enter", "panel:Down", "panel:Up", "panel:Click", "panel:Exit"}));
}

// How far the pointer moves in one case and how many drag events should follow.
struct ThresholdCase {
  const char* name;
  float distance;
  int drags;  // drag events expected; none means a click
};

// Gives each case a fresh list and cell, so one distance cannot leave a press or a drag behind for
// the next.
class DragThresholdTest : public EventSystemTest, public ::testing::WithParamInterface<ThresholdCase> {};

// A list that only drags, and a cell in it that only clicks: a drag hands the press over.
class DragOnly : public Engine::Script<DragOnly>,
                 public Engine::BeginDragHandler,
                 public Engine::DragHandler,
                 public Engine::EndDragHandler {
 public:
  explicit DragOnly(std::vector<std::string>* j) : j_(j) {}
  void OnBeginDrag(PointerEventData&) override { j_->push_back("list:BeginDrag"); }
  void OnDrag(PointerEventData&) override { j_->push_back("list:Drag"); }
  void OnEndDrag(PointerEventData&) override { j_->push_back("list:EndDrag"); }
  std::vector<std::string>* j_;
};

// Listens for the up as well, which shows the moment the cell loses the press to the list.
class ClickOnly : public Engine::Script<ClickOnly>, public Engine::PointerClickHandler, public Engine::PointerUpHandler {
 public:
  explicit ClickOnly(std::vector<std::string>* j) : j_(j) {}
  void OnPointerClick(PointerEventData&) override { j_->push_back("cell:Click"); }
  void OnPointerUp(PointerEventData&) override { j_->push_back("cell:Up"); }
  std::vector<std::string>* j_;
};

TEST_P(DragThresholdTest, ADragBeginsAtTheThresholdAndTakesTheClickAway) {
  Image* list = MakeImage("list", {0, 0}, {400, 400});
  list->gameObject()->AddComponent<DragOnly>(&journal_);
  MakeImage("cell", {0, 0}, {100, 100}, list->transform())->gameObject()->AddComponent<ClickOnly>(&journal_);
  Frame();
  const float d = GetParam().distance;
  input_.Press(Screen({0, 0}));
  // Moving in two steps tells the first drag event from later ones. At distance 10 the steps are 6
  // and 10 and only the second reaches the threshold, so there is one drag event; at 40 they are
  // 24 and 40 and both count.
  input_.Move(Screen({0, d * 0.6f}));
  input_.Move(Screen({0, d}));
  input_.Release(Screen({0, d}));
  Frame();
  std::vector<std::string> expected{"cell:Up", "cell:Click"};
  if (GetParam().drags > 0) {
    // The list starts its drag first, then the cell is released with an up, and only then do the
    // drag events follow. No click comes at the end, as the cell no longer has the press.
    expected = {"list:BeginDrag", "cell:Up"};
    expected.insert(expected.end(), GetParam().drags, "list:Drag");
    expected.push_back("list:EndDrag");
  }
  EXPECT_EQ(journal_, expected);
}

INSTANTIATE_TEST_SUITE_P(Distances, DragThresholdTest,
                         ::testing::Values(ThresholdCase{"Still", 0, 0}, ThresholdCase{"JustShort", 9.9f, 0},
                                           ThresholdCase{"AtTheThreshold", 10, 1}, ThresholdCase{"Far", 40, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// The pointer is over the UI only while a press that went down on a raycast target lasts, so
// a touch that starts on a button is not also taken by what lies behind the canvas.
TEST_F(EventSystemTest, ThePointerIsOverTheUIOnlyDuringAPressThatStartedOnATarget) {
  MakeImage("a", {0, 0}, {100, 100});
  Frame();
  EXPECT_FALSE(events_->isPointerOverUI());
  input_.Press(Screen({0, 0}));
  Frame();
  EXPECT_TRUE(events_->isPointerOverUI());
  // This leaves the 100 wide image but not the press. What counts is where the press went down,
  // not where the pointer is now.
  input_.Move(Screen({300, 0}));
  Frame();
  EXPECT_TRUE(events_->isPointerOverUI()) << "it went down on a target";
  input_.Release(Screen({300, 0}));
  Frame();
  EXPECT_FALSE(events_->isPointerOverUI());
  // The mirror case: this press starts where there is no graphic, so the UI does not claim it.
  input_.Press(Screen({300, 0}));
  Frame();
  EXPECT_FALSE(events_->isPointerOverUI());
  input_.Release(Screen({300, 0}));
  Frame();
}

TEST_F(EventSystemTest, SwitchedOffItEndsPressesAndIgnoresInputButInputStillReads) {
  Journal(MakeImage("a", {0, 0}, {100, 100}));
  Frame();
  input_.Press(Screen({0, 0}));
  Frame();
  // Disabling ends the open press inside this call, with no frame in between. The object gets its
  // up and exit so that it is not left pressed, but no click.
  events_->SetEnabled(false);
  EXPECT_EQ(journal_, (std::vector<std::string>{"a:Enter", "a:Down", "a:Up", "a:Exit"}));
  input_.Release(Screen({0, 0}));
  Frame();
  journal_.clear();
  Tap({0, 0});
  EXPECT_TRUE(journal_.empty());
  // Input is read apart from the event system, so game code still sees the pointer while the UI
  // ignores it. A disabled system is also no longer the current one.
  EXPECT_TRUE(Engine::Input::pointerPressed());
  EXPECT_EQ(Engine::EventSystem::current(), nullptr);

  events_->SetEnabled(true);
  Tap({0, 0});
  // Enter, down, up, click and exit: a whole tap again, with nothing left over from the press that
  // was cut off.
  EXPECT_EQ(journal_.size(), 5u);
}

TEST_F(EventSystemTest, AHandlerThatSwitchesTheSystemOffEndsThePressSafely) {
  Image* a = MakeImage("a", {0, 0}, {100, 100});
  Journal(a);
  auto* trigger = a->gameObject()->AddComponent<Engine::EventTrigger>();
  Engine::EventSystem* events = events_;
  trigger->triggers().push_back({Engine::EventTriggerType::BeginDrag, {}});
  // Turns the system off from inside one of its own callbacks, while it is still working through
  // the drag. The journal was added to the object before this trigger, and its note of the drag's
  // start comes first.
  trigger->triggers().back().callback.Add([events](PointerEventData&) { events->SetEnabled(false); });
  Frame();
  Drag({0, 0}, {0, 40}, 2);
  // The first step of 20 passes the threshold and starts the drag, but no drag event follows,
  // since the handler has ended the press by then. Up, end of drag and exit still arrive, so each
  // start has its matching end.
  EXPECT_EQ(journal_, (std::vector<std::string>{"a:Enter", "a:Down", "a:BeginDrag", "a:Up", "a:EndDrag", "a:Exit"}));
}

TEST_F(EventSystemTest, HiddenObjectsGetNoInput) {
  Image* below = MakeImage("below", {0, 0}, {200, 200});
  Image* popup = MakeImage("popup", {0, 0}, {100, 100});
  Journal(below);
  Journal(popup);
  popup->gameObject()->SetActive(false);
  Frame();
  Tap({0, 0});
  EXPECT_EQ(journal_.front(), "below:Enter");

  // Hidden while pressed: neither up nor click reaches it.
  popup->gameObject()->SetActive(true);
  Frame();
  journal_.clear();
  input_.Press(Screen({0, 0}));
  Frame();
  // Hiding the pressed object differs from disabling the system: the object gets neither up nor
  // exit. The image below, now uncovered, does not inherit the release either.
  popup->gameObject()->SetActive(false);
  input_.Release(Screen({0, 0}));
  Frame();
  EXPECT_EQ(journal_, (std::vector<std::string>{"popup:Enter", "popup:Down"}));
}

TEST_F(EventSystemTest, PointerPositionsReachCanvasUnitsThroughTheScale) {
  // Twice the 720x1280 the canvas is laid out for, so one canvas unit covers two screen pixels.
  Engine::Screen::SetSize(1440, 2560);
  Image* a = MakeImage("a", {100, 0}, {50, 50});
  // Starts at a value the test does not expect, so a callback that never runs cannot pass
  // unnoticed.
  Vector2 local(-1.0f);
  auto* trigger = a->gameObject()->AddComponent<Engine::EventTrigger>();
  trigger->triggers().push_back({Engine::EventTriggerType::PointerDown, {}});
  trigger->triggers().back().callback.Add(
      [&](PointerEventData& data) { data.LocalPositionIn(*a->rectTransform(), local); });
  Frame();
  // Canvas (110, 10) is screen (720 + 220, 1280 + 20) at scale 2.
  input_.Tap({940, 1300});
  Frame();
  // The press at canvas (110, 10) is measured from the image's centre at (100, 0), which leaves
  // (10, 10) in canvas units and not the 20 pixels seen on the screen.
  ExpectNear(local, {10, 10});
}

TEST_F(EventSystemTest, AWorldCanvasIsHitThroughItsCameraUnderAScreenCanvas) {
  auto* camera = Engine::GameObject::Create("camera")->AddComponent<Engine::Camera>();
  // Half the view's height in world units: 1280 pixels over 12.8 units.
  camera->SetOrthographicSize(6.4f);  // 100 pixels per unit
  camera->transform()->SetPosition({0, 0, -10});
  Engine::Canvas* world = MakeCanvas("world", Engine::CanvasSettings{.renderMode = Engine::CanvasRenderMode::WorldSpace,
                                                                     .sortingOrder = -1});
  world->rectTransform()->SetSizeDelta({4, 4});
  // Two world units wide at x = 1..3: screen x 460..660.
  MakeImage("board", {2, 0}, {2, 2}, world->transform());
  MakeImage("hud", {0, 0}, {100, 100});
  Frame();
  // Canvas x 150 is screen x 360 + 150 = 510, which the camera maps to 1.5 world units, inside the
  // board.
  EXPECT_EQ(HitAt({150, 0}), "board");
  EXPECT_EQ(HitAt({0, 0}), "hud");
  // World x -1.5 is still within the 4 unit wide canvas, but no graphic is there, and a canvas
  // alone is not a target.
  EXPECT_EQ(HitAt({-150, 0}), "");
}

}  // namespace
}  // namespace EngineTests
