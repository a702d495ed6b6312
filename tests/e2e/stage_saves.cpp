/*
 * Converts a save folder to line-based text and back. ReadFolder reads every regular file, sorted
 * by name. ToText writes each file as a "file NAME WORDS" header followed by "INDEX VALUE" lines
 * for its nonzero words, or as one "bytes NAME HEX" line when its length is not a multiple of
 * four. FromText parses that text into files of zeroed words and fills in the listed ones, and
 * WriteFolder writes them out. WordAt and PutWord share one little-endian four-byte word layout.
 */
#include "e2e/stage_saves.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>

namespace stagesave {

namespace {

constexpr std::size_t WordBytes = 4;
// Larger than any file of the save folder (a slot is some 400 KB): a damaged listing
// never makes a test allocate without bound.
constexpr long long LargestWords = 1 << 22;

// Builds word i from its four bytes, lowest first: bytes 01 02 00 00 give 0x0201, which is 513.
// Casting through unsigned char keeps bytes of 0x80 and above from sign-extending into the higher
// bits.
std::int32_t WordAt(const std::string& bytes, std::size_t i) {
  std::uint32_t w = 0;
  for (std::size_t k = 0; k < WordBytes; ++k)
    w |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i * WordBytes + k])) << (8 * k);
  return static_cast<std::int32_t>(w);
}

void PutWord(std::string& bytes, std::size_t i, std::int32_t value) {
  const auto w = static_cast<std::uint32_t>(value);
  for (std::size_t k = 0; k < WordBytes; ++k)
    bytes[i * WordBytes + k] = static_cast<char>((w >> (8 * k)) & 0xFF);
}

// WriteFolder joins this name onto the folder path, so a slash or a dot entry would point outside
// that folder.
bool SafeName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

}  // namespace

std::vector<SaveFile> ReadFolder(const std::string& folder) {
  std::vector<SaveFile> out;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (!entry.is_regular_file(ec)) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    out.push_back({entry.path().filename().string(),
                   std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())});
  }
  // Sorting by name makes the text identical across runs, whatever order the directory lists its
  // files in.
  std::sort(out.begin(), out.end(), [](const SaveFile& a, const SaveFile& b) { return a.name < b.name; });
  return out;
}

std::string ToText(const std::vector<SaveFile>& files) {
  std::ostringstream out;
  out << "# The save folder a playthrough stage left, which the next stage starts from: each\n"
      << "# file's length in words, then its words that are not zero, as \"INDEX VALUE\".\n";
  for (const SaveFile& f : files) {
    // A length that is not a whole number of words cannot be split into INDEX VALUE lines, so
    // every byte is written as two hex digits.
    if (f.bytes.size() % WordBytes != 0) {
      out << "bytes " << f.name << " ";
      for (const char c : f.bytes) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(c));
        out << hex;
      }
      out << "\n";
      continue;
    }
    const std::size_t words = f.bytes.size() / WordBytes;
    out << "file " << f.name << " " << words << "\n";
    for (std::size_t i = 0; i < words; ++i)
      if (const std::int32_t w = WordAt(f.bytes, i); w != 0) out << i << " " << w << "\n";
  }
  return out.str();
}

bool FromText(const std::string& text, std::vector<SaveFile>& files, std::string& error) {
  files.clear();
  std::istringstream in(text);
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string head;
    words >> head;
    // The comma expression stores the offending line in error and yields false.
    const auto wrong = [&] { return error = "line " + std::to_string(number) + ": " + line, false; };
    if (head == "file" || head == "bytes") {
      SaveFile f;
      if (!(words >> f.name) || !SafeName(f.name)) return wrong();
      if (head == "file") {
        long long count = -1;
        if (!(words >> count) || count < 0 || count > LargestWords) return wrong();
        // Starts with every word zero, because ToText left zero words out and the INDEX VALUE
        // lines below set only the others.
        f.bytes.assign(static_cast<std::size_t>(count) * WordBytes, '\0');
      } else {
        std::string hex;
        words >> hex;
        // An odd count of digits would leave half a byte, and the length cap bounds what a damaged
        // line can allocate.
        if (hex.size() % 2 != 0 || hex.size() > LargestWords) return wrong();
        for (std::size_t i = 0; i < hex.size(); i += 2) {
          char* end = nullptr;
          const std::string pair = hex.substr(i, 2);
          const long v = std::strtol(pair.c_str(), &end, 16);
          // Both characters must parse as hex: for "g1", strtol stops at the start, so end does
          // not advance by two.
          if (end != pair.c_str() + 2) return wrong();
          f.bytes.push_back(static_cast<char>(v));
        }
      }
      std::string rest;
      if (words >> rest) return wrong();
      files.push_back(std::move(f));
      continue;
    }
    // "INDEX VALUE" of the file above.
    char* end = nullptr;
    const long long index = std::strtoll(head.c_str(), &end, 10);
    long long value = 0;
    std::string rest;
    // Rejects an index line that comes before any header, a head that is not all digits, or extra
    // tokens after the value.
    if (files.empty() || end != head.c_str() + head.size() || head.empty() || !(words >> value) ||
        (words >> rest))
      return wrong();
    std::string& bytes = files.back().bytes;
    // The index must fall inside the file's word count, and the value must fit in int32, so
    // 4294967295 is rejected rather than wrapped.
    if (index < 0 || static_cast<std::size_t>(index) >= bytes.size() / WordBytes ||
        value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
      return wrong();
    PutWord(bytes, static_cast<std::size_t>(index), static_cast<std::int32_t>(value));
  }
  return true;
}

bool WriteFolder(const std::string& folder, const std::vector<SaveFile>& files, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  for (const SaveFile& f : files) {
    const std::string path = folder + "/" + f.name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(f.bytes.data(), static_cast<std::streamsize>(f.bytes.size()));
    out.close();
    // Checking the stream after close also catches an open that failed or a flush that failed.
    if (!out) return error = "cannot write " + path, false;
  }
  return true;
}

std::string Facts(const SaveFile& file) {
  // Splits files the same way ToText does, so a file it writes as hex is reported here in bytes.
  if (file.bytes.size() % WordBytes != 0) return std::to_string(file.bytes.size()) + " bytes";
  const std::size_t words = file.bytes.size() / WordBytes;
  std::size_t set = 0;
  for (std::size_t i = 0; i < words; ++i) set += WordAt(file.bytes, i) != 0;
  return std::to_string(words) + " words, " + std::to_string(set) + " not zero";
}

}  // namespace stagesave
