// The game on a machine whose sound goes through ALSA, with or without a card.
#include <gtest/gtest.h>

#include <string>

#include "game_run.h"
#include "script.h"

namespace e2e {
namespace {

int Count(const std::string& text, const std::string& part) {
  int count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Without a card libasound would explain its failure in a dozen lines, twice;
// the game says once that it plays on in silence.
TEST(SoundDevice, TryingAlsaLeavesOneLineAtMost) {
  const GameFolder game("alsa");
  Script script;
  const RunResult run = RunScript(game.path(), script.Tick(30).Close().Text(), {}, kRunLimit,
                                  {"SDL_AUDIODRIVER=alsa"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(Count(run.output, "ALSA lib"), 0) << run.output;
  EXPECT_LE(Count(run.output, "no sound device"), 1) << run.output;
}

}  // namespace
}  // namespace e2e
