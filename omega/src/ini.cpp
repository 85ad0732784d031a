/*
 * Reads and changes an INI text as a list of lines, with no separate table of keys. Parse cuts the
 * text, and Read and Write go through FindSection and FindKey, which take the lines apart anew on
 * each call. The parsing helpers answer views into a line, so a view holds only until that line is
 * changed.
 */
#include "ini.h"

#include <algorithm>
#include <cctype>

namespace omega {
namespace {

constexpr auto npos = std::string::npos;

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

bool SameName(std::string_view a, std::string_view b) {
  return std::ranges::equal(
      a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// The name of a "[name]" line, or nothing for any other line.
std::optional<std::string_view> SectionName(std::string_view line) {
  line = Trim(line);
  // The length check keeps front and back off an empty line. "[ Video ]" gives "Video"; "[a] ;
  // note" is no header, since it does not end in a bracket.
  if (line.size() < 2 || line.front() != '[' || line.back() != ']') return std::nullopt;
  return Trim(line.substr(1, line.size() - 2));
}

bool IsComment(std::string_view line) {
  line = Trim(line);
  return line.empty() || line.front() == ';' || line.front() == '#';
}

struct KeyValue {
  std::string_view key, value;
};

std::optional<KeyValue> SplitKey(std::string_view line) {
  if (IsComment(line)) return std::nullopt;
  // Only the first equals sign splits: "path = a=b" gives "path" and "a=b". A comment after a
  // value stays part of it.
  const auto equals = line.find('=');
  if (equals == npos) return std::nullopt;
  return KeyValue{Trim(line.substr(0, equals)), Trim(line.substr(equals + 1))};
}

// The carriage returns a line ends with: a line keeps the ones it was read
// with, and a new line takes those of the line before it.
std::string_view LineEnd(std::string_view line) {
  const auto last = line.find_last_not_of('\r');
  return line.substr(last == npos ? 0 : last + 1);
}

std::string KeyLine(std::string_view key, std::string_view value, std::string_view end) {
  return std::string(key) + '=' + std::string(value) + std::string(end);
}

}  // namespace

IniDocument IniDocument::Parse(std::string_view text) {
  IniDocument document;
  while (!text.empty()) {
    // A newline ends a line and starts none: "a\nb\n" and "a\nb" both become two lines.
    const auto end = text.find('\n');
    document.lines_.emplace_back(text.substr(0, end));
    text.remove_prefix(end == npos ? text.size() : end + 1);
  }
  return document;
}

std::string IniDocument::Text() const {
  std::string text;
  for (const auto& line : lines_) text += line + '\n';
  return text;
}

// The first of several sections with the same name wins; keys under a later one are not found.
std::size_t IniDocument::FindSection(std::string_view section) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const auto name = SectionName(lines_[i]);
    if (name && SameName(*name, section)) return i;
  }
  return npos;
}

std::size_t IniDocument::FindKey(std::size_t header, std::string_view key) const {
  for (std::size_t i = header + 1; i < lines_.size() && !SectionName(lines_[i]); ++i) {
    const auto pair = SplitKey(lines_[i]);
    if (pair && SameName(pair->key, key)) return i;
  }
  return npos;
}

// With the lines "[a]", "x=1", "" and "[b]" the answer for header 0 is 2, so a new key goes above
// the blank line. An empty section answers header + 1.
std::size_t IniDocument::SectionEnd(std::size_t header) const {
  std::size_t end = header + 1;
  for (std::size_t i = header + 1; i < lines_.size() && !SectionName(lines_[i]); ++i)
    if (!Trim(lines_[i]).empty()) end = i + 1;
  return end;
}

std::optional<std::string> IniDocument::Read(std::string_view section, std::string_view key) const {
  const auto header = FindSection(section);
  if (header == npos) return std::nullopt;
  const auto line = FindKey(header, key);
  if (line == npos) return std::nullopt;
  return std::string(SplitKey(lines_[line])->value);
}

void IniDocument::Write(std::string_view section, std::string_view key, std::string_view value) {
  auto header = FindSection(section);
  if (header == npos) {
    const std::string end(lines_.empty() ? "" : LineEnd(lines_.back()));
    lines_.push_back('[' + std::string(section) + ']' + end);
    header = lines_.size() - 1;
  }
  if (const auto line = FindKey(header, key); line != npos) {
    const std::string end(LineEnd(lines_[line]));
    // The key keeps the file's spelling but loses its blanks: writing 1024 over "  Width = 800"
    // leaves "Width=1024". KeyLine builds a new string first, as the key is a view into the line
    // being replaced.
    lines_[line] = KeyLine(SplitKey(lines_[line])->key, value, end);
    return;
  }
  const auto at = SectionEnd(header);
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at),
                KeyLine(key, value, LineEnd(lines_[at - 1])));
}

}  // namespace omega
