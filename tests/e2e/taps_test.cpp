// Keys tapped so quickly that they are down and up again before the next
// tick still act in play, as held ones do.
#include <gtest/gtest.h>

#include <string>

#include "game_run.h"
#include "level_path.h"
#include "omega_api.h"
#include "script.h"

namespace e2e {
namespace {

constexpr const char* kTraceFile = "trace.txt";

TEST(Taps, AKeyTappedBetweenTwoTicksActsInPlay) {
  const struct {
    const char* what;
    int vk;
    const char* shows;  // the question it opens
  } cases[] = {
      {"Escape", OE_KeyEscape, "exit to main menu?"},
      {"R", OE_KeyR, "want to restart?"},
  };
  for (const auto& c : cases) {
    const GameFolder game(std::string("tap_") + c.what);
    Script script = ToLevelOne(kTraceFile);
    const RunResult run = RunScript(game.path(), script.Tap(c.vk).Settle().Close().Text());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(ReadText(game.path() / kTraceFile).find(c.shows), std::string::npos) << c.what;
  }
}

}  // namespace
}  // namespace e2e
