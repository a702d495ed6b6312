// The game's own pictures are plain PNGs (8-bit RGB or RGBA, not interlaced) and most
// of start-up is spent decoding them. These are inflated whole in one call, which is
// about twice as fast as libpng's streaming inflate. Anything else, and anything this
// decoder is not sure of, is left to libpng, so a damaged or unusual file ends exactly
// as it would without this path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace plat {

// Where a picture of so many words is to be decoded; nullptr refuses it. This path may
// ask for a few more words than the picture's, as room to inflate into.
using RoomFor = std::function<std::uint32_t*(std::size_t)>;

enum class DirectPng {
  Decoded,  // `words` starts with width x height straight-alpha 0xAARRGGBB words
  Declined  // nothing decided: decode with libpng (the room may have been written)
};

DirectPng DecodePlainPng(const std::uint8_t* bytes, std::size_t size, int& width, int& height,
                         const RoomFor& roomFor, std::uint32_t*& words);

}  // namespace plat
