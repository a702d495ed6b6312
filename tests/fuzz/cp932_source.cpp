// Copies a UTF-8 source file with every character outside ASCII written as the octal
// escapes of its code page 932 bytes. clang has no code page 932 execution character
// set, so the fuzz build compiles such copies: the strings come out byte for byte as
// the game's own build makes them. Characters the code page lacks (they can only sit in
// comments, or the game's own build would fail) become '?'.
#include <iconv.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::size_t Utf8Length(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: cp932_source IN OUT\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "cp932_source: cannot read %s\n", argv[1]);
    return 1;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  iconv_t cd = iconv_open("CP932", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    std::fprintf(stderr, "cp932_source: no CP932 converter\n");
    return 1;
  }
  std::string out;
  out.reserve(text.size() * 2);
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    const std::size_t length = Utf8Length(c);
    std::string one = text.substr(i, length);
    i += length;
    char converted[8];
    char* from = one.data();
    std::size_t fromLeft = one.size();
    char* to = converted;
    std::size_t toLeft = sizeof converted;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &from, &fromLeft, &to, &toLeft) == static_cast<std::size_t>(-1)) {
      out += '?';
      continue;
    }
    for (char* p = converted; p < to; ++p) {
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\%03o", static_cast<unsigned char>(*p));
      out += escape;
    }
  }
  iconv_close(cd);
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(argv[2]).parent_path(), ec);
  std::ofstream result(argv[2], std::ios::binary);
  result << out;
  return result ? 0 : 1;
}
