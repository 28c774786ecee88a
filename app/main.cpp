// The game's entry point: it boots the engine with the start scene, brings the player record up
// from the user's preference store and runs in a window until it is closed (or for --frames N);
// without a display, or with --headless, it steps a few frames of simulated time instead. Both
// end with a short summary. --screenshot writes the last frame: the window's own, read back from
// its renderer, or headless through the software renderer.
// In a window (and for a screenshot) ads and purchases show their services' stand-in screens.
//
// Exit status: 0 all saved; 2 bad arguments; 3 the content cannot be used; 4 the save folder is
// held by another process; 5 the save cannot be opened (or its folder cannot be used); 6 the run
// ends with unsaved progress; 7 the screenshot could not be written; 8 the layout of --layout
// cannot be instanced.
//
// --layout NAME --screenshot FILE instances that one layout on an empty screen and writes the
// frame, touching no save. --claw plays claw board rounds alone (in a window, or headless for
// --frames with --screenshot), touching no save.
//
// --fight [--chapter N] [--hero ID] [--after SECONDS] plays one chapter's battles with the wave
// fight alone (a fresh player in memory, no save touched) until it is won or lost, or for the
// given seconds of game time headless; --screenshot writes the last frame.
#include <SDL2/SDL.h>

#include <chrono>
#include <cmath>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Assets/Resources.h"
#include "Audio/AudioDevice.h"
#include "Core/Application.h"
#include "Core/SceneManager.h"
#include "Framework/IAP/StandInStoreCatalogue.h"
#include "Framework/Managers/StartupTables.h"
#include "Framework/Utils/DebugUtils.h"
#include "Game/GameManager.h"
#include "Main/GameManager/HeroManager.h"
#include "Main/GameManager/PlayerManager.h"
#include "Main/MainController.h"
#include "Framework/Utils/RandomUtils.h"
#include "Input/Input.h"
#include "Render/NullRenderer.h"
#include "Render/Screen.h"
#include "Render/ViewSettings.h"
#include "Scenes/ClawPlayScene.h"
#include "Scenes/FightScene.h"
#include "Scenes/GameScenes.h"
#include "Scenes/StandAloneFight.h"
#include "Scenes/LayoutViewer.h"
#include "Scenes/SceneNames.h"
#include "Sdl/SdlAudioDevice.h"
#include "Sdl/SdlInputSource.h"
#include "Sdl/SdlRenderer.h"
#include "Sdl/SdlRunLoop.h"
#include "Sdl/SdlWindow.h"
#include "StandIn/StandInScreens.h"
#include "Storage/PreferenceStore.h"
#include "Storage/SaveFolderLock.h"

namespace {

constexpr int kExitBadArguments = 2;
constexpr int kExitBadContent = 3;
constexpr int kExitSaveInUse = 4;
constexpr int kExitSaveUnreadable = 5;
constexpr int kExitUnsaved = 6;
constexpr int kExitScreenshotFailed = 7;
constexpr int kExitBadLayout = 8;
// Frames a shown layout runs before its picture: its sprites come a frame after it.
constexpr int kLayoutSettleFrames = 3;
// Frames a layout may take to load before the viewer gives up.
constexpr int kLayoutLoadFrames = 600;
// Frames a headless --claw run steps unless told: the first board has fallen and come to rest.
constexpr int kClawFrames = 300;

constexpr const char* kGameFolder = "clawrun";
constexpr const char* kStoreFile = "prefs.sqlite";
constexpr int kDefaultFrames = 10;
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr const char* kContentVariable = "CLAWRUN_CONTENT_DIR";
constexpr int kMaxSide = 8192;
constexpr const char* kWindowTitle = "ClawRun";
// A headless fight without --after stops at its end or after this much game time.
constexpr float kFightLimitSeconds = 900.0f;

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
  std::string layout;  // --layout: show this layout alone
  bool fight = false;  // --fight: the wave fight alone
  std::int64_t chapter = 1;
  std::int64_t hero = 1;
  float after = 0.0f;  // 0: until the fight ends
  bool claw = false;   // --claw: play claw board rounds alone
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
    } else if (arg == "--layout") {
      auto v = value();
      if (!v || v->empty()) {
        std::cerr << "clawrun: --layout needs a layout's name\n";
        return std::nullopt;
      }
      options.layout = std::string(*v);
    } else if (arg == "--fight") {
      options.fight = true;
    } else if (arg == "--chapter" || arg == "--hero") {
      auto v = value();
      std::int64_t id = 0;
      if (!v || !ParseNumber(*v, id) || id < 1) {
        std::cerr << "clawrun: " << arg << " needs a whole number of at least 1\n";
        return std::nullopt;
      }
      (arg == "--chapter" ? options.chapter : options.hero) = id;
    } else if (arg == "--after") {
      auto v = value();
      double seconds = 0.0;
      if (!v || !ParseNumber(*v, seconds) || seconds <= 0.0 || seconds > kFightLimitSeconds) {
        std::cerr << "clawrun: --after needs seconds above 0, at most " << kFightLimitSeconds << "\n";
        return std::nullopt;
      }
      options.after = static_cast<float>(seconds);
    } else if (arg == "--claw") {
      options.claw = true;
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
               "       clawrun --layout NAME --screenshot FILE [--size WxH] [--frames N]\n"
               "       clawrun --claw [--headless] [--frames N] [--screenshot FILE] [--size WxH] [--seed N]\n"
               "       clawrun --fight [--chapter N] [--hero ID] [--after SECONDS] [--headless]\n"
               "               [--screenshot FILE] [--size WxH]\n"
               "  --headless     run without a window (also when there is no display)\n"
               "  --frames N     frames to run before exiting (default: a window runs until closed,\n"
               "                 headless runs 10). The session is counted, and a new player set up,\n"
               "                 on the second frame: with 1 frame the game starts and stops without\n"
               "                 counting a session\n"
               "  --screenshot FILE\n"
               "                 write the last frame to FILE as PNG (with or without a display)\n"
               "  --size WxH     window (or headless frame) size in pixels (default: 720x1280 scaled\n"
               "                 to fit the display)\n"
               "  --seed N       seed of the game's random generator\n"
               "  --data-dir DIR folder of the save (default $XDG_DATA_HOME/clawrun or ~/.local/share/clawrun);\n"
               "                 one game at a time may use it\n"
               "  --fight        play one chapter's battles with the fight alone, a fresh player in memory\n"
               "                 (no save touched), until won or lost; in a window until closed\n"
               "  --chapter N, --hero ID\n"
               "                 the chapter and hero of --fight (default 1 and 1)\n"
               "  --after SECONDS\n"
               "                 a headless --fight stops after this much game time (for a screenshot)\n"
               "  --verbose      print what the game loads and its log to standard error\n"
               "  --layout NAME  instance only the layout content/layouts/NAME.json on an empty screen\n"
               "                 (720x1280 unless --size) and write its frame to the --screenshot file\n"
               "                 after N frames (default 3); no save is touched\n"
               "  --claw         play claw board rounds alone: hold to charge, drag to aim, release to\n"
               "                 drop (headless it steps N frames, default 300); no save is touched\n"
               "The content folder (tables, settings) is the build's; "
            << kContentVariable << " names another.\n"
               "Exit status: 0 saved, 2 bad arguments, 3 content unusable, 4 save in use by another game,\n"
               "5 save unreadable (or its folder unusable), 6 progress left unsaved, 7 screenshot not written,\n"
               "8 layout cannot be instanced.\n";
}

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The engine goes first, then the back ends it drew and listened with, then SDL itself.
void ShutDown(std::unique_ptr<Engine::SdlRenderer>& renderer, std::unique_ptr<Engine::SdlWindow>* window = nullptr) {
  Engine::Application::Quit();
  Engine::Application::Shutdown();
  Engine::Input::SetSource(nullptr);
  Engine::Screen::SetRenderer(nullptr);
  Engine::AudioDevice::Install(nullptr);
  renderer.reset();
  if (window) window->reset();
  SDL_Quit();
}

// The chapter a player's game goes into from the menu, until the menu has its battle page.
constexpr std::int64_t kPlayedChapter = 1;

// Once the start-up has set the player up, and each time the menu comes up again after a run,
// the game goes on into the battle scene and starts a run of the played chapter with the
// player's hero. (The start scene hands over to no menu yet.)
void EnterBattleFromMenu(int& menusSeen, bool& entered) {
  if (Engine::SceneManager::IsLoading()) return;
  MainController* controller = MainController::ExistingInstance();
  if (controller == nullptr) return;
  const std::string& scene = Engine::SceneManager::GetActiveScene().name();
  const bool startDone = !entered && scene == SceneNames::Start && PlayerManager::PlayerData().IsInit();
  const bool menuAgain = scene == SceneNames::Menu && controller->MenuLoadCount() > menusSeen;
  if (!startDone && !menuAgain) return;
  entered = true;
  menusSeen = controller->MenuLoadCount();
  controller->CurrentStatus = MainController::Status::Game;
  Engine::SceneManager::LoadSceneAsync(SceneNames::Battle, [] {
    GameManager::Instance()->StartRun(HeroManager::Instance()->GetSelectedHero(), kPlayedChapter, false);
  });
}

// The --layout run: the layout alone in the viewer's scene, drawn by the software renderer.
int ViewLayout(const Options& options) {
  if (options.screenshot.empty()) {
    std::cerr << "clawrun: --layout needs --screenshot FILE\n";
    return kExitBadArguments;
  }
  Engine::Screen::SetSize(options.width > 0 ? options.width : static_cast<int>(Engine::ViewSettings::ReferenceWidth),
                          options.height > 0 ? options.height : static_cast<int>(Engine::ViewSettings::ReferenceHeight));
  std::string error;
  auto renderer = Engine::SdlRenderer::Offscreen(Engine::Screen::width(), Engine::Screen::height(), error);
  if (!renderer) {
    std::cerr << "clawrun: cannot write the screenshot " << options.screenshot << ": " << error << "\n";
    return kExitScreenshotFailed;
  }
  Engine::Screen::SetRenderer(renderer.get());
  LayoutViewer::Show(options.layout);
  for (int i = 0; i < kLayoutLoadFrames && LayoutViewer::state() == LayoutViewer::State::Loading; ++i) {
    Engine::Application::Step(kFrameSeconds);
  }
  int status = 0;
  if (LayoutViewer::state() != LayoutViewer::State::Shown) {
    std::cerr << "clawrun: cannot instance the layout " << options.layout << ": "
              << (LayoutViewer::failure().empty() ? std::string("it did not load") : LayoutViewer::failure()) << "\n";
    status = kExitBadLayout;
  } else {
    const int frames = options.framesGiven ? options.frames : kLayoutSettleFrames;
    for (int i = 1; i < frames; ++i) Engine::Application::Step(kFrameSeconds);
    renderer->CaptureNextFrame(options.screenshot);
    Engine::Application::Step(kFrameSeconds);
    error = renderer->capturePending() ? "the frame was not drawn" : renderer->lastCaptureError();
    if (!error.empty()) {
      std::cerr << "clawrun: cannot write the screenshot " << options.screenshot << ": " << error << "\n";
      status = kExitScreenshotFailed;
    } else {
      std::cout << "clawrun: layout " << options.layout << " drawn at " << Engine::Screen::width() << "x"
                << Engine::Screen::height() << " to " << options.screenshot << "\n";
    }
  }
  ShutDown(renderer);
  return status;
}

// The --claw run: the claw board alone in its own scene, on a record in memory.
int PlayClaw(const Options& options) {
  Engine::PlayerPrefs::Install(Engine::MakeMemoryPreferenceStore());
  const bool headless = options.headless || Engine::SdlWindow::NoDisplay();
  const bool screenshot = !options.screenshot.empty();
  const int frames = options.framesGiven ? options.frames : (headless ? kClawFrames : 0);
  std::string error;
  std::unique_ptr<Engine::SdlWindow> window;
  std::unique_ptr<Engine::SdlRenderer> renderer;
  Engine::NullRenderer nullRenderer;
  Engine::SdlInputSource input;
  if (headless) {
    Engine::Screen::SetSize(options.width > 0 ? options.width : Engine::ViewSettings::DefaultScreenWidth,
                            options.height > 0 ? options.height : Engine::ViewSettings::DefaultScreenHeight);
    if (screenshot) renderer = Engine::SdlRenderer::Offscreen(Engine::Screen::width(), Engine::Screen::height(), error);
  } else {
    window = Engine::SdlWindow::Open({.title = kWindowTitle, .width = options.width, .height = options.height}, error);
    if (window) renderer = Engine::SdlRenderer::ForWindow(window->sdlWindow(), error);
  }
  if ((screenshot || !headless) && !renderer) {
    std::cerr << "clawrun: cannot draw the claw board: " << error << "\n";
    return screenshot ? kExitScreenshotFailed : kExitBadArguments;
  }
  Engine::Screen::SetRenderer(renderer ? static_cast<Engine::Renderer*>(renderer.get()) : &nullRenderer);
  ClawPlayScene::Show();
  auto afterFrame = [&](int frame) {
    if (screenshot && frame == frames - 1) renderer->CaptureNextFrame(options.screenshot);
  };
  int ran = 0;
  if (headless) {
    for (ran = 0; ran < frames; ++ran) {
      Engine::Application::Step(kFrameSeconds);
      afterFrame(ran + 1);
    }
  } else {
    Engine::Input::SetSource(&input);
    ran = Engine::SdlRunLoop::Run({.input = &input, .maxFrames = frames, .afterFrame = afterFrame});
  }
  int status = 0;
  if (!ClawPlayScene::failure().empty()) {
    std::cerr << "clawrun: " << ClawPlayScene::failure() << "\n";
    status = kExitBadLayout;
  } else if (screenshot) {
    error = ran < frames || renderer->capturePending() ? "the run ended before its last frame" : renderer->lastCaptureError();
    if (!error.empty()) {
      std::cerr << "clawrun: cannot write the screenshot " << options.screenshot << ": " << error << "\n";
      status = kExitScreenshotFailed;
    } else {
      std::cout << "clawrun: claw board drawn after " << ran << " frames to " << options.screenshot << "\n";
    }
  }
  ShutDown(renderer, &window);
  return status;
}

// The --fight run: the wave fight alone on a fresh player kept in memory. Headless it steps
// game time until the fight ends (or --after); in a window it runs until the window closes.
int RunFight(const Options& options) {
  Engine::PlayerPrefs::Install(Engine::MakeMemoryPreferenceStore());
  GameScenes::RegisterAll();
  FightScene::Register(options.chapter, options.hero);
  Engine::SceneManager::LoadSceneAsync(FightScene::SceneName);

  const bool screenshot = !options.screenshot.empty();
  bool headless = options.headless || Engine::SdlWindow::NoDisplay();
  std::string error;
  std::unique_ptr<Engine::SdlWindow> window;
  std::unique_ptr<Engine::SdlRenderer> renderer;
  Engine::SdlInputSource input;
  if (!headless) {
    window = Engine::SdlWindow::Open({.title = kWindowTitle, .width = options.width, .height = options.height}, error);
    if (window) renderer = Engine::SdlRenderer::ForWindow(window->sdlWindow(), error);
    if (!renderer) {
      window.reset();
      headless = true;
    }
  }
  if (headless) {
    Engine::Screen::SetSize(options.width > 0 ? options.width : Engine::ViewSettings::DefaultScreenWidth,
                            options.height > 0 ? options.height : Engine::ViewSettings::DefaultScreenHeight);
    if (screenshot) renderer = Engine::SdlRenderer::Offscreen(Engine::Screen::width(), Engine::Screen::height(), error);
    if (screenshot && !renderer) {
      std::cerr << "clawrun: cannot write the screenshot " << options.screenshot << ": " << error << "\n";
      return kExitScreenshotFailed;
    }
  }
  Engine::NullRenderer nullRenderer;
  Engine::Screen::SetRenderer(renderer ? static_cast<Engine::Renderer*>(renderer.get()) : &nullRenderer);

  auto running = [] {
    const StandAloneFight* driver = FightScene::Driver();
    return !driver || driver->outcome() == StandAloneFight::Outcome::Running;
  };
  int frames = 0;
  if (headless) {
    const float limit = options.after > 0.0f ? options.after : kFightLimitSeconds;
    const int last = static_cast<int>(std::lround(limit / kFrameSeconds));
    for (frames = 0; frames < last && (options.after > 0.0f || running()); ++frames) {
      if (screenshot && frames == last - 1) renderer->CaptureNextFrame(options.screenshot);
      Engine::Application::Step(kFrameSeconds);
    }
    if (screenshot && renderer->capturePending()) {
      // The fight ended before the last frame: the picture is the frame after its end.
      renderer->CaptureNextFrame(options.screenshot);
      Engine::Application::Step(kFrameSeconds);
    }
  } else {
    if (auto audio = Engine::SdlAudioDevice::Open(error)) Engine::AudioDevice::Install(std::move(audio));
    Engine::Input::SetSource(&input);
    frames = Engine::SdlRunLoop::Run({.input = &input, .maxFrames = options.framesGiven ? options.frames : 0,
                                      .afterFrame = [&](int frame) {
                                        if (screenshot && frame == options.frames - 1)
                                          renderer->CaptureNextFrame(options.screenshot);
                                      }});
  }
  std::string screenshotError;
  if (screenshot && renderer) screenshotError = renderer->capturePending() ? "the frame was not drawn"
                                                                            : renderer->lastCaptureError();
  const StandAloneFight* driver = FightScene::Driver();
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.1f", static_cast<double>(static_cast<float>(frames) * kFrameSeconds));
  std::cout << "clawrun: fight of " << frames << " frames (" << seconds << " s of game time): "
            << (driver ? driver->Summary() : std::string("the stage could not be built")) << "\n";
  if (screenshot && screenshotError.empty()) std::cout << "  screenshot at " << options.screenshot << "\n";
  ShutDown(renderer, &window);
  if (screenshot && !screenshotError.empty()) {
    std::cerr << "clawrun: cannot write the screenshot " << options.screenshot << ": " << screenshotError << "\n";
    return kExitScreenshotFailed;
  }
  return driver ? 0 : kExitBadLayout;
}

}  // namespace

int main(int argc, char** argv) {
  const auto mainStarted = std::chrono::steady_clock::now();
  auto options = ParseOptions(argc, argv);
  if (!options) return kExitBadArguments;
  if (options->help) {
    PrintHelp();
    return 0;
  }
  if (options->verbose) {
    DebugUtils::SetSink([](DebugUtils::Level level, const std::string& message) {
      std::cerr << "[" << DebugUtils::LevelName(level) << "] " << message << "\n";
    });
  }
  auto verbose = [&](const std::string& line) {
    if (options->verbose) std::cerr << "clawrun: " << line << "\n";
  };
  if (options->seed) RandomUtils::Seed(*options->seed);
  if (!options->layout.empty()) return ViewLayout(*options);
  if (options->claw) return PlayClaw(*options);

  // The tables first: a start on broken content would set a new player up from missing rows and
  // save that for good, so nothing of the save is touched before they all load.
  auto started = std::chrono::steady_clock::now();
  StartupTables content;
  if (auto problem = content.Check()) {
    const std::string& root = Engine::Resources::ContentRoot();
    const char* variable = std::getenv(kContentVariable);
    const bool named = variable != nullptr && *variable != '\0';
    // A line about the folder itself names it already.
    std::string where;
    if (problem->find(root) == std::string::npos) {
      where = " (content folder " + root + (named ? std::string(", named by ") + kContentVariable : "") + ")";
    } else if (named) {
      where = std::string(" (named by ") + kContentVariable + ")";
    }
    std::cerr << "clawrun: cannot start: " << *problem << where << "\n";
    return kExitBadContent;
  }
  // The checked tables are the ones the game runs on: each is read and parsed once.
  content.HandOver();
  verbose("content from " + Engine::Resources::ContentRoot() + ": every table and language file checked in " +
          std::to_string(static_cast<int>(MillisecondsSince(started))) + " ms");

  if (options->fight) return RunFight(*options);

  const std::string folder = options->dataDir.empty() ? Engine::UserDataFolder(kGameFolder) : options->dataDir;
  const std::string storePath = (std::filesystem::path(folder) / kStoreFile).string();
  Engine::SaveFolderLock::Refusal refusal;
  auto lock = Engine::SaveFolderLock::Acquire(folder, refusal);
  if (!lock) {
    std::cerr << "clawrun: the save folder " << folder << " cannot be used: " << refusal.reason;
    if (refusal.holder) std::cerr << " (process " << *refusal.holder << " holds it)";
    std::cerr << "; the save was not touched\n";
    // Only another game's hold is "in use"; a folder that cannot hold the lock is a save that
    // cannot be opened.
    return refusal.heldByAnother ? kExitSaveInUse : kExitSaveUnreadable;
  }

  started = std::chrono::steady_clock::now();
  try {
    Engine::PlayerPrefs::Install(Engine::MakeSqlitePreferenceStore(storePath));
  } catch (const Engine::UnwritableStoreError& e) {
    std::cerr << "clawrun: the save at " << storePath << " cannot be written (" << e.what() << ").\n"
              << "  The save file is damaged or read-only, and the game left it untouched. If it is\n"
              << "  read-only, make it writable; to start afresh, move it aside, for example\n"
              << "  mv '" << storePath << "' '" << storePath << ".damaged', and run the game again.\n";
    return kExitSaveUnreadable;
  } catch (const Engine::DamagedStoreError& e) {
    std::cerr << "clawrun: the save at " << storePath << " is damaged (" << e.what() << ").\n"
              << "  The game left the file untouched. To start afresh, move it aside, for example\n"
              << "  mv '" << storePath << "' '" << storePath << ".damaged', and run the game again.\n";
    return kExitSaveUnreadable;
  } catch (const std::exception& e) {
    std::cerr << "clawrun: cannot open the save at " << storePath << ": " << e.what() << "\n";
    return kExitSaveUnreadable;
  }
  verbose("save " + storePath + " opened in " + std::to_string(static_cast<int>(MillisecondsSince(started))) +
          " ms");
  // Told once per run of failures; the state stays in memory and every later save retries it.
  Engine::PlayerPrefs::SetFlushFailureHandler([storePath](const std::string& reason) {
    std::cerr << "clawrun: the game could not be saved to " << storePath << ": " << reason
              << "; progress is kept in memory and saving is tried again\n";
  });

  started = std::chrono::steady_clock::now();
  // The local billing stand-in sells the build's products.
  StandInStoreCatalogue::Fill();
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
    // The same renderer with or without a screenshot, so the picture is the frame a player sees.
    if (window) renderer = Engine::SdlRenderer::ForWindow(window->sdlWindow(), error);
    if (renderer) verbose("drawing with SDL's " + renderer->name() + " renderer");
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
  // A headless run without a picture draws into the recording renderer, so the screens still
  // make their textures and load their sprites as they do in a window.
  Engine::NullRenderer nullRenderer;
  Engine::Screen::SetRenderer(renderer ? static_cast<Engine::Renderer*>(renderer.get()) : &nullRenderer);
  // Where a player sees the game, an ad plays until closed and a purchase waits for the store's
  // dialog; a headless run without a picture keeps the services' automatic endings.
  if (!headless || screenshot) Sdk::StandInScreens::Install();
  if (screenshot && renderer && options->frames == 1) renderer->CaptureNextFrame(options->screenshot);
  int menusSeen = 0;
  bool enteredBattle = false;
  // Captures the last frame: asked for when the one before it has run.
  auto afterFrame = [&](int frame) {
    EnterBattleFromMenu(menusSeen, enteredBattle);
    if (frame == 1) {
      char elapsed[32];
      std::snprintf(elapsed, sizeof elapsed, "%.2f", MillisecondsSince(mainStarted));
      verbose(std::string("first frame ") + elapsed + " ms after the start of main");
    }
    if (screenshot && renderer && frame == options->frames - 1) renderer->CaptureNextFrame(options->screenshot);
  };

  if (headless) {
    for (frames = 0; frames < options->frames; ++frames) {
      Engine::Application::Step(kFrameSeconds);
      afterFrame(frames + 1);
    }
  } else {
    // Without a sound card the game plays on silently on the null device.
    if (auto audio = Engine::SdlAudioDevice::Open(error)) {
      Engine::AudioDevice::Install(std::move(audio));
    } else {
      verbose("no sound: " + error);
    }
    Engine::Input::SetSource(&input);
    frames = Engine::SdlRunLoop::Run({.input = &input,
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
  verbose(std::to_string(frames) + " frames stepped in " +
          std::to_string(static_cast<int>(MillisecondsSince(started))) + " ms");

  GameDataProxy& record = PlayerManager::PlayerData();
  std::cout << "clawrun: ran " << frames << " frames "
            << (headless ? std::string("headless")
                         : "in a window of " + std::to_string(window->width()) + "x" + std::to_string(window->height()))
            << " in scene '"
            << Engine::SceneManager::GetActiveScene().name() << "'\n"
            << "  player '" << record.Nickname().value_or("") << "', level " << record.Level() << ", gold "
            << record.Gold() << ", diamonds " << record.Diamond() << "\n"
            << "  chapter " << record.CurrentChapter() << ", hero " << record.SelectedHeroId() << ", session "
            << record.CurrentSessionCount() << ", record saved " << record.SaveCount() << " times in all\n"
            << "  save at " << storePath << "\n";
  if (screenshot && screenshotError.empty()) std::cout << "  screenshot at " << options->screenshot << "\n";

  ShutDown(renderer, &window);
  // After the last hook: whatever quitting and tearing down wrote is saved too.
  const bool saved = Engine::PlayerPrefs::Flush();
  if (!saved || Engine::PlayerPrefs::HasUnsavedChanges()) {
    std::cerr << "clawrun: progress of this run is not saved: "
              << Engine::PlayerPrefs::SaveProblem().value_or("the save refused it") << "\n";
    return kExitUnsaved;
  }
  if (screenshot && !screenshotError.empty()) {
    std::cerr << "clawrun: cannot write the screenshot " << options->screenshot << ": " << screenshotError << "\n";
    return kExitScreenshotFailed;
  }
  return 0;
}
