// contactsheet [-c COLUMNS] [-r ROWS] [-s SHRINK] OUTDIR PICTURE...
// Tiles the pictures, in the order given, into OUTDIR/sheet-001.png, sheet-002.png...:
// COLUMNS x ROWS (default 5 x 4) thumbnails each, every picture shrunk by SHRINK (default
// 4: a 1280 x 720 screenshot becomes 320 x 180) with its file name under it, and the
// sheet's number and first and last name at its top. Prints a line per sheet.
// contactsheet --difference BEFORE AFTER OUT
// Writes OUT: AFTER dimmed, with every pixel that differs from BEFORE in red, and a ring
// round it wide enough to survive a thumbnail (scripts/reference-changes tiles it beside
// the two). Exits 1 when the pictures cannot be read or differ in size.
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "tiny_font.h"

namespace {

struct Image {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;  // 3 bytes a pixel, row-major
};

bool Read(const std::string& path, Image& image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) return false;
  png.format = PNG_FORMAT_RGB;
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.rgb.resize(PNG_IMAGE_SIZE(png));
  return png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr) != 0;
}

bool Write(const std::string& path, const Image& image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGB;
  return png_image_write_to_file(&png, path.c_str(), 0, image.rgb.data(), 0, nullptr) != 0;
}

// ---- the labels, in the demo pictures' tiny font ----

constexpr int GlyphAdvance = demo::TinyGlyphAdvance;
constexpr int GlyphHeight = demo::TinyGlyphRows;

int TextWidth(std::string_view text, int scale) {
  return static_cast<int>(text.size()) * GlyphAdvance * scale;
}

// Letters in capitals; a sign the font lacks is left as a gap.
void DrawText(Image& sheet, int x, int y, std::string_view text, int scale, std::uint32_t colour) {
  for (char c : text) {
    if (const demo::TinyGlyph* g = demo::FindTinyGlyph(c)) {
      for (int row = 0; row < GlyphHeight; ++row)
        for (int col = 0; col < demo::TinyGlyphColumns; ++col) {
          if ((g->rows[static_cast<std::size_t>(row)] & (0x10 >> col)) == 0) continue;
          for (int dy = 0; dy < scale; ++dy)
            for (int dx = 0; dx < scale; ++dx) {
              const int px = x + col * scale + dx, py = y + row * scale + dy;
              if (px < 0 || py < 0 || px >= sheet.width || py >= sheet.height) continue;
              std::uint8_t* p = &sheet.rgb[(static_cast<std::size_t>(py) * sheet.width + px) * 3];
              p[0] = static_cast<std::uint8_t>(colour >> 16);
              p[1] = static_cast<std::uint8_t>(colour >> 8);
              p[2] = static_cast<std::uint8_t>(colour);
            }
        }
    }
    x += GlyphAdvance * scale;
  }
}

// Each shrink x shrink block of the picture becomes the mean of the block, so that text
// keeps its weight instead of losing every other row; what falls outside the cell is cut.
void DrawThumbnail(Image& sheet, int x0, int y0, int cellW, int cellH, const Image& picture, int shrink) {
  const int w = std::min(cellW, picture.width / shrink), h = std::min(cellH, picture.height / shrink);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int ch = 0; ch < 3; ++ch) {
        unsigned sum = 0;
        for (int j = 0; j < shrink; ++j)
          for (int i = 0; i < shrink; ++i)
            sum +=
                picture
                    .rgb[((static_cast<std::size_t>(y * shrink + j) * picture.width) + x * shrink + i) * 3 +
                         static_cast<std::size_t>(ch)];
        const unsigned area = static_cast<unsigned>(shrink * shrink);
        sheet.rgb[((static_cast<std::size_t>(y0 + y) * sheet.width) + x0 + x) * 3 +
                  static_cast<std::size_t>(ch)] = static_cast<std::uint8_t>((sum + area / 2) / area);
      }
}

std::string Stem(const std::string& path) {
  std::string name = path.substr(path.find_last_of('/') + 1);
  if (const std::size_t dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
  return name;
}

constexpr std::uint32_t Background = 0x202020, LabelColour = 0xE8E8E8, HeadingColour = 0xFFD060;
constexpr std::uint32_t MissingColour = 0x802020;
constexpr int Gap = 8, HeadingHeight = 30, LabelHeight = 22;

// Pixels that differ, in red on the after picture dimmed, each marked over a few pixels
// round it so that one pixel's change still shows a quarter size.
int Difference(const char* before, const char* after, const char* out) {
  Image a, b;
  if (!Read(before, a) || !Read(after, b) || a.width != b.width || a.height != b.height) {
    std::fprintf(stderr, "contactsheet: cannot compare %s with %s\n", before, after);
    return 1;
  }
  Image d = b;
  for (std::size_t i = 0; i < d.rgb.size(); ++i) d.rgb[i] = static_cast<std::uint8_t>(b.rgb[i] / 4);
  constexpr int Ring = 8;
  int differing = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      const std::size_t at = (static_cast<std::size_t>(y) * a.width + x) * 3;
      if (std::memcmp(&a.rgb[at], &b.rgb[at], 3) == 0) continue;
      ++differing;
      for (int py = std::max(0, y - Ring); py <= std::min(a.height - 1, y + Ring); ++py)
        for (int px = std::max(0, x - Ring); px <= std::min(a.width - 1, x + Ring); ++px) {
          std::uint8_t* p = &d.rgb[(static_cast<std::size_t>(py) * d.width + px) * 3];
          p[0] = 255;
          p[1] = 32;
          p[2] = 64;
        }
    }
  if (!Write(out, d)) {
    std::fprintf(stderr, "contactsheet: cannot write %s\n", out);
    return 1;
  }
  std::printf("%d pixels differ\n", differing);
  return 0;
}

int Usage() {
  std::fprintf(stderr,
               "usage: contactsheet [-c COLUMNS] [-r ROWS] [-s SHRINK] OUTDIR PICTURE...\n"
               "       contactsheet --difference BEFORE AFTER OUT\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::strcmp(argv[1], "--difference") == 0) return Difference(argv[2], argv[3], argv[4]);
  int columns = 5, rows = 4, shrink = 4;
  int a = 1;
  for (; a + 1 < argc && argv[a][0] == '-'; a += 2) {
    const int value = std::atoi(argv[a + 1]);
    if (std::strcmp(argv[a], "-c") == 0) {
      columns = value;
    } else if (std::strcmp(argv[a], "-r") == 0) {
      rows = value;
    } else if (std::strcmp(argv[a], "-s") == 0) {
      shrink = value;
    } else {
      return Usage();
    }
  }
  if (argc - a < 2 || columns < 1 || rows < 1 || shrink < 1 || columns > 64 || rows > 64 || shrink > 64)
    return Usage();
  const std::string outDir = argv[a++];
  const std::vector<std::string> pictures(argv + a, argv + argc);

  // The cells take the size of the first picture that reads.
  int cellW = 0, cellH = 0;
  for (const std::string& p : pictures) {
    Image first;
    if (!Read(p, first)) continue;
    cellW = first.width / shrink;
    cellH = first.height / shrink;
    break;
  }
  if (cellW < 1 || cellH < 1) {
    std::fprintf(stderr, "contactsheet: none of the pictures can be read at that shrink\n");
    return 1;
  }

  const int perSheet = columns * rows;
  const int sheets = (static_cast<int>(pictures.size()) + perSheet - 1) / perSheet;
  int unreadable = 0;
  for (int s = 0; s < sheets; ++s) {
    const int first = s * perSheet;
    const int count = std::min(perSheet, static_cast<int>(pictures.size()) - first);
    Image sheet;
    sheet.width = Gap + columns * (cellW + Gap);
    sheet.height = HeadingHeight + rows * (cellH + LabelHeight + Gap);
    sheet.rgb.assign(static_cast<std::size_t>(sheet.width) * sheet.height * 3, 0);
    for (std::size_t i = 0; i < sheet.rgb.size(); i += 3) {
      sheet.rgb[i] = Background >> 16 & 0xFF;
      sheet.rgb[i + 1] = Background >> 8 & 0xFF;
      sheet.rgb[i + 2] = Background & 0xFF;
    }
    const std::string firstName = Stem(pictures[static_cast<std::size_t>(first)]);
    const std::string lastName = Stem(pictures[static_cast<std::size_t>(first + count - 1)]);
    char heading[256];
    std::snprintf(heading, sizeof heading, "SHEET %d/%d  %s .. %s", s + 1, sheets, firstName.c_str(),
                  lastName.c_str());
    DrawText(sheet, Gap, (HeadingHeight - 2 * GlyphHeight) / 2, heading, 2, HeadingColour);

    for (int k = 0; k < count; ++k) {
      const std::string& path = pictures[static_cast<std::size_t>(first + k)];
      const int x = Gap + (k % columns) * (cellW + Gap);
      const int y = HeadingHeight + (k / columns) * (cellH + LabelHeight + Gap);
      Image picture;
      if (Read(path, picture)) {
        DrawThumbnail(sheet, x, y, cellW, cellH, picture, shrink);
      } else {
        ++unreadable;
        std::fprintf(stderr, "contactsheet: cannot read %s\n", path.c_str());
        for (int py = y; py < y + cellH; ++py)
          for (int px = x; px < x + cellW; ++px) {
            std::uint8_t* p = &sheet.rgb[(static_cast<std::size_t>(py) * sheet.width + px) * 3];
            p[0] = MissingColour >> 16 & 0xFF;
            p[1] = MissingColour >> 8 & 0xFF;
            p[2] = MissingColour & 0xFF;
          }
      }
      const std::string label = Stem(path);
      const int scale = TextWidth(label, 2) <= cellW ? 2 : 1;
      DrawText(sheet, x, y + cellH + (LabelHeight - GlyphHeight * scale) / 2, label, scale, LabelColour);
    }

    char name[32];
    std::snprintf(name, sizeof name, "sheet-%03d.png", s + 1);
    const std::string out = outDir + "/" + name;
    if (!Write(out, sheet)) {
      std::fprintf(stderr, "contactsheet: cannot write %s\n", out.c_str());
      return 1;
    }
    std::printf("%s: %s .. %s\n", name, firstName.c_str(), lastName.c_str());
  }
  return unreadable == 0 ? 0 : 1;
}
