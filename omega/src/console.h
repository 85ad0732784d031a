// The debug console: a command line with editing and a short history, and a
// log of what was run. Commands are matched by their first word, without
// regard to ASCII case; the text after it is the argument.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "omega_api.h"

namespace omega {

class Console {
 public:
  static constexpr std::size_t kHistoryLength = 16;
  static constexpr std::size_t kLogLength = 12;

  struct Style {
    OE_Font font = nullptr;
    int32_t x = 0, y = 0;
    int32_t backAlpha = 155;
    uint32_t color = 0xffffff;
    int32_t textAlpha = 255;
  };

  void SetEnabled(bool on);
  bool enabled() const { return enabled_; }
  bool open() const { return open_; }
  void Toggle() { open_ = enabled_ && !open_; }

  void Register(std::string_view name, OE_Proc command);
  void Register(std::string_view name, OE_TextProc command);
  // Runs `line` as if typed and confirmed.
  void Execute(std::string_view line);

  // Editing keys by virtual-key code: Enter, Backspace, Delete, Left, Right,
  // Home, End, Up and Down (history), Escape (clears the line).
  void Key(int vk);
  void Type(std::string_view cp1251);

  const std::string& line() const { return line_; }
  std::size_t caret() const { return caret_; }
  const std::deque<std::string>& log() const { return log_; }

  Style style;

 private:
  void AddLog(std::string text);
  void Remember(std::string_view line);
  void Recall(int direction);

  bool enabled_ = false, open_ = false;
  std::map<std::string, std::variant<OE_Proc, OE_TextProc>> commands_;  // by lower-case name
  std::string line_;
  std::size_t caret_ = 0;
  std::deque<std::string> history_;
  std::size_t recalled_ = 0;  // history_.size() while editing a new line
  std::deque<std::string> log_;
};

}  // namespace omega
