/*
 * Runs the INI store through real files: a test writes a file, loads it, reads or writes keys and
 * compares the saved bytes exactly. The INI functions take no handle, so a write or a save works
 * on what the last load and later writes left in memory. Saving edits the loaded lines rather than
 * printing the keys afresh, which is why comments, blank lines and spacing are compared too.
 */
#include <filesystem>

#include "fixtures.h"

namespace {

using IniTest = fixtures::EngineTest;

constexpr const char* kForeign =
    "; written by hand\n"
    "[Other]\n"
    "colour = blue ; not ours\n"
    "\n"
    "[Settings]\n"
    "# the mode\n"
    "Width=800\n"
    "Name = Ann Lee \n"
    "\n"
    "[Last]\n"
    "x=1\n";

TEST_F(IniTest, SavingKeepsWhatItDidNotChange) {
  const auto file = Write("settings.ini", kForeign);
  ASSERT_TRUE(INI_LoadFromFile(file.c_str()));
  // Section and key match in any case, and the file's own spelling is kept: the saved line is
  // "Width=1024", not "width=1024".
  INI_WriteKeyInt("settings", "width", 1024);
  // A new key goes after the last key of its section, before the blank line that ends it; a new
  // section goes to the end of the file.
  INI_WriteKeyInt("Settings", "Height", 768);
  INI_WriteKeyStr("New", "key", "value");
  ASSERT_TRUE(INI_SaveToFile(file.c_str()));

  EXPECT_EQ(Read("settings.ini"),
            "; written by hand\n"
            "[Other]\n"
            "colour = blue ; not ours\n"
            "\n"
            "[Settings]\n"
            "# the mode\n"
            "Width=1024\n"
            "Name = Ann Lee \n"
            "Height=768\n"
            "\n"
            "[Last]\n"
            "x=1\n"
            "[New]\n"
            "key=value\n");
}

TEST_F(IniTest, ReadsWhatWasSavedAndZeroOrEmptyForTheRest) {
  const auto file = Write("a.ini", kForeign);
  ASSERT_TRUE(INI_LoadFromFile(file.c_str()));
  EXPECT_EQ(INI_ReadKeyInt("SETTINGS", "width"), 800);
  EXPECT_STREQ(INI_ReadKeyStr("Settings", "Name"), "Ann Lee");
  // A semicolon after a value does not start a comment, so it belongs to the text.
  EXPECT_STREQ(INI_ReadKeyStr("Other", "colour"), "blue ; not ours");
  EXPECT_EQ(INI_ReadKeyInt("Settings", "Missing"), 0);
  EXPECT_EQ(INI_ReadKeyInt("Nowhere", "Width"), 0);
  // The key exists, but "Ann Lee" is no number, so it reads as 0 like a missing key.
  EXPECT_EQ(INI_ReadKeyInt("Settings", "Name"), 0);
  EXPECT_STREQ(INI_ReadKeyStr("Settings", "Missing"), "");
  // A key of another section is not found through this one.
  EXPECT_EQ(INI_ReadKeyInt("Settings", "x"), 0);
}

TEST_F(IniTest, NumbersRoundTripAndAMissingFileStartsEmpty) {
  EXPECT_FALSE(INI_LoadFromFile(Path("none.ini").c_str()));
  // The smallest value is a difference because 2147483648 does not fit an int.
  for (const int32_t value : {0, -3300, 2147483647, -2147483647 - 1}) {
    INI_WriteKeyInt("S", "v", value);
    ASSERT_TRUE(INI_SaveToFile(Path("n.ini").c_str()));
    ASSERT_TRUE(INI_LoadFromFile(Path("n.ini").c_str()));
    EXPECT_EQ(INI_ReadKeyInt("S", "v"), value);
  }
  EXPECT_EQ(Read("n.ini"), "[S]\nv=-2147483648\n");
}

TEST_F(IniTest, WindowsLineEndsAndAnyCaseOfTheNameAreRead) {
  Write("crlf.ini", "[Settings]\r\nsoundOn=1\r\n");
  // Differs from the written name in case, which a case-sensitive file system treats as another
  // file; the load has to find the match itself.
  const auto programPath = Path("CRLF.INI");
  ASSERT_TRUE(INI_LoadFromFile(programPath.c_str()));
  EXPECT_EQ(INI_ReadKeyInt("Settings", "soundOn"), 1);
}

TEST_F(IniTest, ASaveThatCannotReachTheDiskKeepsTheOldFile) {
  const auto file = Write("settings.ini", kForeign);
  ASSERT_TRUE(INI_LoadFromFile(file.c_str()));
  INI_WriteKeyInt("Settings", "Width", 1024);
  // The save goes through this temporary name. The link sends its bytes to a device that is always
  // full, so writing fails before the old file is replaced.
  std::filesystem::create_symlink("/dev/full", file + ".tmp");
  EXPECT_FALSE(INI_SaveToFile(file.c_str()));
  EXPECT_EQ(Read("settings.ini"), kForeign);
}

// A line's carriage returns stay as they were read, whatever the save
// changed; new lines take those of the line before them.
TEST_F(IniTest, LineEndsAreSavedAsTheyWereRead) {
  const struct {
    const char* read;
    const char* saved;
  } cases[] = {
      {"[Settings]\nWidth=800\nKeep=a\n", "[Settings]\nWidth=1024\nKeep=a\nNew=1\n[Other]\nK=v\n"},
      {"[Settings]\r\nWidth=800\r\nKeep=a\r\n",
       "[Settings]\r\nWidth=1024\r\nKeep=a\r\nNew=1\r\n[Other]\r\nK=v\r\n"},
      {"[Settings]\r\r\nWidth=800\r\r\nKeep=a\r\r\n",
       "[Settings]\r\r\nWidth=1024\r\r\nKeep=a\r\r\nNew=1\r\r\n[Other]\r\r\nK=v\r\r\n"},
      {"[Settings]\nWidth=800\r\nKeep=a\r\r\n",
       "[Settings]\nWidth=1024\r\nKeep=a\r\r\nNew=1\r\r\n[Other]\r\r\nK=v\r\r\n"},
  };
  for (const auto& c : cases) {
    const auto file = Write("ends.ini", c.read);
    // The second pass loads the first one's result, where all three keys exist, so saving again
    // must change no byte.
    for (int save = 0; save < 2; ++save) {
      ASSERT_TRUE(INI_LoadFromFile(file.c_str()));
      EXPECT_EQ(INI_ReadKeyInt("Settings", "Width"), save == 0 ? 800 : 1024);
      INI_WriteKeyInt("Settings", "Width", 1024);
      INI_WriteKeyInt("Settings", "New", 1);
      INI_WriteKeyStr("Other", "K", "v");
      ASSERT_TRUE(INI_SaveToFile(file.c_str()));
      EXPECT_EQ(Read("ends.ini"), c.saved) << "save " << save << " of " << c.read;
    }
  }
}

}  // namespace
