// The double-byte half of code page 932 comes from iconv, asked once for every pair and
// kept as a table, so drawing text never calls iconv. Single bytes need no table.
#include "platform/text_cp932.h"

#include <iconv.h>

#include <array>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform_internal.h"

namespace plat {
namespace {

bool IsLeadByte(unsigned b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool IsTrailByte(unsigned b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }
int LeadIndex(unsigned b) { return b <= 0x9F ? static_cast<int>(b - 0x81) : static_cast<int>(b - 0xE0 + 31); }
constexpr int LeadCount = 31 + 29;

// [lead index][trail byte] -> code point, 0 where the pair maps to nothing.
using PairTable = std::vector<std::array<char32_t, 256>>;

PairTable BuildPairTable() {
  PairTable table(LeadCount);
  for (auto& row : table) row.fill(0);
  iconv_t cd = iconv_open("UTF-32LE", "CP932");
  if (cd == reinterpret_cast<iconv_t>(-1)) return table;  // ASCII and katakana still work
  for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
    if (!IsLeadByte(lead)) continue;
    for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
      if (!IsTrailByte(trail)) continue;
      char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      unsigned char out[8] = {};
      char* ip = in;
      char* op = reinterpret_cast<char*>(out);
      std::size_t il = 2, ol = sizeof out;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      if (iconv(cd, &ip, &il, &op, &ol) == static_cast<std::size_t>(-1) || il != 0 || ol != 4) continue;
      table[LeadIndex(lead)][trail] =
          static_cast<char32_t>(out[0] | (out[1] << 8) | (out[2] << 16) | (out[3] << 24));
    }
  }
  iconv_close(cd);
  return table;
}

const PairTable& Pairs() {
  static const PairTable table = BuildPairTable();
  return table;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

char32_t DecodeCp932(const unsigned char* text, std::size_t length, std::size_t& used) {
  used = 0;
  if (!text || length == 0) return ReplacementChar;
  const unsigned b = text[0];
  used = 1;
  if (b < 0x80) return b;
  if (b >= 0xA1 && b <= 0xDF) return 0xFF61 + (b - 0xA1);  // half-width katakana
  if (!IsLeadByte(b)) return ReplacementChar;
  // A lead byte whose trail is missing or not a trail byte stands alone, so the next
  // byte is read as a character of its own.
  if (length < 2 || !IsTrailByte(text[1])) return ReplacementChar;
  used = 2;
  const char32_t c = Pairs()[LeadIndex(b)][text[1]];
  return c ? c : ReplacementChar;
}

bool IsUtf8(std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  while (p < end) {
    const unsigned b = *p++;
    if (b < 0x80) continue;
    int more = 0;
    unsigned lowest = 0;  // the smallest code point of this length: shorter forms are not UTF-8
    if (b >= 0xC2 && b <= 0xDF) {
      more = 1;
      lowest = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
      more = 2;
      lowest = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
      more = 3;
      lowest = 0x10000;
    } else {
      return false;
    }
    if (end - p < more) return false;
    unsigned c = b & (0x3Fu >> more);
    for (int i = 0; i < more; ++i, ++p) {
      if ((*p & 0xC0) != 0x80) return false;
      c = (c << 6) | (*p & 0x3Fu);
    }
    if (c < lowest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
  }
  return true;
}

std::string DebugTextToUtf8(std::string_view text) {
  if (IsUtf8(text)) return std::string(text);
  return Cp932ToUtf8(std::string(text).c_str());
}

std::string Cp932ToUtf8(const char* text) {
  std::string out;
  if (!text) return out;
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  std::size_t left = std::strlen(text);
  while (left > 0) {
    std::size_t used = 0;
    AppendUtf8(out, DecodeCp932(p, left, used));
    p += used;
    left -= used;
  }
  return out;
}

}  // namespace plat
