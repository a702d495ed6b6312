// The game's own item names, read from its item table: the drop messages print them after
// our enemies' names. For the generator's program and the tests, which link the game.
#pragma once

#include <vector>

#include "core/item_table.h"
#include "name_checks.h"

namespace demo {

inline std::vector<NamedItem> GameItems() {
  InitItemTable();
  InitEquipmentTable();
  std::vector<NamedItem> items;
  for (int id = 0; id < ItemIdCount; ++id)
    if (IsDefinedItem(id)) items.push_back({id, ItemName(id)});
  return items;
}

}  // namespace demo
