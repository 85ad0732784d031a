/*
 * Checks how the candidate paths for a sound font are listed and how one of them is picked.
 * SoundFontCandidates gives the ordered list and ChooseSoundFont takes the first path its file
 * test accepts, so the order fixed by the first test decides the results of the second.
 */
#include "soundfont.h"

#include <gtest/gtest.h>

#include <set>

namespace {

constexpr const char* kDebianDefault = "/usr/share/sounds/sf2/default-GM.sf2";
constexpr const char* kBuiltWith = "/usr/share/sounds/sf2/TimGM6mb.sf2";

TEST(SoundFont, TheEnvironmentsListComesFirstThenTheSystemsDefaultThenTheBuiltWithFile) {
  const auto candidates = omega::SoundFontCandidates("/a.sf2:;/b.sf2;");
  // Ends the test here if the list is shorter, before the indexing below could reach past its end.
  ASSERT_GE(candidates.size(), 4u);
  EXPECT_EQ(candidates[0], "/a.sf2");
  EXPECT_EQ(candidates[1], "/b.sf2");  // empty entries are skipped
  EXPECT_EQ(candidates[2], kDebianDefault);
  EXPECT_EQ(candidates.back(), kBuiltWith);
  EXPECT_EQ(omega::SoundFontCandidates(nullptr), omega::SoundFontCandidates(""));
}

TEST(SoundFont, TheFirstExistingFileIsChosen) {
  struct Case {
    const char* environment;
    std::set<std::string> files;
    std::optional<std::string> chosen;
  };
  const Case cases[] = {
      {"/home/a/my.sf2", {"/home/a/my.sf2", kDebianDefault, kBuiltWith}, "/home/a/my.sf2"},
      {"/gone.sf2:/home/a/my.sf2", {"/home/a/my.sf2", kBuiltWith}, "/home/a/my.sf2"},
      {"/gone.sf2", {kDebianDefault, kBuiltWith}, kDebianDefault},
      {nullptr, {kBuiltWith}, kBuiltWith},
      {"", {}, std::nullopt},
  };
  for (const auto& c : cases) {
    // The set answers in place of the disk, so the outcome does not depend on the fonts installed
    // on the machine.
    const auto chosen = omega::ChooseSoundFont(
        c.environment, [&c](const std::string& path) { return c.files.contains(path); });
    EXPECT_EQ(chosen, c.chosen) << (c.environment ? c.environment : "(unset)");
  }
}

}  // namespace
