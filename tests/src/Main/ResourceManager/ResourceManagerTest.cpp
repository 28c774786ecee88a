/*
 * Drives a ResourceManager with loaders that build assets in memory, and checks when callbacks
 * run, when a load is shared or repeated, and when textures are freed. A test sends requests to
 * the manager placed by the fixture, steps the engine to deliver the pending loads, then compares
 * what the callbacks wrote into the journal or into local variables. The atlas loader counts its
 * calls in a variable shared by the tests and zeroed before each one, so an expected count covers
 * one test. The renderer keeps the number of live textures, which shows who still holds an atlas
 * or a texture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Assets/AssetStore.h"
#include "Assets/Prefab.h"
#include "Core/GameObject.h"
#include "Framework/UI/UIExtentions.h"
#include "GameTestFixture.h"
#include "Main/ResourceManager/ResourceManager.h"
#include "Render/NullRenderer.h"
#include "Render/Screen.h"
#include "UI/Image.h"

namespace {

// Counts failed loads too, since the loader raises it before it looks at the address. It stands
// outside the fixture because the loader is a plain function with no access to a fixture's
// members.
int atlasLoads = 0;

// Atlases made in memory: "coin" and "gem" regions over an 8 x 8 image; an address starting
// with "bad" fails to load. Each atlas makes its texture on the screen's renderer.
std::shared_ptr<const ResourceManager::Atlas> MakeAtlas(const std::string& address) {
  ++atlasLoads;
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  if (address.rfind("bad", 0) == 0) return nullptr;
  Engine::AtlasData data;
  auto image = std::make_shared<Engine::ImageData>();
  image->width = 8;
  image->height = 8;
  image->pixels.assign(8 * 8 * 4, 0);
  data.image = image;
  // The coin is 4 wide and 2 high in the top row of the image, so its sprite rect starts 8 - 0 - 2
  // = 6 pixels from the bottom, the value the sprite test expects.
  data.regions["coin"] = Engine::AtlasRegion{"coin", 0, 0, 4, 2};
  data.regions["gem"] = Engine::AtlasRegion{"gem", 4, 0, 4, 4};
  return std::make_shared<const ResourceManager::Atlas>(data);
}

class ResourceManagerTest : public GameTestFixture {
 protected:
  void SetUp() override {
    GameTestFixture::SetUp();
    // The renderer has to be in place before the first load, because an atlas makes its texture on
    // it.
    Engine::Screen::SetRenderer(&renderer_);
    atlasLoads = 0;
    Engine::AssetStore::RegisterLoader<ResourceManager::Atlas>({MakeAtlas, true});
    resources_ = Engine::GameObject::Create("Resources")->AddComponent<ResourceManager>();
  }
  // The base fixture goes first, while the renderer is still set. The loaders are registered
  // globally, so the defaults are put back for later tests; the texture loader of one test also
  // captures a local by reference and must not outlive it. The screen drops its pointer before
  // renderer_ is destroyed with the fixture.
  void TearDown() override {
    GameTestFixture::TearDown();
    Engine::AssetStore::RegisterLoader<ResourceManager::Atlas>(ResourceManager::Atlas::DefaultLoader());
    Engine::AssetStore::RegisterLoader<ResourceManager::Texture>(ResourceManager::Texture::DefaultLoader());
    Engine::Screen::SetRenderer(nullptr);
  }

  // Requests an atlas, noting "<label>:<address or null>" when it arrives.
  void RequestAtlas(const std::string& address, const std::string& label) {
    // The label and address are captured by value, because the callback may run in a later step,
    // when the parameters of this call are gone.
    resources_->LoadAtlas(address, [this, label, address](std::shared_ptr<const ResourceManager::Atlas> atlas) {
      journal_.push_back(label + ":" + (atlas ? address : "null"));
    });
  }

  // The flag set here is the image's own one, which a sprite request must bring back after hiding
  // the image.
  Engine::Image* MakeImage(bool shown) {
    auto* image = Engine::GameObject::Create("Icon")->AddComponent<Engine::Image>();
    image->SetEnabled(shown);
    return image;
  }

  // Loads complete in the frame after their request.
  static void Deliver() { Engine::Application::Step(0.02f); }

  Engine::NullRenderer renderer_;
  ResourceManager* resources_ = nullptr;
  std::vector<std::string> journal_;
};

TEST_F(ResourceManagerTest, RequestsDuringALoadJoinItAndALoadedAtlasAnswersAtOnce) {
  RequestAtlas("ui", "a");
  RequestAtlas("ui", "b");
  EXPECT_TRUE(journal_.empty());
  Deliver();
  // Both waiters are answered in the order of their requests, from a single call of the loader.
  EXPECT_EQ(journal_, (std::vector<std::string>{"a:ui", "b:ui"}));
  EXPECT_EQ(atlasLoads, 1);

  RequestAtlas("ui", "c");  // answered before the call returns
  EXPECT_EQ(journal_.back(), "c:ui");
  EXPECT_EQ(atlasLoads, 1);

  // The atlas is already loaded, so both callbacks run before their calls return and references to
  // locals are enough. Equal pointers show that one atlas is handed out, not copies.
  std::shared_ptr<const ResourceManager::Atlas> first, second;
  resources_->LoadAtlas("ui", [&](std::shared_ptr<const ResourceManager::Atlas> a) { first = a; });
  resources_->LoadAtlas("ui", [&](std::shared_ptr<const ResourceManager::Atlas> a) { second = a; });
  EXPECT_NE(first, nullptr);
  EXPECT_EQ(first, second);
}

TEST_F(ResourceManagerTest, AFailedLoadGivesNullToEveryWaiterAndTheNextRequestLoadsAgain) {
  RequestAtlas("bad", "a");
  // A waiter that asks again from its callback must start a new load, not join the failed one.
  resources_->LoadAtlas("bad", [this](std::shared_ptr<const ResourceManager::Atlas> atlas) {
    journal_.push_back(atlas ? "b:bad" : "b:null");
    RequestAtlas("bad", "retry");
  });
  Deliver();
  // The retry is not in the journal yet: its load completes in the next step, which also takes the
  // count from 1 to 2.
  EXPECT_EQ(journal_, (std::vector<std::string>{"a:null", "b:null"}));
  EXPECT_EQ(atlasLoads, 1);
  Deliver();
  EXPECT_EQ(journal_.back(), "retry:null");
  EXPECT_EQ(atlasLoads, 2);
}

TEST_F(ResourceManagerTest, AReleasedAtlasLoadsAgainButAReleaseDuringItsLoadKeepsWhatArrives) {
  RequestAtlas("ui", "a");
  resources_->ReleaseAtlas("ui");  // the load goes on and keeps its atlas
  Deliver();
  // Answered without another step, which shows that the atlas was kept although its release came
  // before it arrived.
  RequestAtlas("ui", "b");
  EXPECT_EQ(journal_, (std::vector<std::string>{"a:ui", "b:ui"}));
  EXPECT_EQ(atlasLoads, 1);

  // This time the atlas is loaded, so the release drops it. Request "c" then has to wait: the
  // journal stays at 2 entries until the next step, and the loader runs a second time.
  resources_->ReleaseAtlas("ui");
  RequestAtlas("ui", "c");
  EXPECT_EQ(journal_.size(), 2u);
  Deliver();
  EXPECT_EQ(journal_.back(), "c:ui");
  EXPECT_EQ(atlasLoads, 2);
}

TEST_F(ResourceManagerTest, AReleasedAtlasFreesItsTextureOnceNoSpriteOfItIsHeld) {
  std::shared_ptr<const Engine::Sprite> coin;
  // The pointer is moved into the local, which becomes the only hold on the sprite that this test
  // has.
  resources_->LoadSprite("ui", "coin", [&](std::shared_ptr<const Engine::Sprite> s) { coin = std::move(s); });
  Deliver();
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(renderer_.liveTextureCount(), 1u);
  resources_->ReleaseAtlas("ui");
  // A screen may still show the sprite: its texture must outlive the release.
  EXPECT_EQ(renderer_.liveTextureCount(), 1u);
  EXPECT_FALSE(renderer_.PixelsOf(coin->texture).empty());
  // With the manager's hold already released, this drops the last one, and the texture goes at
  // once, without a step.
  coin.reset();
  EXPECT_EQ(renderer_.liveTextureCount(), 0u);
}

TEST_F(ResourceManagerTest, TexturesAreKeyedByTheAddressOfTheirReferenceAndFreedOnRelease) {
  int made = 0;
  // Replaces the loader for this test only; TearDown puts the default one back.
  Engine::AssetStore::RegisterLoader<ResourceManager::Texture>(
      {[&made](const std::string&) {
         ++made;
         Engine::ImageData image;
         image.width = 2;
         image.height = 2;
         image.pixels.assign(2 * 2 * 4, 255);
         return std::make_shared<const ResourceManager::Texture>(image);
       },
       true});
  std::vector<std::shared_ptr<const ResourceManager::Texture>> got;
  auto keep = [&](std::shared_ptr<const ResourceManager::Texture> t) { got.push_back(std::move(t)); };
  // Two separate reference objects with equal addresses: they must share one load and receive the
  // same texture.
  resources_->LoadTexture(AssetReference{"bg/forest.png"}, keep);
  resources_->LoadTexture(AssetReference{"bg/forest.png"}, keep);
  Deliver();
  ASSERT_EQ(got.size(), 2u);
  ASSERT_NE(got[0], nullptr);
  EXPECT_EQ(got[0], got[1]);
  EXPECT_EQ(made, 1);
  EXPECT_TRUE(got[0]->valid());
  EXPECT_EQ(renderer_.liveTextureCount(), 1u);
  // The pointers in the vector hold the texture as well. Without this line the release would leave
  // the live count at 1.
  got.clear();
  resources_->ReleaseTexture(AssetReference{"bg/forest.png"});
  EXPECT_EQ(renderer_.liveTextureCount(), 0u);
}

TEST_F(ResourceManagerTest, TemplatesAreKeyedByTheAddressOfTheirReference) {
  int builds = 0;
  Engine::Prefab::RegisterBuilder("Hero", [&](Engine::GameObject&) { ++builds; });
  std::vector<std::shared_ptr<const Engine::Prefab>> got;
  auto keep = [&](std::shared_ptr<const Engine::Prefab> p) { got.push_back(p); };
  resources_->LoadTemplate(AssetReference{"Hero"}, keep);
  resources_->LoadTemplate(AssetReference{"Hero"}, keep);  // another reference, the same asset
  resources_->LoadTemplate(AssetReference{"Nobody"}, keep);
  Deliver();
  // A missing template still answers its request, with null, so three requests give three entries
  // in request order.
  ASSERT_EQ(got.size(), 3u);
  EXPECT_NE(got[0], nullptr);
  EXPECT_EQ(got[0], got[1]);
  EXPECT_EQ(got[2], nullptr);
  EXPECT_EQ(builds, 1);

  // The missing template is tried again once its builder exists.
  Engine::Prefab::RegisterBuilder("Nobody", [](Engine::GameObject&) {});
  resources_->LoadTemplate(AssetReference{"Nobody"}, keep);
  Deliver();
  ASSERT_EQ(got.size(), 4u);
  EXPECT_NE(got[3], nullptr);
}

TEST_F(ResourceManagerTest, SpritesComeFromTheirAtlasAndAMissingOneIsNull) {
  // Asked before any load: this call has no callback to answer later, so it returns null and
  // reports the atlas address.
  EXPECT_EQ(resources_->GetSprite("ui", "coin"), nullptr);
  EXPECT_TRUE(Reported(std::string(ResourceManager::AtlasNotLoadedText) + "ui"));

  std::vector<std::shared_ptr<const Engine::Sprite>> got;
  auto keep = [&](std::shared_ptr<const Engine::Sprite> s) { got.push_back(s); };
  // The three outcomes of a request: a region that exists, a loaded atlas without that region, and
  // an atlas that fails to load. The last two both give null.
  resources_->LoadSprite("ui", "coin", keep);
  resources_->LoadSprite("ui", "none", keep);
  resources_->LoadSprite("bad", "coin", keep);
  Deliver();
  ASSERT_EQ(got.size(), 3u);
  ASSERT_NE(got[0], nullptr);
  // Regions count rows from the top, sprite rects from the bottom of the 8-pixel image.
  EXPECT_EQ(got[0]->rect.y, 6.0f);
  EXPECT_EQ(got[0]->rect.width, 4.0f);
  EXPECT_EQ(got[1], nullptr);
  EXPECT_EQ(got[2], nullptr);
  EXPECT_EQ(resources_->GetSprite("ui", "coin"), got[0]);
}

TEST_F(ResourceManagerTest, SetImageSpriteHidesWhileLoadingThenRestoresTheImagesOwnFlag) {
  struct Case {
    bool shown;
    const char* sprite;
    bool found;
  };
  for (const Case& c : {Case{true, "coin", true}, Case{false, "coin", true}, Case{true, "none", false},
                        Case{false, "none", false}}) {
    SCOPED_TRACE(std::string(c.sprite) + (c.shown ? " shown" : " hidden"));
    // Makes each round load the atlas again. With the atlas kept from the round before, the
    // request would be answered at once and the hidden state could not be seen.
    resources_->ReleaseAtlas("ui");
    // Errors add up over the rounds, so each round compares with its own starting count. A missing
    // sprite must add exactly one.
    const int errorsBefore = CountErrors();
    Engine::Image* image = MakeImage(c.shown);
    int done = 0;
    resources_->SetImageSprite("ui", c.sprite, image, [&] { ++done; });
    EXPECT_FALSE(image->enabled());
    EXPECT_EQ(done, 0);
    Deliver();
    // The flag comes back even when no sprite was found: the "none" case with a shown image ends
    // enabled with a null sprite.
    EXPECT_EQ(image->enabled(), c.shown);
    EXPECT_EQ(image->sprite() != nullptr, c.found);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(CountErrors() - errorsBefore, c.found ? 0 : 1);
  }
  EXPECT_TRUE(Reported(std::string("ui") + ResourceManager::SpriteMissingText + "none"));
}

// The screens' way of setting a sprite goes through this manager's loads and image rules.
TEST_F(ResourceManagerTest, UIExtentionsLoadSpriteSetsTheSpriteThenRunsDone) {
  Engine::Image* image = MakeImage(true);
  std::vector<std::string> steps;
  UIExtentions::LoadSprite(image, "ui", "gem", [&] {
    // Looks at the image while the callback runs, so a callback run before the sprite is set or
    // the image shown again would be noted differently.
    steps.push_back(image->sprite() && image->enabled() ? "done with the sprite" : "done without it");
  });
  EXPECT_FALSE(image->enabled()) << "hidden while the atlas loads";
  EXPECT_TRUE(steps.empty());
  Deliver();
  EXPECT_EQ(steps, (std::vector<std::string>{"done with the sprite"}));
  EXPECT_EQ(image->sprite(), resources_->GetSprite("ui", "gem"));

  int nullDone = 0;
  UIExtentions::LoadSprite(nullptr, "ui", "gem", [&] { ++nullDone; });
  EXPECT_EQ(nullDone, 1) << "a null image runs the callback at once";
  EXPECT_EQ(atlasLoads, 1);
}

TEST_F(ResourceManagerTest, OverlappingSpriteRequestsApplyTheLatestAndShowTheImageOnce) {
  // The empty callback is accepted; the call serves only to have this atlas loaded, so that a
  // later request for it is answered at once.
  resources_->LoadAtlas("loaded", {});
  Deliver();

  // The latest request is answered at once; the older one arrives later and changes nothing.
  Engine::Image* image = MakeImage(true);
  std::vector<std::string> done;
  resources_->SetImageSprite("slow", "coin", image, [&] { done.push_back("old"); });
  resources_->SetImageSprite("loaded", "gem", image, [&] { done.push_back("new"); });
  EXPECT_TRUE(image->enabled());
  auto gem = resources_->GetSprite("loaded", "gem");
  EXPECT_EQ(image->sprite(), gem);
  Deliver();
  EXPECT_TRUE(image->enabled());
  EXPECT_EQ(image->sprite(), gem);
  // The overtaken request changes nothing on the image but still runs its own callback, so a
  // caller waiting on it is not left hanging.
  EXPECT_EQ(done, (std::vector<std::string>{"new", "old"}));

  // Two requests joined in one load: the image ends shown, with the second sprite.
  Engine::Image* other = MakeImage(true);
  resources_->SetImageSprite("ui", "coin", other);
  // This request finds the image already hidden by the one before. Taking that state for the
  // image's own flag would leave it hidden at the end.
  resources_->SetImageSprite("ui", "gem", other);
  Deliver();
  EXPECT_TRUE(other->enabled());
  EXPECT_EQ(other->sprite(), resources_->GetSprite("ui", "gem"));

  // An image hidden before the overlap stays hidden.
  Engine::Image* hidden = MakeImage(false);
  resources_->SetImageSprite("next", "coin", hidden);
  resources_->SetImageSprite("next", "gem", hidden);
  Deliver();
  EXPECT_FALSE(hidden->enabled());
  EXPECT_EQ(hidden->sprite(), resources_->GetSprite("next", "gem"));
}

TEST_F(ResourceManagerTest, SetImageSpriteStillRunsDoneWhenTheImageWentDuringTheLoad) {
  Engine::Image* image = MakeImage(true);
  int done = 0;
  resources_->SetImageSprite("ui", "coin", image, [&] { ++done; });
  // Destroyed at once rather than at the end of a frame, so the image is gone before the atlas
  // arrives. The request must then skip the image, report no error and still run its callback.
  Engine::Object::DestroyImmediate(image->gameObject());
  Deliver();
  EXPECT_EQ(done, 1);
  EXPECT_EQ(CountErrors(), 0);
}

}  // namespace
