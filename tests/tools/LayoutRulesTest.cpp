/*
 * Checks the layout rules by writing small layout files into a content folder made for each test
 * and comparing the checker's report with the expected text. The fixture builds a minimal folder
 * in which everything a correct layout may refer to exists, and points the engine's content root
 * at it. One test shows that a correct layout gives an empty report; each parameterized case then
 * adds a single faulty layout and looks for one exact line.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "../engine/TinyPng.h"
#include "Assets/Resources.h"
#include "CheckerApi.h"
#include "RulesLayouts.h"

namespace {

namespace fs = std::filesystem;

// A content folder of its own: one good cell layout, an atlas with the sprite "dot", a skeleton
// file, English texts with the tag "title"; each case adds layouts/Bad.json.
class LayoutRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = Engine::Resources::ContentRoot();
    // Process id and test name together keep parallel runs apart. The name of a parameterized test
    // contains a slash, as in ".../UnknownType", so its folder lies one level deeper; Write
    // creates the levels in between.
    root_ = fs::path(::testing::TempDir()) /
            ("layout_rules_" + std::to_string(getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted run with the same process id may have left, since a stray layout
    // would add errors of its own.
    fs::remove_all(root_);
    Write("layouts/Cell.json", R"({"name": "Cell", "children": [{"name": "Label", "components": [{"type": "Text"}]}]})");
    Write("ui/four.png", EngineTests::kPng);
    Write("ui/atlas.json", R"({"image": "four.png", "regions": {"dot": {"x": 0, "y": 0, "width": 1, "height": 1}}})");
    // An empty object is enough here: the good layout refers to this file and passes.
    Write("skeletons/hero.json", "{}");
    Engine::Resources::SetContentRoot(root_.string());
    LocalizedTextTable english;
    std::string error;
    // A fatal failure in SetUp skips the test body, while TearDown still runs and restores the
    // content root.
    ASSERT_TRUE(english.Parse(R"(<texts><text tag="title" value="Title"/></texts>)", error)) << error;
    content_.AddLanguage("en", english);
    content_.SetCheckAssets(true);
  }
  void TearDown() override {
    Engine::Resources::SetContentRoot(saved_);
    fs::remove_all(root_);
  }
  void Write(const std::string& path, const std::string& text) {
    fs::create_directories((root_ / path).parent_path());
    // Binary mode keeps the PNG bytes unchanged. The unnamed stream closes at the end of the
    // statement, so the file is complete before the checker reads it.
    std::ofstream(root_ / path, std::ios::binary) << text;
  }
  // Each call uses a new Report, so nothing is carried over. The errors are joined with a newline
  // after each one, which lets a test match a whole line.
  std::string Errors() {
    Report report;
    CheckLayouts(content_, report);
    std::string all;
    for (const auto& e : report.Errors()) all += e + "\n";
    return all;
  }

  ContentSet content_;
  fs::path root_;
  std::string saved_;
};

// Covers the references that the bad cases break: a component reference to the child "C", an
// override inside an instanced layout, a known text tag, an atlas sprite and a skeleton file.
TEST_F(LayoutRulesTest, AGoodLayoutPasses) {
  Write("layouts/Good.json", R"({"name": "G", "components": [{"type": "SplashCanvas", "overlay": "C"}],
    "children": [{"name": "C", "layout": "Cell", "overrides": {"Label": {"components": [{"type": "LocalizedText", "tag": "title"}]}}},
                 {"name": "I", "components": [{"type": "Image", "sprite": {"atlas": "ui/atlas.json", "sprite": "dot"}},
                                              {"type": "SkeletonAnimation", "skeletonData": "skeletons/hero.json"}]}]})");
  EXPECT_EQ(Errors(), "");
}

struct BadCase {
  const char* name;
  const char* json;
  const char* error;  // one line of the report
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class BadLayoutRulesTest : public LayoutRulesTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadLayoutRulesTest, TheCheckerNamesTheFileTheNodeAndTheProperty) {
  Write("layouts/Bad.json", GetParam().json);
  const std::string errors = Errors();
  // The brackets are empty because CheckLayouts is called directly and no rule name was set on the
  // report. The newline at the end makes the message match up to its last character, so extra text
  // after it fails the case.
  EXPECT_NE(errors.find(std::string("[] layouts: layouts/Bad.json: ") + GetParam().error + "\n"), std::string::npos)
      << errors;
}

// Node paths start at the layout's root, while a quoted reference is relative to it: 'R/C/Nope'
// against 'C/Nope'. In "ReferenceToNothing" the node C/Label does exist through the Cell layout,
// but it has a Text and no Image. "InstancesItself" names "Bad" because each case is saved as
// layouts/Bad.json.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadLayoutRulesTest,
    ::testing::Values(
        BadCase{"UnknownType", R"({"name": "R", "children": [{"name": "A", "components": [{"type": "Nope"}]}]})",
                "node 'R/A', Nope: unknown component type 'Nope'"},
        BadCase{"UnknownProperty", R"({"name": "R", "components": [{"type": "Image", "colour": "#ffffff"}]})",
                "node 'R', Image.colour: unknown property of Image"},
        BadCase{"WrongKind", R"({"name": "R", "components": [{"type": "Canvas", "sortingOrder": 1.5}]})",
                "node 'R', Canvas.sortingOrder: expected an integer"},
        BadCase{"ReferenceToNothing",
                R"({"name": "R", "components": [{"type": "SplashCanvas", "splashImage": "C/Label"}],
                    "children": [{"name": "C", "layout": "Cell"}]})",
                "node 'R', SplashCanvas.splashImage: the reference 'C/Label' has no Image"},
        BadCase{"OverrideToNothing",
                R"({"name": "R", "children": [{"name": "C", "layout": "Cell", "overrides": {"Nope": {"active": false}}}]})",
                "node 'R/C/Nope', overrides: the reference 'C/Nope' resolves to nothing"},
        BadCase{"MissingLayout", R"({"name": "R", "children": [{"name": "C", "layout": "Gone"}]})",
                "node 'R/C', layout: no layout is named 'Gone'"},
        BadCase{"InstancesItself", R"({"name": "R", "children": [{"name": "C", "layout": "Bad"}]})",
                "node 'R/C', layout: the layout 'Bad' instances itself"},
        BadCase{"MissingTextTag", R"({"name": "R", "components": [{"type": "LocalizedText", "tag": "nope"}]})",
                "node 'R', LocalizedText.tag: the text tag 'nope' is missing from en"},
        BadCase{"MissingSprite",
                R"({"name": "R", "components": [{"type": "Image", "sprite": {"atlas": "ui/atlas.json", "sprite": "gone"}}]})",
                "node 'R', Image.sprite: the atlas 'ui/atlas.json' has no sprite 'gone'"},
        BadCase{"MissingAtlas",
                R"({"name": "R", "components": [{"type": "Image", "sprite": {"atlas": "ui/none.json", "sprite": "dot"}}]})",
                "node 'R', Image.sprite: the atlas 'ui/none.json' does not load"},
        BadCase{"MissingAsset", R"({"name": "R", "components": [{"type": "AudioSource", "clip": "sounds/none.wav"}]})",
                "node 'R', AudioSource.clip: the clip 'sounds/none.wav' is not in the content"}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

}  // namespace
