#include "core/csv_reader.h"

#include <cstdlib>
#include <utility>

#include "platform/data_file_hook.h"

bool CsvReader::Open(const char* path, int headerLines) {
  data_.clear();
  pos_ = 0;
  open_ = false;
  cell_[0] = '\0';
  std::vector<std::uint8_t> bytes;
  if (path == nullptr || !plat::ReadWholeDataFile(path, bytes)) return false;
  OpenBytes(std::move(bytes), headerLines);
  return true;
}

void CsvReader::OpenBytes(std::vector<std::uint8_t> bytes, int headerLines) {
  data_ = std::move(bytes);
  pos_ = 0;
  open_ = true;
  cell_[0] = '\0';
  SkipLines(headerLines);
}

int CsvReader::ReadByte() {
  if (!open_ || pos_ >= data_.size()) return -1;
  const std::uint8_t b = data_[pos_++];
  return b == 0xFF ? -1 : b;
}

void CsvReader::SkipLines(int count) {
  for (int i = 0; i < count; ++i) {
    for (;;) {
      const int c = ReadByte();
      if (c < 0) return;  // a file that ends inside its header has nothing more
      if (c == '\n') break;
    }
  }
}

CsvToken CsvReader::Next() {
  int length = 0;
  for (;;) {
    const int c = ReadByte();
    if (c < 0) {
      // The end of the data, or 0xFF: a cell still being read is dropped.
      open_ = false;
      data_.clear();
      cell_[0] = '\0';
      return CsvToken::End;
    }
    if (c == ',' || c == '\n') {
      cell_[length] = '\0';
      return CsvToken::Cell;
    }
    if (c == '/') {
      // A comment: the rest of the line goes, and the cell with it.
      for (;;) {
        const int d = ReadByte();
        if (d < 0 || d == '\n') break;
      }
      cell_[0] = '\0';
      return CsvToken::SlashLine;
    }
    cell_[length++] = static_cast<char>(c);
    if (length == CellBytes) {
      // A full cell ends without a terminator; the next byte starts the next cell.
      cell_[length] = '\0';
      return CsvToken::Cell;
    }
  }
}

long CsvReader::Int() const { return std::strtol(cell_, nullptr, 10); }

double CsvReader::Float() const { return std::atof(cell_); }
