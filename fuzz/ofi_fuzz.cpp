// A font description (.ofi): what parses is laid out and measured.
#include "font_layout.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const auto font = omega::ParseOfi(fuzz::Text(data, size));
  if (!font) return 0;
  constexpr std::string_view kText = "Hello new user!\n\xc0\xff 0123";
  omega::LayOutText(*font, 10, 20, kText, 1.5f, 2, [](const auto&, const auto&) {});
  omega::TextWidth(*font, kText, 0.5f, -3);
  return 0;
}
