// A long run of random input under the sanitizers: seeded key presses and
// holds, mouse moves and clicks (half of them on the screens' buttons, so the
// game gets around all of its screens), typed text, for at least kSoakTicks
// ticks, in four seeded shards side by side. Every run must end cleanly. When the random input
// quits the game the next run starts it again, so the ticks add up across runs; a shot every
// kMarkTicks ticks tells how far a run got.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "buttons.h"
#include "game_run.h"
#include "omega_api.h"
#include "script.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

constexpr int kSoakTicks = 20000;
// Seeds kSeed, kSeed + 1, ... each drive a quarter of the ticks side by side.
constexpr int kShards = 4;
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

struct Shard {
  int ticks = 0, runs = 0;
  long peakRssKb = 0;
  std::string fault;  // the output of a run that did not end cleanly
};

// kSoakTicks / kShards ticks of one seed's input, in as many runs as it takes.
Shard Soak(unsigned seed) {
  RandomInput input(seed);
  Shard shard;
  while (shard.ticks < kSoakTicks / kShards && shard.runs < kMaxRuns) {
    const GameFolder game("soak_" + std::to_string(seed) + "_" + std::to_string(shard.runs));
    const Script script = RandomScript(input, kSoakTicks / kShards - shard.ticks);
    const RunResult run = RunScript(game.path(), script.Text(), {}, kRunLimit);
    ++shard.runs;
    shard.peakRssKb = std::max(shard.peakRssKb, run.peakRssKb);
    if (run.exitCode != 0) {
      shard.fault = "run " + std::to_string(shard.runs) + " of seed " + std::to_string(seed) +
                    ": exit code " + std::to_string(run.exitCode) + "\n" + run.output;
      break;
    }
    shard.ticks += TicksReached(game.path(), script);
  }
  return shard;
}

TEST(Soak, RandomInputOnEveryScreenEndsCleanly) {
  std::array<Shard, kShards> shards;
  std::vector<std::thread> threads;
  for (int i = 0; i < kShards; ++i)
    threads.emplace_back([&shards, i] { shards[i] = Soak(kSeed + static_cast<unsigned>(i)); });
  for (auto& thread : threads) thread.join();
  Shard total;
  for (const Shard& shard : shards) {
    EXPECT_EQ(shard.fault, "");
    total.ticks += shard.ticks;
    total.runs += shard.runs;
    total.peakRssKb = std::max(total.peakRssKb, shard.peakRssKb);
  }
  EXPECT_GE(total.ticks, kSoakTicks) << "in " << total.runs << " runs";
  std::cout << "soak of seeds " << kSeed << " to " << kSeed + kShards - 1 << ": " << total.ticks
            << " ticks in " << total.runs << " runs, peak RSS " << total.peakRssKb / 1024
            << " MB\n";
}

}  // namespace
}  // namespace e2e
