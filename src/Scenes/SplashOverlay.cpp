#include "Scenes/SplashOverlay.h"

#include <string>

#include "Core/GameObject.h"
#include "Core/RectTransform.h"
#include "Core/Ref.h"
#include "Framework/UI/OutlineEx.h"
#include "Framework/UI/UIExtentions.h"
#include "Main/ResourceManager/ResourceManager.h"
#include "Main/SplashCanvas.h"
#include "Math/Color.h"
#include "Render/ViewSettings.h"
#include "UI/Canvas.h"
#include "UI/Image.h"
#include "UI/Text.h"

namespace {

// From the one palette of the build's art (content/art/palette.json): ink behind everything,
// gold for the title, white for the loading line, ink again for the title's outline.
const Engine::Color kBackdrop = Engine::ColorFromBytes(0x1d, 0x1a, 0x2e);
const Engine::Color kTitle = Engine::ColorFromBytes(0xf2, 0xc1, 0x4e);
const Engine::Color kLoadingText = Engine::ColorFromBytes(0xff, 0xff, 0xff);
const Engine::Color kOutline = Engine::ColorFromBytes(0x1d, 0x1a, 0x2e);


// Layout in reference units (720 x 1280), from the screen's centre: the card sits a little
// above it, the battle art above the card. The card, track and fill are their sprites' sizes
// (content/art/atlases/ui.json), so they draw pixel for pixel at the reference size.
const Engine::Vector2 kCardPosition{0.0f, 40.0f};
const Engine::Vector2 kCardSize{600.0f, 380.0f};
const Engine::Vector2 kBattleArtPosition{0.0f, 380.0f};
const Engine::Vector2 kTitlePosition{0.0f, 80.0f};
const Engine::Vector2 kTitleSize{560.0f, 120.0f};
constexpr int kTitleFontSize = 84;
const Engine::Vector2 kTrackPosition{0.0f, -40.0f};
const Engine::Vector2 kTrackSize{520.0f, 44.0f};
const Engine::Vector2 kFillSize{504.0f, 28.0f};
const Engine::Vector2 kLoadingPosition{0.0f, -115.0f};
const Engine::Vector2 kLoadingSize{520.0f, 50.0f};
constexpr int kLoadingFontSize = 34;

Engine::RectTransform* Place(Engine::GameObject* go, Engine::Vector2 position, Engine::Vector2 size) {
  auto* rt = go->AddComponent<Engine::RectTransform>();
  rt->SetAnchoredPosition(position);
  rt->SetSizeDelta(size);
  return rt;
}

void Stretch(Engine::GameObject* go) {
  auto* rt = go->AddComponent<Engine::RectTransform>();
  rt->SetAnchorMin({0.0f, 0.0f});
  rt->SetAnchorMax({1.0f, 1.0f});
  rt->SetSizeDelta({0.0f, 0.0f});
}

Engine::Image* SpriteImage(Engine::GameObject* go, const std::string& atlas, const char* sprite) {
  auto* image = go->AddComponent<Engine::Image>();
  // Not a tap target: the backdrop alone stops taps from reaching the screens below.
  image->SetRaycastTarget(false);
  Engine::Ref<Engine::Image> target(image);
  ResourceManager::Instance()->SetImageSprite(atlas, sprite, image, [target] {
    // A sprite that did not come would show as a plain white block.
    if (Engine::Image* shown = target.Get(); shown && !shown->sprite()) shown->SetEnabled(false);
  });
  return image;
}

Engine::Text* TaggedText(Engine::GameObject* go, const char* tag, int size, Engine::Color color) {
  auto* text = go->AddComponent<Engine::Text>();
  text->SetFontSize(size);
  text->SetColor(color);
  text->SetAlignment(Engine::TextAnchor::MiddleCenter);
  text->SetWrapping(false);
  text->SetRaycastTarget(false);
  UIExtentions::SetLocalizedTag(text, tag);
  return text;
}

}  // namespace

SplashCanvas* SplashOverlay::Build() {
  Engine::GameObject* root = Engine::GameObject::Create("SplashCanvas");
  root->AddComponent<Engine::Canvas>()->SetSortingOrder(SortingOrder);
  auto* splash = root->AddComponent<SplashCanvas>();

  Engine::GameObject* overlay = Engine::GameObject::Create("Overlay", root);
  Stretch(overlay);
  overlay->SetActive(false);
  splash->overlay = overlay;

  Engine::GameObject* backdrop = Engine::GameObject::Create("Backdrop", overlay);
  Stretch(backdrop);
  backdrop->AddComponent<Engine::Image>()->SetColor(kBackdrop);

  Engine::GameObject* art = Engine::GameObject::Create("SplashGame", overlay);
  Place(art, kBattleArtPosition, {128.0f, 176.0f});
  SpriteImage(art, BattleAtlas, BattleArtSprite);
  splash->SplashGame = art;

  Engine::GameObject* card = Engine::GameObject::Create("Card", overlay);
  Place(card, kCardPosition, kCardSize);
  SpriteImage(card, UiAtlas, CardSprite);

  Engine::GameObject* title = Engine::GameObject::Create("Title", card);
  Place(title, kTitlePosition, kTitleSize);
  Engine::Text* titleText = TaggedText(title, TitleTag, kTitleFontSize, kTitle);
  titleText->SetFontPath(Engine::ViewSettings::BoldFontPath);
  OutlineEx* outline = title->AddComponent<OutlineEx>();
  outline->SetOutlineColor(kOutline);

  Engine::GameObject* track = Engine::GameObject::Create("Track", card);
  Place(track, kTrackPosition, kTrackSize);
  SpriteImage(track, UiAtlas, TrackSprite);

  Engine::GameObject* fill = Engine::GameObject::Create("Fill", track);
  Place(fill, {0.0f, 0.0f}, kFillSize);
  Engine::Image* fillImage = SpriteImage(fill, UiAtlas, FillSprite);
  fillImage->SetType(Engine::ImageType::Filled);
  fillImage->SetFillMethod(Engine::FillMethod::Horizontal);
  fillImage->SetFillOrigin(Engine::FillOrigin::Left);
  fillImage->SetFillAmount(0.0f);
  splash->splashImage = fillImage;

  Engine::GameObject* loading = Engine::GameObject::Create("Loading", card);
  Place(loading, kLoadingPosition, kLoadingSize);
  TaggedText(loading, LoadingTag, kLoadingFontSize, kLoadingText);
  return splash;
}
