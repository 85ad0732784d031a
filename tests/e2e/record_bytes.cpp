/*
 * Assembles the expected record files byte by byte with shifts, so the result does not depend on
 * the machine's byte order.
 */
#include "record_bytes.h"

namespace e2e {
namespace {

constexpr std::size_t kNameBytes = 24;

void AppendInt32(std::string& bytes, int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  // Lowest byte first: 5000 is 0x1388 and becomes 88 13 00 00.
  for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((bits >> shift) & 0xFF);
}

}  // namespace

std::string ProfileBytes(int32_t level, int32_t score, int32_t lives, int32_t reserved) {
  std::string bytes;
  for (const int32_t value : {level, score, lives, reserved}) AppendInt32(bytes, value);
  return bytes;
}

std::string BestRecordBytes(std::string_view holder, int32_t value) {
  std::string bytes(1, static_cast<char>(holder.size()));
  bytes += holder;
  // The value thus starts at byte 25 whatever the name's length.
  bytes.resize(1 + kNameBytes, '\0');
  AppendInt32(bytes, value);
  return bytes;
}

}  // namespace e2e
