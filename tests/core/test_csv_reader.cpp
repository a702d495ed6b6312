/*
 * Tests CsvReader's splitting of byte buffers into cells and '/' lines, its number conversion and
 * its behaviour on failing opens and arbitrary bytes. It also tests ReadCsvRecords, which places
 * cells into groups, rows and cells by a CsvTableShape and reports them through a loader object.
 * Tokens drains a reader into a list of strings for whole-list comparison. RecordLog turns each
 * loader callback into a line of text, so the order of callbacks can be checked exactly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/csv_reader.h"
#include "core/csv_records.h"
#include "core/game_reset.h"
#include "platform/test_seams.h"

namespace {

// Everything the reader reports for a text: cells as their text, '/' lines as "/".
std::vector<std::string> Tokens(const std::string& text, int headerLines) {
  CsvReader csv;
  csv.OpenBytes(std::vector<std::uint8_t>(text.begin(), text.end()), headerLines);
  std::vector<std::string> out;
  // The guard of 10000 tokens makes a reader that never returns End fail the test instead of
  // hanging it.
  for (int guard = 0; guard < 10000; ++guard) {
    const CsvToken t = csv.Next();
    if (t == CsvToken::End) return out;
    // A '/' line is stored as "/" because its own text is not compared.
    out.push_back(t == CsvToken::SlashLine ? "/" : csv.Text());
  }
  ADD_FAILURE() << "the reader never ended";
  return out;
}

using V = std::vector<std::string>;

TEST(CsvReader, CellsCommentsAndEndings) {
  struct Case {
    const char* what;
    std::string text;
    int header;
    V expect;
  };
  // 64 bytes is the cell limit. A cell of exactly 64 bytes ends there, so the following comma
  // yields an extra empty cell, while a 65th byte starts a new cell of its own.
  const std::string cell64(64, '7');
  const Case cases[] = {
      {"header lines are skipped", "a,b\nc\n1,2\n3,4\n", 2, {"1", "2", "3", "4"}},
      {"a last line without a line feed loses its last cell", "h\n1,2\n3,4", 1, {"1", "2", "3"}},
      {"CRLF keeps the carriage return in the cell", "h\r\n5,6\r\n", 1, {"5", "6\r"}},
      {"a '/' drops its cell and the rest of the line",
       "h\n1,2\n/ motion 2, x\n3\n",
       1,
       {"1", "2", "/", "3"}},
      {"a '/' in mid-cell", "h\n12/4,9\n8\n", 1, {"/", "8"}},
      {"a '/' line at the very end", "h\n1\n/", 1, {"1", "/"}},
      {"0xFF ends the file",
       "h\n1,2\n\xFF"
       "3,4\n",
       1,
       {"1", "2"}},
      {"a 64-byte cell ends without its comma", "h\n" + cell64 + ",5\n", 1, {cell64, "", "5"}},
      {"a 65-byte cell splits", "h\n" + cell64 + "8\n", 1, {cell64, "8"}},
      {"empty cells", "h\n,,\n", 1, {"", "", ""}},
      {"a file that ends in its header", "only a header", 3, {}},
      {"an empty file", "", 2, {}},
  };
  // The mid-cell case shows a '/' drops the whole line, even the cells before it: "12" and "9"
  // vanish and only "/" remains. A last line without a line feed loses its final cell, as "4"
  // does.
  for (const Case& c : cases) EXPECT_EQ(Tokens(c.text, c.header), c.expect) << c.what;
}

TEST(CsvReader, NumberConversion) {
  struct Case {
    std::string cell;
    long i;
    double f;
  };
  // Int skips leading spaces and stops at '\r' or '.', so "3.75" reads 3. An empty cell or one
  // starting with a letter reads 0 from both Int and Float.
  const Case cases[] = {{"7\r", 7, 7}, {"", 0, 0}, {"  -12", -12, -12}, {"3.75", 3, 3.75}, {"x9", 0, 0}};
  for (const Case& c : cases) {
    CsvReader csv;
    const std::string text = c.cell + "\n";
    csv.OpenBytes(std::vector<std::uint8_t>(text.begin(), text.end()), 0);
    ASSERT_EQ(csv.Next(), CsvToken::Cell);
    EXPECT_EQ(csv.Int(), c.i) << c.cell;
    EXPECT_DOUBLE_EQ(csv.Float(), c.f) << c.cell;
  }
}

TEST(CsvReader, AFileThatCannotBeOpenedEndsAtOnce) {
  ResetGameState();
  CsvReader csv;
  // After a failed Open, each call to Next reports End, and a null path fails as well.
  EXPECT_FALSE(csv.Open("img/no/such/file.csv", 2));
  EXPECT_EQ(csv.Next(), CsvToken::End);
  EXPECT_EQ(csv.Next(), CsvToken::End);
  EXPECT_FALSE(csv.Open(nullptr, 0));
}

TEST(CsvReader, ArbitraryBytesNeverOverrunACellOrHang) {
  // Every byte value, in long runs with and without separators.
  std::string text;
  // Three rounds of byte values 0 to 254, each repeated b % 97 times. 0xFF is left out because it
  // would end the file at once. No cell text may exceed 64 bytes, and reading must end within a
  // million tokens.
  for (int round = 0; round < 3; ++round)
    for (int b = 0; b < 255; ++b) text += std::string(static_cast<size_t>(b % 97), static_cast<char>(b));
  CsvReader csv;
  csv.OpenBytes(std::vector<std::uint8_t>(text.begin(), text.end()), 1);
  int tokens = 0;
  while (csv.Next() != CsvToken::End) {
    ASSERT_LE(std::string(csv.Text()).size(), 64u);
    ASSERT_LT(++tokens, 1000000);
  }
}

// What the record reader hands a loader, as "g.r.c=text", "row g.r", "group g", "empty g.r".
struct RecordLog {
  // A reference, so the copy of RecordLog passed to ReadCsvRecords still fills the caller's
  // vector.
  std::vector<std::string>& out;
  static std::string At(CsvPlace p) { return std::to_string(p.group) + "." + std::to_string(p.row); }
  void Cell(const CsvReader& csv, CsvPlace p) {
    out.push_back(At(p) + "." + std::to_string(p.cell) + "=" + csv.Text());
  }
  void RowDone(CsvPlace p) { out.push_back("row " + At(p)); }
  void GroupStart(int g) { out.push_back("group " + std::to_string(g)); }
  void EmptyRow(CsvPlace p) { out.push_back("empty " + At(p)); }
};

TEST(CsvRecords, GroupsRowsAndSlashLinesByTheTablesShape) {
  struct Case {
    const char* what;
    std::string text;
    CsvTableShape shape;
    V expect;
    int overflowLines;
  };
  // In the first case, "4" after the '/' is cell 1 of row 1.0, not cell 0. In the second, "3"
  // would be a third row and "5" a third group, both past the shape, and together they print a
  // single line. In the fourth, the second '/' would be row 0.2 and counts as an overflow.
  const Case cases[] = {
      {"a '/' opens the next group; the cell position runs on",
       "1,2\n3\n/\n4,5\n",
       {2, 4, 4, CsvSlashLine::NextGroup},
       {"0.0.0=1", "0.0.1=2", "row 0.0", "0.1.0=3", "group 1", "1.0.1=4", "row 1.0", "1.1.0=5"},
       0},
      {"rows and groups beyond the table are read past with one line",
       "1\n2\n3\n/\n4\n/\n5\n",
       {1, 2, 2, CsvSlashLine::NextGroup},
       {"0.0.0=1", "row 0.0", "0.1.0=2", "row 0.1", "group 1", "1.0.0=4", "row 1.0"},
       1},
      {"a '/' uses up a row of its own and restarts the cells",
       "1,2\n3\n/\n4,5\n",
       {2, 1, 3, CsvSlashLine::EmptyRow},
       {"0.0.0=1", "0.0.1=2", "row 0.0", "0.1.0=3", "empty 0.1", "0.2.0=4", "0.2.1=5", "row 0.2"},
       0},
      {"an empty row beyond the table counts as too many",
       "1\n/\n/\n",
       {1, 1, 2, CsvSlashLine::EmptyRow},
       {"0.0.0=1", "row 0.0", "empty 0.1"},
       1},
      {"comment lines count for nothing",
       "1,2\n/ note\n3,4\n5\n",
       {2, 1, 2, CsvSlashLine::Comment},
       {"0.0.0=1", "0.0.1=2", "row 0.0", "0.1.0=3", "0.1.1=4", "row 0.1"},
       1},
  };
  for (const Case& c : cases) {
    ResetGameState();
    CsvReader csv;
    csv.OpenBytes(std::vector<std::uint8_t>(c.text.begin(), c.text.end()), 0);
    V got;
    ReadCsvRecords(csv, c.shape, "t: too many", RecordLog{got});
    EXPECT_EQ(got, c.expect) << c.what;
    // ResetGameState runs before each case, and the message given to ReadCsvRecords must be the
    // last overlay line whenever any overflow was printed.
    EXPECT_EQ(plat::DebugLinesPrinted(), c.overflowLines) << c.what;
    if (c.overflowLines > 0) {
      EXPECT_EQ(plat::DebugOverlayLines().back(), "t: too many") << c.what;
    }
  }
}

}  // namespace
