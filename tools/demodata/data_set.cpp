/*
 * Stores each picture's encoded bytes along with what its drawing reported, and supplies the small
 * helpers the part builders share. It reads a PNG's size from its header, formats printf-style
 * text into a string, and converts text between UTF-8 and code page 932 through iconv. AddPng is
 * the one place a picture's findings enter a DataSet, so the checks see exactly what the last
 * drawing of each path reported.
 */
#include "data_set.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdio>

#include "canvas.h"

namespace demo {

// Each of the five finding maps is first cleared for the path and then refilled from the canvas. A
// path with nothing to report ends up absent from every map rather than present with an empty
// entry.
void DataSet::AddPng(const std::string& path, const Canvas& canvas) {
  // A picture drawn again over an earlier one takes its findings with it.
  Add(path, canvas.EncodePng());
  textCut.erase(path);
  rimCut.erase(path);
  textCrowded.erase(path);
  if (canvas.TextCut()) textCut.insert(path);
  if (canvas.RimCut()) rimCut.insert(path);
  const std::string crowded = canvas.TextCrowding();
  if (!crowded.empty()) textCrowded[path] = crowded;
  // operator[] creates an entry even for a picture with no text lines. The entry is erased again
  // below, so textLines only holds pictures that have lines.
  std::vector<PixelBox>& lines = textLines[path];
  lines.clear();
  for (const TextLine& line : canvas.TextLines()) lines.push_back(line.ink);
  if (lines.empty()) textLines.erase(path);
  glyphless.erase(path);
  if (!canvas.LinesWithMissingGlyphs().empty()) glyphless[path] = canvas.LinesWithMissingGlyphs();
}

namespace {

std::uint32_t BigEndian(const Bytes& b, std::size_t at) {
  return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) |
         std::uint32_t{b[at + 3]};
}

}  // namespace

bool PngSize(const Bytes& png, int& width, int& height) {
  static constexpr std::array<std::uint8_t, 16> Start{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                                      0,    0,   0,   13,  'I',  'H',  'D',  'R'};
  // The 24 bytes cover the 8-byte signature, the first chunk's length (13) and its IHDR tag, and
  // the width and height that follow it. A stream whose first chunk is not IHDR is refused.
  if (png.size() < 24 || !std::equal(Start.begin(), Start.end(), png.begin())) return false;
  // Both values are big-endian: bytes 00 00 01 40 at offset 16 give a width of 320.
  const std::uint32_t w = BigEndian(png, 16), h = BigEndian(png, 20);
  // Zero sizes are refused, and so are values above 0x7FFFFFFF, which would not fit the int
  // outputs. On every false return, width and height are left as they were.
  if (w == 0 || h == 0 || w > 0x7FFFFFFF || h > 0x7FFFFFFF) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

std::string Format(const char* format, ...) {
  char buffer[512];
  va_list args;
  va_start(args, format);
  // vsnprintf always ends the buffer with a NUL, so a result longer than 511 characters comes back
  // cut short.
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return buffer;
}

namespace {

// The whole text from one code to the other; empty when a character has no place in it.
std::string Recode(const std::string& text, const char* to, const char* from) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return {};
  // iconv takes non-const pointers and advances them, so it works on a copy of the text.
  std::string in = text;
  std::string out(in.size() * 3 + 4, '\0');  // UTF-8 takes at most 3 bytes for a CP932 pair
  char* src = in.data();
  char* dst = out.data();
  std::size_t srcLeft = in.size(), dstLeft = out.size();
  const std::size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
  iconv_close(cd);
  // A character with no form in the target code, or a multibyte sequence cut off at the end, makes
  // iconv fail. The partial output is then dropped.
  if (r == static_cast<std::size_t>(-1)) return {};
  out.resize(out.size() - dstLeft);
  return out;
}

}  // namespace

std::string ToCp932(const std::string& utf8) { return Recode(utf8, "CP932", "UTF-8"); }

std::string ToUtf8(const std::string& cp932) { return Recode(cp932, "UTF-8", "CP932"); }

}  // namespace demo
