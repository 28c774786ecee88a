#include "Sdl/SdlInputSource.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "Math/Rect.h"
#include "Sdl/SdlWindow.h"

namespace SdlTests {
namespace {

using Engine::InputEventType;

SDL_Event Button(Uint32 type, Uint8 button, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}
SDL_Event Motion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}
SDL_Event Key(SDL_Keycode key) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  return e;
}
SDL_Event Typed(const char* text) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::strncpy(e.text.text, text, sizeof(e.text.text) - 1);
  return e;
}

// The left button is the one touch: moves count only while it is held, other buttons and a
// second press are not touches, and SDL's y-down pixels come out y up, at their centres.
TEST(SdlInputSourceTest, TheLeftButtonIsTheSingleTouchInScreenPoints) {
  Engine::SdlInputSource source;
  const int height = 100;
  for (const SDL_Event& e : {Motion(1, 1), Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 2, 2),
                             Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20), Motion(15, 30),
                             Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 16, 31),
                             Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 17, 32),
                             Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 18, 99), Motion(40, 40),
                             Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 41, 41)}) {
    source.Feed(e, height);
  }
  std::vector<Engine::InputEvent> events;
  source.Poll(events);
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].type, InputEventType::PointerDown);
  EXPECT_EQ(events[0].position, Engine::Vector2(10.5f, 79.5f));
  EXPECT_EQ(events[1].type, InputEventType::PointerMove);
  EXPECT_EQ(events[1].position, Engine::Vector2(15.5f, 69.5f));
  EXPECT_EQ(events[2].type, InputEventType::PointerUp);
  EXPECT_EQ(events[2].position, Engine::Vector2(18.5f, 0.5f));
  EXPECT_FALSE(source.held());

  // Handed over once.
  events.clear();
  source.Poll(events);
  EXPECT_TRUE(events.empty());
}

// Every pixel of the window, its edge rows and columns too, is a point on the screen (whose
// rect takes its lower and left edges, not its upper and right ones).
TEST(SdlInputSourceTest, EveryPixelOfTheWindowIsOnTheScreen) {
  const int width = 90;
  const int height = 160;
  const Engine::Rect screen{0, 0, width, height};
  Engine::SdlInputSource source;
  for (auto [x, y] : {std::pair{0, 0}, std::pair{width - 1, 0}, std::pair{0, height - 1},
                      std::pair{width - 1, height - 1}}) {
    source.Feed(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x, y), height);
    source.Feed(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x, y), height);
    std::vector<Engine::InputEvent> events;
    source.Poll(events);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_TRUE(screen.Contains(events[0].position)) << x << ", " << y << " at " << events[0].position.x << ", "
                                                     << events[0].position.y;
  }
}

TEST(SdlInputSourceTest, TextKeysFeedTextEntry) {
  Engine::SdlInputSource source;
  for (const SDL_Event& e : {Typed("h\xc3\xa9"), Key(SDLK_a), Key(SDLK_BACKSPACE), Key(SDLK_RETURN), Key(SDLK_KP_ENTER)}) {
    source.Feed(e, 100);
  }
  std::vector<Engine::InputEvent> events;
  source.Poll(events);
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].type, InputEventType::Text);
  EXPECT_EQ(events[0].text, "h\xc3\xa9");
  EXPECT_EQ(events[1].type, InputEventType::Backspace);
  EXPECT_EQ(events[2].type, InputEventType::Submit);
  EXPECT_EQ(events[3].type, InputEventType::Submit);
}

TEST(SdlWindowTest, TheReferenceScreenFitsTheDisplayInPortrait) {
  struct Case {
    Engine::Vector2 display;
    Engine::Vector2 window;
  };
  const Case cases[] = {
      {{3840, 2160}, {720, 1280}},  // room to spare: never above the reference
      {{1920, 1080}, {546, 972}},   // 90% of the height
      {{800, 600}, {303, 540}},
      {{1, 1}, {1, 1}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Engine::SdlWindow::FitReference(c.display, 0.9f), c.window) << c.display.x << "x" << c.display.y;
  }
}

}  // namespace
}  // namespace SdlTests
