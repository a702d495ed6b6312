/*
 * Splits CSV text into cells the way the game's reader does, reporting each byte pattern it would
 * read differently from the line-by-line meaning, then groups numeric cells into fixed-size
 * records by section. ReadCells runs first: SplitRecords takes its output, in which every '/' line
 * has become a single "/" cell.
 */
#include "csv_text.h"

#include <cstdlib>

namespace demo {

std::vector<std::string> ReadCells(const std::string& name, const std::string& text, int headerLines,
                                   std::vector<std::string>& problems, bool slashLinesAllowed) {
  std::vector<std::string> cells;
  std::size_t pos = 0;
  // Skips the header lines by their line feeds; with too few, nothing is read at all.
  for (int h = 0; h < headerLines; ++h) {
    const std::size_t lf = text.find('\n', pos);
    if (lf == std::string::npos) {
      problems.push_back(name + ": fewer header lines than expected");
      return cells;
    }
    pos = lf + 1;
  }
  if (!text.empty() && text.back() != '\n') problems.push_back(name + ": the last line has no line feed");
  std::string cell;
  bool lineEmpty = true;
  // lineEmpty is true while the current line has produced no cell yet, so a comma sets it false
  // and a line feed sets it true.
  for (; pos < text.size(); ++pos) {
    const auto byte = static_cast<unsigned char>(text[pos]);
    if (byte == 0xFF) {
      problems.push_back(name + ": holds a byte 0xFF, which ends the file early");
      return cells;
    }
    // A '/' drops whatever cell was open and the rest of its line; pos lands on the line feed so
    // the loop's ++pos steps past it.
    if (byte == '/') {
      if (!slashLinesAllowed || !cell.empty() || !lineEmpty)
        problems.push_back(name + ": a '/' inside data throws the rest of its line away");
      const std::size_t lf = text.find('\n', pos);
      cells.push_back("/");
      cell.clear();
      lineEmpty = true;
      if (lf == std::string::npos) break;
      pos = lf;
      continue;
    }
    if (byte == ',' || byte == '\n') {
      // A line feed at the start of a line: two in a row, or one opening the data.
      if (byte == '\n' && lineEmpty && cell.empty())
        problems.push_back(name + ": a blank line shifts every later record");
      cells.push_back(cell);
      cell.clear();
      lineEmpty = byte == '\n';
      continue;
    }
    cell.push_back(static_cast<char>(byte));
    lineEmpty = false;
    // A cell is closed at 64 bytes and the following bytes start a new one: 70 bytes give a
    // 64-byte cell and a 6-byte cell.
    if (cell.size() >= 64) {
      problems.push_back(name + ": a cell of 64 bytes or more runs into the next");
      cells.push_back(cell);
      cell.clear();
    }
  }
  return cells;
}

// Cells go through strtol unchecked, so text reads as 0. With three cells a record,
// "1,2,3,4,/,5,6,7" gives section 0 record 0 {1,2,3} and section 1 record 0 {5,6,7}; the lone 4 is
// dropped when the '/' resets the record.
std::vector<CsvRecord> SplitRecords(const std::vector<std::string>& cells, std::size_t cellsPerRecord) {
  std::vector<CsvRecord> records;
  CsvRecord open;
  for (const std::string& cell : cells) {
    if (cell == "/") {
      ++open.section;
      open.index = 0;
      open.cells.clear();
      continue;
    }
    open.cells.push_back(std::strtol(cell.c_str(), nullptr, 10));
    if (open.cells.size() < cellsPerRecord) continue;
    records.push_back(open);
    ++open.index;
    open.cells.clear();
  }
  return records;
}

}  // namespace demo
