#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <vector>

#include "core/table_clear.h"

namespace {

// A table laid somewhere in fresh pages, with bytes written at chosen places. Every
// page in which the table holds only zeros is made read-only before the clear, so a
// write to it ends the test instead of passing unseen.
struct Case {
  const char* what;
  std::size_t offset;  // of the table from the mapping's start
  std::size_t length;  // in pages, plus `extra` bytes
  std::size_t extra;
  std::vector<std::size_t> dirty;  // table-relative byte positions written before
};

TEST(ClearWrittenPages, ClearsEveryWrittenByteAndWritesNoCleanPage) {
  const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  const std::size_t pages = 10;
  const Case cases[] = {
      {"never written", 0, 8, 0, {}},
      {"first and last byte", 0, 8, 0, {0, 8 * page - 1}},
      {"either side of a boundary, table not aligned", 3, 6, 7, {page - 4, page - 3, 3 * page + 2}},
      {"every page", page / 2, 7, 1, {0, page, 2 * page, 3 * page, 4 * page, 5 * page, 6 * page, 7 * page}},
      {"inside one page", 100, 0, 50, {10, 49}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    void* mapped = mmap(nullptr, pages * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(mapped, MAP_FAILED);
    auto* base = static_cast<unsigned char*>(mapped);
    unsigned char* table = base + c.offset;
    const std::size_t size = c.length * page + c.extra;
    ASSERT_LE(c.offset + size + 1, pages * page);
    // Neighbours in the same pages that the clear must leave alone.
    if (c.offset > 0) table[-1] = 0xA5;
    table[size] = 0x5A;
    for (std::size_t at : c.dirty) table[at] = static_cast<unsigned char>(at % 251 + 1);
    for (std::size_t p = 0; p < pages; ++p) {
      const std::size_t from = std::max(p * page, c.offset), to = std::min((p + 1) * page, c.offset + size);
      bool holds = false;
      for (std::size_t i = from; i < to; ++i) holds = holds || base[i] != 0;
      if (!holds) {
        ASSERT_EQ(mprotect(base + p * page, page, PROT_READ), 0);
      }
    }

    ClearWrittenPages(table, size);

    ASSERT_EQ(mprotect(base, pages * page, PROT_READ | PROT_WRITE), 0);
    std::vector<unsigned char> zeros(size, 0);
    EXPECT_EQ(std::memcmp(table, zeros.data(), size), 0);
    if (c.offset > 0) {
      EXPECT_EQ(table[-1], 0xA5);
    }
    EXPECT_EQ(table[size], 0x5A);
    munmap(mapped, pages * page);
  }
}

}  // namespace
