// The program's command line: --help, --version, and the screen mode of one
// run (--windowed, --fullscreen) that leaves settings.ini as it is.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct CommandLine {
  enum class Action { Play, ShowHelp, ShowVersion, Refuse };
  Action action = Action::Play;
  // The full-screen switch for this run only; empty keeps the settings' own.
  std::optional<bool> fullScreen;
  std::string refusal;  // why the line was refused
};

// Reads the arguments after the program's name. A later screen-mode option
// overrides an earlier one; --help and --version win over everything else
// given with them.
CommandLine ParseCommandLine(const std::vector<std::string_view>& arguments);

std::string HelpText();
std::string VersionText();

// Parses argv. Answers the exit code when the program ends here (help,
// version, a refused line); otherwise stores the run's screen mode for
// LoadSettings and answers nothing.
std::optional<int> TakeCommandLine(int argc, const char* const* argv);
