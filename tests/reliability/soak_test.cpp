// A long run of random input under the sanitizers: seeded key presses and
// holds, mouse moves and clicks (half of them on the screens' buttons, so the
// game gets around all of its screens), typed text, for at least kSoakTicks
// ticks. Every run must end cleanly. When the random input quits the game the
// next run starts it again, so the ticks add up across runs; a shot every
// kMarkTicks ticks tells how far a run got.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>

#include "buttons.h"
#include "game_run.h"
#include "omega_api.h"
#include "script.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

constexpr int kSoakTicks = 20000;
constexpr int kMarkTicks = 500;
constexpr int kMaxRuns = 60;
constexpr unsigned kSeed = 20261218;
constexpr int kScreenWidth = 1024, kScreenHeight = 768;

constexpr std::array kKeys{OE_KeyLeft,      OE_KeyRight, OE_KeyUp,    OE_KeyDown,
                           OE_KeyBackspace, OE_KeyR,     OE_KeyEnter, OE_KeyEscape};
constexpr std::array kButtons{kDialogOk,      kAdventure,    kOptions,  kHelp,        kExit,
                              kOptionsCancel, kOptionsApply, kHelpOk,   kQuestionYes, kMapPlay,
                              kLevelMapMenu,  kPlayMenu,     kResultsOk};

class RandomInput {
 public:
  explicit RandomInput(unsigned seed) : random_(seed) {}

  // One random action and the ticks it takes.
  void Act(Script& script) {
    switch (Below(10)) {
      case 0:
      case 1:
        script.Press(Key());
        break;
      case 2:
      case 3:
        script.Hold(Key(), 1 + Below(12));
        break;
      case 4:
      case 5:
      case 6:
        script.Click(Below(2) ? Button() : Rect{Below(kScreenWidth), Below(kScreenHeight), 1, 1});
        break;
      case 7:
        script.Type(Text());
        break;
      default:
        script.Tick(1 + Below(20));
    }
  }

 private:
  int Below(int count) { return std::uniform_int_distribution(0, count - 1)(random_); }
  int Key() { return kKeys[Below(kKeys.size())]; }

  // A point somewhere on a button.
  Rect Button() {
    const Rect& button = kButtons[Below(kButtons.size())];
    return {button.x + Below(button.w), button.y + Below(button.h), 1, 1};
  }

  // Up to 8 characters: printable ASCII, quotes and backslashes among them,
  // and Windows-1251 letters.
  std::string Text() {
    std::string text;
    for (int length = 1 + Below(8); length > 0; --length) {
      if (Below(4) == 0) {
        constexpr char kHex[] = "0123456789ABCDEF";
        const int byte = 0xC0 + Below(0x40);
        text += std::string("\\x") + kHex[byte / 16] + kHex[byte % 16];
        continue;
      }
      const char c = static_cast<char>(' ' + Below(95));
      if (c == '"' || c == '\\') text += '\\';
      text += c;
    }
    return text;
  }

  std::mt19937 random_;
};

// A script of at least `ticks` ticks with a shot mark_N.png after each kMarkTicks.
Script RandomScript(RandomInput& input, int ticks) {
  Script script;
  for (int mark = 1; (mark - 1) * kMarkTicks < ticks; ++mark) {
    while (script.Ticks() < mark * kMarkTicks) input.Act(script);
    script.Shot("mark_" + std::to_string(mark) + ".png");
  }
  return script.Close();
}

// The ticks up to the last mark the run reached.
int TicksReached(const fs::path& folder, const Script& script) {
  int reached = 0;
  for (int mark = 1; fs::exists(folder / ("mark_" + std::to_string(mark) + ".png")); ++mark)
    reached = mark * kMarkTicks;
  return std::min(reached, script.Ticks());
}

TEST(Soak, RandomInputOnEveryScreenEndsCleanly) {
  RandomInput input(kSeed);
  int ticks = 0, runs = 0;
  long peakRssKb = 0;
  while (ticks < kSoakTicks && runs < kMaxRuns) {
    const GameFolder game("soak_" + std::to_string(runs));
    const Script script = RandomScript(input, kSoakTicks - ticks);
    const RunResult run =
        RunScript(game.path(), script.Text(), {}, kRunLimit, {"OMP_WAIT_POLICY=passive"});
    ++runs;
    ASSERT_EQ(run.exitCode, 0) << "run " << runs << " of seed " << kSeed << ":\n" << run.output;
    ticks += TicksReached(game.path(), script);
    peakRssKb = std::max(peakRssKb, run.peakRssKb);
  }
  EXPECT_GE(ticks, kSoakTicks) << "in " << runs << " runs";
  std::cout << "soak of seed " << kSeed << ": " << ticks << " ticks in " << runs
            << " runs, peak RSS " << peakRssKb / 1024 << " MB\n";
}

}  // namespace
}  // namespace e2e
