// One software-rendered frame at 720x1280 of a menu-like canvas (panels, icons, labels, a
// clipped list) drawn by the engine (batching and the SDL back end), beside bare
// SDL_RenderGeometry of the same quads on a second software surface, in the same run. The
// `ratio` counter is engine time over bare time; `batches` is the number of draw batches the
// engine made of the frame's `quads` (the bare run draws the same batches).
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Core/Application.h"
#include "Core/GameObject.h"
#include "Core/RectTransform.h"
#include "Render/Screen.h"
#include "Sdl/SdlRenderer.h"
#include "UI/Canvas.h"
#include "UI/CanvasBatcher.h"
#include "UI/Image.h"
#include "UI/RectMask.h"
#include "UI/Text.h"

namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;

// Forwards to the SDL renderer and, while recording, keeps what it is asked to draw, so the
// bare run can draw the very same quads.
class Recording final : public Engine::Renderer {
 public:
  // Keeps only a reference to the real renderer, which has to outlive this object.
  explicit Recording(Engine::SdlRenderer& target) : target_(target) {}
  // One draw call in SDL's own vertex layout, converted while recording so that the timed bare run
  // has no conversion to pay for. Texture id 0 means untextured, and an empty clip means the batch
  // is drawn unclipped.
  struct Batch {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::uint32_t texture;
    std::optional<SDL_Rect> clip;
  };
  bool recording = true;
  std::vector<Batch> batches;
  // Filled whether or not `recording` is set, since textures can be created before or during the
  // recorded frame. The bytes are copied because the span passed to CreateTexture does not own
  // them.
  std::map<std::uint32_t, std::pair<Engine::Texture, std::vector<std::uint8_t>>> pixels;

  void BeginFrame(int w, int h, Engine::Color clear) override {
    // Starting afresh at each recorded frame keeps `batches` to one frame's draws instead of a
    // growing pile.
    if (recording) batches.clear();
    target_.BeginFrame(w, h, clear);
  }
  void DrawBatch(const Engine::DrawBatch& b) override {
    if (recording) {
      Batch copy{{}, {b.indices.begin(), b.indices.end()}, b.texture.id, std::nullopt};
      for (const auto& v : b.vertices) {
        // The v coordinate is flipped because SDL counts texture rows from the top: an engine v of
        // 0 becomes 1, and 0.25 becomes 0.75.
        copy.vertices.push_back(SDL_Vertex{{v.position.x, v.position.y},
                                           {Byte(v.color.r), Byte(v.color.g), Byte(v.color.b), Byte(v.color.a)},
                                           {v.uv.x, 1.0f - v.uv.y}});
      }
      if (b.clip) {
        copy.clip = SDL_Rect{static_cast<int>(b.clip->x), static_cast<int>(b.clip->y), static_cast<int>(b.clip->width),
                             static_cast<int>(b.clip->height)};
      }
      batches.push_back(std::move(copy));
    }
    // Forwarded in both modes, so the engine side draws for real even in the recorded frame.
    target_.DrawBatch(b);
  }
  void EndFrame() override { target_.EndFrame(); }
  Engine::Texture CreateTexture(int w, int h, std::span<const std::uint8_t> rgba) override {
    const Engine::Texture t = target_.CreateTexture(w, h, rgba);
    pixels[t.id] = {t, {rgba.begin(), rgba.end()}};
    return t;
  }
  void DestroyTexture(Engine::Texture t) override {
    pixels.erase(t.id);
    target_.DestroyTexture(t);
  }

 private:
  // Rounds to the nearest byte for channels within 0 to 1: 0.5 gives 127.5 + 0.5 = 128, and 1.0
  // gives 255.5, cut to 255. There is no clamp, so a channel outside that range would not convert
  // properly.
  static Uint8 Byte(float c) { return static_cast<Uint8>(c * 255.0f + 0.5f); }
  Engine::SdlRenderer& target_;
};

Engine::RectTransform* Rect(Engine::GameObject* parent, Engine::Vector2 position, Engine::Vector2 size) {
  auto* go = Engine::GameObject::Create("node", parent);
  auto* rt = go->AddComponent<Engine::RectTransform>();
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(position);
  return rt;
}

Engine::Image* Panel(Engine::GameObject* parent, Engine::Vector2 position, Engine::Vector2 size, Engine::Color color) {
  auto* image = Rect(parent, position, size)->gameObject()->AddComponent<Engine::Image>();
  image->SetColor(color);
  return image;
}

void Label(Engine::GameObject* parent, Engine::Vector2 position, Engine::Vector2 size, const std::string& text) {
  auto* label = Rect(parent, position, size)->gameObject()->AddComponent<Engine::Text>();
  label->SetText(text);
  label->SetAlignment(Engine::TextAnchor::MiddleCenter);
}

// A top bar with currencies, a clipped list of 5 x 4 cards (panel, sliced frame, icon, name,
// price) and a bottom bar of five tabs.
void BuildMenu(const std::shared_ptr<const Engine::Sprite>& icon) {
  auto* canvas = Engine::GameObject::Create("menu");
  canvas->AddComponent<Engine::Canvas>();
  auto* back = Panel(canvas, {0, 0}, {kWidth, kHeight}, Engine::ColorFromBytes(30, 34, 60));
  back->SetRaycastTarget(false);
  // Positions are offsets from the parent's centre with y upwards: 580 plus half the height of 120
  // reaches 640, the top edge of a 1280-high canvas.
  auto* top = Panel(canvas, {0, 580}, {720, 120}, Engine::ColorFromBytes(60, 70, 120))->gameObject();
  for (int i = 0; i < 3; ++i) {
    Panel(top, {-220.0f + i * 220, 0}, {200, 60}, Engine::ColorFromBytes(20, 20, 30, 200));
    Panel(top, {-290.0f + i * 220, 0}, {48, 48}, Engine::Colors::White)->SetSprite(icon);
    Label(top, {-200.0f + i * 220, 0}, {140, 50}, std::to_string(12345 * (i + 1)));
  }
  auto* viewport = Rect(canvas, {0, 0}, {700, 1000})->gameObject();
  viewport->AddComponent<Engine::RectMask>();
  for (int row = 0; row < 5; ++row) {
    for (int col = 0; col < 4; ++col) {
      // The grid is taller than the 1000-high viewport, so the mask has real work. Row 0 is
      // centred at 420 and reaches 525, 25 past the edge at 500; row 4 is centred at -460 and
      // reaches -565, 65 past the lower edge. The columns run from -262.5 to 262.5 and fit within
      // the 700 width.
      const Engine::Vector2 at(-262.5f + col * 175.0f, 420.0f - row * 220.0f);
      auto* card = Panel(viewport, at, {165, 210}, Engine::ColorFromBytes(90, 80, 140))->gameObject();
      Panel(card, {0, 30}, {120, 120}, Engine::Colors::White)->SetSprite(icon);
      Label(card, {0, -50}, {150, 36}, "Card " + std::to_string(row * 4 + col + 1));
      Panel(card, {0, -88}, {120, 30}, Engine::ColorFromBytes(240, 190, 40));
      Label(card, {0, -88}, {120, 30}, std::to_string(100 * (row + col + 1)));
    }
  }
  auto* bottom = Panel(canvas, {0, -580}, {720, 120}, Engine::ColorFromBytes(60, 70, 120))->gameObject();
  for (int i = 0; i < 5; ++i) {
    Panel(bottom, {-288.0f + i * 144, 10}, {64, 64}, Engine::Colors::White)->SetSprite(icon);
    Label(bottom, {-288.0f + i * 144, -40}, {140, 30}, "Tab " + std::to_string(i + 1));
  }
}

// Builds the menu, records one engine frame, then times an engine frame and a bare replay of the
// recording in each iteration. The benchmark library may call this function several times while it
// settles on an iteration count, so the scene and both renderers are set up and torn down on every
// call.
void SoftwareFrameOfAMenuCanvasBesideBareGeometry(benchmark::State& state) {
  Engine::Application::Shutdown();
  std::string error;
  auto engineRenderer = Engine::SdlRenderer::Offscreen(kWidth, kHeight, error);
  SDL_Surface* bareSurface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* bare = bareSurface != nullptr ? SDL_CreateSoftwareRenderer(bareSurface) : nullptr;
  if (!engineRenderer || bare == nullptr) {
    state.SkipWithError(("no software renderer: " + error + SDL_GetError()).c_str());
    return;
  }
  Recording recording(*engineRenderer);
  Engine::Screen::SetSize(kWidth, kHeight);
  // Must come before the first RunFrame, as the frame can only be recorded if the engine draws
  // through `recording`.
  Engine::Screen::SetRenderer(&recording);

  // A 64x64 icon: a disc on a clear ground.
  std::vector<std::uint8_t> iconPixels(64 * 64 * 4, 0);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      // A strict test against radius 30 around (32, 32): the pixel at (32, 3) gives 841 and is
      // inside, the one at (32, 2) gives 900 and is not.
      const bool in = (x - 32) * (x - 32) + (y - 32) * (y - 32) < 30 * 30;
      std::uint8_t* p = &iconPixels[static_cast<std::size_t>((y * 64 + x) * 4)];
      // Red and blue are constant and green rises with x, up to 63 * 4 = 252, which still fits a
      // byte. Only alpha separates the disc from its ground.
      p[0] = 250, p[1] = static_cast<std::uint8_t>(x * 4), p[2] = 80, p[3] = in ? 255 : 0;
    }
  }
  // Created through `recording` and not through the engine renderer directly, so that its pixels
  // are kept for the bare copy.
  const Engine::Texture iconTexture = recording.CreateTexture(64, 64, iconPixels);
  BuildMenu(std::make_shared<Engine::Sprite>(Engine::Sprite{.texture = iconTexture, .rect = {0, 0, 64, 64}}));
  // An untimed frame that fills `recording.batches`. It also takes the first-frame work on the new
  // menu out of the measurement, as nothing changes the menu afterwards.
  Engine::CanvasBatcher::RunFrame();
  // From here DrawBatch only forwards, so the timed engine frames do not pay for copying and the
  // recorded batches stay fixed while the bare run reads them.
  recording.recording = false;

  // The bare run's own copies of the textures the frame used.
  std::map<std::uint32_t, SDL_Texture*> bareTextures;
  for (auto& [id, entry] : recording.pixels) {
    SDL_Texture* t = SDL_CreateTexture(bare, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, entry.first.width,
                                       entry.first.height);
    // The pitch is in bytes: four per pixel, with rows packed without padding.
    SDL_UpdateTexture(t, nullptr, entry.second.data(), entry.first.width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    bareTextures[id] = t;
  }
  // SDL takes the blend mode from the texture when there is one and from the renderer otherwise,
  // so untextured batches need this for translucent panels such as those with alpha 200 in the top
  // bar.
  SDL_SetRenderDrawBlendMode(bare, SDL_BLENDMODE_BLEND);
  std::size_t quads = 0;
  // A quad is two triangles, hence six indices: a batch of 120 indices counts as 20 quads.
  for (const auto& b : recording.batches) quads += b.indices.size() / 6;

  using Clock = std::chrono::steady_clock;
  Clock::duration engineTime{};
  Clock::duration bareTime{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    Engine::CanvasBatcher::RunFrame();
    // One reading ends the engine's half and starts the bare half. Alternating the two within each
    // iteration exposes both to much the same machine conditions, which steadies the ratio.
    const auto t1 = Clock::now();
    SDL_RenderSetClipRect(bare, nullptr);
    SDL_SetRenderDrawColor(bare, 0, 0, 0, 255);
    SDL_RenderClear(bare);
    for (const auto& b : recording.batches) {
      // Set for every batch, null included, because the SDL renderer keeps its last clip rectangle
      // and would otherwise apply it to an unclipped batch.
      SDL_RenderSetClipRect(bare, b.clip ? &*b.clip : nullptr);
      SDL_RenderGeometry(bare, b.texture != 0 ? bareTextures[b.texture] : nullptr, b.vertices.data(),
                         static_cast<int>(b.vertices.size()), b.indices.data(), static_cast<int>(b.indices.size()));
    }
    // Kept inside the timed span so that draw commands SDL still holds queued are carried out and
    // counted.
    SDL_RenderPresent(bare);
    const auto t2 = Clock::now();
    engineTime += t1 - t0;
    bareTime += t2 - t1;
  }
  // Mean milliseconds per iteration. The library's own reported time covers both halves together,
  // so these counters are what tells them apart.
  const auto ms = [&](Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count() / static_cast<double>(state.iterations());
  };
  state.counters["engine_ms"] = ms(engineTime);
  state.counters["bare_ms"] = ms(bareTime);
  state.counters["ratio"] = ms(engineTime) / ms(bareTime);
  state.counters["batches"] = static_cast<double>(recording.batches.size());
  state.counters["quads"] = static_cast<double>(quads);

  // The order matters: destroying an SDL renderer also frees its textures, so they go first, and
  // the surface goes last because the software renderer draws into it without owning it.
  for (auto& [id, t] : bareTextures) SDL_DestroyTexture(t);
  SDL_DestroyRenderer(bare);
  SDL_FreeSurface(bareSurface);
  Engine::Application::Shutdown();
  // `recording` is a local, so Screen must not keep a pointer to it past the return.
  Engine::Screen::SetRenderer(nullptr);
}
BENCHMARK(SoftwareFrameOfAMenuCanvasBesideBareGeometry)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
