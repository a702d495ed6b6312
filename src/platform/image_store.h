// Decoded images as the blitter reads them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

// Refused before any pixel memory is taken: no picture of the game comes near it.
constexpr int MaxImageSide = 16384;

struct ImageRecord {
  int width = 0;  // the picture's own size, which every query of its size gives
  int height = 0;
  // Only the smallest box holding every pixel that is not fully transparent is kept;
  // every pixel outside it is the premultiplied word 0. Empty for a clear picture.
  int boxX = 0, boxY = 0, boxWidth = 0, boxHeight = 0;
  bool opaque = true;                     // every alpha of the whole picture is 255
  const std::uint32_t* pixels = nullptr;  // the box, premultiplied 0xAARRGGBB, row-major

  bool Cropped() const { return boxWidth != width || boxHeight != height; }
};

// The image of a live handle, else nullptr. Valid until the next LoadImageFile.
const ImageRecord* FindImage(int handle);

// Keeps straight-alpha 0xAARRGGBB pixels as an image; the handle, or -1 (bad size, table
// full). The loader's last step, and the way tests and benchmarks make images.
// `keepBorder` keeps the whole picture, transparent border and all, as tests compare.
int AddImage(int width, int height, std::vector<std::uint32_t> argb, bool keepBorder = false);

// PNG bytes to straight-alpha 0xAARRGGBB pixels; false (and nothing kept) on any fault.
bool DecodePng(const std::uint8_t* bytes, std::size_t size, int& width, int& height,
               std::vector<std::uint32_t>& argb, std::string* error = nullptr);

}  // namespace plat
