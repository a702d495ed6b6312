#include "page_text.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#ifndef VELMORA_FONT_PATH
#define VELMORA_FONT_PATH "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf"
#endif

namespace demo {

namespace {

// Code points of a UTF-8 line; a broken sequence becomes U+FFFD, so a typo in a page
// shows as a box instead of ending the build.
std::vector<char32_t> CodePoints(const std::string& utf8) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= utf8.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    char32_t cp = extra == 0 ? b : (b & (0x3F >> extra));
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto n = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
      if ((n & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (n & 0x3F);
    }
    out.push_back(ok ? cp : 0xFFFD);
    i += ok ? static_cast<std::size_t>(extra) + 1 : 1;
  }
  return out;
}

// True when the byte starts a character (not a UTF-8 continuation byte).
bool StartsCharacter(char b) { return (static_cast<unsigned char>(b) & 0xC0) != 0x80; }

bool IsOneOf(std::string_view ch, std::initializer_list<std::string_view> marks) {
  for (std::string_view m : marks)
    if (ch == m) return true;
  return false;
}

bool MayStartLine(std::string_view ch) {
  return !IsOneOf(ch, {"。", "、", "・", "）", "」", "』", "】", "！", "？", "ー", "ッ", "ャ",
                       "ュ", "ョ", "っ", "ゃ", "ゅ", "ょ", "ァ", "ィ", "ゥ", "ェ", "ォ", "ぁ",
                       "ぃ", "ぅ", "ぇ", "ぉ", ")",  "]",  ".",  ",",  "!",  "?"});
}

bool MayEndLine(std::string_view ch) { return !IsOneOf(ch, {"（", "「", "『", "【", "(", "["}); }

// The characters of a UTF-8 text, each as its own bytes.
std::vector<std::string> Characters(const std::string& text) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t next = i + 1;
    while (next < text.size() && !StartsCharacter(text[next])) ++next;
    out.push_back(text.substr(i, next - i));
    i = next;
  }
  return out;
}

}  // namespace

std::vector<std::string> WrapText(const std::string& text, int width,
                                  const std::function<int(const std::string&)>& measure) {
  std::vector<std::string> lines;
  std::vector<std::string> line;  // by character, so that an opening bracket can go down
  auto joined = [](const std::vector<std::string>& chars, std::size_t from, std::size_t to) {
    std::string s;
    for (std::size_t k = from; k < to; ++k) s += chars[k];
    return s;
  };
  for (const std::string& ch : Characters(text)) {
    if (!line.empty() && measure(joined(line, 0, line.size()) + ch) > width) {
      // The line breaks before `ch`; a closing mark takes the character before it down
      // with it rather than stand past the line's end, and opening brackets at the end go
      // down with what they open. A line that cannot break stays whole.
      std::size_t keep = line.size();
      if (!MayStartLine(ch)) {
        while (keep > 0 && !MayStartLine(line[keep - 1])) --keep;
        if (keep > 0) --keep;
      }
      while (keep > 1 && !MayEndLine(line[keep - 1])) --keep;
      if (keep > 0 && MayEndLine(line[keep - 1])) {
        lines.push_back(joined(line, 0, keep));
        line.erase(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(keep));
      } else if (MayStartLine(ch)) {
        lines.push_back(joined(line, 0, line.size()));
        line.clear();
      }
      if (line.empty() && (ch == " " || ch == "　")) continue;
    }
    line.push_back(ch);
  }
  if (!line.empty()) lines.push_back(joined(line, 0, line.size()));
  return lines;
}

std::vector<std::string> WrapText(const std::string& text, const PageFont& font, int width) {
  return WrapText(text, width, [&font](const std::string& s) { return font.Width(s); });
}

struct PageFont::Face {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  ~Face() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

const char* PageFontPath() { return VELMORA_FONT_PATH; }

PageFont::PageFont(int pixelSize, int pixelWidth) : face_(std::make_unique<Face>()), size_(pixelSize) {
  if (FT_Init_FreeType(&face_->library) != 0 ||
      FT_New_Face(face_->library, PageFontPath(), 0, &face_->face) != 0 ||
      FT_Set_Pixel_Sizes(face_->face, static_cast<FT_UInt>(pixelWidth), static_cast<FT_UInt>(pixelSize)) !=
          0) {
    face_.reset();
  }
}

PageFont::~PageFont() = default;

bool PageFont::Loaded() const { return face_ != nullptr; }

int PageFont::Width(const std::string& utf8) const {
  if (!face_) return 0;
  int width = 0;
  for (char32_t cp : CodePoints(utf8)) {
    if (FT_Load_Char(face_->face, cp, FT_LOAD_DEFAULT) != 0) continue;
    width += static_cast<int>(face_->face->glyph->advance.x >> 6);
  }
  return width;
}

void PageFont::Draw(Canvas& c, int x, int y, const std::string& utf8, Rgba colour) const {
  if (!face_) return;
  FT_Face f = face_->face;
  // The baseline sits where the font's ascent puts it inside an em box of size_ pixels.
  const int baseline =
      y + static_cast<int>(static_cast<long>(f->ascender) * size_ / (f->ascender - f->descender));
  int pen = x;
  bool missing = false;
  for (char32_t cp : CodePoints(utf8)) {
    // A character the face has no glyph for (or a broken one) would show as a box.
    missing = missing || cp == 0xFFFD || cp < 0x20 || FT_Get_Char_Index(f, cp) == 0;
    if (FT_Load_Char(f, cp, FT_LOAD_RENDER) != 0) continue;
    const FT_GlyphSlot g = f->glyph;
    const FT_Bitmap& bm = g->bitmap;
    for (unsigned row = 0; row < bm.rows; ++row) {
      for (unsigned col = 0; col < bm.width; ++col) {
        const std::uint8_t cover = bm.buffer[row * static_cast<unsigned>(bm.pitch) + col];
        if (cover == 0) continue;
        c.BlendText(pen + g->bitmap_left + static_cast<int>(col),
                    baseline - g->bitmap_top + static_cast<int>(row),
                    WithAlpha(colour, static_cast<std::uint8_t>(colour.a * cover / 255)));
      }
    }
    const int advance = static_cast<int>(g->advance.x >> 6);
    // A character's set width belongs to its line as much as its ink: a closing mark, whose
    // ink is a dot in a corner, still stands past its column when its box does.
    if (const std::optional<PixelBox> area = c.TextArea(); area && pen + advance > area->Right())
      c.NoteTextInk(pen, baseline - 1, advance, 1);
    pen += advance;
  }
  if (missing) c.NoteMissingGlyph(utf8);
  c.EndTextLine(utf8);
}

void PageFont::DrawCentred(Canvas& c, int cx, int y, const std::string& utf8, Rgba colour) const {
  Draw(c, cx - Width(utf8) / 2, y, utf8, colour);
}

}  // namespace demo
