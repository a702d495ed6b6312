// libFuzzer target: any bytes as a compressed block, decoded into a buffer of exactly
// the announced size (capped), so any write past it is caught.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "archive/archive_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::int64_t decoded = DecodeArchiveData(data, size, nullptr, 0);
  if (decoded < 0 || decoded > (1 << 22)) return 0;
  std::vector<std::uint8_t> out(static_cast<std::size_t>(decoded));
  std::int64_t result = DecodeArchiveData(data, size, out.data(), out.size());
  if (result >= 0 && result != decoded) __builtin_trap();
  return 0;
}
