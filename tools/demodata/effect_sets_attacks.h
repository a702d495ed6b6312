// The image sets of the battle's attack shows: projectiles, the party's special attacks,
// the enemies' attack shows and the summons' entrances.
#pragma once

#include <string>
#include <vector>

#include "data_set.h"

namespace demo {

// Writes image set `n` (its animation table and pictures) when it is one of the attack
// shows' own sets; false for any other set, which the general effect sets then draw.
bool AddAttackEffectSet(DataSet& set, int n);

// Every image set the attack shows give themselves has pictures that show something, and
// the ones whose show ends on a frame number have the frames.
std::vector<std::string> CheckAttackEffectSets(const DataSet& set);

}  // namespace demo
