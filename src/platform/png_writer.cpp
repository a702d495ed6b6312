// Screenshots: 24-bit PNG files of a 0x00RRGGBB pixel buffer.
#include <png.h>

#include <cstdio>

#include "platform/platform_internal.h"

namespace plat {

bool WritePng(const std::string& path, const std::uint32_t* pixels, int width, int height) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  // The row buffer is created before setjmp, so a jump back from a libpng error lands with it
  // still in scope, and it is freed when the function returns.
  std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 3);
  // libpng reports any write error by jumping here. The structures and the file are released, and
  // the call reports failure.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint32_t p = pixels[static_cast<std::size_t>(y) * width + x];
      // Each 0x00RRGGBB pixel becomes three bytes in the order R, G, B; the top byte is dropped.
      row[x * 3] = (p >> 16) & 0xFF;
      row[x * 3 + 1] = (p >> 8) & 0xFF;
      row[x * 3 + 2] = p & 0xFF;
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Data still buffered may fail to reach the file only when it is closed, so the close result
  // decides success.
  return std::fclose(f) == 0;
}

}  // namespace plat
