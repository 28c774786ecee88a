#include "UI/CanvasBatcher.h"

#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Core/GameObject.h"
#include "UI/Image.h"
#include "UI/RectMask.h"
#include "ViewTestSupport.h"

namespace EngineTests {
namespace {

using Engine::Image;
using Engine::Rect;
using Engine::RectTransform;
using Engine::Vector2;

class CanvasBatcherTest : public ViewTest {
 protected:
  // An image known by its colour's red byte (`id`), of texture `texture` (0: none).
  static Image* MakeImage(int id, Engine::Transform* parent, Vector2 position, Vector2 size, std::uint32_t texture) {
    RectTransform* rt = MakeRect("image" + std::to_string(id), parent, size);
    rt->SetAnchoredPosition(position);
    auto* image = rt->gameObject()->AddComponent<Image>();
    image->SetColor(Engine::ColorFromBytes(static_cast<std::uint8_t>(id), 0, 0));
    if (texture != 0) {
      auto sprite = std::make_shared<Engine::Sprite>();
      sprite->texture = Engine::Texture{texture, 16, 16};
      sprite->rect = Rect{0, 0, 16, 16};
      image->SetSprite(sprite);
    }
    return image;
  }

  // What the frame drew, in drawing order: each image's id and the screen area it covered (y
  // down, cut to its batch's clip).
  struct Drawn {
    int id;
    Rect area;
  };
  static std::vector<Drawn> DrawnInOrder(const Engine::NullRenderer::Frame& frame) {
    std::vector<Drawn> drawn;
    for (const auto& b : frame.batches) {
      for (std::size_t q = 0; q + 3 < b.vertices.size(); q += 4) {
        Vector2 lo = b.vertices[q].position;
        Vector2 hi = lo;
        for (std::size_t k = q; k < q + 4; ++k) {
          lo = glm::min(lo, b.vertices[k].position);
          hi = glm::max(hi, b.vertices[k].position);
        }
        Rect area = Rect::MinMax(lo, hi);
        if (b.clip) area = area.Intersect(*b.clip);
        drawn.push_back({static_cast<int>(std::lround(b.vertices[q].color.r * 255.0f)), area});
      }
    }
    return drawn;
  }
};

// Cards side by side, each a panel, an icon on it and a badge of another texture on the icon:
// the cards' like parts share a batch, whatever the number of cards, and within a card each
// part still covers the one below it.
TEST_F(CanvasBatcherTest, SiblingsThatDoNotOverlapShareBatchesOfTheirTexture) {
  Engine::Canvas* canvas = MakeCanvas("canvas");
  RectTransform* row = MakeRect("row", canvas->transform(), {720, 200});
  int id = 1;
  for (int card = 0; card < 6; ++card) {
    RectTransform* panel = MakeImage(id++, row, {-300.0f + card * 120.0f, 0}, {100, 150}, 0)->rectTransform();
    MakeImage(id++, panel, {0, 10}, {80, 80}, 1);
    MakeImage(id++, panel, {20, 30}, {30, 30}, 2);
  }
  const auto& frame = Draw();
  ASSERT_EQ(frame.batches.size(), 3u);
  EXPECT_EQ(frame.batches[0].texture.id, 0u);
  EXPECT_EQ(frame.batches[1].texture.id, 1u);
  EXPECT_EQ(frame.batches[2].texture.id, 2u);
  EXPECT_EQ(frame.batches[0].vertices.size(), 6u * 4u);
  EXPECT_EQ(frame.batches[0].indices.size(), 6u * 6u);
  EXPECT_EQ(frame.batches[0].indices[6], 4);  // each quad's indices point at its own vertices

  // A plain panel laid over the first card's badge cannot join the panels: it is drawn after.
  MakeImage(id++, row, {-280, 30}, {20, 20}, 0);
  const auto& covered = Draw();
  ASSERT_EQ(covered.batches.size(), 4u);
  EXPECT_EQ(covered.batches[3].texture.id, 0u);
  EXPECT_EQ(covered.batches[3].vertices.size(), 4u);
}

// Graphics of different clips never share a batch, even when they do not overlap.
TEST_F(CanvasBatcherTest, AClipKeepsItsGraphicsInBatchesOfTheirOwn) {
  Engine::Canvas* canvas = MakeCanvas("canvas");
  RectTransform* viewport = MakeRect("viewport", canvas->transform(), {200, 200});
  viewport->SetAnchoredPosition({0, 200});
  viewport->gameObject()->AddComponent<Engine::RectMask>();
  MakeImage(1, viewport, {0, 0}, {50, 50}, 0);
  MakeImage(2, canvas->transform(), {0, -200}, {50, 50}, 0);
  MakeImage(3, viewport, {60, 0}, {50, 50}, 0);
  const auto& frame = Draw();
  ASSERT_EQ(frame.batches.size(), 2u);
  EXPECT_TRUE(frame.batches[0].clip.has_value());
  EXPECT_EQ(frame.batches[0].vertices.size(), 8u);
  EXPECT_FALSE(frame.batches[1].clip.has_value());
}

// Random piles of images of three textures (and none), some under a mask, some on a second
// canvas: whatever the batches, every image is drawn once, and of any two that overlap on
// screen the later in draw order (canvas order, then the hierarchy) is drawn later.
TEST_F(CanvasBatcherTest, BatchingNeverChangesWhatCoversWhat) {
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };

    Engine::Canvas* back = MakeCanvas("back");
    Engine::Canvas* front = MakeCanvas("front", Engine::CanvasSettings{.sortingOrder = 1});
    std::vector<Engine::Transform*> parents;
    for (Engine::Canvas* canvas : {back, front}) {
      for (int g = 0; g < 3; ++g) {
        RectTransform* group = MakeRect("group", canvas->transform(), {400, 400});
        group->SetAnchoredPosition({uniform(-150, 150), uniform(-150, 150)});
        if (pick(3) == 0) group->gameObject()->AddComponent<Engine::RectMask>();
        parents.push_back(group);
      }
    }
    // Made group by group, so ids follow the draw order: the back canvas's groups first, each
    // group's images in sibling order.
    int next = 1;
    const int count = 20 + pick(30);
    std::vector<std::pair<std::size_t, int>> made;
    for (int i = 0; i < count; ++i) made.emplace_back(static_cast<std::size_t>(pick(static_cast<int>(parents.size()))), i);
    for (std::size_t p = 0; p < parents.size(); ++p) {
      for (const auto& [parent, i] : made) {
        if (parent != p) continue;
        const Vector2 size(uniform(10, 160), uniform(10, 160));
        MakeImage(next, parents[p], {uniform(-250, 250), uniform(-250, 250)}, size,
                  static_cast<std::uint32_t>(pick(4)));
        ++next;
      }
    }

    const std::vector<Drawn> drawn = DrawnInOrder(Draw());
    std::map<int, int> seen;
    for (const Drawn& d : drawn) ++seen[d.id];
    for (const auto& [id, n] : seen) EXPECT_EQ(n, 1) << "image " << id;
    for (std::size_t a = 0; a < drawn.size(); ++a) {
      for (std::size_t b = a + 1; b < drawn.size(); ++b) {
        if (!drawn[a].area.Overlaps(drawn[b].area)) continue;
        EXPECT_LT(drawn[a].id, drawn[b].id) << "image " << drawn[b].id << " is drawn before image "
                                                        << drawn[a].id << " that it covers";
      }
    }
    Engine::GameObject::DestroyImmediate(back->gameObject());
    Engine::GameObject::DestroyImmediate(front->gameObject());
  }
}

}  // namespace
}  // namespace EngineTests
