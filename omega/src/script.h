// The headless test driver's script: one command per line, # starts a comment.
//   tick [N]                          N update ticks (default 1), each with one frame
//   key down|up|press VK              a key by its Windows virtual-key code
//   mouse move X Y                    the cursor in the virtual screen
//   mouse down|up|click left|right
//   text "STRING"                     typed into the text entry
//   console "LINE"                    run as if typed into the console
//   shot FILE.png                     the last frame as a PNG of the window's size
//   trace FILE | trace off            start (appending) or stop the call trace
//   close                             the main loop ends
// Quoted texts are UTF-8 and may hold \" \\ \r and \xNN, NN a Windows-1251 byte.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace omega {

enum class Action { Down, Up, Press };

struct TickCommand {
  int count = 1;
};
struct KeyCommand {
  Action action;
  int vk;
};
struct MoveCommand {
  int x, y;
};
struct ButtonCommand {
  Action action;
  int button;  // Mouse_* number: 1 left, 2 right
};
struct TextCommand {
  std::string utf8;
};
struct ConsoleCommand {
  std::string utf8;
};
struct ShotCommand {
  std::string file;
};
struct TraceCommand {
  std::string file;  // empty: trace off
};
struct CloseCommand {};

using ScriptCommand = std::variant<TickCommand, KeyCommand, MoveCommand, ButtonCommand, TextCommand,
                                   ConsoleCommand, ShotCommand, TraceCommand, CloseCommand>;

struct Script {
  std::vector<ScriptCommand> commands;
  std::string error;  // "line N: ..." when a line could not be read; commands stop before it
};

Script ParseScript(std::string_view text);

}  // namespace omega
