// Shared by the drawing, image and text tests: PNG fixtures made in memory, served to
// the image loader through the file hook, and a back buffer in a known colour.
#pragma once

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "core/game_reset.h"
#include "platform/image_store.h"
#include "platform/platform.h"
#include "platform/platform_internal.h"

namespace drawtest {

struct Rgb {
  int r, g, b;
};

inline Rgb PixelAt(int x, int y) {
  const std::uint32_t p = plat::Framebuffer()[static_cast<std::size_t>(y) * plat::ScreenWidth + x];
  return Rgb{static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
             static_cast<int>(p & 0xFF)};
}

inline void FillScreen(std::uint32_t colour) {
  std::fill(plat::Framebuffer(), plat::Framebuffer() + plat::ScreenWidth * plat::ScreenHeight, colour);
}

// What a PNG fixture holds: rows of raw samples in the given layout.
struct PngSpec {
  int width = 1, height = 1;
  int colourType = PNG_COLOR_TYPE_RGBA;
  int depth = 8;
  bool interlaced = false;
  std::vector<std::vector<std::uint8_t>> rows;  // already packed for depth and type
  std::vector<png_color> palette;
  std::vector<std::uint8_t> paletteAlpha;  // tRNS for palette images
  bool hasColourKey = false;               // tRNS for grey / RGB images
  png_color_16 colourKey{};
  int filters = -1;           // PNG_FILTER_* bits the writer may choose from; -1 its default
  std::size_t idatBytes = 0;  // the writer's largest image data chunk; 0 its default
};

inline std::vector<std::uint8_t> EncodePng(const PngSpec& spec) {
  std::vector<std::uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(
      png, &out,
      [](png_structp p, png_bytep data, png_size_t len) {
        auto* v = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(p));
        v->insert(v->end(), data, data + len);
      },
      nullptr);
  png_set_IHDR(png, info, spec.width, spec.height, spec.depth, spec.colourType,
               spec.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (!spec.palette.empty())
    png_set_PLTE(png, info, spec.palette.data(), static_cast<int>(spec.palette.size()));
  if (!spec.paletteAlpha.empty())
    png_set_tRNS(png, info, spec.paletteAlpha.data(), static_cast<int>(spec.paletteAlpha.size()), nullptr);
  if (spec.hasColourKey) {
    png_color_16 key = spec.colourKey;
    png_set_tRNS(png, info, nullptr, 0, &key);
  }
  if (spec.filters >= 0) png_set_filter(png, PNG_FILTER_TYPE_BASE, spec.filters);
  if (spec.idatBytes > 0) png_set_compression_buffer_size(png, spec.idatBytes);
  png_write_info(png, info);
  std::vector<png_bytep> rows;
  for (const auto& r : spec.rows) rows.push_back(const_cast<png_bytep>(r.data()));
  png_write_image(png, rows.data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}

// RGBA8 PNG of straight-alpha 0xAARRGGBB pixels.
inline std::vector<std::uint8_t> EncodeArgb(int w, int h, const std::vector<std::uint32_t>& argb) {
  PngSpec spec;
  spec.width = w;
  spec.height = h;
  for (int y = 0; y < h; ++y) {
    std::vector<std::uint8_t> row;
    for (int x = 0; x < w; ++x) {
      const std::uint32_t p = argb[static_cast<std::size_t>(y) * w + x];
      row.push_back((p >> 16) & 0xFF);
      row.push_back((p >> 8) & 0xFF);
      row.push_back(p & 0xFF);
      row.push_back(p >> 24);
    }
    spec.rows.push_back(row);
  }
  return EncodePng(spec);
}

inline std::map<std::string, std::vector<std::uint8_t>>& ServedPngs() {
  static std::map<std::string, std::vector<std::uint8_t>> files;
  return files;
}

inline bool ServePng(const char* path, std::vector<std::uint8_t>& out) {
  auto it = ServedPngs().find(path);
  if (it == ServedPngs().end()) return false;
  out = it->second;
  return true;
}

// Loads bytes as an image through the real loader; returns the handle or -1.
inline int LoadBytes(const std::vector<std::uint8_t>& bytes) {
  const std::string name = "mem/" + std::to_string(ServedPngs().size()) + ".png";
  ServedPngs()[name] = bytes;
  return LoadImageFile(name.c_str(), 0);
}

inline int LoadArgb(int w, int h, const std::vector<std::uint32_t>& argb) {
  return LoadBytes(EncodeArgb(w, h, argb));
}

// Every test starts from program-start state, with a grey back buffer and PNGs
// served from memory.
struct DrawTest : ::testing::Test {
  void SetUp() override {
    ResetGameState();
    plat::ResetImages();
    plat::ResetFonts();
    ServedPngs().clear();
    plat::SetFileReadHook(ServePng);
    FillScreen(0x00646464);
  }
  void TearDown() override {
    plat::SetFileReadHook(nullptr);
    ServedPngs().clear();
  }
};

}  // namespace drawtest
