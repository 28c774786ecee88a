// The game's entry point. For now the game runs headless: it boots the engine with the start
// scene, brings the player record up from the user's preference store, steps a few frames and
// prints a short summary.
//
// Exit status: 0 all saved; 2 bad arguments; 3 the content cannot be used; 4 the save folder is
// held by another process; 5 the save cannot be opened; 6 the run ends with unsaved progress.
#include <chrono>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "Assets/Resources.h"
#include "Core/Application.h"
#include "Core/SceneManager.h"
#include "Framework/IAP/StandInStoreCatalogue.h"
#include "Framework/Managers/StartupTables.h"
#include "Framework/Utils/DebugUtils.h"
#include "Main/GameManager/PlayerManager.h"
#include "Framework/Utils/RandomUtils.h"
#include "Scenes/GameScenes.h"
#include "Scenes/SceneNames.h"
#include "Storage/PreferenceStore.h"
#include "Storage/SaveFolderLock.h"

namespace {

constexpr int kExitBadArguments = 2;
constexpr int kExitBadContent = 3;
constexpr int kExitSaveInUse = 4;
constexpr int kExitSaveUnreadable = 5;
constexpr int kExitUnsaved = 6;

constexpr const char* kGameFolder = "clawrun";
constexpr const char* kStoreFile = "prefs.sqlite";
constexpr int kDefaultFrames = 10;
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr const char* kContentVariable = "CLAWRUN_CONTENT_DIR";

struct Options {
  int frames = kDefaultFrames;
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
      // The only mode for now; accepted so scripts can already say it.
    } else if (arg == "--verbose") {
      options.verbose = true;
    } else if (arg == "--frames") {
      auto v = value();
      if (!v || !ParseNumber(*v, options.frames) || options.frames < 1) {
        std::cerr << "clawrun: --frames needs a whole number of at least 1\n";
        return std::nullopt;
      }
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
  std::cout << "usage: clawrun [--headless] [--frames N] [--seed N] [--data-dir DIR] [--verbose]\n"
               "  --frames N     frames to step before exiting (default 10). The session is counted,\n"
               "                 and a new player set up, on the second frame: with 1 frame the game\n"
               "                 starts and stops without counting a session\n"
               "  --seed N       seed of the game's random generator\n"
               "  --data-dir DIR folder of the save (default $XDG_DATA_HOME/clawrun or ~/.local/share/clawrun);\n"
               "                 one game at a time may use it\n"
               "  --verbose      print what the game loads and its log to standard error\n"
               "The content folder (tables, settings) is the build's; "
            << kContentVariable << " names another.\n"
               "Exit status: 0 saved, 2 bad arguments, 3 content unusable, 4 save in use by another game,\n"
               "5 save unreadable, 6 progress left unsaved.\n";
}

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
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

  // The tables first: a start on broken content would set a new player up from missing rows and
  // save that for good, so nothing of the save is touched before they all load.
  auto started = std::chrono::steady_clock::now();
  if (auto problem = StartupTables::FirstProblem()) {
    std::cerr << "clawrun: cannot start: " << *problem << " (content folder " << Engine::Resources::ContentRoot()
              << ")\n";
    return kExitBadContent;
  }
  verbose("content from " + Engine::Resources::ContentRoot() + ": every table checked in " +
          std::to_string(static_cast<int>(MillisecondsSince(started))) + " ms");

  const std::string folder = options->dataDir.empty() ? Engine::UserDataFolder(kGameFolder) : options->dataDir;
  const std::string storePath = (std::filesystem::path(folder) / kStoreFile).string();
  Engine::SaveFolderLock::Refusal refusal;
  auto lock = Engine::SaveFolderLock::Acquire(folder, refusal);
  if (!lock) {
    std::cerr << "clawrun: the save folder " << folder << " cannot be used: " << refusal.reason;
    if (refusal.holder) std::cerr << " (process " << *refusal.holder << " holds it)";
    std::cerr << "; the save was not touched\n";
    return kExitSaveInUse;
  }

  started = std::chrono::steady_clock::now();
  try {
    Engine::PlayerPrefs::Install(Engine::MakeSqlitePreferenceStore(storePath));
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
  Engine::Application::StepFrames(options->frames, kFrameSeconds);
  verbose(std::to_string(options->frames) + " frames stepped in " +
          std::to_string(static_cast<int>(MillisecondsSince(started))) + " ms");

  GameDataProxy& record = PlayerManager::PlayerData();
  std::cout << "clawrun: ran " << options->frames << " frames headless in scene '"
            << Engine::SceneManager::GetActiveScene().name() << "'\n"
            << "  player '" << record.Nickname().value_or("") << "', level " << record.Level() << ", gold "
            << record.Gold() << ", diamonds " << record.Diamond() << "\n"
            << "  chapter " << record.CurrentChapter() << ", hero " << record.SelectedHeroId() << ", session "
            << record.CurrentSessionCount() << ", record saved " << record.SaveCount() << " times in all\n"
            << "  save at " << storePath << "\n";

  Engine::Application::Quit();
  Engine::Application::Shutdown();
  // After the last hook: whatever quitting and tearing down wrote is saved too.
  const bool saved = Engine::PlayerPrefs::Flush();
  if (!saved || Engine::PlayerPrefs::HasUnsavedChanges()) {
    std::cerr << "clawrun: progress of this run is not saved: "
              << Engine::PlayerPrefs::SaveProblem().value_or("the save refused it") << "\n";
    return kExitUnsaved;
  }
  return 0;
}
