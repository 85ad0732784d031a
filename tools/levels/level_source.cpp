/*
 * Converts levels between the text source and LevelData, and reads or writes files in either form.
 * Reading splits the text into lines, takes the header, checks its ranges, sizes the arrays and
 * fills them from the grid, each step relying on the one before. Writing visits the same grid and
 * gives each cell its mark, so StoreCell and MarkOf must change together. Failures travel back as
 * error text for the caller to print.
 */
#include "level_source.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

namespace {

enum class CellType { Diamond, HorizontalLink, VerticalLink, Junction };

CellType TypeOf(int x, int y) {
  if (x % 2 == 0) return y % 2 == 0 ? CellType::Diamond : CellType::VerticalLink;
  return y % 2 == 0 ? CellType::HorizontalLink : CellType::Junction;
}

// A diamond cell would fall through to '+', so callers must handle diamonds before asking.
char OpenLinkMark(CellType type) {
  switch (type) {
    case CellType::HorizontalLink:
      return '-';
    case CellType::VerticalLink:
      return '|';
    default:
      return '+';
  }
}

// Dropping the '\r' lets files with Windows line ends parse although they are read in binary.
// Empty text gives no lines at all, so an empty comment adds nothing to a written source.
std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::istringstream in{std::string(text)};
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// Only a semicolon in the first column counts; an indented one is ordinary text.
bool IsComment(const std::string& line) { return !line.empty() && line.front() == ';'; }

// Reads "<keyword> <n>..." into `values`; false when the numbers are missing.
bool ReadNumbers(const std::string& line, std::vector<int>& values) {
  std::istringstream in(line);
  std::string keyword;
  in >> keyword;
  for (int& value : values)
    if (!(in >> value)) return false;
  // A further token on the line is an error, so "goal 4 5" is refused rather than cut to 4.
  std::string rest;
  return !(in >> rest);
}

// The length of each vector tells ReadNumbers how many numbers its line must hold.
struct Header {
  std::vector<int> size{0, 0}, start{0, 0}, goal{0};
};

// Reads the three header lines; returns the index of the first grid line, or
// sets `error`.
std::size_t ReadHeader(const std::vector<std::string>& lines, Header& header, std::string& error) {
  const std::vector<std::pair<std::string, std::vector<int>*>> fields{
      {"size", &header.size}, {"start", &header.start}, {"goal", &header.goal}};
  std::size_t at = 0;
  for (const auto& [keyword, values] : fields) {
    while (at < lines.size() && (lines[at].empty() || IsComment(lines[at]))) ++at;
    // The end test comes first because the others index `lines`. The space after the keyword keeps
    // a longer word such as "sized" from matching.
    if (at == lines.size() || lines[at].rfind(keyword + " ", 0) != 0 ||
        !ReadNumbers(lines[at], *values)) {
      error = "line " + std::to_string(at + 1) + ": expected '" + keyword + "' and its numbers";
      return 0;
    }
    ++at;
  }
  return at;
}

// Must pass before the numbers are narrowed to uint8_t, where a width of 260 would wrap to 4.
std::string CheckHeader(const Header& header) {
  const int width = header.size[0], height = header.size[1];
  if (width < 1 || height < 1 || width > kMaxLevelWidth || height > kMaxLevelHeight)
    return "size must be 1..13 by 1..9";
  if (header.start[0] < 0 || header.start[1] < 0 || header.start[0] >= width ||
      header.start[1] >= height)
    return "start lies outside the field";
  return {};
}

// Stores the cell drawn as `mark` at (x, y); false when the mark does not fit there.
bool StoreCell(LevelData& level, int x, int y, char mark) {
  // Cells are stored column by column: with size 4 3 there are 5 cell rows, so cell (2, 1) is at 2
  // * 5 + 1 = 11.
  auto& cell = level.cells[x * level.CellRows() + y];
  const CellType type = TypeOf(x, y);
  if (type != CellType::Diamond) {
    // The cell is written before the mark is judged: a '|' on a horizontal link stores a closed
    // cell and returns false, and the caller then drops the level.
    cell = mark == OpenLinkMark(type) ? uint8_t{Open} : kFileClosed;
    return mark == ' ' || cell == Open;
  }
  auto& kind = level.kinds[(x / 2) * level.height + y / 2];
  if (mark >= '0' && mark <= '6') {
    kind = static_cast<uint8_t>(mark - '0');
    cell = Open;
    return true;
  }
  kind = EmptyNode;
  cell = mark == 'o' ? uint8_t{Open} : kFileClosed;
  return mark == 'o' || mark == '#';
}

// Comments may stand between grid lines, but a blank line counts as a row, since a row of closed
// vertical links looks just like that. A blank line straight after the goal therefore becomes row
// 0 and fails at its first diamond cell.
std::string ReadGrid(const std::vector<std::string>& lines, std::size_t first, LevelData& level) {
  std::vector<const std::string*> grid;
  std::size_t at = first;
  for (; at < lines.size() && static_cast<int>(grid.size()) < level.CellRows(); ++at)
    if (!IsComment(lines[at])) grid.push_back(&lines[at]);
  if (static_cast<int>(grid.size()) < level.CellRows())
    return "the grid needs " + std::to_string(level.CellRows()) + " lines";
  for (; at < lines.size(); ++at)
    if (lines[at].find_first_not_of(' ') != std::string::npos && !IsComment(lines[at]))
      return "line " + std::to_string(at + 1) + ": text after the grid";
  for (int y = 0; y < level.CellRows(); ++y) {
    const std::string& line = *grid[y];
    // On a blank line the search gives npos, and npos + 1 wraps to 0, so it passes. Trailing
    // spaces beyond the field are ignored.
    if (line.find_last_not_of(' ') + 1 > static_cast<std::size_t>(level.CellColumns()))
      return "grid line " + std::to_string(y + 1) + " is longer than the field";
    for (int x = 0; x < level.CellColumns(); ++x) {
      const char mark = x < static_cast<int>(line.size()) ? line[x] : ' ';
      if (!StoreCell(level, x, y, mark))
        return "grid line " + std::to_string(y + 1) + ", column " + std::to_string(x + 1) + ": '" +
               std::string(1, mark) + "' cannot stand there";
    }
  }
  return {};
}

// The mark of cell (x, y), or 0 when the source cannot express it.
char MarkOf(const LevelData& level, int x, int y) {
  const uint8_t cell = level.Cell(x, y);
  if (cell > Open) return 0;
  const CellType type = TypeOf(x, y);
  if (type != CellType::Diamond) return cell == Open ? OpenLinkMark(type) : ' ';
  const uint8_t kind = level.Kind(x / 2, y / 2);
  if (kind == EmptyNode) return cell == Open ? 'o' : '#';
  // A closed diamond cannot become '#', because reading that back would turn its kind into
  // EmptyNode.
  if (kind > EmptyNode || cell == kFileClosed) return 0;
  return static_cast<char>('0' + kind);
}

std::string ReadWhole(const std::filesystem::path& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  ok = static_cast<bool>(in);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The match is exact, so "a.LEM" is treated as a source.
bool IsLevelFileName(const std::filesystem::path& path) { return path.extension() == ".lem"; }

}  // namespace

Result<LevelData> ReadLevelSource(std::string_view text) {
  const auto lines = SplitLines(text);
  Header header;
  std::string error;
  const std::size_t gridStart = ReadHeader(lines, header, error);
  if (error.empty()) error = CheckHeader(header);
  if (!error.empty()) return {std::nullopt, error};
  LevelData level;
  level.width = static_cast<uint8_t>(header.size[0]);
  level.height = static_cast<uint8_t>(header.size[1]);
  level.startColumn = static_cast<uint8_t>(header.start[0]);
  level.startRow = static_cast<uint8_t>(header.start[1]);
  level.tripleGoal = header.goal[0];
  // Both arrays need their full size before ReadGrid, since StoreCell writes into them by index.
  level.kinds.assign(static_cast<std::size_t>(level.width) * level.height, EmptyNode);
  level.cells.assign(static_cast<std::size_t>(level.CellColumns()) * level.CellRows(), 0);
  error = ReadGrid(lines, gridStart, level);
  if (!error.empty()) return {std::nullopt, error};
  return {level, {}};
}

Result<std::string> WriteLevelSource(const LevelData& level, std::string_view comment) {
  if (level.header != decltype(level.header){})
    return {std::nullopt, "the source form keeps no header bytes"};
  std::string text;
  // Each line gets its own semicolon; a bare second line would be taken for the header on reading.
  for (const auto& line : SplitLines(comment)) text += "; " + line + "\n";
  text += "size " + std::to_string(level.width) + " " + std::to_string(level.height) + "\n";
  text +=
      "start " + std::to_string(level.startColumn) + " " + std::to_string(level.startRow) + "\n";
  text += "goal " + std::to_string(level.tripleGoal) + "\n";
  for (int y = 0; y < level.CellRows(); ++y) {
    std::string line;
    for (int x = 0; x < level.CellColumns(); ++x) {
      const char mark = MarkOf(level, x, y);
      if (mark == 0)
        return {std::nullopt, "cell (" + std::to_string(x) + ", " + std::to_string(y) +
                                  ") has no mark in the source form"};
      line += mark;
    }
    // Trailing closed links are trimmed, as ReadGrid pads them again; a row of nothing but spaces
    // becomes an empty line.
    text += line.substr(0, line.find_last_not_of(' ') + 1) + "\n";
  }
  return {text, {}};
}

Result<LevelData> ReadLevelAnyForm(const std::filesystem::path& path) {
  bool ok = false;
  const std::string bytes = ReadWhole(path, ok);
  if (!ok) return {std::nullopt, "cannot open " + path.string()};
  if (!IsLevelFileName(path)) return ReadLevelSource(bytes);
  auto level = ParseLevel(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  if (!level) return {std::nullopt, path.string() + " is not a level file"};
  return {level, {}};
}

std::string WriteLevelAnyForm(const std::filesystem::path& path, const LevelData& level,
                              std::string_view comment) {
  // The bytes are complete before the file is opened, so a level that the source form cannot
  // express leaves an existing file untouched. The comment goes only into a source.
  std::string bytes;
  if (IsLevelFileName(path)) {
    const auto data = SerializeLevel(level);
    bytes.assign(data.begin(), data.end());
  } else {
    auto text = WriteLevelSource(level, comment);
    if (!text.value) return text.error;
    bytes = *text.value;
  }
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  out.close();  // what is still buffered reaches the disk only here
  return out ? std::string{} : "cannot write " + path.string();
}
