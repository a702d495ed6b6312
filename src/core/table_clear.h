// Clearing the game's large zero-start tables without touching what nobody wrote: a
// page of a table that play never reached still lies on the system's shared zero page,
// and writing zeros to it would give the process a page of its own for nothing.
#pragma once

#include <cstddef>
#include <type_traits>

// Makes `size` bytes at `data` zero, writing only the pages among them that hold a
// byte that is not. Reads every page, so an untouched one is mapped to the zero page.
void ClearWrittenPages(void* data, std::size_t size);

// For tables whose value-initialised state is every byte zero: no padding, nothing
// but integers and characters, so all-zero bytes are exactly `Table{}`.
template <typename Table>
void ClearTable(Table& table) {
  static_assert(std::is_trivially_copyable_v<Table> && std::has_unique_object_representations_v<Table>,
                "only tables whose zero state is all-zero bytes");
  ClearWrittenPages(&table, sizeof table);
}
