#include "core/table_clear.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// Smaller than any page size a system uses, so no page is written for a neighbour's
// sake; the check stays cheap, since the zero page is one page hot in the cache.
constexpr std::size_t PageBytes = 4096;

bool AllZero(const unsigned char* p, std::size_t n) {
  std::uint64_t any = 0;
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, p + i, 8);
    any |= word;
  }
  for (; i < n; ++i) any |= p[i];
  return any == 0;
}

}  // namespace

void ClearWrittenPages(void* data, std::size_t size) {
  auto* p = static_cast<unsigned char*>(data);
  unsigned char* const end = p + size;
  while (p < end) {
    // Up to the next page boundary of the address itself, not of the table.
    const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(p);
    const std::size_t toBoundary = PageBytes - address % PageBytes;
    const std::size_t n = std::min(toBoundary, static_cast<std::size_t>(end - p));
    if (!AllZero(p, n)) std::memset(p, 0, n);
    p += n;
  }
}
