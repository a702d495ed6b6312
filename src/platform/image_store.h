// Decoded images as the blitter reads them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace plat {

// Refused before any pixel memory is taken: no picture of the game comes near it.
constexpr int MaxImageSide = 16384;

// Grows without writing zeros first: decoded pictures are written whole right after,
// and zeroing them would first-touch every page of them once more for nothing.
template <typename T>
struct UninitialisedAllocator : std::allocator<T> {
  template <typename U>
  struct rebind {
    using other = UninitialisedAllocator<U>;
  };
  UninitialisedAllocator() = default;
  template <typename U>
  UninitialisedAllocator(const UninitialisedAllocator<U>&) noexcept {}
  template <typename U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <typename U, typename... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};
using PixelVector = std::vector<std::uint32_t, UninitialisedAllocator<std::uint32_t>>;

struct ImageRecord {
  int width = 0;
  int height = 0;
  bool opaque = true;  // every alpha is 255
  PixelVector pixels;  // premultiplied 0xAARRGGBB, row-major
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
