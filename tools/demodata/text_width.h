// The width of a line of text as the game measures it: the same face, the same pixel
// size, each glyph's advance rounded to whole pixels and summed, code page 932 bytes in.
#pragma once

#include <map>
#include <memory>
#include <string>

namespace demo {

class TextWidths {
 public:
  TextWidths();
  ~TextWidths();
  TextWidths(const TextWidths&) = delete;
  TextWidths& operator=(const TextWidths&) = delete;

  bool Loaded() const;
  // Width in pixels of a CP932 line at a pixel size; -1 when the font is missing or the
  // size cannot be set.
  int Width(const std::string& cp932, int pixelSize);

 private:
  struct Faces;
  std::unique_ptr<Faces> faces_;
};

}  // namespace demo
