// The real program built with the thread sanitizer, from the menu to the map,
// into play and back to the menu again and again: each way the music changes
// between the menu's MIDI song and the XM player's thread. Any race the
// sanitizer reports ends the program with its exit code.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>

#include "buttons.h"
#include "game_run.h"
#include "record_bytes.h"
#include "script.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

constexpr int kCycles = 100;
constexpr int kPlayTicks = 30;

Script MenuPlayCycles(int cycles) {
  Script script;
  script.Tick(kStartScreenTicks).Settle();
  for (int cycle = 0; cycle < cycles; ++cycle) {
    script.Click(kAdventure).Settle().Click(kMapPlay).Settle().Tick(kPlayTicks);
    script.Click(kPlayMenu).Settle().Click(kQuestionYes).Settle();
  }
  return script.Click(kExit).Settle().Click(kQuestionYes).Tick();
}

TEST(ThreadSanitizer, MenuPlayCyclesRaceNowhere) {
  const GameFolder game("tsan_cycles");
  const fs::path& folder = game.path();
  for (const char* file : {"vantrel", "libOMEGA_GL.so", "libOMEGA_DX.so"})
    fs::copy_file(fs::path(TSAN_GAME_DIR) / file, folder / file,
                  fs::copy_options::overwrite_existing);
  std::ofstream(folder / "Data/PLAYERS/Last.dat", std::ios::binary) << "Ann";
  std::ofstream(folder / "Data/PLAYERS/Ann.dat", std::ios::binary) << ProfileBytes(1, 0, 3, 1);

  const RunResult run =
      RunScript(folder, MenuPlayCycles(kCycles).Text(), {}, kRunLimit,
                {"TSAN_OPTIONS=halt_on_error=1 exitcode=66 suppressions=" SOURCE_DIR
                 "/tests/reliability/tsan.supp"});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output.find("ThreadSanitizer"), std::string::npos) << run.output;
  std::cout << kCycles << " menu - play cycles under the thread sanitizer\n";
}

}  // namespace
}  // namespace e2e
