// Reading back the CSV files we write, by the same rules the game's reader follows, to
// catch anything the game would read differently from what was meant.
#pragma once

#include <string>
#include <vector>

namespace demo {

// The cells after the header lines, in order. Reports (into problems, prefixed with
// name) every byte pattern that would make the game's reader disagree with the
// line-by-line meaning: a '/', a cell of 64 bytes or more, a byte 0xFF, text after the
// last line feed, a blank line.
std::vector<std::string> ReadCells(const std::string& name, const std::string& text, int headerLines,
                                   std::vector<std::string>& problems, bool slashLinesAllowed = false);

// A table read as records of a fixed number of cells, in sections a '/' line begins (an
// animation's motions, a tile type's frames): each whole record with its section and its
// place in that section, its cells as numbers. A record a '/' or the end cuts short is left
// out; the table's own checks report it.
struct CsvRecord {
  int section = 0, index = 0;
  std::vector<long> cells;
};
std::vector<CsvRecord> SplitRecords(const std::vector<std::string>& cells, std::size_t cellsPerRecord);

}  // namespace demo
