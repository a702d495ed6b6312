// Clearing the game's large zero-start tables without touching what nobody wrote: a
// page of a table that play never reached has no memory behind it yet, and writing
// zeros to it, or even reading it on some systems, would give it a page of its own.
#pragma once

#include <cstddef>
#include <type_traits>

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
