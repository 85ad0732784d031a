/*
 * Maps cp1251 bytes to Unicode, answering ASCII directly and the upper half from the shared table,
 * whose 0 means unassigned.
 */
#include "cp1251.h"

#include "common/cp1251.h"

namespace bake {

std::optional<char32_t> Cp1251ToUnicode(std::uint8_t code) {
  if (code >= 0x20 && code <= 0x7E) return code;
  if (code < 0x80) return std::nullopt;
  const char32_t unicode = cp1251::UnicodeOf(code);
  if (unicode == 0) return std::nullopt;
  return unicode;
}

std::vector<std::uint8_t> PrintableCp1251() {
  std::vector<std::uint8_t> codes;
  // An int counter, since a byte would wrap after 0xFF and loop forever.
  for (int code = 0x20; code <= 0xFF; ++code) {
    if (Cp1251ToUnicode(static_cast<std::uint8_t>(code)))
      codes.push_back(static_cast<std::uint8_t>(code));
  }
  return codes;
}

}  // namespace bake
