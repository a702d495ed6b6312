// Clearing the game's large zero-start tables without touching what nobody wrote: a
// page of a table that play never reached has no memory behind it yet, and writing
// zeros to it, or even reading it on some systems, would give it a page of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

// Which pages of a zero-start table the process had touched when this was made. A
// page never touched still holds zeros, so its bytes are known without reading them:
// a loop over a big table can pass over its untouched pages and leave them unbacked.
class TouchedPages {
 public:
  TouchedPages(const void* data, std::size_t size);
  // False only when the page holding `p` lies in the range and was certainly never
  // touched (or was handed back), so every byte of it is zero. Without the system's
  // page map every page counts as touched.
  bool MayHoldWrites(const void* p) const;

 private:
  std::size_t page_ = 0;
  std::uintptr_t firstPage_ = 0;
  std::vector<std::uint64_t> entries_;  // empty when the page map could not be read
  bool mapped_ = false;
};

// Zero if it may not be zero already; its page is neither read nor written otherwise.
// `touched` may be taken before a loop that writes none of the values it zeroes.
void ZeroIfTouched(std::int32_t& value, const TouchedPages& touched);
void ZeroIfTouched(std::int32_t& value);

// Makes `size` bytes at `data`, which started as zero, zero again, going only to the
// pages among them that the process has touched: where the system tells which pages
// those are (Linux's page map), untouched ones are neither read nor written.
void ClearWrittenPages(void* data, std::size_t size);

// For tables whose value-initialised state is every byte zero: no padding, nothing
// but integers and characters, so all-zero bytes are exactly `Table{}`.
template <typename Table>
void ClearTable(Table& table) {
  static_assert(std::is_trivially_copyable_v<Table> && std::has_unique_object_representations_v<Table>,
                "only tables whose zero state is all-zero bytes");
  ClearWrittenPages(&table, sizeof table);
}
