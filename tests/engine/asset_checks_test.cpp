// The checks pictures and music pass before SDL_image and SDL2_mixer see
// them: the baked files pass; headers that do not fit their files are
// refused, and so is a folder; a refused file loads as a missing one.
#include "asset_checks.h"

#include <functional>

#include "fixtures.h"
#include "textures.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using Damage = std::function<void(Bytes&)>;

Bytes Of(const std::string& text) { return {text.begin(), text.end()}; }

// A file that cannot be opened gives no bytes, and both checks refuse an empty file.
Bytes FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Writes the low byte first, as TGA headers store numbers: 64511 (0xFBFF) becomes FF FB. The
// vector must already reach past at + 1.
void Put16(Bytes& b, std::size_t at, uint32_t v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}

// Every file of the game folder with this extension.
std::vector<fs::path> BakedFiles(const std::string& extension) {
  // The extension is compared with its case, and the order of the files is whatever the folder
  // walk gives, so callers must not depend on it.
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(GAME_DIR "/Data"))
    if (entry.path().extension() == extension) files.push_back(entry.path());
  return files;
}

// ---- TGA ----

const Bytes kTga = Of(omega::TgaBytes(2, 2, {1, 2, 3, 4}));

// A run-length encoded header of w x h 32-bit pixels and `data` bytes after it.
Bytes RleTga(uint32_t w, uint32_t h, std::size_t data) {
  // An empty picture leaves just the header to patch: type 10 is run-length encoded true colour,
  // and bytes 12 and 14 begin the width and the height.
  Bytes b = Of(omega::TgaBytes(0, 0, {}));
  b[2] = 10;
  Put16(b, 12, w);
  Put16(b, 14, h);
  b.resize(b.size() + data, 0);
  return b;
}

TEST(TgaFits, TheBakedPicturesAndPlainAndEncodedOnesPass) {
  const auto baked = BakedFiles(".tga");
  ASSERT_FALSE(baked.empty());
  for (const auto& file : baked) EXPECT_TRUE(omega::TgaFits(FileBytes(file))) << file;
  EXPECT_TRUE(omega::TgaFits(kTga));
  // 8192 x 8192 in packets of 128 pixels: 524288 packets of 5 bytes.
  EXPECT_TRUE(omega::TgaFits(RleTga(8192, 8192, 524288 * 5)));
  // One pixel still needs a whole packet: a count byte and four bytes of colour.
  EXPECT_TRUE(omega::TgaFits(RleTga(1, 1, 5)));
}

TEST(TgaFits, HeadersThatDoNotFitTheFileAreRefused) {
  // kTga is an 18-byte header and 2 x 2 x 4 = 16 bytes of pixels, 34 in all. Cutting to 17 bytes
  // therefore breaks the header, and dropping one byte breaks the last pixel. The encoded cases
  // stand on either side of what the test above accepts: 8192 a side, and five bytes for one
  // pixel.
  const std::pair<const char*, Bytes> cases[] = {
      // The 34-byte cursor that asked SDL_image for 65535 x 64511 pixels.
      {"65535 x 64511 in 34 bytes",
       [] {
         Bytes b = kTga;
         Put16(b, 12, 65535);
         Put16(b, 14, 64511);
         return b;
       }()},
      {"the last pixel cut off", Bytes(kTga.begin(), kTga.end() - 1)},
      {"the header cut", Bytes(kTga.begin(), kTga.begin() + 17)},
      {"nothing", {}},
      {"encoded, 8193 wide", RleTga(8193, 1, 5)},
      {"encoded, 8193 high", RleTga(1, 8193, 5)},
      {"encoded, too few bytes for its packets", RleTga(8192, 8192, 1000)},
      {"encoded, no pixel data", RleTga(1, 1, 0)},
  };
  for (const auto& [name, bytes] : cases) EXPECT_FALSE(omega::TgaFits(bytes)) << name;
}

TEST(TgaFits, BrokenFieldsAreRefused) {
  const std::pair<const char*, Damage> cases[] = {
      {"image ID past the end", [](Bytes& b) { b[0] = 200; }},
      {"colour map past the end",
       [](Bytes& b) {
         // A map of 256 entries of 24 bits needs 768 bytes, far more than the 34 of the whole
         // file.
         b[1] = 1;
         Put16(b, 5, 256);
         b[7] = 24;
       }},
      {"colour-mapped without a map", [](Bytes& b) { b[2] = 1; }},
      {"unknown image type", [](Bytes& b) { b[2] = 32; }},
      {"no image", [](Bytes& b) { b[2] = 0; }},
      {"unknown colour map type", [](Bytes& b) { b[1] = 2; }},
      {"depth 0", [](Bytes& b) { b[16] = 0; }},
      {"depth 64", [](Bytes& b) { b[16] = 64; }},
      {"width 0", [](Bytes& b) { Put16(b, 12, 0); }},
      {"height 0", [](Bytes& b) { Put16(b, 14, 0); }},
  };
  for (const auto& [name, damage] : cases) {
    // A fresh copy for each case, so that a refusal comes from one damage alone.
    Bytes bytes = kTga;
    damage(bytes);
    EXPECT_FALSE(omega::TgaFits(bytes)) << name;
  }
}

// ---- MIDI ----

// A format-0 file of one track with these events (the end-of-track added).
Bytes Midi(const std::string& events, bool endOfTrack = true) {
  // The length is given because the bytes hold zeros, at which a plain C string would end. The
  // four bytes are a delta time of 0 and the end-of-track meta event.
  const std::string body = events + (endOfTrack ? std::string("\x00\xff\x2f\x00", 4) : "");
  // Eighteen bytes: "MThd", its length 6, format 0, one track, the division, then "MTrk". The
  // track length follows at bytes 18 to 21, and the damages below rely on these offsets.
  std::string file("MThd\0\0\0\x06\0\0\0\x01\0\x60MTrk", 18);
  // MIDI stores the length with its high byte first, the reverse of Put16.
  for (int shift : {24, 16, 8, 0}) file += static_cast<char>(body.size() >> shift);
  return Of(file + body);
}

// Four events that take different paths through a parser: a note on, a second note using running
// status (no status byte of its own), a program change with a single data byte, and a system
// exclusive of length 1.
const Bytes kMidi =
    Midi(std::string("\x00\x90\x3c\x40\x60\x3c\x00\x00\xc0\x05\x00\xf0\x01\xf7", 14));

TEST(MidiFits, TheBakedMusicAndWellFormedTracksPass) {
  const auto baked = BakedFiles(".mid");
  ASSERT_FALSE(baked.empty());
  for (const auto& file : baked) EXPECT_TRUE(omega::MidiFits(FileBytes(file))) << file;
  EXPECT_TRUE(omega::MidiFits(kMidi));
  // A song that takes no time at all is well formed.
  EXPECT_TRUE(omega::MidiFits(Midi("")));
  Bytes trailing = kMidi;
  // A whole chunk of an unknown type, with length 1 and one byte of data, after the last track
  // does not spoil the file.
  trailing.insert(trailing.end(), {'J', 'U', 'N', 'K', 0, 0, 0, 1, 0});
  EXPECT_TRUE(omega::MidiFits(trailing));
}

// Tries each length from 0 to one byte short, so the end of the data must be noticed wherever it
// falls: in the header, a delta time, an event or the end-of-track.
TEST(MidiFits, EveryCutOfTheFileIsRefused) {
  for (const auto& file : BakedFiles(".mid")) {
    const Bytes bytes = FileBytes(file);
    for (std::size_t length = 0; length < bytes.size(); ++length)
      ASSERT_FALSE(omega::MidiFits({bytes.data(), length})) << file << " cut to " << length;
  }
}

TEST(MidiFits, BrokenHeadersAndTracksAreRefused) {
  // The track of kMidi is 14 bytes of events and 4 of end-of-track. Adding 1 to byte 21 claims 19
  // where 18 are left, while 0x7f in byte 18 claims about two thousand million, which would catch
  // a sum that overflows.
  const std::pair<const char*, Damage> header[] = {
      {"signature", [](Bytes& b) { b[0] = 'X'; }},
      {"header length 5", [](Bytes& b) { b[7] = 5; }},
      {"format 3", [](Bytes& b) { b[9] = 3; }},
      {"no tracks", [](Bytes& b) { b[11] = 0; }},
      {"two tracks named, one there", [](Bytes& b) { b[11] = 2; }},
      {"division 0", [](Bytes& b) { b[12] = b[13] = 0; }},
      {"track length past the end", [](Bytes& b) { b[21] += 1; }},
      {"track length far past the end", [](Bytes& b) { b[18] = 0x7f; }},
  };
  for (const auto& [name, damage] : header) {
    Bytes bytes = kMidi;
    damage(bytes);
    EXPECT_FALSE(omega::MidiFits(bytes)) << name;
  }
  // The cut note goes without the end-of-track, whose first byte would otherwise pass for the
  // missing velocity. Delta times may take four bytes at most. The meta event claims 64 bytes and
  // the system exclusive 127, and the end-of-track bytes behind them are far too few to make that
  // up.
  const std::pair<const char*, Bytes> tracks[] = {
      {"no end of track", Midi(std::string("\x00\x90\x3c\x40", 4), false)},
      {"running status with no status before", Midi(std::string("\x00\x3c\x40", 3))},
      {"a note cut short", Midi(std::string("\x00\x90\x3c", 3), false)},
      {"a system event a file cannot hold", Midi(std::string("\x00\xf4", 2))},
      {"a delta time of five bytes", Midi(std::string("\x81\x81\x81\x81\x01\x90\x3c\x40", 8))},
      {"a meta event longer than its track", Midi(std::string("\x00\xff\x01\x40text", 8))},
      {"a system exclusive longer than its track", Midi(std::string("\x00\xf0\x7f", 3))},
  };
  for (const auto& [name, bytes] : tracks) EXPECT_FALSE(omega::MidiFits(bytes)) << name;
}

// ---- Reading ----

using ReadCheckedAssetTest = fixtures::EngineTest;

TEST_F(ReadCheckedAssetTest, AFolderOrARefusedFileIsNamedOnceAndGivesNothing) {
  fs::create_directory(Path("folder.tga"));
  const auto damaged = Write("damaged.tga", "not a picture at all");
  const auto good = WriteTga("good.tga", 1, 1, {0xff00ff00});
  testing::internal::CaptureStderr();
  EXPECT_EQ(omega::ReadCheckedAsset(Path("folder.tga"), omega::TgaFits), std::nullopt);
  EXPECT_EQ(omega::ReadCheckedAsset(damaged, omega::TgaFits), std::nullopt);
  EXPECT_EQ(omega::ReadCheckedAsset(Path("missing.tga"), omega::TgaFits), std::nullopt);
  // An accepted file comes back byte for byte.
  EXPECT_EQ(omega::ReadCheckedAsset(good, omega::TgaFits), Of(omega::TgaBytes(1, 1, {0xff00ff00})));
  const std::string said = testing::internal::GetCapturedStderr();
  // The whole output is compared, so this also shows that the missing file is passed over without
  // a word.
  EXPECT_EQ(said, "OMEGA: " + Path("folder.tga") + " is not a usable file; it is left out\n" +
                      "OMEGA: " + damaged + " is not a usable file; it is left out\n");
}

TEST_F(ReadCheckedAssetTest, ARefusedPictureLoadsAsAMissingOne) {
  // One real pixel under a header that claims 65535 x 64511.
  Bytes huge = Of(omega::TgaBytes(1, 1, {0}));
  Put16(huge, 12, 65535);
  Put16(huge, 14, 64511);
  const auto file = Write("cursor.tga", std::string(huge.begin(), huge.end()));
  EXPECT_EQ(omega::LoadPicture(file, omega::kOwnAlpha), nullptr);
  // Named in any case, a TGA is still known by its extension.
  const auto upper = WriteTga("CURSOR.TGA", 1, 1, {0xff123456});
  EXPECT_NE(omega::LoadPicture(upper, omega::kOwnAlpha), nullptr);
}

}  // namespace
