/*
 * Keeps an editable command line and runs registered procedures from it. Key and Type edit line_
 * around caret_, which stays between 0 and the line's length; Enter passes the line to Execute,
 * which records it, echoes it to the log and calls the command found under its lower-case first
 * word.
 */
#include "console.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine_state.h"

namespace omega {
namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::ranges::transform(lower, lower.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

struct CommandLine {
  std::string_view word, argument;
};

CommandLine Split(std::string_view line) {
  const auto start = line.find_first_not_of(' ');
  if (start == std::string_view::npos) return {};
  line.remove_prefix(start);
  const auto end = line.find(' ');
  if (end == std::string_view::npos) return {line, {}};
  auto argument = line.substr(end);
  argument.remove_prefix(std::min(argument.find_first_not_of(' '), argument.size()));
  return {line.substr(0, end), argument};
}

}  // namespace

void Console::SetEnabled(bool on) {
  enabled_ = on;
  open_ = open_ && on;
}

// Both overloads share one map, so a later registration under the same name, regardless of letter
// case, replaces the earlier one.
void Console::Register(std::string_view name, OE_Proc command) {
  if (command) commands_[Lower(name)] = command;
}

void Console::Register(std::string_view name, OE_TextProc command) {
  if (command) commands_[Lower(name)] = command;
}

void Console::Execute(std::string_view line) {
  const auto [word, argument] = Split(line);
  if (word.empty()) return;
  Remember(line);
  AddLog("> " + std::string(line));
  const auto found = commands_.find(Lower(word));
  if (found == commands_.end()) {
    AddLog("Unknown command: " + std::string(word));
    return;
  }
  // The argument is a view with no terminator of its own, so it is copied; the pointer a command
  // gets is good only during the call.
  const std::string argumentText(argument);
  std::visit(
      [&](auto command) {
        if constexpr (std::is_same_v<decltype(command), OE_Proc>)
          command();
        else
          command(argumentText.c_str());
      },
      found->second);
}

void Console::Key(int vk) {
  switch (vk) {
    case 13: {
      // Emptied before Execute, so a command runs with a fresh line.
      const auto entered = std::exchange(line_, {});
      caret_ = 0;
      Execute(entered);
      break;
    }
    case 8:
      if (caret_ > 0) line_.erase(--caret_, 1);
      break;
    case 0x2E:
      if (caret_ < line_.size()) line_.erase(caret_, 1);
      break;
    case 37:
      caret_ -= caret_ > 0;
      break;
    case 39:
      caret_ += caret_ < line_.size();
      break;
    case 0x24:
      caret_ = 0;
      break;
    case 0x23:
      caret_ = line_.size();
      break;
    case 38:
      Recall(-1);
      break;
    case 40:
      Recall(+1);
      break;
    case 27:
      line_.clear();
      caret_ = 0;
      break;
    default:
      break;
  }
}

void Console::Type(std::string_view cp1251) {
  for (const char c : cp1251) {
    // Without the cast, Windows-1251 letters above 127 could be negative and be dropped as control
    // characters.
    if (static_cast<unsigned char>(c) < 32) continue;
    line_.insert(caret_++, 1, c);
  }
}

void Console::AddLog(std::string text) {
  log_.push_back(std::move(text));
  if (log_.size() > kLogLength) log_.pop_front();
}

void Console::Remember(std::string_view line) {
  if (history_.empty() || history_.back() != line) history_.emplace_back(line);
  if (history_.size() > kHistoryLength) history_.pop_front();
  recalled_ = history_.size();
}

// recalled_ equal to the history's size means the blank line past the newest entry. With 3
// entries, Up goes from 3 to 2, the newest, and Down returns to 3 and clears the line.
void Console::Recall(int direction) {
  if (history_.empty()) return;
  if (direction < 0 && recalled_ > 0) --recalled_;
  if (direction > 0 && recalled_ < history_.size()) ++recalled_;
  line_ = recalled_ < history_.size() ? history_[recalled_] : std::string{};
  caret_ = line_.size();
}

}  // namespace omega
