// The game's entry point: it boots the engine with the start scene, brings the player record up
// from the user's preference store and runs in a window until it is closed (or for --frames N);
// without a display, or with --headless, it steps a few frames of simulated time instead. Both
// end with a short summary. --screenshot writes the last frame through the software renderer.
#include <SDL2/SDL.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Audio/AudioDevice.h"
#include "Core/Application.h"
#include "Core/SceneManager.h"
#include "Framework/Utils/DebugUtils.h"
#include "Framework/Utils/RandomUtils.h"
#include "Input/Input.h"
#include "Main/GameManager/PlayerManager.h"
#include "Render/Screen.h"
#include "Runtime/Log.h"
#include "Render/ViewSettings.h"
#include "Scenes/GameScenes.h"
#include "Scenes/SceneNames.h"
#include "Sdl/SdlAudioDevice.h"
#include "Sdl/SdlInputSource.h"
#include "Sdl/SdlRenderer.h"
#include "Sdl/SdlRunLoop.h"
#include "Sdl/SdlWindow.h"
#include "Storage/PreferenceStore.h"

namespace {

constexpr const char* kGameFolder = "clawrun";
constexpr const char* kStoreFile = "prefs.sqlite";
constexpr int kDefaultFrames = 10;
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kMaxSide = 8192;
constexpr const char* kWindowTitle = "ClawRun";

struct Options {
  int frames = kDefaultFrames;
  bool framesGiven = false;  // a window runs until closed unless a frame count is given
  bool headless = false;
  std::string screenshot;
  int width = 0;   // 0: the window fits the display; headless frames are the reference size
  int height = 0;
  std::optional<std::uint64_t> seed;
  std::string dataDir;  // empty: the user's data folder
  bool verbose = false;
  bool help = false;
};

template <class T>
bool ParseNumber(std::string_view text, T& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

std::optional<Options> ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    auto value = [&]() -> std::optional<std::string_view> {
      if (i + 1 >= argc) return std::nullopt;
      return std::string_view(argv[++i]);
    };
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--screenshot") {
      auto v = value();
      if (!v || v->empty()) {
        std::cerr << "clawrun: --screenshot needs a file\n";
        return std::nullopt;
      }
      options.screenshot = std::string(*v);
    } else if (arg == "--size") {
      auto v = value();
      const std::size_t x = v ? v->find('x') : std::string_view::npos;
      if (x == std::string_view::npos || !ParseNumber(v->substr(0, x), options.width) ||
          !ParseNumber(v->substr(x + 1), options.height) || options.width < 1 || options.height < 1 ||
          options.width > kMaxSide || options.height > kMaxSide) {
        std::cerr << "clawrun: --size needs WIDTHxHEIGHT in pixels, each 1 to " << kMaxSide << "\n";
        return std::nullopt;
      }
    } else if (arg == "--verbose") {
      options.verbose = true;
    } else if (arg == "--frames") {
      auto v = value();
      if (!v || !ParseNumber(*v, options.frames) || options.frames < 1) {
        std::cerr << "clawrun: --frames needs a whole number of at least 1\n";
        return std::nullopt;
      }
      options.framesGiven = true;
    } else if (arg == "--seed") {
      std::uint64_t seed = 0;
      auto v = value();
      if (!v || !ParseNumber(*v, seed)) {
        std::cerr << "clawrun: --seed needs a whole non-negative number\n";
        return std::nullopt;
      }
      options.seed = seed;
    } else if (arg == "--data-dir") {
      auto v = value();
      if (!v || v->empty()) {
        std::cerr << "clawrun: --data-dir needs a folder\n";
        return std::nullopt;
      }
      options.dataDir = std::string(*v);
    } else {
      std::cerr << "clawrun: unknown argument '" << arg << "' (try --help)\n";
      return std::nullopt;
    }
  }
  return options;
}

void PrintHelp() {
  std::cout << "usage: clawrun [--headless] [--frames N] [--screenshot FILE] [--size WxH] [--seed N]\n"
               "               [--data-dir DIR] [--verbose]\n"
               "  --headless       run without a window (also when there is no display)\n"
               "  --frames N       frames to run before exiting (default: a window runs until closed,\n"
               "                   headless runs 10)\n"
               "  --screenshot FILE write the last frame to FILE as PNG\n"
               "  --size WxH       window (or headless frame) size in pixels (default: 720x1280\n"
               "                   scaled to fit the display)\n"
               "  --seed N         seed of the game's random generator\n"
               "  --data-dir DIR   folder of the save (default $XDG_DATA_HOME/clawrun or\n"
               "                   ~/.local/share/clawrun)\n"
               "  --verbose        print the game's log to standard error\n";
}

}  // namespace

int main(int argc, char** argv) {
  auto options = ParseOptions(argc, argv);
  if (!options) return 2;
  if (options->help) {
    PrintHelp();
    return 0;
  }
  if (options->verbose) {
    DebugUtils::SetSink([](DebugUtils::Level level, const std::string& message) {
      std::cerr << "[" << DebugUtils::LevelName(level) << "] " << message << "\n";
    });
  }
  if (options->seed) RandomUtils::Seed(*options->seed);

  const std::string folder = options->dataDir.empty() ? Engine::UserDataFolder(kGameFolder) : options->dataDir;
  const std::string storePath = (std::filesystem::path(folder) / kStoreFile).string();
  try {
    Engine::PlayerPrefs::Install(Engine::MakeSqlitePreferenceStore(storePath));
  } catch (const std::exception& e) {
    std::cerr << "clawrun: cannot open the save at " << storePath << ": " << e.what() << "\n";
    return 1;
  }

  GameScenes::RegisterAll();
  Engine::SceneManager::LoadSceneAsync(SceneNames::Start);

  bool headless = options->headless;
  if (!headless && Engine::SdlWindow::NoDisplay()) {
    std::cout << "clawrun: no display found, running headless\n";
    headless = true;
  }
  const bool screenshot = !options->screenshot.empty();
  int frames = 0;
  std::string screenshotError;
  std::unique_ptr<Engine::SdlWindow> window;
  std::unique_ptr<Engine::SdlRenderer> renderer;
  Engine::SdlInputSource input;
  std::string error;
  if (!headless) {
    window = Engine::SdlWindow::Open({.title = kWindowTitle, .width = options->width, .height = options->height}, error);
    if (window) renderer = Engine::SdlRenderer::ForWindow(window->sdlWindow(), screenshot, error);
    if (!renderer) {
      std::cout << "clawrun: cannot open a window (" << error << "), running headless\n";
      window.reset();
      headless = true;
    }
  }
  if (headless) {
    Engine::Screen::SetSize(options->width > 0 ? options->width : Engine::ViewSettings::DefaultScreenWidth,
                            options->height > 0 ? options->height : Engine::ViewSettings::DefaultScreenHeight);
    // Headless frames are drawn only when one is to be written.
    if (screenshot) {
      renderer = Engine::SdlRenderer::Offscreen(Engine::Screen::width(), Engine::Screen::height(), error);
      if (!renderer) screenshotError = error;
    }
  }
  if (renderer) Engine::Screen::SetRenderer(renderer.get());
  if (screenshot && renderer && options->frames == 1) renderer->CaptureNextFrame(options->screenshot);
  // Captures the last frame: asked for when the one before it has run.
  auto afterFrame = [&](int frame) {
    if (screenshot && renderer && frame == options->frames - 1) renderer->CaptureNextFrame(options->screenshot);
  };

  if (headless) {
    for (frames = 0; frames < options->frames; ++frames) {
      Engine::Application::Step(kFrameSeconds);
      afterFrame(frames + 1);
    }
  } else {
    if (auto audio = Engine::SdlAudioDevice::Open(error)) {
      Engine::AudioDevice::Install(std::move(audio));
    } else {
      Engine::Debug::Log("no sound: " + error, Engine::LogType::Warning);
    }
    Engine::Input::SetSource(&input);
    frames = Engine::SdlRunLoop::Run({.input = &input,
                                      .screenHeight = window->height(),
                                      .maxFrames = options->framesGiven || screenshot ? options->frames : 0,
                                      .afterFrame = afterFrame});
  }
  if (screenshot && renderer) {
    if (frames < options->frames || renderer->capturePending()) {
      screenshotError = "the run ended before its last frame";
    } else {
      screenshotError = renderer->lastCaptureError();
    }
  }

  GameDataProxy& record = PlayerManager::PlayerData();
  std::cout << "clawrun: ran " << frames << " frames "
            << (headless ? std::string("headless")
                         : "in a window of " + std::to_string(window->width()) + "x" + std::to_string(window->height()))
            << " in scene '"
            << Engine::SceneManager::GetActiveScene().name() << "'\n"
            << "  player '" << record.Nickname().value_or("") << "', level " << record.Level() << ", gold "
            << record.Gold() << ", diamonds " << record.Diamond() << "\n"
            << "  chapter " << record.CurrentChapter() << ", hero " << record.SelectedHeroId() << ", session "
            << record.CurrentSessionCount() << ", saves " << record.SaveCount() << "\n"
            << "  save at " << storePath << "\n";
  if (screenshot && screenshotError.empty()) std::cout << "  screenshot at " << options->screenshot << "\n";

  Engine::Application::Quit();
  Engine::PlayerPrefs::Flush();
  Engine::Application::Shutdown();
  // The back ends go before SDL does.
  Engine::Input::SetSource(nullptr);
  Engine::Screen::SetRenderer(nullptr);
  Engine::AudioDevice::Install(nullptr);
  renderer.reset();
  window.reset();
  SDL_Quit();
  if (screenshot && !screenshotError.empty()) {
    std::cerr << "clawrun: cannot write the screenshot " << options->screenshot << ": " << screenshotError << "\n";
    return 1;
  }
  return 0;
}
