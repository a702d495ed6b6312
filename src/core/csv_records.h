// Table files read as records: cells make rows of a fixed width, and '/' lines either
// open the next group of rows (a motion, a tile type, a character), take a row of their
// own, or are comments. Each loader says what its table holds and what a cell means; the
// counting, and what happens to records the table has no room for, live here once.
#pragma once

#include "core/csv_reader.h"
#include "platform/platform.h"

enum class CsvSlashLine {
  NextGroup,  // rows count from 0 again; the cell position runs on, as the game counts cells
  EmptyRow,   // the row is used up and holds nothing; the next cell starts a row
  Comment,    // counts for nothing
};

struct CsvTableShape {
  int cellsPerRow;
  int groups;        // 1 for a file without groups
  int rowsPerGroup;  // the whole table's rows for a file without groups
  CsvSlashLine slashLine;
};

struct CsvPlace {
  int group = 0;
  int row = 0;   // within its group
  int cell = 0;  // within its row
  bool Inside(const CsvTableShape& shape) const { return group < shape.groups && row < shape.rowsPerGroup; }
};

// Walks an open reader to its end. Only places inside the table reach the visitor:
//   visit.Cell(csv, place)   a cell
//   visit.RowDone(place)     the last cell of the row at `place` was read
//   visit.GroupStart(group)  a '/' line opened the group      (optional)
//   visit.EmptyRow(place)    a '/' line used up the row        (optional)
// What falls outside is read past, and `overflowLine` goes to the debug overlay once.
template <typename Visitor>
void ReadCsvRecords(CsvReader& csv, const CsvTableShape& shape, const char* overflowLine, Visitor&& visit) {
  CsvPlace at;
  bool reported = false;
  auto overflow = [&] {
    if (reported) return;
    reported = true;
    PrintDebugText("%s\n", overflowLine);
  };
  for (CsvToken t = csv.Next(); t != CsvToken::End; t = csv.Next()) {
    if (t == CsvToken::SlashLine) {
      switch (shape.slashLine) {
        case CsvSlashLine::NextGroup:
          ++at.group;
          at.row = 0;
          if (!at.Inside(shape)) {
            overflow();
          } else if constexpr (requires { visit.GroupStart(0); }) {
            visit.GroupStart(at.group);
          }
          break;
        case CsvSlashLine::EmptyRow:
          at.cell = 0;
          if (!at.Inside(shape)) {
            overflow();
          } else if constexpr (requires { visit.EmptyRow(at); }) {
            visit.EmptyRow(at);
          }
          ++at.row;
          break;
        case CsvSlashLine::Comment: break;
      }
      continue;
    }
    const bool inside = at.Inside(shape);
    if (inside) {
      visit.Cell(static_cast<const CsvReader&>(csv), at);
    } else {
      overflow();
    }
    if (++at.cell == shape.cellsPerRow) {
      at.cell = 0;
      if (inside) visit.RowDone(at);
      ++at.row;
    }
  }
}
