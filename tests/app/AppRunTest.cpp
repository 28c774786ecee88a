// The game program itself, run as a player would: under a virtual display of its own it opens
// its window, draws the start scene with its loading overlay and writes a screenshot; without
// one it says so and still writes the frame through the software renderer.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../sdl/SdlTestSupport.h"

extern char** environ;

namespace SdlTests {
namespace {

namespace fs = std::filesystem;

// The loading overlay's colours, from the art's palette: the backdrop (ink), the card (panel,
// drawn with a light-to-dark sweep, here at its middle), the empty track (bar, darkened), the
// fill (leaf, at its middle row), the title (gold) and the loading line (white).
constexpr Rgba kBackdrop{29, 26, 46, 255};
constexpr Rgba kCard{73, 77, 114, 255};
constexpr Rgba kTrack{69, 72, 96, 255};
constexpr Rgba kFill{115, 189, 113, 255};
constexpr Rgba kTitle{242, 193, 78, 255};
constexpr Rgba kWhite{255, 255, 255, 255};

struct GameRun {
  int status = -1;
  std::string output;
};

// What the game's environment needs in this build (the sanitizer build's preloaded helper).
#ifndef CLAWRUN_APP_ENV
#define CLAWRUN_APP_ENV ""
#endif

// Runs the game with `args` (and `env` before it, as "NAME=value ..."); its standard output.
GameRun RunGame(const std::string& env, const std::string& args) {
  const std::string command = env + " " CLAWRUN_APP_ENV " '" CLAWRUN_APP_PATH "' " + args + " 2>&1";
  GameRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  std::array<char, 512> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe) != nullptr) run.output += buffer.data();
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::string FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= dirs.size()) {
    const std::size_t end = std::min(dirs.find(':', start), dirs.size());
    const fs::path candidate = fs::path(dirs.substr(start, end - start)) / name;
    if (!candidate.empty() && access(candidate.c_str(), X_OK) == 0) return candidate.string();
    start = end + 1;
  }
  return {};
}

// A virtual X display with the number given. Servers left to pick a free number themselves race
// for the low ones when several start at once (other test runs on the machine), and one that
// loses can take the winner's socket with it; a number of our own keeps each server apart.
class VirtualDisplay {
 public:
  VirtualDisplay(const std::string& server, int number) {
    int fds[2];
    if (pipe(fds) != 0) return;
    const std::string fd = std::to_string(fds[1]);
    std::vector<std::string> args = {server, ":" + std::to_string(number), "-displayfd", fd, "-screen", "0",
                                     "1280x1024x24", "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const int spawned = posix_spawn(&pid_, server.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
      pid_ = -1;
      close(fds[0]);
      return;
    }
    // The server writes its display number once it accepts clients (or closes on failure, as
    // when the number is taken).
    char buffer[32] = {};
    const ssize_t n = read(fds[0], buffer, sizeof(buffer) - 1);
    close(fds[0]);
    if (n > 0) display_ = ":" + std::string(buffer, static_cast<std::size_t>(n - (buffer[n - 1] == '\n' ? 1 : 0)));
  }
  ~VirtualDisplay() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  // Empty when the server did not start.
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

class AppRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("clawrun-app-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Args(const std::string& more) const {
    return "--data-dir '" + (dir_ / "save").string() + "' --screenshot '" + shot().string() + "' " + more;
  }
  fs::path shot() const { return dir_ / "frame.png"; }

  // The screenshot shows the start scene under its loading overlay: its backdrop reaches every
  // corner of the frame.
  void ExpectStartScene(int width, int height) const {
    Picture picture(shot().string());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture.width(), width);
    EXPECT_EQ(picture.height(), height);
    for (auto [x, y] : {std::pair{0, 0}, std::pair{width - 1, 0}, std::pair{0, height - 1}, std::pair{width - 1, height - 1}}) {
      EXPECT_TRUE(Near(picture.At(x, y), kBackdrop)) << x << ", " << y << ": " << Describe(picture.At(x, y));
    }
  }

  fs::path dir_;
};

// The renderer a verbose window run says it draws with; empty when it says none.
std::string DrawnWith(const std::string& output) {
  const std::string mark = "drawing with SDL's ";
  const std::size_t at = output.find(mark);
  if (at == std::string::npos) return {};
  const std::size_t start = at + mark.size();
  return output.substr(start, output.find('\n', start) - start);
}

// The screenshot of a window run is that window's frame: drawn by the renderer the window
// draws with when no screenshot is asked for.
TEST_F(AppRunTest, OpensItsWindowUnderAVirtualDisplayDrawsAndQuitsCleanly) {
  const std::string server = FindOnPath("Xvfb");
  if (server.empty()) GTEST_SKIP() << "Xvfb not found (scripts/setup.sh installs the xvfb package)";
  // A number taken by another server, or a server refusing the game, gets a new server on
  // another number: the case stays about the game, not about the server's start.
  GameRun run;
  GameRun plain;
  bool started = false;
  for (int attempt = 0; attempt < 5; ++attempt) {
    VirtualDisplay x(server, 1000 + (static_cast<int>(getpid()) + attempt * 7919) % 30000);
    if (x.display().empty()) continue;
    started = true;
    const std::string env = "DISPLAY=" + x.display() + " SDL_AUDIODRIVER=dummy";
    run = RunGame(env, Args("--frames 5 --size 360x640 --verbose"));
    if (run.output.find("no display found") != std::string::npos) continue;
    plain = RunGame(env, "--data-dir '" + (dir_ / "save").string() + "' --frames 5 --size 360x640 --verbose");
    break;
  }
  ASSERT_TRUE(started) << "Xvfb did not start";
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("ran 5 frames in a window of 360x640"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("screenshot at"), std::string::npos) << run.output;
  ExpectStartScene(360, 640);
  EXPECT_EQ(plain.status, 0) << plain.output;
  EXPECT_NE(DrawnWith(run.output), "") << run.output;
  EXPECT_EQ(DrawnWith(run.output), DrawnWith(plain.output)) << plain.output;
}

TEST_F(AppRunTest, WithoutADisplaySaysSoAndStillWritesTheFrame) {
  const GameRun run = RunGame("env -u DISPLAY -u WAYLAND_DISPLAY", Args("--frames 2"));
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("no display found, running headless"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("ran 2 frames headless"), std::string::npos) << run.output;
  ExpectStartScene(720, 1280);
}

TEST_F(AppRunTest, HeadlessFramesTakeTheSizeAskedForAndBadSizesAreRefused) {
  const GameRun run = RunGame("", Args("--headless --frames 1 --size 90x160"));
  EXPECT_EQ(run.status, 0) << run.output;
  ExpectStartScene(90, 160);

  for (const char* size : {"720", "0x100", "100x", "axb", "100x100000"}) {
    const GameRun bad = RunGame("", Args(std::string("--headless --size ") + size));
    EXPECT_EQ(bad.status, 2) << size;
    EXPECT_NE(bad.output.find("--size needs"), std::string::npos) << bad.output;
  }
}

// Pixels of the picture's box [x0, x1) x [y0, y1) within `tolerance` of `colour`.
int CountNear(const Picture& picture, Rgba colour, int tolerance, int x0, int y0, int x1, int y1) {
  int count = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) count += Near(picture.At(x, y), colour, tolerance) ? 1 : 0;
  }
  return count;
}

TEST_F(AppRunTest, TheStartSceneShowsTheLoadingOverlayWithItsBarPartFilled) {
  // 36 frames of a 60th: the overlay has been up for about 0.6 s, so its bar is a little over
  // half full.
  const GameRun run = RunGame("", Args("--headless --frames 36"));
  ASSERT_EQ(run.status, 0) << run.output;
  ExpectStartScene(720, 1280);
  Picture picture(shot().string());
  ASSERT_TRUE(picture);

  // Points of the 720x1280 frame (rows from the top): the card is centred 40 px above the
  // middle, the track at the frame's middle row, 520 px wide, its fill 504 px from x 108.
  struct Point {
    const char* what;
    int x, y;
    Rgba colour;
    int tolerance;
  };
  for (const Point& p : {Point{"backdrop above the card", 360, 200, kBackdrop, 3},
                         Point{"backdrop below the card", 360, 1000, kBackdrop, 3},
                         Point{"card beside the track", 80, 600, kCard, 12},
                         Point{"fill near the track's start", 150, 640, kFill, 14},
                         Point{"fill before the middle", 300, 640, kFill, 14},
                         Point{"empty track near its end", 580, 640, kTrack, 8}}) {
    EXPECT_TRUE(Near(picture.At(p.x, p.y), p.colour, p.tolerance))
        << p.what << " at " << p.x << ", " << p.y << ": " << Describe(picture.At(p.x, p.y)) << ", expected "
        << Describe(p.colour);
  }
  // The title in gold and the loading line in white, each where it belongs and nowhere else.
  EXPECT_GT(CountNear(picture, kTitle, 12, 140, 470, 580, 570), 3000) << "the title";
  EXPECT_GT(CountNear(picture, kWhite, 12, 250, 695, 470, 735), 300) << "the loading line";
  EXPECT_EQ(CountNear(picture, kTitle, 12, 0, 0, 720, 400), 0) << "gold above the card";
}

TEST_F(AppRunTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
  const GameRun run = RunGame("", "--headless --frames 1 --data-dir '" + (dir_ / "save").string() +
                                  "' --screenshot '" + (dir_ / "missing" / "frame.png").string() + "'");
  EXPECT_EQ(run.status, 7) << run.output;
  EXPECT_NE(run.output.find("cannot write the screenshot"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace SdlTests
