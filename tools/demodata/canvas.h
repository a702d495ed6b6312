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

// A line of text as it was drawn: its words and the box of its ink.
struct TextLine {
  std::string text;
  PixelBox ink;
  std::optional<PixelBox> area;  // the text area it was drawn in, if the picture named one
};

class Canvas {
 public:
  Canvas(int width, int height, Rgba fill = Clear);
  int Width() const { return width_; }
  int Height() const { return height_; }

  void Set(int x, int y, Rgba c);    // replaces
  void Blend(int x, int y, Rgba c);  // source-over
  Rgba Get(int x, int y) const;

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
  bool TextCut() const;
  bool RimCut() const { return rimCut_; }

  // Text must also keep clear of what shares its picture. A picture with a frame, or with
  // drawings its text must leave alone, names the area its text belongs in; the canvas
  // records each line's box, keeps text off every frame it draws (FrameRect) and off the
  // shapes it is told of, and tells the first line out of its area, on a frame or a shape,
  // or over another line of an area.
  void SetTextArea(std::optional<PixelBox> area);  // for the lines drawn from now on
  std::optional<PixelBox> TextArea() const { return textArea_; }
  void KeepTextOff(PixelBox shape);
  // Closes the line whose glyphs NoteTextInk gathered since the last one; glyphs noted
  // and never closed count as a line of their own.
  void EndTextLine(const std::string& text);
  std::vector<TextLine> TextLines() const;
  std::string TextCrowding() const;  // "" when every line stands clear

  // Every character of a text must be in the font it is drawn with: a line that has one
  // its font lacks is remembered, for the checks to refuse.
  void NoteMissingGlyph(const std::string& line) { glyphless_.push_back(line); }
  const std::vector<std::string>& LinesWithMissingGlyphs() const { return glyphless_; }

  // Where a picture's open ground begins, for the figures the game stands on it; drawn
  // grounds say so as they paint it.
  void NoteGround(int y) { groundTop_ = y; }
  std::optional<int> GroundTop() const { return groundTop_; }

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
  std::vector<TextLine> lines_;
  std::vector<PixelBox> keepOff_;
  std::optional<int> groundTop_;
  std::vector<std::string> glyphless_;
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
