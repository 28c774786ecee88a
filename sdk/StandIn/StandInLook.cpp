#include "StandIn/StandInLook.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "Render/Renderer.h"
#include "Render/Screen.h"
#include "Render/TextureAsset.h"

namespace Sdk {
namespace {

// The square's side and corner in texture pixels; its border is the corner, so slicing keeps
// the corners round at any panel size.
constexpr int kSpriteSide = 64;
// Two corners take 48 of the 64 pixels, which leaves a 16 pixel middle for slicing to stretch.
constexpr int kSpriteCorner = 24;

// Alpha of a pixel of a rounded square: 1 inside, 0 outside, blended over about one pixel at the
// arc so the corners are smooth.
std::uint8_t RoundedAlpha(int x, int y) {
  // Clamping the pixel's centre to 24..40 gives the nearest point of the inner square. Along the
  // straight edges one of the two distances is then 0, so the same formula serves edges and
  // corners.
  const float cx = std::clamp(static_cast<float>(x) + 0.5f, static_cast<float>(kSpriteCorner),
                              static_cast<float>(kSpriteSide - kSpriteCorner));
  const float cy = std::clamp(static_cast<float>(y) + 0.5f, static_cast<float>(kSpriteCorner),
                              static_cast<float>(kSpriteSide - kSpriteCorner));
  const float dx = static_cast<float>(x) + 0.5f - cx;
  const float dy = static_cast<float>(y) + 0.5f - cy;
  // Distance past the arc, shifted by half a pixel so the blend straddles it. Pixel (32, 0) lies
  // 23.5 from its nearest point, giving 0 and alpha 255; pixel (6, 7) lies about 24.05 away,
  // giving 0.55 and alpha 114; pixel (0, 0) lies about 33.2 away and is clamped to alpha 0.
  const float outside = std::sqrt(dx * dx + dy * dy) - static_cast<float>(kSpriteCorner) + 0.5f;
  return static_cast<std::uint8_t>(std::lround(std::clamp(1.0f - outside, 0.0f, 1.0f) * 255.0f));
}

// The sprite and the texture it samples, kept together so the texture lives while it is used.
struct RoundedSquare {
  // Declared before the sprite: members are destroyed in reverse order, so the texture outlasts
  // the sprite that refers to it.
  std::unique_ptr<Engine::TextureAsset> texture;
  Engine::Sprite sprite;
};

}  // namespace

std::shared_ptr<const Engine::Sprite> StandInLook::RoundedSprite() {
  static std::shared_ptr<RoundedSquare> made;
  static std::uint64_t madeFor = 0;
  const Engine::Renderer* renderer = Engine::Screen::renderer();
  if (renderer == nullptr) return nullptr;
  // A texture belongs to the renderer it was made on, so the square is rebuilt when the serial
  // differs or the texture is no longer valid, and otherwise reused.
  if (!made || madeFor != renderer->serial() || !made->texture->valid()) {
    Engine::ImageData image;
    image.width = kSpriteSide;
    image.height = kSpriteSide;
    image.pixels.resize(static_cast<std::size_t>(kSpriteSide * kSpriteSide * 4));
    for (int y = 0; y < kSpriteSide; ++y) {
      for (int x = 0; x < kSpriteSide; ++x) {
        std::uint8_t* p = &image.pixels[static_cast<std::size_t>((y * kSpriteSide + x) * 4)];
        // White throughout, with the shape held in alpha alone, so one texture serves panels of
        // different colours.
        p[0] = p[1] = p[2] = 255;
        p[3] = RoundedAlpha(x, y);
      }
    }
    // Built in a local first: if the texture's constructor throws, made and madeFor stay as they
    // were and the next panel tries again.
    auto square = std::make_shared<RoundedSquare>();
    try {
      square->texture = std::make_unique<Engine::TextureAsset>(image);
    } catch (const std::exception&) {
      return nullptr;  // the renderer refused: plain rects
    }
    square->sprite.texture = square->texture->texture();
    square->sprite.rect = Engine::Rect{0.0f, 0.0f, static_cast<float>(kSpriteSide), static_cast<float>(kSpriteSide)};
    // Scaled so the border shows as CornerRadius canvas units.
    square->sprite.pixelsPerUnit = Engine::ViewSettings::ReferencePixelsPerUnit * kSpriteCorner / CornerRadius;
    square->sprite.border = Engine::Vector4(static_cast<float>(kSpriteCorner));
    made = std::move(square);
    madeFor = renderer->serial();
  }
  // An aliasing shared_ptr: it points at the sprite but owns the whole RoundedSquare. A panel that
  // still holds an old sprite keeps that sprite's texture alive even after made has been replaced.
  return std::shared_ptr<const Engine::Sprite>(made, &made->sprite);
}

Engine::Canvas* StandInLook::MakeCanvas(const std::string& name, Engine::GameObject* parent, int sortingOrder) {
  Engine::GameObject* go = Engine::GameObject::Create(name, parent);
  return go->AddComponent<Engine::Canvas>(Engine::CanvasSettings{.sortingOrder = sortingOrder});
}

Engine::RectTransform* StandInLook::MakeRect(const std::string& name, Engine::GameObject* parent,
                                             Engine::Vector2 position, Engine::Vector2 size) {
  Engine::GameObject* go = Engine::GameObject::Create(name, parent);
  auto* rt = go->AddComponent<Engine::RectTransform>();
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(position);
  return rt;
}

Engine::RectTransform* StandInLook::MakeFill(const std::string& name, Engine::GameObject* parent) {
  // With the anchors stretched over the parent, the size is a difference from the parent's size,
  // so zero means no margin.
  Engine::RectTransform* rt = MakeRect(name, parent, {0.0f, 0.0f}, {0.0f, 0.0f});
  rt->SetAnchorMin({0.0f, 0.0f});
  rt->SetAnchorMax({1.0f, 1.0f});
  return rt;
}

Engine::Image* StandInLook::MakePanel(const std::string& name, Engine::GameObject* parent, Engine::Vector2 position,
                                      Engine::Vector2 size, Engine::Color color) {
  auto* image = MakeRect(name, parent, position, size)->gameObject()->AddComponent<Engine::Image>();
  // On a null sprite the image keeps its default type and shows as a plain rect; the colour is set
  // in both cases.
  if (auto sprite = RoundedSprite()) {
    image->SetSprite(std::move(sprite));
    image->SetType(Engine::ImageType::Sliced);
  }
  image->SetColor(color);
  return image;
}

Engine::Text* StandInLook::MakeLabel(const std::string& name, Engine::GameObject* parent, const std::string& text,
                                     Engine::Vector2 position, Engine::Vector2 size, int fontSize, Engine::Color color) {
  auto* label = MakeRect(name, parent, position, size)->gameObject()->AddComponent<Engine::Text>();
  label->SetText(text);
  label->SetFontSize(fontSize);
  label->SetAlignment(Engine::TextAnchor::MiddleCenter);
  label->SetColor(color);
  // Labels often lie over something that must be tapped. In MakeButton the label is as large as
  // the face, and would take the taps meant for the button.
  label->SetRaycastTarget(false);
  return label;
}

Engine::Button* StandInLook::MakeButton(const std::string& name, Engine::GameObject* parent, const std::string& label,
                                        Engine::Vector2 position, Engine::Vector2 size, Engine::Color color,
                                        Engine::Color textColor) {
  Engine::Image* face = MakePanel(name, parent, position, size, color);
  // The button sits on the same object as the face image, which is what catches its taps.
  auto* button = face->gameObject()->AddComponent<Engine::Button>();
  MakeLabel("Label", face->gameObject(), label, {0.0f, 0.0f}, size, 30, textColor);
  return button;
}

}  // namespace Sdk
