// Checks that a picture or music file is what its header says before a
// decoding library sees it. A file whose sizes do not fit its length, or that
// asks for an absurd picture, is refused and treated as missing.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace omega {

// The largest side of a run-length encoded TGA; an uncompressed one is held
// to its file's length instead.
inline constexpr uint32_t kMaxRlePictureSide = 8192;

// A TGA header (colour-mapped, true-colour or grey, plain or run-length
// encoded) whose image ID, colour map and pixels fit the file.
bool TgaFits(std::span<const uint8_t> bytes);
// A standard MIDI file: an MThd chunk of format 0, 1 or 2 with a non-zero
// division, then at least as many MTrk chunks as it names, each a run of
// well-formed events inside its length that ends on an end-of-track event.
bool MidiFits(std::span<const uint8_t> bytes);
// Any content at all.
inline bool AnyContent(std::span<const uint8_t>) { return true; }

using ContentCheck = bool (*)(std::span<const uint8_t>);
// The bytes of the asset file at `path` (a path of this system, already
// resolved) when it is a regular file that passes `check`. A missing file
// gives nothing quietly; a folder, an unreadable, oversized or damaged file
// gives nothing with one line on standard error naming it.
std::optional<std::vector<uint8_t>> ReadCheckedAsset(const std::string& path, ContentCheck check);

}  // namespace omega
