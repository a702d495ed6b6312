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
  int width = 0;
  int height = 0;
  bool opaque = true;                 // every alpha is 255
  std::vector<std::uint32_t> pixels;  // premultiplied 0xAARRGGBB, row-major
};

// The image of a live handle, else nullptr. Valid until the next LoadImageFile.
const ImageRecord* FindImage(int handle);

// Keeps straight-alpha 0xAARRGGBB pixels as an image; the handle, or -1 (bad size, table
// full). The loader's last step, and the way tests and benchmarks make images.
int AddImage(int width, int height, std::vector<std::uint32_t> argb);

// PNG bytes to straight-alpha 0xAARRGGBB pixels; false (and nothing kept) on any fault.
bool DecodePng(const std::uint8_t* bytes, std::size_t size, int& width, int& height,
               std::vector<std::uint32_t>& argb, std::string* error = nullptr);

}  // namespace plat
