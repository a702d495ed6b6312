#include "text_width.h"

#include <ft2build.h>
#include <iconv.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <utility>

#ifndef VELMORA_FONT_PATH
#define VELMORA_FONT_PATH "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf"
#endif

namespace demo {

namespace {

constexpr char32_t Replacement = 0xFFFD;

bool IsLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool IsTrailByte(unsigned char b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

// One character of code page 932 as a code point; what has no code point shows the
// replacement box, as the game shows it.
char32_t CodePointOf(const std::string& cp932Char) {
  const auto b = static_cast<unsigned char>(cp932Char[0]);
  if (cp932Char.size() == 1) {
    if (b < 0x80) return b;
    if (b >= 0xA1 && b <= 0xDF) return 0xFF61 + (b - 0xA1);
    return Replacement;
  }
  iconv_t cd = iconv_open("UTF-32LE", "CP932");
  if (cd == reinterpret_cast<iconv_t>(-1)) return Replacement;
  std::string in = cp932Char;
  unsigned char out[8] = {};
  char* src = in.data();
  char* dst = reinterpret_cast<char*>(out);
  std::size_t srcLeft = in.size(), dstLeft = sizeof out;
  const std::size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
  iconv_close(cd);
  if (r == static_cast<std::size_t>(-1) || dstLeft != sizeof out - 4) return Replacement;
  return static_cast<char32_t>(out[0] | (out[1] << 8) | (out[2] << 16) | (out[3] << 24));
}

}  // namespace

struct TextWidths::Faces {
  FT_Library library = nullptr;
  std::map<int, FT_Face> bySize;
  std::map<std::pair<int, char32_t>, int> advances;
  bool loaded = false;
  ~Faces() {
    for (auto& [size, face] : bySize) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }

  FT_Face FaceOf(int size) {
    const auto it = bySize.find(size);
    if (it != bySize.end()) return it->second;
    FT_Face face = nullptr;
    if (FT_New_Face(library, VELMORA_FONT_PATH, 0, &face) != 0) return nullptr;
    if (!FT_IS_SCALABLE(face) || FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)) != 0) {
      FT_Done_Face(face);
      return nullptr;
    }
    bySize[size] = face;
    return face;
  }

  // The game's rule: control characters take no room; a glyph the face lacks, or cannot
  // load, takes the room of the missing-glyph box; the advance is rounded to pixels.
  int Advance(FT_Face face, int size, char32_t c) {
    if (c < 0x20) return 0;
    const auto key = std::make_pair(size, c);
    const auto it = advances.find(key);
    if (it != advances.end()) return it->second;
    const FT_UInt index = FT_Get_Char_Index(face, c);
    int advance = 0;
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP) == 0 ||
        (index != 0 && FT_Load_Glyph(face, 0, FT_LOAD_NO_BITMAP) == 0))
      advance = static_cast<int>((face->glyph->advance.x + 32) >> 6);
    advances[key] = advance;
    return advance;
  }
};

TextWidths::TextWidths() : faces_(std::make_unique<Faces>()) {
  faces_->loaded = FT_Init_FreeType(&faces_->library) == 0 && faces_->FaceOf(16) != nullptr;
}

TextWidths::~TextWidths() = default;

bool TextWidths::Loaded() const { return faces_->loaded; }

int TextWidths::Width(const std::string& cp932, int pixelSize) {
  if (!faces_->loaded || pixelSize <= 0) return -1;
  FT_Face face = faces_->FaceOf(pixelSize);
  if (!face) return -1;
  int width = 0;
  for (std::size_t i = 0; i < cp932.size();) {
    // A lead byte without its trail stands alone, as in the game's reading.
    const bool pair = IsLeadByte(static_cast<unsigned char>(cp932[i])) && i + 1 < cp932.size() &&
                      IsTrailByte(static_cast<unsigned char>(cp932[i + 1]));
    const std::size_t used = pair ? 2 : 1;
    width += faces_->Advance(face, pixelSize, CodePointOf(cp932.substr(i, used)));
    i += used;
  }
  return width;
}

}  // namespace demo
