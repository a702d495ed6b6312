// The archive's LZ77 blocks: a 9-byte header (decoded size, stored size, escape byte),
// then literals and back-references into the output.
#pragma once

#include <cstddef>
#include <cstdint>

// The decoded size the block's header announces, or -1 when the header itself is bad
// (shorter than 9 bytes, or a stored size below 9 or beyond blockSize).
std::int64_t ArchiveBlockDecodedSize(const std::uint8_t* block, std::size_t blockSize);

// Decodes the block into output (room for outputSize bytes). With no output it only
// returns the decoded size. Returns the decoded size, or -1 when the block breaks its
// own limits: a code cut off at the end, a distance width of 3, a reference before the
// start of the output, more output than announced or less than announced, or an output
// buffer too small. Never reads outside the block nor writes outside the output.
std::int64_t DecodeArchiveData(const std::uint8_t* block, std::size_t blockSize, std::uint8_t* output,
                               std::size_t outputSize);
