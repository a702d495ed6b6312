// Code page 932 (the game's texts) to Unicode.
#pragma once

#include <cstddef>

namespace plat {

constexpr char32_t ReplacementChar = 0xFFFD;

// Decodes the character at text[0..length): returns its code point and sets used to the
// bytes it took (1 or 2, never more than length). A byte that starts no character, a
// lead byte without its trail and an unmapped pair give ReplacementChar.
char32_t DecodeCp932(const unsigned char* text, std::size_t length, std::size_t& used);

}  // namespace plat
