// PNG images: decoded once at load time with libpng into premultiplied pixels, and
// kept until the platform is reset (the game never frees a picture while it runs).
// A quarter of the game's pixels are fully transparent borders, so only the box
// inside them is kept.
#include <png.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/blend_span.h"
#include "platform/draw_queue.h"
#include "platform/handles.h"
#include "platform/image_store.h"
#include "platform/lane_pool.h"
#include "platform/pixel_arena.h"
#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "platform/png_direct.h"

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
                int& height, const RoomFor& roomFor, std::uint32_t*& words, std::vector<png_bytep>& rows) {
  if (setjmp(sink.jump)) return false;
  png_set_read_fn(png, &reader, ReadFromMemory);
  png_set_user_limits(png, MaxImageSide, MaxImageSide);
  png_set_chunk_malloc_max(png, 64u << 20);
#ifdef PNG_IGNORE_ADLER32
  // Every chunk's CRC already checks the compressed bytes; a second checksum over the
  // inflated ones costs a tenth of the decoding.
  png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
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
  // B, G, R, A in memory is the word 0xAARRGGBB the blitter wants (little-endian).
  png_set_bgr(png);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<png_size_t>(w) * 4) {
    std::snprintf(sink.message, sizeof sink.message, "unexpected row layout");
    return false;
  }

  // Straight into the pixel words they become.
  words = roomFor(static_cast<std::size_t>(w) * h);
  if (!words) {
    std::snprintf(sink.message, sizeof sink.message, "out of memory");
    return false;
  }
  rows.resize(h);
  auto* bytes = reinterpret_cast<std::uint8_t*>(words);
  for (png_uint_32 y = 0; y < h; ++y) rows[y] = bytes + static_cast<std::size_t>(y) * w * 4;
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

// PNG bytes to straight-alpha 0xAARRGGBB words in the room `roomFor` gives; false (with
// the reason in `error`) on any fault.
bool DecodeToArgbWords(const std::uint8_t* bytes, std::size_t size, int& width, int& height,
                       const RoomFor& roomFor, std::uint32_t*& argb, std::string* error) {
  static_assert(std::endian::native == std::endian::little, "pixel words are read as little-endian bytes");
  width = height = 0;
  argb = nullptr;
  auto fail = [&](const char* why) {
    if (error) *error = why;
    return false;
  };
  if (!bytes || size < 8 || png_sig_cmp(bytes, 0, 8) != 0) return fail("not a PNG");
  if (DecodePlainPng(bytes, size, width, height, roomFor, argb) == DirectPng::Decoded) return true;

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
  std::uint32_t* words = nullptr;
  const bool ok = DecodeInto(png, info, sink, reader, w, h, roomFor, words, rows);
  png_destroy_read_struct(&png, &info, nullptr);
  if (!ok) return fail(sink.message);
  argb = words;
  width = w;
  height = h;
  return true;
}

}  // namespace

bool DecodePng(const std::uint8_t* bytes, std::size_t size, int& width, int& height,
               std::vector<std::uint32_t>& argb, std::string* error) {
  argb.clear();
  std::uint32_t* words = nullptr;
  const RoomFor intoArgb = [&](std::size_t count) {
    argb.resize(count);
    return argb.data();
  };
  if (!DecodeToArgbWords(bytes, size, width, height, intoArgb, words, error)) {
    argb.clear();
    return false;
  }
  argb.resize(static_cast<std::size_t>(width) * height);
  return true;
}

namespace {

// Pictures whose kept pixels are the very same words share them: animations repeat
// frames as files of their own.
class PixelIndex {
 public:
  // Pixels already kept that equal these, else what `keep()` keeps of them, which later
  // pictures then find. One look and one keep under the lock: two equal pictures
  // decoded at the same time are still kept once.
  template <typename Keep>
  const std::uint32_t* FindOrKeep(const std::uint32_t* words, std::size_t count, Keep keep) {
    const Key key{count, Hash(words, count)};
    std::lock_guard guard(lock_);
    const auto [first, last] = kept_.equal_range(key);
    for (auto it = first; it != last; ++it)
      if (std::memcmp(it->second, words, count * sizeof(std::uint32_t)) == 0) return it->second;
    const std::uint32_t* kept = keep();
    if (kept) kept_.emplace(key, kept);
    return kept;
  }
  void Clear() {
    std::lock_guard guard(lock_);
    kept_.clear();
  }

 private:
  using Key = std::pair<std::size_t, std::uint64_t>;
  struct KeyHash {
    std::size_t operator()(const Key& k) const {
      return static_cast<std::size_t>(k.second ^ (k.first << 40));
    }
  };
  // Four independent chains over pairs of pixels: one chain's multiply waits on the
  // one before it, and every picture's every pixel passes through here.
  static std::uint64_t Hash(const std::uint32_t* words, std::size_t count) {
    constexpr std::uint64_t M = 0xFF51AFD7ED558CCDull;
    std::array<std::uint64_t, 4> h = {0x9E3779B97F4A7C15ull, 0xC2B2AE3D27D4EB4Full, 0x165667B19E3779F9ull,
                                      0x27D4EB2F165667C5ull};
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
      for (std::size_t k = 0; k < 4; ++k) {
        std::uint64_t pair;
        std::memcpy(&pair, words + i + 2 * k, sizeof pair);
        h[k] = (h[k] ^ pair) * M;
        h[k] ^= h[k] >> 29;
      }
    }
    for (; i < count; ++i) {
      h[0] = (h[0] ^ words[i]) * M;
      h[0] ^= h[0] >> 29;
    }
    std::uint64_t all = count;
    for (std::uint64_t part : h) {
      all = (all ^ part) * M;
      all ^= all >> 32;
    }
    return all;
  }
  std::mutex lock_;
  std::unordered_multimap<Key, const std::uint32_t*, KeyHash> kept_;
};

PixelIndex& SharedPixels() {
  static PixelIndex index;
  return index;
}

}  // namespace

const ImageRecord* FindImage(int handle) { return Images().Get(handle); }

void ResetImages() {
  DrawWaitingDraws();  // the bands may still read the pictures let go here
  Images().Clear();
  SharedPixels().Clear();
  ReleaseAllPictureMemory();
}

namespace {

// Straight-alpha 0xAARRGGBB pixel words to a record as the blitter reads it: the kept
// box premultiplied into the memory `keep` gives for it, which may be `words` itself.
// False on a bad size or when no memory is left.
template <typename Keep>
bool MakeRecord(int width, int height, const std::uint32_t* words, bool keepBorder, Keep keep,
                ImageRecord& image) {
  if (width <= 0 || height <= 0 || width > MaxImageSide || height > MaxImageSide || !words) return false;
  // The box, and whether anything at all is see-through.
  int top = height, bottom = -1, left = width, right = -1;
  bool opaque = true;
  auto alphaAt = [](const std::uint32_t* row, int x) { return row[x] >> 24; };
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* row = words + static_cast<std::size_t>(y) * width;
    // A branch-free pass over the row first (most rows are all clear or all opaque),
    // then a walk in from either end for the rows that have both.
    std::uint32_t all = 255, any = 0;
    for (int x = 0; x < width; ++x) {
      const std::uint32_t alpha = alphaAt(row, x);
      all &= alpha;
      any |= alpha;
    }
    opaque = opaque && all == 255;
    if (any == 0) continue;
    top = std::min(top, y);
    bottom = y;
    int first = 0;
    while (first < left && alphaAt(row, first) == 0) ++first;
    left = first;
    int last = width - 1;
    while (last > right && alphaAt(row, last) == 0) --last;
    right = last;
  }
  image.width = width;
  image.height = height;
  image.opaque = opaque;
  if (keepBorder) {
    image.boxX = image.boxY = 0;
    image.boxWidth = width;
    image.boxHeight = height;
  } else if (bottom < 0) {
    image.boxX = image.boxY = image.boxWidth = image.boxHeight = 0;
  } else {
    // Rows kept a whole number of eight pixels wide where the picture allows: the blend
    // loops take eight at a time, and a ragged end on every row costs more in drawing
    // than the few clear words save.
    const int kept = std::min(width, (right - left + 1 + 7) / 8 * 8);
    image.boxX = std::min(left, width - kept);
    image.boxY = top;
    image.boxWidth = kept;
    image.boxHeight = bottom - top + 1;
  }
  const std::size_t count = static_cast<std::size_t>(image.boxWidth) * image.boxHeight;
  const std::uint32_t* kept = keep(count, [&](std::uint32_t* to) {
    // Front to back: where the box lies in `words` itself, no word is written before
    // it has been read.
    for (int y = 0; y < image.boxHeight; ++y) {
      const std::uint32_t* from =
          words + static_cast<std::size_t>(image.boxY + y) * width + static_cast<std::size_t>(image.boxX);
      std::uint32_t* out = to + static_cast<std::size_t>(y) * image.boxWidth;
      for (int x = 0; x < image.boxWidth; ++x) out[x] = Premultiply(from[x]);
    }
  });
  image.pixels = kept;
  return kept != nullptr;
}

int KeepRecord(const ImageRecord& image) {
  const int handle = Images().Create();
  if (handle <= 0) return -1;
  *Images().Get(handle) = image;
  return handle;
}

// PNG bytes all the way to a record, decoded in place in `lane`; safe to run on any
// thread that has the lane to itself.
bool DecodeRecord(const std::vector<std::uint8_t>& bytes, PictureLane& lane, ImageRecord& image) {
  int w = 0, h = 0;
  std::uint32_t* argb = nullptr;
  const RoomFor inLane = [&](std::size_t count) { return lane.Room(count); };
  if (!DecodeToArgbWords(bytes.data(), bytes.size(), w, h, inLane, argb, nullptr)) return false;
  auto claimInPlace = [&](std::size_t count, auto copy) -> const std::uint32_t* {
    copy(argb);
    return SharedPixels().FindOrKeep(argb, count, [&] { return lane.Claim(argb, count); });
  };
  return MakeRecord(w, h, argb, false, claimInPlace, image);
}

}  // namespace

int AddImage(int width, int height, std::vector<std::uint32_t> argb, bool keepBorder) {
  if (width <= 0 || height <= 0 || argb.size() != static_cast<std::size_t>(width) * height) return -1;
  ImageRecord image;
  auto takeNew = [](std::size_t count, auto copy) {
    std::uint32_t* to = TakePictureMemory(count);
    if (to) copy(to);
    return to;
  };
  if (!MakeRecord(width, height, argb.data(), keepBorder, takeNew, image)) return -1;
  return KeepRecord(image);
}

}  // namespace plat

int LoadImageFile(const char* path, int /*flags*/) {
  std::vector<std::uint8_t> bytes;
  if (!path || !plat::ReadWholeDataFile(path, bytes)) return -1;
  plat::ImageRecord image;
  const bool decoded = plat::DecodeRecord(bytes, plat::PictureLaneAt(0), image);
  plat::PictureLaneAt(0).Trim();
  if (!decoded) return -1;
  return plat::KeepRecord(image);
}

void LoadImageFiles(const std::vector<std::string>& paths, std::vector<int>& handles,
                    bool untilFirstFailure) {
  std::size_t count = paths.size();
  handles.assign(count, -1);
  // Files are read here, in order, since the data-file hook belongs to this thread; only
  // the decoding, where start-up spends its time, is spread over the cores.
  std::vector<std::vector<std::uint8_t>> bytes(count);
  std::vector<char> read(count, 0);
  for (std::size_t i = 0; i < count; ++i) {
    read[i] = plat::ReadWholeDataFile(paths[i].c_str(), bytes[i]);
    if (!read[i] && untilFirstFailure) count = i;  // one by one, nothing after it is read
  }
  std::vector<plat::ImageRecord> images(count);
  std::vector<char> decoded(count, 0);
  // Biggest first, so that no core is left with a large picture while the others wait.
  std::vector<std::size_t> order(count);
  for (std::size_t i = 0; i < count; ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return bytes[a].size() > bytes[b].size(); });
  std::atomic<std::size_t> next{0};
  plat::RunOnLanes(static_cast<int>(std::min<std::size_t>(count, plat::PictureLaneCount)), [&](int lane) {
    for (std::size_t k; (k = next.fetch_add(1)) < count;) {
      const std::size_t i = order[k];
      if (read[i]) decoded[i] = plat::DecodeRecord(bytes[i], plat::PictureLaneAt(lane), images[i]);
      std::vector<std::uint8_t>().swap(bytes[i]);
    }
    plat::PictureLaneAt(lane).Trim();
  });
  // Handles in the order the paths came, as one LoadImageFile after another gives them.
  for (std::size_t i = 0; i < count; ++i) {
    if (decoded[i]) handles[i] = plat::KeepRecord(images[i]);
    if (handles[i] == -1 && untilFirstFailure) break;
  }
}

int GetImageDimensions(int image, int* width, int* height) {
  const plat::ImageRecord* rec = plat::FindImage(image);
  if (width) *width = rec ? rec->width : 0;
  if (height) *height = rec ? rec->height : 0;
  return rec ? 0 : -1;
}
