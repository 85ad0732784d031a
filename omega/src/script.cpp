/*
 * Turns script text into a list of typed commands and stops at the first line it cannot read.
 * ParseScript cuts the lines and gives each to a LineReader, a cursor that takes words, numbers
 * and quoted texts off the left; ParseCommand chooses by the first word and reads the arguments in
 * order. Parse failures travel as std::invalid_argument up to ParseScript, which adds the line
 * number and keeps the commands read so far.
 */
#include "script.h"

#include <charconv>
#include <optional>
#include <stdexcept>

#include "input.h"

namespace omega {
namespace {

// Holds a view, not a copy: the line must outlive the reader and the words taken from it.
class LineReader {
 public:
  explicit LineReader(std::string_view line) : rest_(line) {}

  std::string_view Word() {
    SkipBlanks();
    const auto end = rest_.find_first_of(" \t");
    const auto word = rest_.substr(0, end);
    rest_.remove_prefix(word.size());
    return word;
  }

  int Number() {
    const auto word = Word();
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be the number: 12x stops early at the x, a value beyond int sets an
    // error and a leading plus is refused, while -3 passes.
    if (word.empty() || error != std::errc{} || end != word.data() + word.size())
      throw std::invalid_argument("expected a number, found \"" + std::string(word) + "\"");
    return value;
  }

  // A quoted text: its escapes resolved, \xNN as the UTF-8 of that Windows-1251 byte.
  std::string Quoted() {
    SkipBlanks();
    if (!rest_.starts_with('"')) throw std::invalid_argument("expected a quoted text");
    std::string text;
    for (std::size_t i = 1; i < rest_.size(); ++i) {
      const char c = rest_[i];
      if (c == '"') {
        rest_.remove_prefix(i + 1);
        return text;
      }
      if (c != '\\') {
        text += c;
      } else {
        // Escape answers the escape's last index and the loop steps past it: in "a\x41b" the
        // backslash is at 2, Escape(3) answers 5 and reading goes on at 6, the b.
        i = Escape(i + 1, text);
      }
    }
    throw std::invalid_argument("unterminated text");
  }

  bool AtEnd() {
    SkipBlanks();
    return rest_.empty();
  }

 private:
  // With only blanks left the search gives npos; min turns that into the full length, since
  // remove_prefix must not go past the end.
  void SkipBlanks() { rest_.remove_prefix(std::min(rest_.find_first_not_of(" \t"), rest_.size())); }

  // Resolves the escape at `i`; answers the index of its last character.
  std::size_t Escape(std::size_t i, std::string& text) const {
    if (i >= rest_.size()) throw std::invalid_argument("unterminated text");
    switch (rest_[i]) {
      case 'r':
        text += '\r';
        return i;
      case '"':
      case '\\':
        text += rest_[i];
        return i;
      case 'x': {
        unsigned byte = 0;
        const auto digits = rest_.substr(i + 1, 2);
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), byte, 16);
        if (digits.size() != 2 || error != std::errc{} || end != digits.data() + 2)
          throw std::invalid_argument("\\x needs two hex digits");
        // Byte 13 is added directly, so \x0D gives the same as \r whatever Cp1251ToUtf8 answers
        // for it.
        text += byte == '\r' ? "\r" : Cp1251ToUtf8(static_cast<unsigned char>(byte));
        return i + 2;
      }
      default:
        throw std::invalid_argument("unknown escape");
    }
  }

  std::string_view rest_;
};

// Keys are pressed and mouse buttons clicked: `pressWord` says which.
Action ActionOf(std::string_view word, std::string_view pressWord) {
  if (word == "down") return Action::Down;
  if (word == "up") return Action::Up;
  if (word == pressWord) return Action::Press;
  throw std::invalid_argument("unknown action \"" + std::string(word) + "\"");
}

int ButtonOf(std::string_view word) {
  if (word == "left") return 1;
  if (word == "right") return 2;
  throw std::invalid_argument("unknown button \"" + std::string(word) + "\"");
}

ScriptCommand MouseCommand(LineReader& reader) {
  const auto what = reader.Word();
  if (what == "move") {
    const int x = reader.Number();
    return MoveCommand{x, reader.Number()};
  }
  const auto action = ActionOf(what, "click");
  return ButtonCommand{action, ButtonOf(reader.Word())};
}

ScriptCommand ParseCommand(LineReader& reader) {
  const auto word = reader.Word();
  if (word == "tick") return TickCommand{reader.AtEnd() ? 1 : reader.Number()};
  if (word == "key") {
    const auto action = ActionOf(reader.Word(), "press");
    return KeyCommand{action, reader.Number()};
  }
  if (word == "mouse") return MouseCommand(reader);
  if (word == "text") return TextCommand{reader.Quoted()};
  if (word == "console") return ConsoleCommand{reader.Quoted()};
  if (word == "shot") return ShotCommand{std::string(reader.Word())};
  if (word == "trace") {
    const auto file = reader.Word();
    // A bare trace has an empty word here, so it stops the trace just as off does.
    return TraceCommand{file == "off" ? std::string{} : std::string(file)};
  }
  if (word == "close") return CloseCommand{};
  throw std::invalid_argument("unknown command \"" + std::string(word) + "\"");
}

}  // namespace

Script ParseScript(std::string_view text) {
  Script script;
  int number = 0;
  while (!text.empty()) {
    const auto end = text.find('\n');
    auto line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++number;
    if (line.ends_with('\r')) line.remove_suffix(1);
    LineReader reader(line);
    // This test uses up the first word, so the command is parsed by a fresh reader. Skipped lines
    // still count in number.
    if (reader.AtEnd() || reader.Word().starts_with('#')) continue;
    try {
      LineReader fresh(line);
      auto command = ParseCommand(fresh);
      // Leftover words fail the line, and so does a # comment placed after a command.
      if (!fresh.AtEnd()) throw std::invalid_argument("unexpected text at the end");
      script.commands.push_back(std::move(command));
    } catch (const std::invalid_argument& error) {
      script.error = "line " + std::to_string(number) + ": " + error.what();
      break;
    }
  }
  return script;
}

}  // namespace omega
