// A small RGBA canvas for drawing the demo art by code, and its PNG encoding.
#pragma once

#include <cstdint>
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

  std::vector<std::uint8_t> EncodePng() const;

 private:
  int width_, height_;
  std::vector<Rgba> pixels_;
  bool hasText_ = false;
  int textLeft_ = 0, textTop_ = 0, textRight_ = 0, textBottom_ = 0;  // right and bottom exclusive
  int textRim_ = 0;
  bool rimCut_ = false;
};

}  // namespace demo
