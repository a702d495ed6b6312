// A small RGBA canvas for drawing the demo art by code, and its PNG encoding.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace demo {

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

constexpr Rgba Clear{0, 0, 0, 0};
constexpr Rgba Black{0, 0, 0, 255};
constexpr Rgba White{255, 255, 255, 255};

Rgba Mix(Rgba a, Rgba b, float t);
Rgba Shade(Rgba c, float factor);  // factor < 1 darkens, > 1 lightens
Rgba Hue(int degrees, float saturation = 0.7f, float value = 0.9f);
Rgba WithAlpha(Rgba c, std::uint8_t a);

// A pixel read from a canvas, and whether it is text there: blended or set into another
// canvas as it was read, it stays text, so that text copied from a scratch canvas is held
// by the text checks wherever it lands.
struct Pixel : Rgba {
  Pixel(Rgba c, bool isText) : Rgba(c), text(isText) {}
  bool text;
};

// A box on a picture, in its pixels.
struct PixelBox {
  int x = 0, y = 0, width = 0, height = 0;
  int Right() const { return x + width; }  // exclusive
  int Bottom() const { return y + height; }
};
bool Overlap(PixelBox a, PixelBox b);
bool Inside(PixelBox inner, PixelBox outer);
PixelBox Grow(PixelBox b, int by);

// The box of the pixels of a width x height picture that `ink(x, y)` picks; none when it
// picks none.
template <typename Ink>
std::optional<PixelBox> InkBox(int width, int height, Ink ink) {
  int left = width, top = height, right = 0, bottom = 0;  // right and bottom exclusive
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (ink(x, y)) {
        left = std::min(left, x);
        right = std::max(right, x + 1);
        top = std::min(top, y);
        bottom = std::max(bottom, y + 1);
      }
  if (right <= left) return std::nullopt;
  return PixelBox{left, top, right - left, bottom - top};
}

// A line of text as it was drawn: its words, the box of its ink and the ink itself (in
// runs of pixels).
struct TextLine {
  std::string text;
  PixelBox ink;
  std::optional<PixelBox> area;  // the text area it was drawn in, if the picture named one
  std::vector<PixelBox> glyphs;
};

// A drawing the canvas made that is not text (a frame, a star, a figure blended pixel by
// pixel), as the text checks name it: what it was and the box of its ink.
struct Drawing {
  const char* kind;
  PixelBox ink;
};

class Canvas {
 public:
  Canvas(int width, int height, Rgba fill = Clear);
  int Width() const { return width_; }
  int Height() const { return height_; }

  // Pixels set or blended one by one, in a row with nothing else drawn between them, are one
  // drawing (a figure copied from its own canvas, say).
  void Set(int x, int y, Rgba c);    // replaces
  void Blend(int x, int y, Rgba c);  // source-over
  void Set(int x, int y, const Pixel& c);
  void Blend(int x, int y, const Pixel& c);
  Pixel Get(int x, int y) const;

  void FillRect(int x, int y, int w, int h, Rgba c);
  void FrameRect(int x, int y, int w, int h, Rgba c, int thickness = 1);
  void VerticalGradient(int x, int y, int w, int h, Rgba top, Rgba bottom);
  void Disc(float cx, float cy, float r, Rgba c);
  void Ellipse(float cx, float cy, float rx, float ry, Rgba c);
  void Ring(float cx, float cy, float r, float thickness, Rgba c);
  void RadialGlow(float cx, float cy, float r, Rgba c);  // alpha falls off to the rim
  void Line(float x0, float y0, float x1, float y1, float thickness, Rgba c);
  void Star(float cx, float cy, float outer, float inner, int points, Rgba c, float turn = 0);
  void Polygon(const std::vector<float>& xy, Rgba c);
  // Draws a dark rim around every opaque area, so shapes stand out on any ground.
  void Outline(Rgba c, int thickness = 1);
  void Noise(std::uint32_t seed, int amount);  // speckles the opaque pixels

  // The tiny built-in font: digits, capitals and a few signs, 5 x 7 cells.
  void Text(int x, int y, const std::string& text, int scale, Rgba c);
  void Text(int x, int y, const std::string& text, int scaleX, int scaleY, Rgba c);
  void TextCentred(int cx, int cy, const std::string& text, int scale, Rgba c);
  static int TextWidth(const std::string& text, int scale);

  // Text and signs must show whole. The canvas remembers the box of every glyph drawn on
  // it (and the rims Outline adds around them afterwards), and whether Outline ever met
  // opaque ink on the edge, where the rim it should draw falls off the picture.
  void NoteTextInk(int x, int y, int w, int h);  // for text drawn by other means
  void BlendText(int x, int y, Rgba c);          // a pixel of text, noted as its ink
  bool TextCut() const;
  bool RimCut() const { return rimCut_; }

  // Text must also keep clear of what shares its picture. The canvas records which drawing
  // shows at every pixel (Outline's rims and the text itself aside): the last one to show
  // more of the pixel than what was under it, so that a faint shade laid over a picture
  // hides nothing of what shows through it; and which pixels each line of text inked. A line stands on one
  // drawing, or on the bare picture, and keeps a pixel of air (and its rim, on bare ground) from every other;
  // a line laid over the edge of a drawing, or touching one, runs into it. A picture whose text must keep to
  // an area (a page's body, a drawing's labels) names it, and its lines must also stay
  // inside it and clear of one another.
  void SetTextArea(std::optional<PixelBox> area);  // for the lines drawn from now on
  std::optional<PixelBox> TextArea() const { return textArea_; }
  // Closes the line whose glyphs NoteTextInk gathered since the last one; glyphs noted
  // and never closed count as a line of their own.
  void EndTextLine(const std::string& text);
  std::vector<TextLine> TextLines() const;
  std::string TextCrowding() const;  // "" when every line stands clear

  // Every character of a text must be in the font it is drawn with: a line that has one
  // its font lacks is remembered, for the checks to refuse.
  void NoteMissingGlyph(const std::string& line) { glyphless_.push_back(line); }
  const std::vector<std::string>& LinesWithMissingGlyphs() const { return glyphless_; }

  std::vector<std::uint8_t> EncodePng() const;
  static std::optional<Canvas> DecodePng(const std::vector<std::uint8_t>& png);

 private:
  int width_, height_;
  std::vector<Rgba> pixels_;
  bool hasText_ = false;
  int textLeft_ = 0, textTop_ = 0, textRight_ = 0, textBottom_ = 0;  // right and bottom exclusive
  int textRim_ = 0;
  bool rimCut_ = false;
  std::optional<PixelBox> lineInk_, textArea_;
  std::vector<PixelBox> lineGlyphs_;
  std::vector<TextLine> lines_;
  std::vector<std::string> glyphless_;

  // Drawings: drawnBy_ holds, for every pixel, 0 where nothing was drawn or the number of
  // the drawing that shows last (its place in drawings_ plus one). Past the last number
  // the drawings share it.
  class Stroke;
  void BeginDrawing(const char* kind);
  void OnePixel();                   // a pixel set or blended by a caller
  void Paint(int x, int y, Rgba c);  // blends, and records the drawing
  void Record(int x, int y, bool inked, bool showsMost = true);
  std::string FirstClash(const TextLine& line) const;
  std::vector<std::uint16_t> drawnBy_;
  std::vector<bool> textInk_;  // the pixels text shows at
  std::vector<Drawing> drawings_;
  std::uint16_t drawing_ = 0;
  int strokeDepth_ = 0;
  bool inText_ = false, pixelByPixel_ = false;
};

// The box of every pixel of the canvas that is not wholly clear.
std::optional<PixelBox> InkBox(const Canvas& c);

// Draws lines in an area of their own (a drawing's labels, say), and gives the picture its
// former area back.
class TextAreaScope {
 public:
  TextAreaScope(Canvas& c, PixelBox area) : c_(c), former_(c.TextArea()) { c.SetTextArea(area); }
  ~TextAreaScope() { c_.SetTextArea(former_); }
  TextAreaScope(const TextAreaScope&) = delete;
  TextAreaScope& operator=(const TextAreaScope&) = delete;

 private:
  Canvas& c_;
  std::optional<PixelBox> former_;
};

}  // namespace demo
