/*
 * Checks the text form of a level against the bytes of its level file, in both directions.
 * ReadLevelSource and WriteLevelSource handle the text, ParseLevel and SerializeLevel the bytes,
 * with LevelData between them. Several tests share one sample text, so a change to it shifts the
 * fields, sizes and texts they expect. The last two tests write under temporary names holding the
 * process id, which keeps parallel runs apart.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "level_source.h"
#include "puzzle/level_file.h"

namespace {

// Every mark, comments and a short line.
constexpr const char* kEveryMark =
    "; two kinds, an EmptyNode, a hole and a junction\n"
    "size 3 3\n"
    "start 1 0\n"
    "goal 2\n"
    "0-0-0\n"
    "|+\n"
    "1 o-1\n"
    "|   |\n"
    "1 # 1\n";

TEST(LevelSource, ReadsEveryMarkIntoTheLevelFileFields) {
  const auto read = ReadLevelSource(kEveryMark);
  ASSERT_TRUE(read.value) << read.error;
  const LevelData& level = *read.value;
  EXPECT_EQ(level.width, 3);
  EXPECT_EQ(level.height, 3);
  EXPECT_EQ(level.startColumn, 1);
  EXPECT_EQ(level.startRow, 0);
  EXPECT_EQ(level.tripleGoal, 2);
  // Kind counts in diamonds, Cell in the 5 x 5 grid that also holds the links: diamond (c, r) sits
  // at cell (2c, 2r), so Kind(1, 1) and Cell(2, 2) are the same place.
  EXPECT_EQ(level.Kind(0, 1), 1);
  EXPECT_EQ(level.Kind(1, 1), EmptyNode);
  EXPECT_EQ(level.Cell(2, 2), 1);  // the open EmptyNode
  EXPECT_EQ(level.Kind(1, 2), EmptyNode);
  EXPECT_EQ(level.Cell(2, 4), 0);  // the hole
  EXPECT_EQ(level.Cell(1, 1), 1);  // the junction
  EXPECT_EQ(level.Cell(4, 1), 0);  // past the end of the short line
  EXPECT_EQ(level.Kind(2, 2), 1);
}

TEST(LevelSource, SourceToLevelFileAndBackGivesTheSameLevelAtItsLength) {
  const auto read = ReadLevelSource(kEveryMark);
  ASSERT_TRUE(read.value);
  const auto bytes = SerializeLevel(*read.value);
  // 26 fixed bytes, 9 kinds and 25 cells make 60.
  EXPECT_EQ(bytes.size(), 26u + 3 * 3 + 5 * 5);
  const auto parsed = ParseLevel(bytes);
  ASSERT_TRUE(parsed);
  const auto text = WriteLevelSource(*parsed);
  ASSERT_TRUE(text.value) << text.error;
  const std::string source(kEveryMark);
  // The comment line is lost on the way through the bytes, so the comparison starts at the size
  // line. The short line must come back short, without blanks added at its end.
  EXPECT_EQ(*text.value, source.substr(source.find("size")));
}

TEST(LevelSource, RejectsTextThatIsNoLevel) {
  const struct {
    const char* text;
    const char* why;
  } cases[] = {
      {"start 0 0\nsize 1 1\ngoal 0\n0\n", "header out of order"},
      {"size 2 1\nstart 0 0\n0-0\n", "no goal"},
      {"size 2 1\nstart 2 0\ngoal 0\n0-0\n", "start outside"},
      {"size 14 1\nstart 0 0\ngoal 0\n0\n", "too wide for the screen"},
      {"size 2 1\nstart 0 0\ngoal 0\n0|0\n", "a vertical link between two columns"},
      {"size 2 2\nstart 0 0\ngoal 0\n0-0\n|-\n0-0\n", "a horizontal link between two rows"},
      {"size 2 1\nstart 0 0\ngoal 0\n0 \n", "a blank diamond cell"},
      {"size 2 1\nstart 0 0\ngoal 0\n7-0\n", "kind 7 written as a digit"},
      {"size 2 1\nstart 0 0\ngoal 0\n0-0-\n", "a line longer than the field"},
      {"size 2 2\nstart 0 0\ngoal 0\n0-0\n", "too few lines"},
      {"size 1 1\nstart 0 0\ngoal 0\n0\n0\n", "text after the grid"},
  };
  // The why text only labels a failure; which error was given is not compared.
  for (const auto& c : cases) {
    const auto read = ReadLevelSource(c.text);
    EXPECT_FALSE(read.value) << c.why;
    EXPECT_FALSE(read.error.empty()) << c.why;
  }
}

TEST(LevelSource, RefusesToWriteWhatItCannotShow) {
  const auto read = ReadLevelSource("size 2 1\nstart 0 0\ngoal 0\n0-0\n");
  ASSERT_TRUE(read.value);
  auto closedDiamond = *read.value;
  // With one row the cells run diamond, link, diamond, so this closes the second diamond while it
  // still has a kind.
  closedDiamond.cells[2] = 0;
  auto oddByte = *read.value;
  oddByte.cells[1] = 5;
  auto signed_ = *read.value;
  // No line of the text carries this byte, so writing the level would lose it.
  signed_.header[0] = 'V';
  for (const auto& level : {closedDiamond, oddByte, signed_})
    EXPECT_FALSE(WriteLevelSource(level).value);
  EXPECT_TRUE(WriteLevelSource(*read.value).value);
}

TEST(LevelSource, FilesOfEitherFormReadBackAsWritten) {
  const auto level = ReadLevelSource(kEveryMark).value;
  ASSERT_TRUE(level);
  const auto folder = std::filesystem::temp_directory_path() /
                      ("vantrel_level_source_test_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  for (const char* name : {"level.txt", "level.lem"}) {
    const auto path = folder / name;
    ASSERT_EQ(WriteLevelAnyForm(path, *level, "a comment"), "");
    const auto back = ReadLevelAnyForm(path);
    ASSERT_TRUE(back.value) << back.error;
    EXPECT_EQ(SerializeLevel(*back.value), SerializeLevel(*level)) << name;
  }
  EXPECT_EQ(std::filesystem::file_size(folder / "level.lem"), LevelFileSize(3, 3));
  std::filesystem::remove_all(folder);
}

TEST(LevelSource, AWriteThatDoesNotReachTheDiskIsAnError) {
  const auto level = ReadLevelSource(kEveryMark).value;
  ASSERT_TRUE(level);
  const auto full = std::filesystem::temp_directory_path() /
                    ("vantrel_full_" + std::to_string(getpid()) + ".lem");
  // /dev/full can be opened but fails writes as a full disk does. The few bytes may wait in a
  // buffer, so the error may only show once they are flushed.
  std::filesystem::create_symlink("/dev/full", full);
  const auto error = WriteLevelAnyForm(full, *level, "");
  std::filesystem::remove(full);
  EXPECT_NE(error, "");
}

}  // namespace
