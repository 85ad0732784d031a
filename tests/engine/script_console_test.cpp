/*
 * Tests the script parser and the console as plain objects, without starting the engine. The
 * parser turns text into a list of typed commands and stops at the first bad line, keeping the
 * commands before it and an error with the line number. The console edits a line, splits it into a
 * command name and an argument, and records history and messages that the tests read back.
 */
#include <gtest/gtest.h>

#include <string>

#include "console.h"
#include "script.h"

namespace {

TEST(Script, ReadsEveryCommand) {
  // Comments and blank lines give no command, and a carriage return or spaces around a command are
  // ignored, so these lines yield twelve commands.
  const auto script = omega::ParseScript(
      "# a comment\n"
      "\n"
      "tick\n"
      "tick 5\r\n"
      "key press 13\n"
      "mouse move 10 -3\n"
      "mouse click right\n"
      "mouse down left\n"
      "text \"Ann \\\"A\\\" \\\\ \\xCE\\xEA\\r\"\n"
      "console \"load level01\"\n"
      "shot out.png\n"
      "trace t.txt\n"
      "trace off\n"
      "  close  \n");
  ASSERT_EQ(script.error, "");
  const auto& c = script.commands;
  ASSERT_EQ(c.size(), 12u);
  // A tick without a number counts as one.
  EXPECT_EQ(std::get<omega::TickCommand>(c[0]).count, 1);
  EXPECT_EQ(std::get<omega::TickCommand>(c[1]).count, 5);
  EXPECT_EQ(std::get<omega::KeyCommand>(c[2]).action, omega::Action::Press);
  EXPECT_EQ(std::get<omega::KeyCommand>(c[2]).vk, 13);
  EXPECT_EQ(std::get<omega::MoveCommand>(c[3]).y, -3);
  EXPECT_EQ(std::get<omega::ButtonCommand>(c[4]).button, 2);
  EXPECT_EQ(std::get<omega::ButtonCommand>(c[5]).action, omega::Action::Down);
  // \x escapes name Windows-1251 bytes, and the command holds UTF-8: the bytes CE EA become the
  // four bytes D0 9E D0 BA.
  EXPECT_EQ(std::get<omega::TextCommand>(c[6]).utf8, "Ann \"A\" \\ \xD0\x9E\xD0\xBA\r");
  EXPECT_EQ(std::get<omega::ConsoleCommand>(c[7]).utf8, "load level01");
  EXPECT_EQ(std::get<omega::ShotCommand>(c[8]).file, "out.png");
  EXPECT_EQ(std::get<omega::TraceCommand>(c[9]).file, "t.txt");
  // "trace off" is stored as a trace to an empty file name.
  EXPECT_EQ(std::get<omega::TraceCommand>(c[10]).file, "");
  EXPECT_TRUE(std::holds_alternative<omega::CloseCommand>(c[11]));
}

TEST(Script, StopsAtTheFirstLineItCannotRead) {
  const struct {
    const char* line;
    const char* error;
  } cases[] = {
      {"jump", "line 2: unknown command \"jump\""},
      {"tick x", "line 2: expected a number, found \"x\""},
      {"tick 2 3", "line 2: unexpected text at the end"},
      {"key hold 13", "line 2: unknown action \"hold\""},
      {"mouse press left", "line 2: unknown action \"press\""},
      {"mouse down middle", "line 2: unknown button \"middle\""},
      {"text Ann", "line 2: expected a quoted text"},
      {"text \"Ann", "line 2: unterminated text"},
      {"text \"\\q\"", "line 2: unknown escape"},
      {"text \"\\xC\"", "line 2: \\x needs two hex digits"},
  };
  for (const auto& c : cases) {
    const auto script = omega::ParseScript(std::string("tick\n") + c.line + "\ntick\n");
    EXPECT_EQ(script.error, c.error) << c.line;
    EXPECT_EQ(script.commands.size(), 1u) << c.line;
  }
}

// The registered commands are lambdas without captures and report through these.
std::string gArgument;
int gRuns = 0;

TEST(Console, RunsCommandsByTheirFirstWordWithTheRestAsArgument) {
  omega::Console console;
  console.Register("quit", [] { ++gRuns; });
  console.Register("load", [](const char* argument) { gArgument = argument; });
  console.Execute("QUIT");
  EXPECT_EQ(gRuns, 1);
  // Spaces between name and argument are skipped, but those at the end belong to the argument.
  console.Execute("load   level07 b ");
  EXPECT_EQ(gArgument, "level07 b ");
  console.Execute("load");
  EXPECT_EQ(gArgument, "");
  console.Execute("nothing here");
  EXPECT_EQ(console.log().back(), "Unknown command: nothing");
  // A blank line is no command, so the last message is still the earlier one.
  console.Execute("   ");
  EXPECT_EQ(console.log().back(), "Unknown command: nothing");
}

TEST(Console, EditsTheLineAndRecallsHistory) {
  omega::Console console;
  console.Type("lod");
  // Typing inserts at the cursor: with it before the "d", "lod" becomes "load".
  console.Key(37);  // left
  console.Type("a");
  EXPECT_EQ(console.line(), "load");
  console.Key(0x24);  // home
  // Delete takes the character after the cursor and Backspace the one before it: "load" becomes
  // "oad", then "oa".
  console.Key(0x2E);  // delete
  console.Key(0x23);  // end
  console.Key(8);
  EXPECT_EQ(console.line(), "oa");
  // Enter clears the line and stores it in the history, even when it names no command.
  console.Key(13);
  EXPECT_EQ(console.line(), "");
  console.Type("second");
  console.Key(13);
  console.Key(38);  // up: the last line
  EXPECT_EQ(console.line(), "second");
  console.Key(38);
  console.Key(38);  // stays at the oldest
  EXPECT_EQ(console.line(), "oa");
  console.Key(40);
  console.Key(40);  // past the newest: an empty line
  EXPECT_EQ(console.line(), "");
  // Execute fills the history as well, without any typing.
  for (int i = 0; i < 40; ++i) {
    std::string line = "x";
    line += std::to_string(i);
    console.Execute(line);
  }
  // Goes further up than the history is long, to land on its oldest line. Of x0 to x39 the last 16
  // begin at 39 - 15 = 24.
  for (std::size_t i = 0; i < omega::Console::kHistoryLength + 5; ++i) console.Key(38);
  EXPECT_EQ(console.line(), "x24");  // only the last 16 are kept
  EXPECT_EQ(console.log().size(), omega::Console::kLogLength);
}

TEST(Console, OpensOnlyWhenActive) {
  omega::Console console;
  console.Toggle();
  EXPECT_FALSE(console.open());
  console.SetEnabled(true);
  console.Toggle();
  EXPECT_TRUE(console.open());
  // Disabling also closes a console that is open.
  console.SetEnabled(false);
  EXPECT_FALSE(console.open());
}

}  // namespace
