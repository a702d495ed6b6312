// The image sets of the battle's spells, particles, marks and notices, drawn so that each
// reads for what it is on screen.
#pragma once

#include <string>
#include <vector>

#include "data_set.h"

namespace demo {

// Writes image set `number` (its table and its frames) when it is one of these; false
// leaves it to the general effect sets.
bool AddSpellEffectSet(DataSet& set, int number);

// Every set these effects give must be there with a first frame on a layer the battle
// and the field draw (-1 to 2); one line per set that is not.
std::vector<std::string> CheckSpellEffectSets(const DataSet& set);

}  // namespace demo
