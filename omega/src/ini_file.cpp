// INI files: loaded whole, changed in memory, saved whole.
#include <charconv>
#include <string>

#include "common/paths.h"
#include "engine_state.h"
#include "files.h"

using omega::engine;

namespace {

std::string TextOf(const char* text) { return text ? text : ""; }

}  // namespace

// A file that cannot be read leaves an empty document.
extern "C" bool INI_LoadFromFile(const char* file) {
  const auto text = omega::ReadFile(TextOf(file));
  engine().ini = omega::IniDocument::Parse(text.value_or(""));
  return text.has_value();
}

extern "C" bool INI_SaveToFile(const char* file) {
  const std::string text = engine().ini.Text();
  return os::WriteFileAtomically(TextOf(file), {text.begin(), text.end()});
}

// A value that is not a whole number reads as its leading digits, or 0.
extern "C" int32_t INI_ReadKeyInt(const char* section, const char* key) {
  const auto value = engine().ini.Read(TextOf(section), TextOf(key)).value_or("");
  const char* begin = value.data() + (value.starts_with('+') ? 1 : 0);
  int32_t number = 0;
  std::from_chars(begin, value.data() + value.size(), number);
  return number;
}

extern "C" const char* INI_ReadKeyStr(const char* section, const char* key) {
  auto& state = engine();
  state.answers.iniText = state.ini.Read(TextOf(section), TextOf(key)).value_or("");
  return state.answers.iniText.c_str();
}

extern "C" void INI_WriteKeyInt(const char* section, const char* key, int32_t value) {
  engine().ini.Write(TextOf(section), TextOf(key), std::to_string(value));
}

extern "C" void INI_WriteKeyStr(const char* section, const char* key, const char* value) {
  engine().ini.Write(TextOf(section), TextOf(key), TextOf(value));
}
