/*
 * Checks how program arguments become a decision, first in ParseCommandLine alone and then in
 * TakeCommandLine, which acts on it. TakeCommandLine returns an exit code when the program should
 * end and nullopt when the game should go on. In the second case it leaves the chosen screen mode
 * in fullScreenForThisRun, where LoadSettings picks it up.
 */
#include "start/command_line.h"

#include <gtest/gtest.h>

#include "start/start_test.h"

namespace {

using Action = CommandLine::Action;

TEST(CommandLineParse, OptionsAndTheirOrder) {
  struct Case {
    std::vector<std::string_view> arguments;
    Action action;
    std::optional<bool> fullScreen;
  };
  // Arguments are read from left to right, and help, version or a refusal ends the reading:
  // "--version --bogus" shows the version, "--bogus --version" is refused. Those results carry no
  // screen mode, even when a valid one came first.
  const Case cases[] = {
      {{}, Action::Play, std::nullopt},
      {{"--windowed"}, Action::Play, false},
      {{"--fullscreen"}, Action::Play, true},
      {{"--fullscreen", "--windowed"}, Action::Play, false},  // the later one wins
      {{"--windowed", "--help"}, Action::ShowHelp, std::nullopt},
      {{"-h"}, Action::ShowHelp, std::nullopt},
      {{"--version", "--bogus"}, Action::ShowVersion, std::nullopt},
      {{"--bogus", "--version"}, Action::Refuse, std::nullopt},
      {{"--Windowed"}, Action::Refuse, std::nullopt},
      {{"-"}, Action::Refuse, std::nullopt},
      {{"level07"}, Action::Refuse, std::nullopt},
      {{""}, Action::Refuse, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto line = ParseCommandLine(c.arguments);
    const auto shown = testing::PrintToString(c.arguments);
    EXPECT_EQ(line.action, c.action) << shown;
    EXPECT_EQ(line.fullScreen, c.fullScreen) << shown;
    EXPECT_EQ(line.refusal.empty(), c.action != Action::Refuse) << shown;
  }
}

TEST(CommandLineParse, ARefusalNamesTheArgument) {
  // A leading dash decides which of the two messages is used.
  EXPECT_EQ(ParseCommandLine({"--full"}).refusal, "unknown option '--full'");
  EXPECT_EQ(ParseCommandLine({"x y"}).refusal, "unexpected argument 'x y'");
}

using TakeCommandLineTest = StartTest;

TEST_F(TakeCommandLineTest, HelpAndVersionEndTheProgramWithoutTouchingTheRunsMode) {
  // A valid mode stands before --help, so a mode stored too early would show up in
  // fullScreenForThisRun below.
  const char* help[] = {"vantrel", "--fullscreen", "--help"};
  testing::internal::CaptureStdout();
  EXPECT_EQ(TakeCommandLine(3, help), 0);
  const std::string shown = testing::internal::GetCapturedStdout();
  EXPECT_TRUE(shown.starts_with("Usage: vantrel [OPTION]\n")) << shown;
  for (const char* option : {"--windowed", "--fullscreen", "--version", "Gamepad"})
    EXPECT_NE(shown.find(option), std::string::npos) << option;
  EXPECT_FALSE(fullScreenForThisRun.has_value());

  const char* version[] = {"vantrel", "--version"};
  testing::internal::CaptureStdout();
  EXPECT_EQ(TakeCommandLine(2, version), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), VersionText());
  EXPECT_TRUE(VersionText().starts_with("vantrel ")) << VersionText();
}

TEST_F(TakeCommandLineTest, ARefusedLineEndsWithTheUsageCodeOnStandardError) {
  const char* argv[] = {"vantrel", "--fulscreen"};
  testing::internal::CaptureStderr();
  EXPECT_EQ(TakeCommandLine(2, argv), 2);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "vantrel: unknown option '--fulscreen'\nTry 'vantrel --help'.\n");
}

TEST_F(TakeCommandLineTest, APlayLineKeepsTheRunsModeForLoadSettings) {
  const char* windowed[] = {"vantrel", "--windowed"};
  EXPECT_EQ(TakeCommandLine(2, windowed), std::nullopt);
  EXPECT_EQ(fullScreenForThisRun, false);
  const char* bare[] = {"vantrel"};
  // The bare line must clear the false left by the call before it, not just leave the mode alone.
  EXPECT_EQ(TakeCommandLine(1, bare), std::nullopt);
  EXPECT_EQ(fullScreenForThisRun, std::nullopt);
  EXPECT_EQ(TakeCommandLine(0, bare), std::nullopt);  // no program name at all
}

}  // namespace
