// The Windows-1251 code page: which bytes are printable and their Unicode.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace bake {

// The Unicode code point of a cp1251 byte, or nothing for a control byte or
// the one unassigned byte 0x98.
std::optional<char32_t> Cp1251ToUnicode(std::uint8_t code);

// Every printable byte, 0x20..0x7E and 0x80..0xFF without 0x98, ascending.
std::vector<std::uint8_t> PrintableCp1251();

}  // namespace bake
