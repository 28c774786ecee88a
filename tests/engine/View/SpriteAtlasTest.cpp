/*
 * Checks the life of textures and atlas sprites loaded through the asset store, using a renderer
 * that counts its live textures. Loads are started, completed by running a frame, and then their
 * claims are dropped one at a time to see when the texture is freed. Screen holds the current
 * renderer as shared state, which the fixture installs and some tests swap to provoke failures or
 * stale textures.
 */
#include "Render/SpriteAtlas.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../ContentFolderFixture.h"
#include "../TinyPng.h"
#include "Assets/AssetStore.h"
#include "Render/NullRenderer.h"
#include "Render/Screen.h"
#include "Render/TextureAsset.h"

namespace EngineTests {
namespace {

using Engine::AssetStore;
using Engine::Sprite;
using Engine::SpriteAtlas;
using Engine::TextureAsset;

class SpriteAtlasTest : public ContentFolderTest {
 protected:
  void SetUp() override {
    ContentFolderTest::SetUp();
    Engine::Screen::SetRenderer(&renderer_);
    Write("ui/four.png", kPng);
    // "right" is the 2 x 2 right half; "yellow" the last pixel of the bottom row.
    Write("ui/main.json", R"({"image": "four.png", "regions": {
        "right": {"x": 2, "y": 0, "width": 2, "height": 2, "pivot": [0, 1]},
        "yellow": {"x": 3, "y": 1, "width": 1, "height": 1} }})");
  }
  // The renderer stays installed while the base fixture tears down, and is cleared before the
  // member it points to is destroyed.
  void TearDown() override {
    ContentFolderTest::TearDown();
    Engine::Screen::SetRenderer(nullptr);
  }

  Engine::NullRenderer renderer_;
};

TEST_F(SpriteAtlasTest, ATextureHoldsTheImageUntilItsLastClaimGoes) {
  std::shared_ptr<const TextureAsset> got;
  auto first = AssetStore::Load<TextureAsset>("ui/four.png", [&](auto t) { got = t; });
  EXPECT_EQ(got, nullptr) << "delivered in a later frame";
  Frames(1);
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got->width(), 4);
  EXPECT_EQ(got->height(), 2);
  const auto& pixels = renderer_.PixelsOf(got->texture());
  // 4 x 2 pixels of 4 bytes each make 32; the second pixel starts at byte 4, with red there and
  // green at byte 5.
  ASSERT_EQ(pixels.size(), 32u);
  EXPECT_EQ(pixels[4], 0);
  EXPECT_EQ(pixels[5], 255) << "the second pixel is green";

  auto second = AssetStore::Load<TextureAsset>("ui/four.png");
  EXPECT_EQ(second.Asset(), got) << "cached: the same texture";
  EXPECT_EQ(renderer_.liveTextureCount(), 1u);
  // Three claims exist here: got, first and second. Dropping two leaves the texture alive through
  // second alone.
  got = nullptr;
  first.Release();
  EXPECT_EQ(renderer_.liveTextureCount(), 1u);
  second.Release();
  EXPECT_EQ(renderer_.liveTextureCount(), 0u);
}

TEST_F(SpriteAtlasTest, FailuresCompleteWithNull) {
  Write("ui/broken.png", "not a picture");
  struct Case {
    const char* address;
    bool withRenderer;
  };
  // The three ways to fail are no file, bytes that do not decode, and no renderer to create the
  // texture on. Each iteration sets the renderer anew, so the last case does not depend on the
  // ones before.
  for (const Case& c : {Case{"ui/missing.png", true}, Case{"ui/broken.png", true}, Case{"ui/four.png", false}}) {
    Engine::Screen::SetRenderer(c.withRenderer ? &renderer_ : nullptr);
    bool done = false;
    std::shared_ptr<const TextureAsset> got;
    auto h = AssetStore::Load<TextureAsset>(c.address, [&](auto t) { done = true, got = t; });
    Frames(1);
    EXPECT_TRUE(done) << c.address;
    EXPECT_EQ(got, nullptr) << c.address;
    // The handle is still held here, so a failed load must leave no cache entry even while
    // claimed.
    EXPECT_EQ(AssetStore::CachedCount(), 0u) << c.address;
  }
}

TEST_F(SpriteAtlasTest, SpritesByAddressAndNameSitWhereTheirRegionsAre) {
  std::shared_ptr<const Sprite> right, yellow, none;
  auto h1 = SpriteAtlas::LoadSprite("ui/main.json", "right", [&](auto s) { right = s; });
  auto h2 = SpriteAtlas::LoadSprite("ui/main.json", "yellow", [&](auto s) { yellow = s; });
  auto h3 = SpriteAtlas::LoadSprite("ui/main.json", "nothing", [&](auto s) { none = s; });
  Frames(1);
  ASSERT_NE(right, nullptr);
  ASSERT_NE(yellow, nullptr);
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(renderer_.liveTextureCount(), 1u) << "one load, one texture";
  EXPECT_EQ(right->texture, yellow->texture);
  EXPECT_EQ(right->rect, (Engine::Rect{2, 0, 2, 2}));
  EXPECT_EQ(right->pivot, Engine::Vector2(0, 1));
  // Rows count from the bottom in a sprite: the bottom row's last pixel is at y 0.
  EXPECT_EQ(yellow->rect, (Engine::Rect{3, 0, 1, 1}));
  // u runs from 3 / 4 to 4 / 4 and v from 0 / 2 to 1 / 2. In the JSON the region has y 1 from the
  // top, which becomes 2 - 1 - 1 = 0 from the bottom.
  EXPECT_EQ(yellow->uvMin(), Engine::Vector2(0.75f, 0.0f));
  EXPECT_EQ(yellow->uvMax(), Engine::Vector2(1.0f, 0.5f));

  // A sprite held keeps its texture after the atlas is released.
  for (auto* h : {&h1, &h2, &h3}) h->Release();
  EXPECT_EQ(AssetStore::CachedCount(), 0u);
  EXPECT_EQ(renderer_.liveTextureCount(), 1u);
  // Both sprites share one texture, so it goes with the second of them.
  right = nullptr;
  EXPECT_EQ(renderer_.liveTextureCount(), 1u);
  yellow = nullptr;
  EXPECT_EQ(renderer_.liveTextureCount(), 0u);
}

TEST_F(SpriteAtlasTest, ATextureOfAnotherRendererIsStaleAndNotFreedThere) {
  auto h = AssetStore::Load<TextureAsset>("ui/four.png");
  Frames(1);
  ASSERT_NE(h.Asset(), nullptr);
  EXPECT_TRUE(h.Asset()->valid());
  Engine::NullRenderer other;
  const std::uint8_t pixel[4] = {1, 2, 3, 4};
  const Engine::Texture theirs = other.CreateTexture(1, 1, pixel);
  // Both renderers number their textures alike, so the id alone cannot tell whose texture it is;
  // the rest of the test relies on this clash.
  ASSERT_EQ(theirs.id, h.Asset()->texture().id) << "the same id on another renderer";
  Engine::Screen::SetRenderer(&other);
  EXPECT_FALSE(h.Asset()->valid());
  h.Release();
  EXPECT_EQ(other.liveTextureCount(), 1u) << "the other renderer's texture of that id stays";
  // The local renderer dies at the end of this test, so Screen must stop pointing to it first.
  Engine::Screen::SetRenderer(&renderer_);
}

}  // namespace
}  // namespace EngineTests
