// The real program in a real window, on an X server of the test's own.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "game_run.h"
#include "omega_api.h"
#include "x_session.h"

namespace {
namespace fs = std::filesystem;
using window_test::Seconds;

constexpr int kDisplayLostExitCode = 74;
// Generous for a sanitizer build on a busy machine; only a hang takes longer.
const Seconds kStartLimit{60};

// A game folder whose last player is Ann, whose profile the game makes at start.
class RealWindow : public testing::Test {
 protected:
  void SetUp() override {
    if (!window_test::XvfbInstalled())
      GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb): no real window to test in";
    server = window_test::XServer::Start(game.path());
    ASSERT_TRUE(server) << "Xvfb did not start";
    std::ofstream(game.path() / "Data/PLAYERS/Last.dat") << "Ann";
  }

  // Starts the game and waits until it runs its loop with Ann loaded (the
  // loop catches SIGHUP, which nothing else in the program does); then the
  // profile files are removed, so that only a save brings them back.
  void StartGame() {
    const fs::path profile = game.path() / "Data/PLAYERS/Ann.dat";
    fs::remove(profile);
    gameProcess.emplace(
        std::vector<std::string>{(game.path() / "vantrel").string()}, game.path(),
        // Mesa's GL, loaded for the self-test and unloaded again, leaves
        // allocations that the leak checker can no longer name; the
        // headless end-to-end runs check the program's own leaks.
        std::vector<std::string>{"DISPLAY=" + server->display(), "SDL_AUDIODRIVER=dummy",
                                 "ASAN_OPTIONS=detect_leaks=0"},
        game.path() / "game.log");
    ASSERT_TRUE(gameProcess->started());
    window = window_test::WaitForWindow(server->display(), "Vantrel", kStartLimit);
    ASSERT_NE(window, 0u) << e2e::ReadText(game.path() / "game.log");
    const pid_t pid = gameProcess->pid();
    ASSERT_TRUE(window_test::WaitUntil([pid] { return window_test::CatchesSignal(pid, SIGHUP); },
                                       kStartLimit))
        << e2e::ReadText(game.path() / "game.log");
    startProfile = e2e::ReadText(profile);
    ASSERT_EQ(startProfile.size(), 16u);
    fs::remove(game.path() / "Data/PLAYERS/Last.dat");
    fs::remove(profile);
  }

  void ExpectAnnSaved() {
    EXPECT_EQ(e2e::ReadText(game.path() / "Data/PLAYERS/Last.dat"), "Ann");
    EXPECT_EQ(e2e::ReadText(game.path() / "Data/PLAYERS/Ann.dat"), startProfile);
  }

  e2e::GameFolder game{"window"};
  std::optional<window_test::XServer> server;
  std::optional<window_test::Child> gameProcess;
  unsigned long window = 0;
  std::string startProfile;
};

TEST_F(RealWindow, ALostDisplayEndsTheGameAtOnceWithThePlayerSaved) {
  StartGame();
  server->process().Signal(SIGKILL);
  const auto exitCode = gameProcess->WaitAtMost(Seconds(2));
  ASSERT_TRUE(exitCode) << "the game still runs 2 s after its display went away";
  EXPECT_EQ(*exitCode, kDisplayLostExitCode);
  ExpectAnnSaved();
  EXPECT_NE(e2e::ReadText(game.path() / "game.log").find("connection to the display was lost"),
            std::string::npos);
}

TEST_F(RealWindow, TheCloseButtonAndTheEndingSignalsSaveThePlayer) {
  const struct {
    const char* how;
    int signal;  // 0: the window's close button
  } cases[] = {{"close button", 0}, {"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}, {"SIGHUP", SIGHUP}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    StartGame();
    if (c.signal)
      gameProcess->Signal(c.signal);
    else
      ASSERT_TRUE(window_test::SendCloseRequest(server->display(), window));
    const auto exitCode = gameProcess->WaitAtMost(Seconds(10));
    ASSERT_TRUE(exitCode) << "still running 10 s later\n"
                          << e2e::ReadText(game.path() / "game.log");
    EXPECT_EQ(*exitCode, 0) << e2e::ReadText(game.path() / "game.log");
    ExpectAnnSaved();
    gameProcess.reset();
  }
}

// The pixels of the window once it has shown something and kept it for a
// second and a half (the start screen before the menu lasts ten ticks).
std::vector<uint32_t> StillPicture(const std::string& display, unsigned long window) {
  constexpr auto kLook = std::chrono::milliseconds(250);
  constexpr int kSameLooks = 6;
  std::vector<uint32_t> last, now;
  int same = 0;
  window_test::WaitUntil(
      [&] {
        std::this_thread::sleep_for(kLook);
        now = window_test::WindowPixels(display, window);
        const bool shown = std::ranges::any_of(now, [](uint32_t pixel) { return pixel != 0; });
        same = shown && std::exchange(last, now) == now ? same + 1 : 0;
        return same >= kSameLooks;
      },
      Seconds(30));
  return now;
}

// The still main menu sends the display nothing new; where the pointer was,
// and where another window covered it, it must still be drawn again.
TEST_F(RealWindow, TheMenuIsDrawnAgainWhereThePointerAndACoveringWindowLeftIt) {
  StartGame();
  const std::string& display = server->display();
  constexpr int kEmptyX = 60, kEmptyY = 300, kElsewhereX = 600, kElsewhereY = 360;
  ASSERT_TRUE(window_test::MovePointer(display, window, kEmptyX, kEmptyY));
  const auto before = StillPicture(display, window);
  ASSERT_EQ(before.size(), 1024u * 768u);
  ASSERT_TRUE(window_test::MovePointer(display, window, kElsewhereX, kElsewhereY));
  EXPECT_NE(StillPicture(display, window), before) << "the pointer did not move";
  ASSERT_TRUE(window_test::MovePointer(display, window, kEmptyX, kEmptyY));
  EXPECT_EQ(StillPicture(display, window), before) << "the pointer's trail stayed";
  ASSERT_TRUE(window_test::CoverScreenFor(display, Seconds(0.5)));
  EXPECT_EQ(StillPicture(display, window), before) << "the covered part stayed blank";
}

// Under Xvfb GL is always Mesa drawing on the processor; a driver path that
// leads nowhere makes creating a context raise an X protocol error.
TEST_F(RealWindow, TheAcceleratedVariantDeclinesGlOnTheProcessorAndSurvivesABrokenDriver) {
  for (const char* driverPath : {"", "/nonexistent"}) {
    SCOPED_TRACE(driverPath);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      setenv("DISPLAY", server->display().c_str(), 1);
      if (*driverPath) setenv("LIBGL_DRIVERS_PATH", driverPath, 1);
      void* library = dlopen(GAME_DIR "/libOMEGA_GL.so", RTLD_NOW | RTLD_LOCAL);
      const auto test =
          library ? reinterpret_cast<decltype(&OE_Test)>(dlsym(library, "OE_Test")) : nullptr;
      _exit(test ? (test(16, 0) ? 1 : 0) : 2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: answered true, 2: library not loaded";
  }
}

}  // namespace
