/*
 * Loads JSON layouts from a temporary content folder, builds object trees from them and checks
 * nodes, properties, references and listeners, then the error text for broken layouts and the dump
 * that turns a tree back into JSON. Each test writes its files first, gets a template through
 * LoadNamed, which runs frames until the load calls back, and instantiates it. PanelView is the
 * component that the layouts wire: it must be declared in the ComponentRegistry before a layout
 * can name it, which the fixture's SetUp takes care of.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "../ContentFolderFixture.h"
#include "../TinyPng.h"
#include "Assets/Prefab.h"
#include "Core/GameObject.h"
#include "Core/Object.h"
#include "Core/RectTransform.h"
#include "Core/Script.h"
#include "Core/SceneManager.h"
#include "Assets/AssetStore.h"
#include "Layout/ComponentRegistry.h"
#include "Layout/LayoutDump.h"
#include "Layout/LayoutTemplate.h"
#include "UI/Button.h"
#include "UI/Image.h"
#include "UI/ScrollView.h"
#include "UI/Text.h"
#include "UI/VerticalLayoutGroup.h"

namespace {

using Engine::GameObject;
using Engine::LayoutTemplate;

// A view whose fields a layout wires; Awake notes what it saw, a method counts clicks.
class PanelView : public Engine::Script<PanelView> {
 public:
  // A layout fills these fields by name, through the members declared in DeclareTestTypes. The
  // references are given as node paths and resolved to the object, or to the component of the
  // field's type on that node.
  Engine::Ref<GameObject> panel;
  Engine::Ref<Engine::Text> title;
  std::vector<Engine::Ref<Engine::Image>> icons;
  int clicks = 0;
  bool sawWiredFieldsInAwake = false;
  void OnClickClose() { ++clicks; }

 protected:
  // Checks the text as well as the references, so it is true only if the title node had its
  // properties set before this Awake ran. Wiring that came later would leave the flag false for
  // good.
  void Awake() override { sawWiredFieldsInAwake = panel && title && !icons.empty() && title->text() == "Hello"; }
};

// SetUp calls this for each test, but the registry is shared by the whole process, so the static
// flag lets the declaration happen only once.
void DeclareTestTypes() {
  static bool declared = false;
  if (declared) return;
  declared = true;
  Engine::ComponentRegistry::Declare<PanelView>("PanelView")
      .Member("panel", &PanelView::panel)
      .Member("title", &PanelView::title)
      .Member("icons", &PanelView::icons)
      .Method("OnClickClose", &PanelView::OnClickClose);
}

// A popup: a view on the root wired to a panel, its title and two icons; a close button
// calling the view; one cell instanced from another layout with its label overridden.
const char* kPopup = R"({
  "name": "Popup",
  "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
  "components": [
    {"type": "PanelView", "panel": "Panel", "title": "Panel/Title", "icons": ["Panel/IconA", "Panel/IconB"]}
  ],
  "children": [
    {"name": "Panel", "rect": {"sizeDelta": [600, 400], "anchoredPosition": [0, 40]},
     "components": [{"type": "Image", "color": "#1d1a2e", "raycastTarget": false}],
     "children": [
       {"name": "Title", "rect": {"sizeDelta": [560, 120]},
        "components": [{"type": "Text", "text": "Hello", "fontSize": 84, "alignment": "MiddleCenter"}]},
       {"name": "IconA", "rect": {}, "components": [{"type": "Image", "imageType": "Filled", "fillAmount": 0.5}]},
       {"name": "IconB", "active": false, "rect": {}, "components": [{"type": "Image"}]},
       {"name": "Close", "rect": {},
        "components": [{"type": "Image"},
                       {"type": "Button", "onClick": [{"target": "", "component": "PanelView", "method": "OnClickClose"}]}]},
       {"name": "Cell", "layout": "Cell", "rect": {"anchoredPosition": [0, -100]},
        "overrides": {"Label": {"components": [{"type": "Text", "text": "Overridden"}]}}}
     ]}
  ]
})";

// The root is called CellRoot, while Popup instances it under a node called Cell, so a test can
// tell which name wins. The label's font size of 20 is there to show that an override of the text
// leaves other properties alone.
const char* kCell = R"({
  "name": "CellRoot", "rect": {"sizeDelta": [100, 50]},
  "children": [{"name": "Label", "rect": {}, "components": [{"type": "Text", "text": "Cell", "fontSize": 20}]}]
})";

class LayoutTest : public EngineTests::ContentFolderTest {
 protected:
  void SetUp() override {
    ContentFolderTest::SetUp();
    DeclareTestTypes();
  }

  // Returns null when the load failed as well as when no callback came; the expectation on called
  // tells the two apart, so a test of a bad layout can take null as the loader's own answer.
  std::shared_ptr<const LayoutTemplate> LoadNamed(const std::string& name) {
    std::shared_ptr<const LayoutTemplate> got;
    bool called = false;
    // The callback may run before Load returns, when the layout is already cached. Then called is
    // true at once and the loop below runs no frame.
    handles_.push_back(LayoutTemplate::Load(name, [&](std::shared_ptr<const LayoutTemplate> t) {
      got = std::move(t);
      called = true;
    }));
    for (int i = 0; i < 5 && !called; ++i) Frames(1);
    EXPECT_TRUE(called) << name;
    return got;
  }

  // Keeps the load handles for as long as the fixture lives, since a handle that is released
  // before completion silences its callback.
  std::vector<Engine::LayoutHandle> handles_;
};

TEST_F(LayoutTest, AnInstanceHasItsNodesPropertiesAndWiredFieldsBeforeItWakes) {
  Write("layouts/Popup.json", kPopup);
  // Popup instances Cell, so both files must be there before Popup is loaded.
  Write("layouts/Cell.json", kCell);
  auto popup = LoadNamed("Popup");
  // On failure the last log line is printed, which is where the loader names the file, node and
  // property at fault.
  ASSERT_NE(popup, nullptr) << (log_.empty() ? "" : log_.back().message);
  GameObject* root = popup->Instantiate();
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(root->activeInHierarchy());
  auto* view = root->GetComponent<PanelView>();
  ASSERT_NE(view, nullptr);
  // Read after Instantiate, but recorded during Awake, so it proves the order of wiring and waking
  // and not just the end result.
  EXPECT_TRUE(view->sawWiredFieldsInAwake);

  GameObject* panel = root->FindChild("Panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(view->panel.Get(), panel);
  auto* rect = panel->GetComponent<Engine::RectTransform>();
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->sizeDelta(), Engine::Vector2(600, 400));
  EXPECT_EQ(rect->anchoredPosition(), Engine::Vector2(0, 40));
  auto* backdrop = panel->GetComponent<Engine::Image>();
  EXPECT_EQ(backdrop->color(), Engine::ColorFromBytes(0x1d, 0x1a, 0x2e));
  EXPECT_FALSE(backdrop->raycastTarget());
  EXPECT_EQ(panel->FindChild("Title")->GetComponent<Engine::Text>()->fontSize(), 84);
  EXPECT_EQ(panel->FindChild("IconA")->GetComponent<Engine::Image>()->type(), Engine::ImageType::Filled);
  EXPECT_FALSE(panel->FindChild("IconB")->activeSelf());
  ASSERT_EQ(view->icons.size(), 2u);
  // IconB is inactive, and its reference must still resolve: the path lookup may not skip inactive
  // nodes. The index also shows that the list keeps the order of the JSON array.
  EXPECT_EQ(view->icons[1]->gameObject(), panel->FindChild("IconB"));

  // The instanced cell: its own tree under the instancing node's name, the override applied.
  GameObject* cell = panel->FindChild("Cell");
  ASSERT_NE(cell, nullptr);
  // The instance's rect is a merge: the size (100, 50) comes from the root of Cell.json, and the
  // position (0, -100) from the node in Popup.json that instances it.
  EXPECT_EQ(cell->GetComponent<Engine::RectTransform>()->sizeDelta(), Engine::Vector2(100, 50));
  EXPECT_EQ(cell->GetComponent<Engine::RectTransform>()->anchoredPosition(), Engine::Vector2(0, -100));
  auto* label = cell->FindChild("Label")->GetComponent<Engine::Text>();
  EXPECT_EQ(label->text(), "Overridden");
  // The override named only the text, so the size from Cell.json has to survive; replacing the
  // whole component would lose it.
  EXPECT_EQ(label->fontSize(), 20);

  // Raises the event directly instead of simulating a click, so this covers the listener built
  // from the JSON and nothing of the input handling.
  panel->FindChild("Close")->GetComponent<Engine::Button>()->onClick().Raise();
  EXPECT_EQ(view->clicks, 1);
}

TEST_F(LayoutTest, AClonedInstanceIsWiredToItsOwnNodes) {
  Write("layouts/Popup.json", kPopup);
  Write("layouts/Cell.json", kCell);
  auto popup = LoadNamed("Popup");
  ASSERT_NE(popup, nullptr);
  GameObject* original = popup->Instantiate();
  GameObject* clone = Engine::Object::Instantiate(original);
  auto* view = clone->GetComponent<PanelView>();
  auto* originalView = original->GetComponent<PanelView>();
  // References inside the cloned tree must point to the clone's own nodes. A plain copy of the
  // fields would leave them pointing into the original, and this would compare equal to the wrong
  // panel.
  EXPECT_EQ(view->panel.Get(), clone->FindChild("Panel"));
  EXPECT_EQ(view->title->gameObject(), clone->FindChild("Panel")->FindChild("Title"));
  EXPECT_EQ(view->icons[0]->gameObject(), clone->FindChild("Panel")->FindChild("IconA"));

  clone->FindChild("Panel")->FindChild("Close")->GetComponent<Engine::Button>()->onClick().Raise();
  EXPECT_EQ(view->clicks, 1);
  EXPECT_EQ(originalView->clicks, 0) << "the clone's button calls the clone's view";

  // The same holds for the template form: a Prefab built from the layout, cloned.
  auto prefab = popup->MakePrefab();
  ASSERT_NE(prefab, nullptr);
  GameObject* fromPrefab = prefab->Instantiate();
  auto* prefabView = fromPrefab->GetComponent<PanelView>();
  EXPECT_TRUE(prefabView->sawWiredFieldsInAwake);
  fromPrefab->FindChild("Panel")->FindChild("Close")->GetComponent<Engine::Button>()->onClick().Raise();
  EXPECT_EQ(prefabView->clicks, 1);
  EXPECT_EQ(prefab->root().GetComponent<PanelView>()->clicks, 0);
}

TEST_F(LayoutTest, RequestsJoinTheCachedLayoutAndAReleasedLoadCallsNobody) {
  Write("layouts/Cell.json", kCell);
  // Each callback adds its own power of ten, so the sum tells who ran: 1 for the first load, 10
  // for the later one, 100 for a null result and 1000 for the released load.
  int calls = 0;
  auto first = LayoutTemplate::Load("Cell", [&](std::shared_ptr<const LayoutTemplate> t) { calls += t ? 1 : 100; });
  auto released = LayoutTemplate::Load("Cell", [&](std::shared_ptr<const LayoutTemplate>) { calls += 1000; });
  // Released before any frame has run, so the load is still pending and its callback must never
  // come.
  released.Release();
  Frames(2);
  EXPECT_EQ(calls, 1);
  EXPECT_NE(Engine::AssetStore::Find<Engine::Layout>("layouts/Cell.json"), nullptr);
  // Cached now: a new request completes before Load returns.
  auto again = LayoutTemplate::Load("Cell", [&](std::shared_ptr<const LayoutTemplate> t) { calls += t ? 10 : 100; });
  // 1 from the first load plus 10 from this one, with no frame run in between.
  EXPECT_EQ(calls, 11);
  first.Release();
  again.Release();
}

// One broken layout with the message it must produce. The pointers refer to string literals, which
// live as long as the program, so copying a case is harmless.
struct BadLayout {
  const char* name;
  const char* json;
  const char* message;  // what the one log line says, after the file's name
};

// GoogleTest finds this by argument type and prints the case's name in place of the struct's
// bytes.
void PrintTo(const BadLayout& c, std::ostream* os) { *os << c.name; }

// LayoutTest already brings the test fixture, so only the parameter interface is added; that is
// what provides GetParam.
class BadLayoutTest : public LayoutTest, public ::testing::WithParamInterface<BadLayout> {};

// The bad layout is layouts/Bad.json; it may instance Cell (good) and use the atlas ui/atlas.json
// (which has the sprite "dot" only).
TEST_P(BadLayoutTest, LoadsAsNullWithOneLineNamingTheFileNodeAndProperty) {
  Write("layouts/Cell.json", kCell);
  Write("ui/four.png", EngineTests::kPng);
  Write("ui/atlas.json", R"({"image": "four.png", "regions": {"dot": {"x": 0, "y": 0, "width": 1, "height": 1}}})");
  Write("layouts/Bad.json", GetParam().json);
  // The roots are counted before the load and compared after it, so an object left in the scene by
  // a load that failed halfway is noticed.
  const std::size_t rootsBefore = Engine::SceneManager::GetActiveScene().rootCount();
  // Lines logged during setup would spoil the count of exactly one error.
  log_.clear();
  std::shared_ptr<const LayoutTemplate> got = LoadNamed("Bad");
  EXPECT_EQ(got, nullptr);
  ASSERT_EQ(Count(Engine::LogType::Error), 1);
  std::string line;
  // The log may hold lines of other types as well; the assertion above has made sure that exactly
  // one is an error.
  for (const auto& l : log_) {
    if (l.type == Engine::LogType::Error) line = l.message;
  }
  // An instanced layout that cannot be read is reported under its own file name, which the case's
  // message already contains, so the usual prefix is left out for it.
  const std::string file = std::string(GetParam().name) == "MissingInstancedLayout" ? "" : "layouts/Bad.json: ";
  // A substring search, so text around the expected part is allowed. For UnknownProperty the line
  // must contain "layouts/Bad.json: node 'R/A', Text.size: unknown property of Text".
  EXPECT_NE(line.find(file + GetParam().message), std::string::npos) << line;
  EXPECT_EQ(Engine::SceneManager::GetActiveScene().rootCount(), rootsBefore) << "nothing half-built";
}

// Node paths in the messages start at the layout's root, as in 'R/A', while a reference such as
// 'C/Nope' starts below the node that holds the component. The name of a case becomes part of the
// test's name through the lambda at the end, so it has to be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadLayoutTest,
    ::testing::Values(
        BadLayout{"UnknownType", R"({"name": "R", "components": [{"type": "Nope"}]})",
                  "node 'R', Nope: unknown component type 'Nope'"},
        BadLayout{"AbstractBase", R"({"name": "R", "components": [{"type": "Collider2D"}]})",
                  "node 'R', Collider2D: 'Collider2D' is a base type; name one of its kinds"},
        BadLayout{"UnknownProperty", R"({"name": "R", "children": [{"name": "A", "components": [{"type": "Text", "size": 3}]}]})",
                  "node 'R/A', Text.size: unknown property of Text"},
        BadLayout{"WrongKind", R"({"name": "R", "components": [{"type": "Text", "fontSize": "big"}]})",
                  "node 'R', Text.fontSize: expected an integer"},
        BadLayout{"UnknownEnumMember", R"({"name": "R", "components": [{"type": "Image", "imageType": "Round"}]})",
                  "node 'R', Image.imageType: expected one of Simple, Sliced, Filled"},
        BadLayout{"BadColour", R"({"name": "R", "components": [{"type": "Image", "color": "red"}]})",
                  "node 'R', Image.color: expected a colour"},
        BadLayout{"ReferenceToNothing", R"({"name": "R", "components": [{"type": "PanelView", "panel": "Missing"}]})",
                  "node 'R', PanelView.panel: the reference 'Missing' resolves to nothing"},
        BadLayout{"ReferenceWithoutTheComponent",
                  R"({"name": "R", "components": [{"type": "PanelView", "title": "A"}], "children": [{"name": "A"}]})",
                  "node 'R', PanelView.title: the reference 'A' has no Text"},
        BadLayout{"RectReferenceToAPlainNode",
                  R"({"name": "R", "components": [{"type": "ScrollView", "content": "A"}], "children": [{"name": "A"}]})",
                  "node 'R', ScrollView.content: the reference 'A' has no RectTransform"},
        BadLayout{"ReferenceIntoAnInstance",
                  R"({"name": "R", "components": [{"type": "PanelView", "title": "C/Nope"}],
                      "children": [{"name": "C", "layout": "Cell"}]})",
                  "node 'R', PanelView.title: the reference 'C/Nope' resolves to nothing"},
        BadLayout{"ListenerMethodUnknown",
                  R"({"name": "R", "components": [{"type": "PanelView"},
                      {"type": "Button", "onClick": [{"target": "", "component": "PanelView", "method": "Nope"}]}]})",
                  "node 'R', Button.onClick: PanelView has no method 'Nope'"},
        BadLayout{"TwinSiblings", R"({"name": "R", "children": [{"name": "A"}, {"name": "A"}]})",
                  "node 'R', children: two children are named 'A'"},
        BadLayout{"MissingInstancedLayout", R"({"name": "R", "children": [{"name": "A", "layout": "Nowhere"}]})",
                  "layouts/Nowhere.json: the file cannot be read"},
        BadLayout{"MissingSprite",
                  R"({"name": "R", "components": [{"type": "Image", "sprite": {"atlas": "ui/atlas.json", "sprite": "gone"}}]})",
                  "node 'R', Image.sprite: the atlas 'ui/atlas.json' has no sprite 'gone'"},
        BadLayout{"MissingAsset",
                  R"({"name": "R", "components": [{"type": "SkeletonAnimation", "skeletonData": "skeletons/none.json"}]})",
                  "node 'R', SkeletonAnimation.skeletonData: the skeleton 'skeletons/none.json' cannot be loaded"},
        BadLayout{"NotJson", R"({"name": )", "not JSON"}),
    [](const ::testing::TestParamInfo<BadLayout>& info) { return std::string(info.param.name); });

// A group's padding is four numbers (left, right, top, bottom), not a colour.
TEST_F(LayoutTest, AGroupsPaddingReadsAsFourNumbers) {
  // Four different values, so that two swapped sides cannot go unnoticed.
  Write("layouts/Padded.json", R"({"name": "R", "rect": {},
      "components": [{"type": "VerticalLayoutGroup", "padding": [10, 20, 30, 40]}]})");
  auto padded = LoadNamed("Padded");
  ASSERT_NE(padded, nullptr);
  Engine::GameObject* root = padded->Instantiate();
  ASSERT_NE(root, nullptr);
  const Engine::RectOffset& padding = root->GetComponent<Engine::VerticalLayoutGroup>()->settings().padding;
  EXPECT_EQ(padding.left, 10.0f);
  EXPECT_EQ(padding.right, 20.0f);
  EXPECT_EQ(padding.top, 30.0f);
  EXPECT_EQ(padding.bottom, 40.0f);
}

// Every node has a transform and a rect node its RectTransform, which a field may reference like
// any component.
TEST_F(LayoutTest, AReferenceToARectNodeGetsItsRectTransform) {
  // The component stands before the children in the text, so its paths name nodes that are
  // described only later. References can therefore be resolved only once the whole tree exists.
  Write("layouts/Scroller.json", R"({"name": "R", "rect": {},
      "components": [{"type": "ScrollView", "content": "View/Content", "viewport": "View"}],
      "children": [{"name": "View", "rect": {"sizeDelta": [100, 50]},
                    "children": [{"name": "Content", "rect": {"sizeDelta": [100, 300]}}]}]})");
  auto scroller = LoadNamed("Scroller");
  ASSERT_NE(scroller, nullptr);
  Engine::GameObject* root = scroller->Instantiate();
  ASSERT_NE(root, nullptr);
  auto* view = root->GetComponent<Engine::ScrollView>();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->content(), nullptr);
  // Checking the name as well shows that the path was followed down to the inner node and did not
  // stop at View.
  EXPECT_EQ(view->content()->gameObject()->name(), "Content");
}

// Written in the dump's own order (fields in declaration order, only what differs from a new
// component), so the dump of an instance reads back as its source: loader and dump agree.
TEST_F(LayoutTest, TheDumpOfAnInstanceIsItsSource) {
  // When extending this, give each property a value that differs from the component's default: the
  // dump leaves defaults out, so a default written here would be missing from the dump and the
  // comparison would fail.
  const char* source = R"({"name": "Card", "rect": {"sizeDelta": [600, 380], "anchoredPosition": [0, 40]},
    "components": [
      {"type": "Image", "color": "#1d1a2e", "raycastTarget": false, "imageType": "Filled", "fillAmount": 0.5},
      {"type": "PanelView", "panel": "Title", "title": "Title", "icons": ["Icon"]}],
    "children": [
      {"name": "Title", "rect": {"sizeDelta": [560, 120]},
       "components": [{"type": "Text", "text": "Hello", "font": "Bold", "fontSize": 84, "alignment": "MiddleCenter",
                       "wrapping": false}]},
      {"name": "Icon", "active": false, "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0, 1]},
       "components": [{"type": "Image", "enabled": false}]},
      {"name": "Plain", "transform": {"localPosition": [1, 2, 3], "localScale": [2, 2, 1]}}]})";
  Write("layouts/Card.json", source);
  auto card = LoadNamed("Card");
  ASSERT_NE(card, nullptr) << (log_.empty() ? "" : log_.back().message);
  GameObject* root = card->Instantiate();
  ASSERT_NE(root, nullptr);
  // Compares parsed JSON, so spaces and line breaks in the source do not matter. The text form of
  // the dump is printed only when the two differ.
  EXPECT_EQ(Engine::LayoutDump::Write(*root), Engine::LayoutJson::parse(source)) << Engine::LayoutDump::Text(*root);
}

TEST_F(LayoutTest, TheRegistryDumpListsEveryTypeWithItsFieldKinds) {
  // PanelView shows up here beside the engine's own types because SetUp has declared it, which
  // also covers the listing of methods.
  const std::string dump = Engine::ComponentRegistry::Describe();
  // The line break at the end of each entry makes the match run to the end of the line, so a field
  // kind with something added after it is not accepted. The entries are searched one by one, so
  // their order in the dump is not checked.
  for (const char* line : {"Image\n", "  sprite: sprite\n", "  fillMethod: one of Horizontal, Vertical, Radial360\n",
                           "  onClick: list of listener\n", "PanelView\n", "  icons: list of path of a node with Image\n",
                           "  OnClickClose()\n", "  skeletonData: skeleton address\n", "RawImage\n",
                           "  texture: texture address\n"}) {
    EXPECT_NE(dump.find(line), std::string::npos) << line;
  }
}

}  // namespace
