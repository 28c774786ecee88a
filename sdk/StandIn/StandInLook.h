#pragma once
#include <memory>
#include <string>

#include "Core/GameObject.h"
#include "Math/Color.h"
#include "Math/Vector.h"
#include "Render/Sprite.h"
#include "UI/Button.h"
#include "UI/Canvas.h"
#include "UI/Image.h"
#include "UI/Text.h"

// The look the on-screen stand-ins of the services share, and the few builders they are made
// with. The colours are the game's own palette (content/art/palette.json), copied here because
// the services' layer never loads the game's content; the panels are sliced images of one
// rounded square made at run time, so no atlas is needed either. Without a renderer (headless,
// nothing drawn) the panels are plain rects. Main thread only.
namespace Sdk {

class StandInLook {
 public:
  // Above every canvas of the game: banners, then a full-screen ad, then the store's dialog.
  static constexpr int BannerSortingOrder = 30000;
  static constexpr int AdScreenSortingOrder = 30001;
  static constexpr int PurchaseDialogSortingOrder = 30002;

  static constexpr Engine::Color Ink{0x1d / 255.0f, 0x1a / 255.0f, 0x2e / 255.0f, 1.0f};
  static constexpr Engine::Color Panel{0x3b / 255.0f, 0x3f / 255.0f, 0x6b / 255.0f, 1.0f};
  static constexpr Engine::Color PanelLight{0x5a / 255.0f, 0x5f / 255.0f, 0x9a / 255.0f, 1.0f};
  static constexpr Engine::Color Confirm{0x3f / 255.0f, 0xa6 / 255.0f, 0x6a / 255.0f, 1.0f};
  static constexpr Engine::Color Gold{0xf2 / 255.0f, 0xc1 / 255.0f, 0x4e / 255.0f, 1.0f};
  static constexpr Engine::Color Muted{0x9a / 255.0f, 0xa0 / 255.0f, 0xd6 / 255.0f, 1.0f};
  static constexpr Engine::Color Locked{0x6b / 255.0f, 0x6b / 255.0f, 0x7a / 255.0f, 1.0f};
  static constexpr Engine::Color White{1.0f, 1.0f, 1.0f, 1.0f};
  // What lies behind a dialog shows through dimmed.
  static constexpr Engine::Color Veil{0x1d / 255.0f, 0x1a / 255.0f, 0x2e / 255.0f, 0.8f};

  // Corner radius of the rounded panels, in canvas units.
  static constexpr float CornerRadius = 18.0f;

  // The white rounded square the panels slice, made on the screen's renderer at first use and
  // again when the renderer changes; null without a renderer.
  static std::shared_ptr<const Engine::Sprite> RoundedSprite();

  // A screen canvas over the whole screen at `sortingOrder`, on a new object under `parent`.
  static Engine::Canvas* MakeCanvas(const std::string& name, Engine::GameObject* parent, int sortingOrder);
  // A rect at `position` from its parent's centre, of `size`; with anchors 0..1 and size 0 it
  // fills the parent.
  static Engine::RectTransform* MakeRect(const std::string& name, Engine::GameObject* parent, Engine::Vector2 position,
                                         Engine::Vector2 size);
  static Engine::RectTransform* MakeFill(const std::string& name, Engine::GameObject* parent);
  // A rounded panel of `color`; it catches taps, so nothing behind it is pressed.
  static Engine::Image* MakePanel(const std::string& name, Engine::GameObject* parent, Engine::Vector2 position,
                                  Engine::Vector2 size, Engine::Color color);
  // A centred line of text that taps pass through.
  static Engine::Text* MakeLabel(const std::string& name, Engine::GameObject* parent, const std::string& text,
                                 Engine::Vector2 position, Engine::Vector2 size, int fontSize, Engine::Color color);
  // A rounded button of `color` with a centred label.
  static Engine::Button* MakeButton(const std::string& name, Engine::GameObject* parent, const std::string& label,
                                    Engine::Vector2 position, Engine::Vector2 size, Engine::Color color,
                                    Engine::Color textColor = White);
};

}  // namespace Sdk
