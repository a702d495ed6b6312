// PNG images: decoded once at load time with libpng into premultiplied pixels, and
// kept until the platform is reset (the game never frees a picture while it runs).
#include <png.h>

#include <algorithm>
#include <atomic>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/blend_span.h"
#include "platform/handles.h"
#include "platform/image_store.h"
#include "platform/platform.h"
#include "platform/platform_internal.h"

namespace plat {

namespace {

// Every picture folder of the game together stays well below this.
constexpr int MaxImages = 65535;

HandleTable<ImageRecord>& Images() {
  static HandleTable<ImageRecord> table(HandleType::Image, MaxImages);
  return table;
}

struct MemoryReader {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t pos;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t length) {
  auto* r = static_cast<MemoryReader*>(png_get_io_ptr(png));
  if (!r || length > r->size - r->pos) png_error(png, "truncated");
  std::memcpy(out, r->data + r->pos, length);
  r->pos += length;
}

struct ErrorSink {
  std::jmp_buf jump;
  char message[128];
};

[[noreturn]] void OnPngError(png_structp png, png_const_charp msg) {
  auto* sink = static_cast<ErrorSink*>(png_get_error_ptr(png));
  std::snprintf(sink->message, sizeof sink->message, "%s", msg ? msg : "error");
  std::longjmp(sink->jump, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

// The part that libpng may leave by longjmp: it holds no object with a destructor of
// its own, only references to the caller's.
bool DecodeInto(png_structp png, png_infop info, ErrorSink& sink, MemoryReader& reader, int& width,
                int& height, PixelVector& rgba, std::vector<png_bytep>& rows) {
  if (setjmp(sink.jump)) return false;
  png_set_read_fn(png, &reader, ReadFromMemory);
  png_set_user_limits(png, MaxImageSide, MaxImageSide);
  png_set_chunk_malloc_max(png, 64u << 20);
  png_read_info(png, info);

  png_uint_32 w = 0, h = 0;
  int depth = 0, colourType = 0, interlace = 0;
  png_get_IHDR(png, info, &w, &h, &depth, &colourType, &interlace, nullptr, nullptr);
  if (w == 0 || h == 0 || w > MaxImageSide || h > MaxImageSide) {
    std::snprintf(sink.message, sizeof sink.message, "bad size");
    return false;
  }

  // Everything to 8-bit RGBA: palette and low grey depths expand, tRNS becomes alpha,
  // 16-bit samples scale down, grey widens to RGB, a missing alpha is filled opaque.
  png_set_expand(png);
  png_set_scale_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<png_size_t>(w) * 4) {
    std::snprintf(sink.message, sizeof sink.message, "unexpected row layout");
    return false;
  }

  // RGBA bytes straight into the pixel words they become.
  rgba.resize(static_cast<std::size_t>(w) * h);
  rows.resize(h);
  auto* bytes = reinterpret_cast<std::uint8_t*>(rgba.data());
  for (png_uint_32 y = 0; y < h; ++y) rows[y] = bytes + static_cast<std::size_t>(y) * w * 4;
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

// PNG bytes to pixel words holding the RGBA bytes as decoded; false (with the reason in
// `error`) on any fault.
bool DecodeToRgbaWords(const std::uint8_t* bytes, std::size_t size, int& width, int& height,
                       PixelVector& rgba, std::string* error) {
  width = height = 0;
  rgba.clear();
  auto fail = [&](const char* why) {
    if (error) *error = why;
    return false;
  };
  if (!bytes || size < 8 || png_sig_cmp(bytes, 0, 8) != 0) return fail("not a PNG");

  ErrorSink sink{};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &sink, OnPngError, OnPngWarning);
  if (!png) return fail("out of memory");
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return fail("out of memory");
  }
  MemoryReader reader{bytes, size, 0};
  std::vector<png_bytep> rows;
  int w = 0, h = 0;
  const bool ok = DecodeInto(png, info, sink, reader, w, h, rgba, rows);
  png_destroy_read_struct(&png, &info, nullptr);
  if (!ok) {
    rgba.clear();
    return fail(sink.message);
  }
  width = w;
  height = h;
  return true;
}

std::uint32_t ArgbOfRgbaWord(std::uint32_t word) {
  std::uint8_t p[4];
  std::memcpy(p, &word, 4);
  return (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
}

}  // namespace

bool DecodePng(const std::uint8_t* bytes, std::size_t size, int& width, int& height,
               std::vector<std::uint32_t>& argb, std::string* error) {
  argb.clear();
  PixelVector rgba;
  if (!DecodeToRgbaWords(bytes, size, width, height, rgba, error)) return false;
  argb.resize(rgba.size());
  for (std::size_t i = 0; i < rgba.size(); ++i) argb[i] = ArgbOfRgbaWord(rgba[i]);
  return true;
}

const ImageRecord* FindImage(int handle) { return Images().Get(handle); }

void ResetImages() { Images().Clear(); }

namespace {

// Pixel words, each made straight-alpha 0xAARRGGBB by `toArgb`, to a record as the
// blitter reads it, in place; false on a bad size.
template <typename ToArgb>
bool MakeRecord(int width, int height, PixelVector&& words, ToArgb toArgb, ImageRecord& image) {
  if (width <= 0 || height <= 0 || width > MaxImageSide || height > MaxImageSide ||
      words.size() != static_cast<std::size_t>(width) * height)
    return false;
  image.width = width;
  image.height = height;
  image.opaque = true;
  image.pixels = std::move(words);
  for (std::uint32_t& p : image.pixels) {
    const std::uint32_t argb = toArgb(p);
    if ((argb >> 24) != 255) image.opaque = false;
    p = Premultiply(argb);
  }
  return true;
}

int KeepRecord(ImageRecord&& image) {
  const int handle = Images().Create();
  if (handle <= 0) return -1;
  *Images().Get(handle) = std::move(image);
  return handle;
}

// PNG bytes all the way to a record; safe to run on any thread.
bool DecodeRecord(const std::vector<std::uint8_t>& bytes, ImageRecord& image) {
  int w = 0, h = 0;
  PixelVector rgba;
  return DecodeToRgbaWords(bytes.data(), bytes.size(), w, h, rgba, nullptr) &&
         MakeRecord(w, h, std::move(rgba), ArgbOfRgbaWord, image);
}

}  // namespace

int AddImage(int width, int height, std::vector<std::uint32_t> argb) {
  ImageRecord image;
  PixelVector words(argb.begin(), argb.end());
  if (!MakeRecord(
          width, height, std::move(words), [](std::uint32_t p) { return p; }, image))
    return -1;
  return KeepRecord(std::move(image));
}

}  // namespace plat

int LoadImageFile(const char* path, int /*flags*/) {
  std::vector<std::uint8_t> bytes;
  if (!path || !plat::ReadWholeDataFile(path, bytes)) return -1;
  plat::ImageRecord image;
  if (!plat::DecodeRecord(bytes, image)) return -1;
  return plat::KeepRecord(std::move(image));
}

void LoadImageFiles(const std::vector<std::string>& paths, std::vector<int>& handles) {
  const std::size_t count = paths.size();
  handles.assign(count, -1);
  // Files are read here, in order, since the data-file hook belongs to this thread; only
  // the decoding, where start-up spends its time, is spread over the cores.
  std::vector<std::vector<std::uint8_t>> bytes(count);
  std::vector<char> read(count, 0);
  for (std::size_t i = 0; i < count; ++i) read[i] = plat::ReadWholeDataFile(paths[i].c_str(), bytes[i]);
  std::vector<plat::ImageRecord> images(count);
  std::vector<char> decoded(count, 0);
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i; (i = next.fetch_add(1)) < count;) {
      if (read[i]) decoded[i] = plat::DecodeRecord(bytes[i], images[i]);
      std::vector<std::uint8_t>().swap(bytes[i]);
    }
  };
  const unsigned cores = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
  const std::size_t helpers = std::min<std::size_t>(cores - 1, count > 1 ? count - 1 : 0);
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < helpers; ++t) threads.emplace_back(work);
  work();
  for (std::thread& t : threads) t.join();
  // Handles in the order the paths came, as one LoadImageFile after another gives them.
  for (std::size_t i = 0; i < count; ++i)
    if (decoded[i]) handles[i] = plat::KeepRecord(std::move(images[i]));
}

int GetImageDimensions(int image, int* width, int* height) {
  const plat::ImageRecord* rec = plat::FindImage(image);
  if (width) *width = rec ? rec->width : 0;
  if (height) *height = rec ? rec->height : 0;
  return rec ? 0 : -1;
}
