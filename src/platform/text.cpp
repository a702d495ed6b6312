// Fonts and text with FreeType. Glyphs are rendered once per font and character and
// kept; a line is composed (outlines first, then the letters over them) into a small
// buffer and blended once, so translucent text has no darker seams where a letter's
// outline overlaps its neighbour.
#include <fcntl.h>
#include <ft2build.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_OUTLINE_H
#include FT_STROKER_H

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/blend_span.h"
#include "platform/draw_queue.h"
#include "platform/draw_recording.h"
#include "platform/handles.h"
#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "platform/test_seams.h"
#include "platform/text_cp932.h"
#include "platform/text_ink.h"

#ifndef VELMORA_FONT_PATH
#define VELMORA_FONT_PATH "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf"
#endif

namespace plat {
namespace {

constexpr int MaxFonts = 256;
constexpr int MaxFontSize = 512;  // beyond any text of the game; keeps glyph memory sane

// A coverage mask placed relative to the pen on the baseline.
struct Coverage {
  int left = 0, top = 0, width = 0, height = 0;
  std::vector<std::uint8_t> alpha;
};

struct Glyph {
  int advance = 0;
  Coverage fill;
  Coverage edge;
  bool missing = false;  // the face has no glyph for it (or it is no character)
};

struct FaceDeleter {
  void operator()(FT_Face f) const { FT_Done_Face(f); }
};
struct StrokerDeleter {
  void operator()(FT_Stroker s) const { FT_Stroker_Done(s); }
};

// A font file mapped read-only; unmapped with its last face.
class FontFile {
 public:
  FontFile(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  ~FontFile() { munmap(const_cast<std::uint8_t*>(data_), size_); }
  FontFile(const FontFile&) = delete;
  FontFile& operator=(const FontFile&) = delete;
  const std::uint8_t* data() const { return data_; }
  std::size_t size() const { return size_; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
};

struct FontRecord {
  // Declared before the face: the face reads these bytes until it is gone.
  std::shared_ptr<const FontFile> fileBytes;
  std::unique_ptr<FT_FaceRec_, FaceDeleter> face;
  std::unique_ptr<FT_StrokerRec_, StrokerDeleter> stroker;  // edge fonts only
  int size = 0;
  int ascent = 0;       // cell top to baseline, pixels
  FT_Pos embolden = 0;  // 26.6
  std::unordered_map<char32_t, Glyph> glyphs;
};

FT_Library Library() {
  static FT_Library library = [] {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) lib = nullptr;
    return lib;
  }();
  return library;
}

HandleTable<FontRecord>& Fonts() {
  static HandleTable<FontRecord> table(HandleType::Font, MaxFonts);
  return table;
}

// Font files mapped once per path (the game makes its twenty fonts from one face):
// only the tables and glyphs in use are ever read in, from the system's own cache.
std::shared_ptr<const FontFile> FontFileBytes(const std::string& path) {
  static std::map<std::string, std::shared_ptr<const FontFile>> files;
  auto it = files.find(path);
  if (it != files.end()) return it->second;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st {};
  void* mapped = MAP_FAILED;
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
    mapped = mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
  close(fd);
  if (mapped == MAP_FAILED) return nullptr;
  auto file = std::make_shared<FontFile>(static_cast<const std::uint8_t*>(mapped),
                                         static_cast<std::size_t>(st.st_size));
  files[path] = file;
  return file;
}

void CopyBitmap(FT_Glyph glyph, Coverage& out) {
  if (!glyph || glyph->format != FT_GLYPH_FORMAT_BITMAP) return;
  auto* bg = reinterpret_cast<FT_BitmapGlyph>(glyph);
  const FT_Bitmap& bm = bg->bitmap;
  if (bm.pixel_mode != FT_PIXEL_MODE_GRAY || bm.width == 0 || bm.rows == 0) return;
  out.left = bg->left;
  out.top = bg->top;
  out.width = static_cast<int>(bm.width);
  out.height = static_cast<int>(bm.rows);
  out.alpha.resize(static_cast<std::size_t>(out.width) * out.height);
  for (int y = 0; y < out.height; ++y) {
    const unsigned char* row = bm.pitch >= 0
                                   ? bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch
                                   : bm.buffer + static_cast<std::ptrdiff_t>(out.height - 1 - y) * -bm.pitch;
    std::memcpy(&out.alpha[static_cast<std::size_t>(y) * out.width], row, out.width);
  }
}

// Renders an outline glyph (optionally its outer border) into a coverage mask.
void RenderInto(FT_GlyphSlot slot, FT_Stroker stroker, Coverage& out) {
  FT_Glyph glyph = nullptr;
  if (FT_Get_Glyph(slot, &glyph) != 0) return;
  bool ok = true;
  if (stroker) ok = FT_Glyph_StrokeBorder(&glyph, stroker, 0, 1) == 0;
  if (ok && FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0) CopyBitmap(glyph, out);
  FT_Done_Glyph(glyph);
}

const Glyph& GetGlyph(FontRecord& font, char32_t c) {
  auto it = font.glyphs.find(c);
  if (it != font.glyphs.end()) return it->second;
  Glyph& g = font.glyphs[c];
  // Control characters take no room; nothing of the game draws them.
  g.missing = c < 0x20 || c == ReplacementChar;
  if (c < 0x20) return g;
  FT_Face face = font.face.get();
  // A character the face lacks, or cannot load, shows the face's missing-glyph box.
  FT_UInt index = FT_Get_Char_Index(face, c);
  if (index == 0) g.missing = true;
  if (FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP) != 0 &&
      (index == 0 || FT_Load_Glyph(face, 0, FT_LOAD_NO_BITMAP) != 0))
    return g;
  FT_GlyphSlot slot = face->glyph;
  g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return g;
  if (font.embolden > 0) FT_Outline_Embolden(&slot->outline, font.embolden);
  RenderInto(slot, nullptr, g.fill);
  if (font.stroker) RenderInto(slot, font.stroker.get(), g.edge);
  return g;
}

// Premultiplied "over" on all four channels of the composing buffer.
inline std::uint32_t OverArgb(std::uint32_t d, std::uint32_t s) {
  const std::uint32_t ia = 255u - (s >> 24);
  std::uint32_t rb = (d & 0x00FF00FFu) * ia + 0x00800080u;
  rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
  std::uint32_t ag = ((d >> 8) & 0x00FF00FFu) * ia + 0x00800080u;
  ag = ((ag + ((ag >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
  return (rb | (ag << 8)) + s;
}

struct Placed {
  const Glyph* glyph;
  long long penX;
};

// The premultiplied pixel of a colour at each coverage, made once per colour and line.
using CoverageColours = std::array<std::uint32_t, 256>;

CoverageColours MakeCoverageColours(std::uint32_t colour) {
  CoverageColours table;
  const std::uint32_t r = (colour >> 16) & 0xFF, g = (colour >> 8) & 0xFF, b = colour & 0xFF;
  for (std::uint32_t a = 0; a < 256; ++a)
    table[a] = (a << 24) | (Div255(r * a) << 16) | (Div255(g * a) << 8) | Div255(b * a);
  return table;
}

void Compose(std::uint32_t* buffer, long long bx, long long by, int bw, int bh, const Coverage& cov,
             long long penX, long long baseline, const CoverageColours& colours) {
  if (cov.alpha.empty()) return;
  const long long gx = penX + cov.left, gy = baseline - cov.top;
  const long long x1 = std::max(gx, bx), x2 = std::min(gx + cov.width, bx + bw);
  const long long y1 = std::max(gy, by), y2 = std::min(gy + cov.height, by + bh);
  for (long long y = y1; y < y2; ++y) {
    const std::uint8_t* src = &cov.alpha[static_cast<std::size_t>(y - gy) * cov.width];
    std::uint32_t* dst = &buffer[static_cast<std::size_t>(y - by) * bw];
    for (long long x = x1; x < x2; ++x) {
      const std::uint32_t a = src[x - gx];
      if (a == 0) continue;
      std::uint32_t& d = dst[x - bx];
      d = (a == 255 || d == 0) ? colours[a] : OverArgb(d, colours[a]);
    }
  }
}

DrawRecording<DrawnText>& Recording() {
  static DrawRecording<DrawnText> recording;
  return recording;
}

}  // namespace

int ReleaseFont(int handle) { return Fonts().Release(handle) ? 0 : -1; }

void StartRecordingTexts() { Recording().Start(); }

std::vector<DrawnText> StopRecordingTexts() { return Recording().Stop(); }

void ResetFonts() { Fonts().Clear(); }

}  // namespace plat

int CreateFontToHandle(const char* face, int size, int thickness, int fontType, int edgeSize) {
  using namespace plat;
  if (size <= 0 || size > MaxFontSize) return -1;
  if (fontType != FontAntialiased && fontType != FontAntialiasedEdge) return -1;
  FT_Library lib = Library();
  if (!lib) return -1;
  const std::string path = (face && *face) ? face : VELMORA_FONT_PATH;
  auto bytes = FontFileBytes(path);
  if (!bytes) return -1;

  FontRecord rec;
  rec.fileBytes = bytes;
  FT_Face ftFace = nullptr;
  if (FT_New_Memory_Face(lib, bytes->data(), static_cast<FT_Long>(bytes->size()), 0, &ftFace) != 0) return -1;
  rec.face.reset(ftFace);
  if (!FT_IS_SCALABLE(ftFace) || FT_Set_Pixel_Sizes(ftFace, 0, static_cast<FT_UInt>(size)) != 0) return -1;
  rec.size = size;
  const double asc = ftFace->ascender, desc = ftFace->descender;
  rec.ascent = (asc - desc > 0) ? static_cast<int>(std::lround(size * asc / (asc - desc))) : size;
  rec.ascent = std::clamp(rec.ascent, 0, size);
  // Thickness is a weight hint: 1 is the face as drawn, 10 the usual synthetic bold
  // (a 24th of the size), growing evenly in between and beyond.
  const int weight = std::clamp(thickness, 1, 15) - 1;
  rec.embolden = static_cast<FT_Pos>(std::lround(size * 64.0 * weight / (24.0 * 9.0)));
  if (fontType == FontAntialiasedEdge) {
    FT_Stroker stroker = nullptr;
    if (FT_Stroker_New(lib, &stroker) != 0) return -1;
    rec.stroker.reset(stroker);
    FT_Stroker_Set(stroker, static_cast<FT_Fixed>(std::clamp(edgeSize, 2, 4)) * 64, FT_STROKER_LINECAP_ROUND,
                   FT_STROKER_LINEJOIN_ROUND, 0);
  }
  const int handle = Fonts().Create();
  if (handle <= 0) return -1;
  *Fonts().Get(handle) = std::move(rec);
  return handle;
}

int DrawTextWithFont(int x, int y, const char* text, unsigned colour, int font, unsigned edgeColour) {
  using namespace plat;
  FontRecord* rec = Fonts().Get(font);
  if (!rec || !text) return -1;
  const bool recording = Recording().On();
  const SpanBlend blend = MakeSpanBlend(CurrentDrawState(), true);
  if (blend.kind == SpanKind::Nothing && !recording) return 0;

  // Lay the line out and find the box it covers.
  std::vector<Placed> placed;
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  std::size_t left = std::strlen(text);
  long long pen = x;
  const long long baseline = static_cast<long long>(y) + rec->ascent;
  long long minX = 1LL << 40, minY = 1LL << 40, maxX = -(1LL << 40), maxY = -(1LL << 40);
  int missing = 0;
  auto extend = [&](const Coverage& c, long long penX) {
    if (c.alpha.empty()) return;
    minX = std::min(minX, penX + c.left);
    maxX = std::max(maxX, penX + c.left + c.width);
    minY = std::min(minY, baseline - c.top);
    maxY = std::max(maxY, baseline - c.top + c.height);
  };
  while (left > 0) {
    std::size_t used = 0;
    const char32_t c = DecodeCp932(p, left, used);
    p += used;
    left -= used;
    const Glyph& g = GetGlyph(*rec, c);
    missing += g.missing;
    placed.push_back({&g, pen});
    extend(g.fill, pen);
    extend(g.edge, pen);
    pen += g.advance;
  }
  const DrawState& st = CurrentDrawState();
  if (recording) {
    DrawnText drawn{x, y, font, rec->size, text};
    if (maxX > minX && maxY > minY) {
      constexpr long long Far = 1 << 30;  // a box far off the screen keeps its side
      drawn.inkLeft = static_cast<int>(std::clamp(minX, -Far, Far));
      drawn.inkTop = static_cast<int>(std::clamp(minY, -Far, Far));
      drawn.inkRight = static_cast<int>(std::clamp(maxX, -Far, Far));
      drawn.inkBottom = static_cast<int>(std::clamp(maxY, -Far, Far));
    }
    drawn.missingGlyphs = missing;
    drawn.clipX1 = st.clipX1;
    drawn.clipY1 = st.clipY1;
    drawn.clipX2 = st.clipX2;
    drawn.clipY2 = st.clipY2;
    drawn.shown = blend.kind != SpanKind::Nothing;
    drawn.order = NextRecordedOrder();
    Recording().Add(std::move(drawn));
    if (blend.kind == SpanKind::Nothing) return 0;
  }
  const long long bx = std::max<long long>(minX, std::clamp(st.clipX1, 0, ScreenWidth));
  const long long by = std::max<long long>(minY, std::clamp(st.clipY1, 0, ScreenHeight));
  const long long bx2 = std::min<long long>(maxX, std::clamp(st.clipX2, 0, ScreenWidth));
  const long long by2 = std::min<long long>(maxY, std::clamp(st.clipY2, 0, ScreenHeight));
  if (bx2 <= bx || by2 <= by) return 0;
  const int bw = static_cast<int>(bx2 - bx), bh = static_cast<int>(by2 - by);

  // Drawn in bands later, the line keeps its pixels with the frame's draws.
  std::uint32_t* const pixels = DrawPixelsRoom(static_cast<std::size_t>(bw) * bh);
  if (rec->stroker) {
    const CoverageColours edge = MakeCoverageColours(edgeColour);
    for (const Placed& pl : placed) Compose(pixels, bx, by, bw, bh, pl.glyph->edge, pl.penX, baseline, edge);
  }
  const CoverageColours fill = MakeCoverageColours(colour);
  for (const Placed& pl : placed) Compose(pixels, bx, by, bw, bh, pl.glyph->fill, pl.penX, baseline, fill);
  Draw draw;
  draw.kind = DrawKind::Pixels;
  draw.area = Box{bx, by, bx2, by2};
  draw.blend = blend;
  draw.pixels = pixels;
  SubmitDraw(draw);
  if (TextInkRecordingOn()) {
    // The letters alone, without their outline: what a reader tells from the ground.
    std::vector<std::uint32_t> letters(static_cast<std::size_t>(bw) * bh, 0);
    const CoverageColours white = MakeCoverageColours(0xFFFFFF);
    for (const Placed& pl : placed)
      Compose(letters.data(), bx, by, bw, bh, pl.glyph->fill, pl.penX, baseline, white);
    KeepTextInk(text, font, static_cast<int>(bx), static_cast<int>(by), static_cast<int>(bx2),
                static_cast<int>(by2), letters.data());
  }
  return 0;
}

int MeasureTextWidth(const char* text, int byteLength, int font, int /*vertical*/) {
  using namespace plat;
  FontRecord* rec = Fonts().Get(font);
  if (!rec) return -1;
  if (!text || byteLength <= 0) return 0;
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  std::size_t left = static_cast<std::size_t>(byteLength);
  long long width = 0;
  while (left > 0) {
    std::size_t used = 0;
    const char32_t c = DecodeCp932(p, left, used);
    p += used;
    left -= used;
    width += GetGlyph(*rec, c).advance;
  }
  return static_cast<int>(std::min<long long>(width, 1LL << 30));
}
