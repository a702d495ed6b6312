// The reader every table file of the game goes through (animation tables, block
// animation, character and enemy tables, floor files).
//
// Cells end at a comma or a line feed, or after 64 bytes without either (the next byte
// then starts a new cell). A carriage return stays in the cell; the number conversion
// ignores it. A '/' anywhere in a cell throws the cell away and skips the rest of its
// line: the reader reports it as a SlashLine so each loader can move on in its own
// structure. The byte 0xFF or the end of the data ends the file; a cell still being
// read then is dropped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

enum class CsvToken { Cell, SlashLine, End };

class CsvReader {
 public:
  static constexpr int CellBytes = 64;

  // Reads the whole file through the data-file layer and skips its header lines.
  // False when the file cannot be opened; the reader then reports End at once.
  bool Open(const char* path, int headerLines);
  // The same over bytes already in memory (tests, tools).
  void OpenBytes(std::vector<std::uint8_t> bytes, int headerLines);

  CsvToken Next();

  const char* Text() const { return cell_; }  // the last cell, terminated
  long Int() const;                           // strtol base 10; empty reads 0
  double Float() const;                       // atof
  bool IsOpen() const { return open_; }

 private:
  int ReadByte();  // -1 for 0xFF and the end alike
  void SkipLines(int count);

  std::vector<std::uint8_t> data_;
  std::size_t pos_ = 0;
  bool open_ = false;
  char cell_[CellBytes + 1] = {};
};
