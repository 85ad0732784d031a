// The hint in the real program: a level won by pressing H and following the
// glow. Each run replays the steps found so far, each after its H, then
// presses H once more and reads from the trace where the glow shows.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

#include "buttons.h"
#include "game_run.h"
#include "level_path.h"
#include "omega_api.h"
#include "puzzle/game_LEVEL.h"
#include "puzzle/rules.h"
#include "script.h"
#include "trace.h"

namespace e2e {
namespace {

constexpr int kGlideTicks = 8;
constexpr const char* kTraceFile = "trace.txt";

struct Cell {
  int x = 0, y = 0;
};

// The hint's glow is drawn as the hover's is, one pixel above the glows on
// the UFO and the picks: that tells it apart in the trace.
std::optional<Cell> GlowAfter(const std::string& trace, int frame, const LevelData& level) {
  const int originX = 608 - 32 * level.width, originY = 448 - 32 * level.height;
  std::istringstream lines(trace);
  int current = 0;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string call, texture;
    words >> call;
    if (call == "frame") words >> current;
    if (current < frame || call != "ASprite_Draw") continue;
    int left = 0, top = 0;
    words >> texture >> left >> top;
    if (texture == "ecircle" && (top - originY - 7) % 32 == 0 && (left - originX - 8) % 32 == 0)
      return Cell{(left - originX - 8) / 32, (top - originY - 7) / 32};
  }
  return std::nullopt;
}

char KeyToward(const Cell& from, const Cell& to) {
  for (const Direction& direction : kDirections)
    if (from.x + direction.dx == to.x && from.y + direction.dy == to.y) return direction.key;
  return 0;
}

TEST(HintEndToEnd, ALevelIsWonByPressingHAndFollowingTheGlow) {
  const LevelData level = ReadGameLevel(1);
  Cell ufo{2 * level.startColumn, 2 * level.startRow};
  std::string steps;
  for (int round = 0; round < 100; ++round) {
    const GameFolder game("hint");
    Script script = ToLevelOne(kTraceFile);
    for (const char key : steps) script.Press(OE_KeyH).Hold(ArrowKeyCode(key), kGlideTicks).Tick();
    script.Press(OE_KeyH);
    const int asked = script.Ticks();
    const RunResult run = RunScript(game.path(), script.Tick(2).Shot("hint.png").Close().Text());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    if (steps.empty()) KeepShots(game.path(), SHOT_DIR);
    const std::string trace = ReadText(game.path() / kTraceFile);
    const Trace frames(trace);

    const auto glow = GlowAfter(trace, asked, level);
    if (!glow) {
      // Only once the level is won, on its results screen.
      EXPECT_GT(
          frames.FirstFrameWith("Text_Draw font_menu ", " 352 \"Move score\" 1 0 255 0xffffff"), 0)
          << "no glow after H with " << steps;
      break;
    }
    // A tick's calls belong to the frame drawn before it.
    EXPECT_EQ(frames.FirstFrameWith("Snd_Play button ", " 0 0", asked - 2), asked - 1)
        << "the click in the tick of H";
    const char key = KeyToward(ufo, *glow);
    ASSERT_NE(key, 0) << "the glow is not next to the UFO after " << steps;
    steps.push_back(key);
    ufo = *glow;
  }
  EXPECT_EQ(steps, WinningPath(level)) << "level 1 has one winning path";
}

}  // namespace
}  // namespace e2e
