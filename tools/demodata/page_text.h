// Japanese text on the demo pictures, drawn with the font the game itself draws with,
// so a page reads like the game's own windows.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "canvas.h"

namespace demo {

class PageFont {
 public:
  // An empty font draws nothing; Loaded() tells why a page would stay blank. A width
  // narrower than the size draws the letters condensed.
  explicit PageFont(int pixelSize, int pixelWidth = 0);
  ~PageFont();
  PageFont(const PageFont&) = delete;
  PageFont& operator=(const PageFont&) = delete;

  bool Loaded() const;
  int Size() const { return size_; }
  // Advance of a UTF-8 line in pixels.
  int Width(const std::string& utf8) const;
  // Draws a UTF-8 line with its em box's top at y.
  void Draw(Canvas& c, int x, int y, const std::string& utf8, Rgba colour) const;
  void DrawCentred(Canvas& c, int cx, int y, const std::string& utf8, Rgba colour) const;

 private:
  struct Face;
  std::unique_ptr<Face> face_;
  int size_;
};

// Where the font is looked for; the generator refuses to write pages without it.
const char* PageFontPath();

// A paragraph broken into lines of at most `width` as `measure` gives a line's width.
// Japanese breaks between any two characters, by the rules of print: a closing mark never
// starts a line (the character before it goes down with it, so that nothing stands past the
// edge), and an opening bracket never ends one (it goes down with what it opens). A space
// where a line breaks is dropped.
std::vector<std::string> WrapText(const std::string& text, int width,
                                  const std::function<int(const std::string&)>& measure);
std::vector<std::string> WrapText(const std::string& text, const PageFont& font, int width);

}  // namespace demo
