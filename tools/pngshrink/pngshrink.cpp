// pngshrink IN OUT FACTOR: each FACTOR x FACTOR block of IN becomes one pixel of OUT, the
// mean of the block, so text stays readable at half size instead of losing every other row.
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Pixels are stored as packed 8-bit RGBA, four bytes each, row after row, with no padding.
struct Image {
  png_uint_32 width = 0, height = 0;
  std::vector<png_byte> rgba;
};

bool Read(const char* path, Image& image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path)) return false;
  // The format is set after the header is read, so libpng converts any input to 8-bit RGBA.
  png.format = PNG_FORMAT_RGBA;
  image.width = png.width;
  image.height = png.height;
  image.rgba.resize(PNG_IMAGE_SIZE(png));
  return png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr) != 0;
}

bool Write(const char* path, const Image& image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = image.width;
  png.height = image.height;
  png.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb;
  rgb.reserve(image.rgba.size() / 4 * 3);
  // Alpha is dropped by copying only the first three bytes of each pixel.
  for (std::size_t i = 0; i < image.rgba.size(); i += 4)
    rgb.insert(rgb.end(), &image.rgba[i], &image.rgba[i + 3]);
  return png_image_write_to_file(&png, path, 0, rgb.data(), 0, nullptr) != 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Anything but exactly three arguments, or a factor read as below 1, prints the usage.
  const int factor = argc == 4 ? std::atoi(argv[3]) : 0;
  if (factor < 1) {
    std::fprintf(stderr, "usage: pngshrink IN OUT FACTOR\n");
    return 2;
  }
  Image in;
  if (!Read(argv[1], in)) {
    std::fprintf(stderr, "pngshrink: cannot read %s\n", argv[1]);
    return 1;
  }
  const auto f = static_cast<png_uint_32>(factor);
  Image out;
  // Integer division drops edge pixels that do not fill a whole block: a width of 101 with factor
  // 2 gives 50, and the last column is ignored.
  out.width = in.width / f;
  out.height = in.height / f;
  out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
  for (png_uint_32 y = 0; y < out.height; ++y)
    for (png_uint_32 x = 0; x < out.width; ++x)
      for (int ch = 0; ch < 4; ++ch) {
        unsigned sum = 0;
        for (png_uint_32 j = 0; j < f; ++j)
          for (png_uint_32 i = 0; i < f; ++i)
            sum += in.rgba[((static_cast<std::size_t>(y * f + j) * in.width) + x * f + i) * 4 + ch];
        out.rgba[(static_cast<std::size_t>(y) * out.width + x) * 4 + ch] =
            static_cast<png_byte>((sum + f * f / 2) / (f * f));
      }
  // A factor larger than either side leaves an empty image, which is reported as a write failure.
  if (out.width == 0 || out.height == 0 || !Write(argv[2], out)) {
    std::fprintf(stderr, "pngshrink: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
