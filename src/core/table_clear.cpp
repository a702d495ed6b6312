#include "core/table_clear.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

bool AllZero(const unsigned char* p, std::size_t n) {
  // No early way out: a page checked at all is nearly always clean, and a plain
  // reduction vectorises.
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

// One word per page: whether it is in memory (bit 63) or swapped out (bit 62). A page
// with neither was never touched, or was handed back, and so still holds what it
// started with, which for these tables is zero.
constexpr std::uint64_t PageInUse = (std::uint64_t{1} << 63) | (std::uint64_t{1} << 62);

bool ReadPageMap(std::uintptr_t firstPage, std::vector<std::uint64_t>& entries) {
  const int fd = open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  auto* to = reinterpret_cast<char*>(entries.data());
  std::size_t left = entries.size() * sizeof(std::uint64_t);
  auto at = static_cast<off_t>(firstPage * sizeof(std::uint64_t));
  while (left > 0) {
    const ssize_t got = pread(fd, to, left, at);
    if (got <= 0) break;
    to += got;
    at += got;
    left -= static_cast<std::size_t>(got);
  }
  close(fd);
  return left == 0;
}

}  // namespace

void ClearWrittenPages(void* data, std::size_t size) {
  if (size == 0) return;
  const long systemPage = sysconf(_SC_PAGESIZE);
  const std::size_t page = systemPage > 0 ? static_cast<std::size_t>(systemPage) : 4096;
  auto* const begin = static_cast<unsigned char*>(data);
  unsigned char* const end = begin + size;
  const std::uintptr_t firstPage = reinterpret_cast<std::uintptr_t>(begin) / page;
  const std::uintptr_t lastPage = (reinterpret_cast<std::uintptr_t>(end) - 1) / page;
  std::vector<std::uint64_t> entries(lastPage - firstPage + 1);
  // Without the page map every page is checked, which maps the untouched ones.
  const bool mapped = ReadPageMap(firstPage, entries);
  unsigned char* p = begin;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    unsigned char* const pageEnd =
        std::min(end, begin + ((firstPage + i + 1) * page - reinterpret_cast<std::uintptr_t>(begin)));
    const std::size_t n = static_cast<std::size_t>(pageEnd - p);
    // A page in use is checked before it is written: it may be the system's shared
    // zero page, which a write would copy.
    if ((!mapped || (entries[i] & PageInUse) != 0) && !AllZero(p, n)) std::memset(p, 0, n);
    p = pageEnd;
  }
}
