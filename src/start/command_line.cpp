/*
 * Turns the program's arguments into either an exit code or a screen mode for the run.
 * TakeCommandLine hands them to ParseCommandLine, which prints nothing and only returns its
 * findings, then acts on the answer: it prints a text and gives a code, or sets
 * fullScreenForThisRun. That variable has to be set before LoadSettings runs, which reads it while
 * the engine is set up.
 */
#include "start/command_line.h"

#include <iostream>

#include "start/settings.h"

namespace {

// Differs from the 1 that RunProgram answers when the engine or the folders fail.
constexpr int kUsageError = 2;

// Leaves the screen mode empty, so a --windowed read before --help is dropped.
CommandLine Only(CommandLine::Action action, std::string refusal = {}) {
  return {.action = action, .fullScreen = std::nullopt, .refusal = std::move(refusal)};
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string_view>& arguments) {
  CommandLine line;
  for (const auto argument : arguments) {
    // Returning ends the scan, so of --help and --version the first one given decides.
    if (argument == "--help" || argument == "-h") return Only(CommandLine::Action::ShowHelp);
    if (argument == "--version") return Only(CommandLine::Action::ShowVersion);
    if (argument == "--windowed")
      line.fullScreen = false;
    else if (argument == "--fullscreen")
      line.fullScreen = true;
    else if (argument.starts_with("-"))
      return Only(CommandLine::Action::Refuse, "unknown option '" + std::string(argument) + "'");
    else
      return Only(CommandLine::Action::Refuse,
                  "unexpected argument '" + std::string(argument) + "'");
  }
  return line;
}

std::string HelpText() {
  return "Usage: vantrel [OPTION]\n"
         "A casual puzzle game: steer the UFO along the links, light every diamond,\n"
         "three of one kind at a time.\n"
         "\n"
         "  --windowed     play in a window this time (settings.ini is left as it is)\n"
         "  --fullscreen   play full screen this time (settings.ini is left as it is)\n"
         "  --help         show this help and end\n"
         "  --version      show the version and end\n"
         "\n"
         "Keys: the arrows move the UFO, Backspace takes a step back, R restarts the\n"
         "level, Escape opens the play screen's menu, Enter presses the focused\n"
         "button, Alt+F4 quits at once without saving.\n"
         "Gamepad: d-pad or left stick = arrows, A = Enter, B = Backspace,\n"
         "Start = the play screen's Menu, Back = R.\n"
         "\n"
         "Players, records and settings are kept in the game folder when it is\n"
         "writable, otherwise in $XDG_DATA_HOME/vantrel (players and records) and\n"
         "$XDG_CONFIG_HOME/vantrel/settings.ini.\n";
}

std::string VersionText() { return "vantrel " VANTREL_VERSION "\n"; }

std::optional<int> TakeCommandLine(int argc, const char* const* argv) {
  // Skips the program's name; with argc 0 there is none, and the range stays empty instead of
  // starting past its end.
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const CommandLine line = ParseCommandLine(arguments);
  switch (line.action) {
    case CommandLine::Action::ShowHelp:
      std::cout << HelpText();
      return 0;
    case CommandLine::Action::ShowVersion:
      std::cout << VersionText();
      return 0;
    case CommandLine::Action::Refuse:
      std::cerr << "vantrel: " << line.refusal << "\nTry 'vantrel --help'.\n";
      return kUsageError;
    case CommandLine::Action::Play:
      break;
  }
  // Assigned even when empty; LoadSettings then keeps the mode it worked out from settings.ini and
  // the desktop size.
  fullScreenForThisRun = line.fullScreen;
  return std::nullopt;
}
