#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/table_clear.h"

namespace {

// A table laid somewhere in fresh pages, with bytes written at chosen places. Every
// page in which the table holds only zeros is made read-only before the clear, so a
// write to it ends the test instead of passing unseen; where the system shows which
// pages are in use, a page never touched must not have been read into memory either.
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
  const int pageMap = open("/proc/self/pagemap", O_RDONLY);
  const bool seesPages = pageMap >= 0;
  if (seesPages) close(pageMap);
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
    // Neighbours in the same pages that the clear must leave alone. Nothing else of the
    // mapping is read or written, so every other page stays untouched.
    std::vector<bool> holds(pages, false), untouched(pages, true);
    auto write = [&](std::size_t at, unsigned char value, bool inTable) {
      base[at] = value;
      untouched[at / page] = false;
      if (inTable) holds[at / page] = true;
    };
    if (c.offset > 0) write(c.offset - 1, 0xA5, false);
    write(c.offset + size, 0x5A, false);
    for (std::size_t at : c.dirty) write(c.offset + at, static_cast<unsigned char>(at % 251 + 1), true);
    for (std::size_t p = 0; p < pages; ++p) {
      if (!holds[p]) {
        ASSERT_EQ(mprotect(base + p * page, page, PROT_READ), 0);
      }
    }

    ClearWrittenPages(table, size);

    std::vector<unsigned char> resident(pages);
    ASSERT_EQ(mincore(base, pages * page, resident.data()), 0);
    for (std::size_t p = 0; p < pages && seesPages; ++p) {
      if (untouched[p]) {
        EXPECT_EQ(resident[p] & 1, 0) << "page " << p << " was brought into memory";
      }
    }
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

TEST(TouchedPages, TellsUntouchedPagesWithoutBackingThemAndZeroesOnlyWhatMayHoldWrites) {
  const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  const int pageMap = open("/proc/self/pagemap", O_RDONLY);
  if (pageMap < 0) GTEST_SKIP() << "no page map: every page counts as touched";
  close(pageMap);
  const std::size_t pages = 6;
  void* mapped = mmap(nullptr, pages * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(mapped, MAP_FAILED);
  auto* base = static_cast<unsigned char*>(mapped);
  auto wordAt = [&](std::size_t p, std::size_t offset) {
    return reinterpret_cast<std::int32_t*>(base + p * page + offset);
  };
  *wordAt(1, 8) = 7;  // a count left by earlier play
  *wordAt(3, 0) = 0;  // touched, though it holds zero
  // Pages 0, 2, 4 and 5 are never touched. The range starts inside page 0 and ends
  // inside page 4, so both of its partial pages are asked about too.
  const TouchedPages touched(base + 100, 4 * page);
  const struct {
    std::size_t page, offset;
    bool mayHoldWrites;
  } asked[] = {{0, 100, false}, {0, page - 4, false}, {1, 0, true},  {1, page - 1, true},
               {2, 0, false},   {3, 64, true},        {4, 0, false}, {5, 0, true}};  // page 5 is outside
  for (const auto& a : asked) {
    SCOPED_TRACE(testing::Message() << "page " << a.page << " offset " << a.offset);
    EXPECT_EQ(touched.MayHoldWrites(base + a.page * page + a.offset), a.mayHoldWrites);
  }
  EXPECT_TRUE(touched.MayHoldWrites(base - 1));  // outside, before the range

  ZeroIfTouched(*wordAt(1, 8));
  ZeroIfTouched(*wordAt(2, 8));
  ZeroIfTouched(*wordAt(3, 0));
  std::vector<unsigned char> resident(pages);
  ASSERT_EQ(mincore(base, pages * page, resident.data()), 0);
  EXPECT_EQ(resident[2] & 1, 0) << "an untouched page was brought into memory";
  EXPECT_EQ(resident[0] & 1, 0);
  EXPECT_EQ(*wordAt(1, 8), 0);
  EXPECT_EQ(*wordAt(2, 8), 0);
  munmap(mapped, pages * page);
}

}  // namespace
