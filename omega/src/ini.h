// An INI file held as its lines, so that saving it keeps every section, key
// and comment the engine did not change. Section and key names match without
// regard to ASCII case; values are trimmed of blanks. Every line keeps the
// carriage returns it ends with ("\r\n", "\r\r\n" or none), and a new line takes
// those of the line before it, so a save changes no line ending.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace omega {

class IniDocument {
 public:
  static IniDocument Parse(std::string_view text);
  std::string Text() const;

  std::optional<std::string> Read(std::string_view section, std::string_view key) const;
  void Write(std::string_view section, std::string_view key, std::string_view value);

 private:
  // Index of the line of `section`'s header, or npos.
  std::size_t FindSection(std::string_view section) const;
  // Index of the line holding `key` within the section starting at `header`, or npos.
  std::size_t FindKey(std::size_t header, std::string_view key) const;
  // Index just past the last non-blank line of the section starting at `header`.
  std::size_t SectionEnd(std::size_t header) const;

  std::vector<std::string> lines_;
};

}  // namespace omega
