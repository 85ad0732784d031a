// The call trace's line format, shared by the engine's script driver and the
// tests' recording fake so that both write the same lines.
//
// A line is the export name and its arguments separated by blanks:
//   SSprite_Draw cursor 512 384 32 32 255 0 1
//   Text_Draw font_menu 448 376 "Loading..." 1 0 255 0xffffff
// - texture, font and sound handles: the base name of the file they came from;
// - texts in double quotes, with \r, \", \\ and bytes above 127 as \xNN;
// - colours (uint32_t) as 0x and six lowercase hex digits;
// - reals in their shortest form; booleans as 0 or 1.
#pragma once

#include <charconv>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include "omega_api.h"

namespace omega_trace {

// Names the file a handle was loaded from (its base name), for the trace.
struct HandleNames {
  std::function<std::string(OE_Texture)> texture;
  std::function<std::string(OE_Font)> font;
  std::function<std::string(OE_Sound)> sound;
};

inline void AppendQuoted(std::string& out, const char* text) {
  out += '"';
  for (const char* p = text ? text : ""; *p; ++p) {
    const auto c = static_cast<unsigned char>(*p);
    if (c == '\r') {
      out += "\\r";
    } else if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c > 127) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  out += '"';
}

inline void AppendArg(std::string& out, const HandleNames&, int32_t v) { out += std::to_string(v); }
inline void AppendArg(std::string& out, const HandleNames&, bool v) { out += v ? '1' : '0'; }
inline void AppendArg(std::string& out, const HandleNames&, uint32_t color) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%06x", static_cast<unsigned>(color));
  out += buf;
}
inline void AppendArg(std::string& out, const HandleNames&, float v) {
  char buf[32];
  const auto result = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, result.ptr);
}
inline void AppendArg(std::string& out, const HandleNames&, const char* text) {
  AppendQuoted(out, text);
}
inline void AppendArg(std::string& out, const HandleNames& names, OE_Texture t) {
  out += names.texture ? names.texture(t) : std::to_string(static_cast<uint32_t>(t));
}
inline void AppendArg(std::string& out, const HandleNames& names, OE_Font f) {
  out += names.font ? names.font(f) : std::string(f ? "font" : "0");
}
inline void AppendArg(std::string& out, const HandleNames& names, OE_Sound s) {
  out += names.sound ? names.sound(s) : std::to_string(static_cast<uint32_t>(s));
}

template <typename... Args>
std::string FormatCall(const HandleNames& names, std::string_view name, Args... args) {
  std::string line(name);
  ((line += ' ', AppendArg(line, names, args)), ...);
  return line;
}

// Base name of a path written with either separator: "Data\GFX\cursor.tga" -> "cursor".
inline std::string BaseName(std::string_view path) {
  const auto slash = path.find_last_of("/\\");
  if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
  const auto dot = path.find_last_of('.');
  if (dot != std::string_view::npos) path = path.substr(0, dot);
  return std::string(path);
}

}  // namespace omega_trace
