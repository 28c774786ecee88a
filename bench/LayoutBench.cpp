// Instancing a popup layout of 500 nodes from a cached layout (parsed and checked once, its
// template loaded) beside building the same tree in code with the same setters, in the same
// run; and cloning the template built from it (Prefab), for comparison. `ratio` is layout time
// over code time; `clone_ratio` is clone time over code time.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Assets/Prefab.h"
#include "Assets/Resources.h"
#include "Core/Application.h"
#include "Core/GameObject.h"
#include "Core/Object.h"
#include "Core/RectTransform.h"
#include "Core/Script.h"
#include "Layout/ComponentRegistry.h"
#include "Layout/LayoutTemplate.h"
#include "UI/Button.h"
#include "UI/CanvasGroup.h"
#include "UI/Image.h"
#include "UI/Text.h"

namespace {

using Json = nlohmann::ordered_json;
using Engine::GameObject;

// Per cell that is the cell node and its seven children, so 62 * 8 = 496; Popup, Panel, Title and
// Close make up the rest. The JSON and the code builder both loop to this count, which keeps the
// two trees the same size.
constexpr int kCells = 62;  // 8 nodes each, with the popup's 4: 500 nodes

// A popup's view: its title and every cell's icon wired, a close method for the button.
class BenchPopup : public Engine::Script<BenchPopup> {
 public:
  // Filled from the path "Panel/Title" when the layout is instanced, and assigned directly by
  // BuildInCode.
  Engine::Ref<Engine::Text> title;
  // One entry per cell, in cell order on both sides: the layout lists the icon paths in that order
  // and BuildInCode pushes the images in it.
  std::vector<Engine::Ref<Engine::Image>> icons;
  int closes = 0;
  void OnClickClose() { ++closes; }
};

// Since a braced pair of numbers becomes a JSON array, Rect({64, 64}, {0, 8}) gives sizeDelta [64,
// 64] and anchoredPosition [0, 8]. No anchors are written, so the root, which needs them, spells
// out its own rect.
Json Rect(Engine::Vector2 size, Engine::Vector2 position) {
  return Json{{"sizeDelta", {size.x, size.y}}, {"anchoredPosition", {position.x, position.y}}};
}

// Seven cells to a row, 100 apart, with rows 90 apart going down. The row is an integer division
// made before the cast: cell 61 is column 5, row 8, so it lands at (200, -320).
Engine::Vector2 CellPosition(int i) { return {-300.0f + 100.0f * static_cast<float>(i % 7), 400.0f - 90.0f * static_cast<float>(i / 7)}; }

// Builds the layout text from the inside out: each cell's children, the cells, then the panel and
// the root around them. Sizes, colours, texts and sibling order have to match BuildInCode, or the
// ratio would compare two different trees.
std::string PopupJson() {
  Json cells = Json::array();
  Json icons = Json::array();
  for (int i = 0; i < kCells; ++i) {
    const std::string name = "Cell" + std::to_string(i);
    // The path starts below the root, where the BenchPopup component sits, so it leaves out
    // "Popup": the first is "Panel/Cell0/Icon".
    icons.push_back("Panel/" + name + "/Icon");
    // Json::array makes the one component a list of one, since a node's components are always
    // given as a list here.
    auto image = [](const char* color) { return Json::array({Json{{"type", "Image"}, {"color", color}}}); };
    Json children = Json::array({
        Json{{"name", "Icon"}, {"rect", Rect({64, 64}, {0, 8})}, {"components", image("#f2c14e")}},
        Json{{"name", "Name"}, {"rect", Rect({90, 20}, {0, -30})},
             {"components", Json::array({Json{{"type", "Text"}, {"text", "Item"}, {"fontSize", 16}, {"alignment", "MiddleCenter"}}})}},
        Json{{"name", "Count"}, {"rect", Rect({40, 20}, {30, 30})},
             {"components", Json::array({Json{{"type", "Text"}, {"text", "x1"}, {"fontSize", 14}, {"raycastTarget", false}}})}},
        Json{{"name", "Badge"}, {"active", false}, {"rect", Rect({20, 20}, {-36, 36})}, {"components", image("#e04040")}},
        Json{{"name", "Button"}, {"rect", Rect({90, 80}, {0, 0})},
             {"components", Json::array({Json{{"type", "Image"}, {"color", "#00000000"}}, Json{{"type", "Button"}}})}},
        Json{{"name", "Frame"}, {"rect", Rect({92, 82}, {0, 0})}, {"components", image("#5a5f8a")}},
        Json{{"name", "Shine"}, {"rect", Rect({80, 10}, {0, 30})}, {"components", image("#ffffff40")}},
    });
    cells.push_back(Json{{"name", name}, {"rect", Rect({96, 86}, CellPosition(i))}, {"components", image("#2b2d4a")},
                         {"children", children}});
  }
  // Title and Close go into the same array as the cells, after them, so they become the panel's
  // last two children, as in BuildInCode.
  cells.push_back(Json{{"name", "Title"}, {"rect", Rect({560, 80}, {0, 500})},
                       {"components", Json::array({Json{{"type", "Text"}, {"text", "Shop"}, {"fontSize", 48}, {"alignment", "MiddleCenter"}}})}});
  cells.push_back(Json{{"name", "Close"}, {"rect", Rect({80, 80}, {300, 520})},
                       {"components", Json::array({Json{{"type", "Image"}},
                                                   Json{{"type", "Button"},
                                                        {"onClick", Json::array({Json{{"target", ""}, {"component", "BenchPopup"}, {"method", "OnClickClose"}}})}}})}});
  // The type, member and method names used here are the strings that the benchmark declares for
  // BenchPopup; a rename has to be made in both places.
  Json popup{{"name", "Popup"},
             {"rect", Json{{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
             {"components", Json::array({Json{{"type", "Image"}, {"color", "#000000b0"}}, Json{{"type", "CanvasGroup"}},
                                         Json{{"type", "BenchPopup"}, {"title", "Panel/Title"}, {"icons", icons}}})},
             {"children", Json::array({Json{{"name", "Panel"}, {"rect", Rect({680, 1100}, {0, 0})},
                                            {"components", Json::array({Json{{"type", "Image"}, {"color", "#1d1a2e"}}})},
                                            {"children", cells}}})}};
  return popup.dump(2);
}

Engine::RectTransform* Place(GameObject* go, Engine::Vector2 size, Engine::Vector2 position) {
  auto* rt = go->AddComponent<Engine::RectTransform>();
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(position);
  return rt;
}

Engine::Image* Colored(GameObject* go, Engine::Color color) {
  auto* image = go->AddComponent<Engine::Image>();
  image->SetColor(color);
  return image;
}

// Returns the text so that callers can chain the one setting that differs: alignment for the names
// and the title, the raycast flag for the counts.
Engine::Text* Label(GameObject* go, const char* text, int size) {
  auto* t = go->AddComponent<Engine::Text>();
  t->SetText(text);
  t->SetFontSize(size);
  return t;
}

// The same tree as the layout, the way a hand-written builder places it: inactive while built.
GameObject* BuildInCode() {
  GameObject* root = GameObject::Create("Popup");
  // Activated again only at the end, once every child, reference and listener is in place.
  root->SetActive(false);
  auto* rt = root->AddComponent<Engine::RectTransform>();
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 1});
  rt->SetSizeDelta({0, 0});
  Colored(root, Engine::ColorFromBytes(0, 0, 0, 0xb0));
  root->AddComponent<Engine::CanvasGroup>();
  auto* view = root->AddComponent<BenchPopup>();
  GameObject* panel = GameObject::Create("Panel", root);
  Place(panel, {680, 1100}, {0, 0});
  Colored(panel, Engine::ColorFromBytes(0x1d, 0x1a, 0x2e));
  for (int i = 0; i < kCells; ++i) {
    GameObject* cell = GameObject::Create("Cell" + std::to_string(i), panel);
    Place(cell, {96, 86}, CellPosition(i));
    Colored(cell, Engine::ColorFromBytes(0x2b, 0x2d, 0x4a));
    GameObject* icon = GameObject::Create("Icon", cell);
    Place(icon, {64, 64}, {0, 8});
    // Wires the reference while the tree is built, where the layout finds the same image by its
    // path.
    view->icons.push_back(Colored(icon, Engine::ColorFromBytes(0xf2, 0xc1, 0x4e)));
    GameObject* name = GameObject::Create("Name", cell);
    Place(name, {90, 20}, {0, -30});
    Label(name, "Item", 16)->SetAlignment(Engine::TextAnchor::MiddleCenter);
    GameObject* count = GameObject::Create("Count", cell);
    Place(count, {40, 20}, {30, 30});
    Label(count, "x1", 14)->SetRaycastTarget(false);
    GameObject* badge = GameObject::Create("Badge", cell);
    // Matches "active": false in the layout; the badge still gets its rect and image.
    badge->SetActive(false);
    Place(badge, {20, 20}, {-36, 36});
    Colored(badge, Engine::ColorFromBytes(0xe0, 0x40, 0x40));
    GameObject* button = GameObject::Create("Button", cell);
    Place(button, {90, 80}, {0, 0});
    Colored(button, Engine::ColorFromBytes(0, 0, 0, 0));
    button->AddComponent<Engine::Button>();
    GameObject* frame = GameObject::Create("Frame", cell);
    Place(frame, {92, 82}, {0, 0});
    Colored(frame, Engine::ColorFromBytes(0x5a, 0x5f, 0x8a));
    GameObject* shine = GameObject::Create("Shine", cell);
    Place(shine, {80, 10}, {0, 30});
    Colored(shine, Engine::ColorFromBytes(0xff, 0xff, 0xff, 0x40));
  }
  GameObject* title = GameObject::Create("Title", panel);
  Place(title, {560, 80}, {0, 500});
  view->title = Label(title, "Shop", 48);
  view->title->SetAlignment(Engine::TextAnchor::MiddleCenter);
  GameObject* close = GameObject::Create("Close", panel);
  Place(close, {80, 80}, {300, 520});
  close->AddComponent<Engine::Image>();
  // The listener holds a Ref by value rather than the bare pointer, and does nothing if Get
  // returns null.
  Engine::Ref<BenchPopup> target(view);
  close->AddComponent<Engine::Button>()->onClick().Add([target] {
    if (BenchPopup* v = target.Get()) v->OnClickClose();
  });
  root->SetActive(true);
  return root;
}

void InstancePopupLayoutBesideCode(benchmark::State& state) {
  Engine::Application::Shutdown();
  Engine::ComponentRegistry::Declare<BenchPopup>("BenchPopup")
      .Member("title", &BenchPopup::title)
      .Member("icons", &BenchPopup::icons)
      .Method("OnClickClose", &BenchPopup::OnClickClose);
  // The process id keeps two runs at the same time out of each other's folder.
  const auto folder = std::filesystem::temp_directory_path() / ("layout_bench_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder / "layouts");
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before LoadNow reads it.
  std::ofstream(folder / "layouts" / "BenchPopup.json") << PopupJson();
  const std::string savedRoot = Engine::Resources::ContentRoot();
  Engine::Resources::SetContentRoot(folder.string());
  auto layout = Engine::LayoutTemplate::LoadNow("BenchPopup");
  if (!layout) {
    state.SkipWithError("the popup layout does not load");
    return;
  }
  // Made once ahead of the loop, so the clone time holds only the instancing.
  auto prefab = layout->MakePrefab();

  using Clock = std::chrono::steady_clock;
  Clock::duration layoutTime{};
  Clock::duration codeTime{};
  Clock::duration cloneTime{};
  // The three builds run back to back, each interval starting where the last one ended. The trees
  // are destroyed after t3, which keeps destruction out of all three sums, though the time the
  // benchmark itself reports for an iteration includes it.
  for (auto _ : state) {
    auto t0 = Clock::now();
    GameObject* fromLayout = layout->Instantiate();
    auto t1 = Clock::now();
    GameObject* fromCode = BuildInCode();
    auto t2 = Clock::now();
    GameObject* clone = prefab->Instantiate();
    auto t3 = Clock::now();
    layoutTime += t1 - t0;
    codeTime += t2 - t1;
    cloneTime += t3 - t2;
    benchmark::DoNotOptimize(fromLayout);
    // Destroying all three each round keeps live objects from piling up and slowing later rounds.
    Engine::Object::DestroyImmediate(fromLayout);
    Engine::Object::DestroyImmediate(fromCode);
    Engine::Object::DestroyImmediate(clone);
  }
  // Mean milliseconds per iteration: a sum of 300 ms over 100 iterations gives 3. The iteration
  // count cancels out in the two ratios.
  const auto ms = [&](Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count() / static_cast<double>(state.iterations());
  };
  state.counters["layout_ms"] = ms(layoutTime);
  state.counters["code_ms"] = ms(codeTime);
  state.counters["clone_ms"] = ms(cloneTime);
  state.counters["ratio"] = ms(layoutTime) / ms(codeTime);
  state.counters["clone_ratio"] = ms(cloneTime) / ms(codeTime);
  // Both handles are let go before the engine shuts down; the saved content root is then put back
  // before the folder it pointed to is removed.
  prefab.reset();
  layout.reset();
  Engine::Application::Shutdown();
  Engine::Resources::SetContentRoot(savedRoot);
  std::filesystem::remove_all(folder);
}

BENCHMARK(InstancePopupLayoutBesideCode)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
