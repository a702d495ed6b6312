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

std::size_t TouchedPageSize() {
  static const std::size_t page = [] {
    const long systemPage = sysconf(_SC_PAGESIZE);
    return systemPage > 0 ? static_cast<std::size_t>(systemPage) : std::size_t{4096};
  }();
  return page;
}

}  // namespace

TouchedPages::TouchedPages(const void* data, std::size_t size) {
  page_ = TouchedPageSize();
  if (size == 0) return;
  const auto begin = reinterpret_cast<std::uintptr_t>(data);
  firstPage_ = begin / page_;
  entries_.resize((begin + size - 1) / page_ - firstPage_ + 1);
  mapped_ = ReadPageMap(firstPage_, entries_);
}

bool TouchedPages::MayHoldWrites(const void* p) const {
  if (!mapped_) return true;
  const std::uintptr_t pageNumber = reinterpret_cast<std::uintptr_t>(p) / page_;
  if (pageNumber < firstPage_ || pageNumber - firstPage_ >= entries_.size()) return true;
  return (entries_[pageNumber - firstPage_] & PageInUse) != 0;
}

void ZeroIfTouched(std::int32_t& value, const TouchedPages& touched) {
  // Checked before it is written, for the same reason as a page being cleared.
  if (touched.MayHoldWrites(&value) && value != 0) value = 0;
}

void ZeroIfTouched(std::int32_t& value) { ZeroIfTouched(value, TouchedPages(&value, sizeof value)); }

void ClearWrittenPages(void* data, std::size_t size) {
  if (size == 0) return;
  const TouchedPages touched(data, size);
  const std::size_t page = TouchedPageSize();
  auto* const begin = static_cast<unsigned char*>(data);
  unsigned char* const end = begin + size;
  unsigned char* p = begin;
  while (p < end) {
    const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(p);
    unsigned char* const pageEnd = std::min(end, p + (page - at % page));
    const std::size_t n = static_cast<std::size_t>(pageEnd - p);
    // A page in use is checked before it is written: it may be the system's shared
    // zero page, which a write would copy. Without the page map every page is checked,
    // which maps the untouched ones.
    if (touched.MayHoldWrites(p) && !AllZero(p, n)) std::memset(p, 0, n);
    p = pageEnd;
  }
}
