// The encounter symbols' chase counters: one for every ordinary symbol, one for every
// boss symbol. Only the symbols themselves reset them, so a chase cut short by a battle
// leaves the rest of its time to the next chase, on any floor.
#pragma once

#include <cstdint>

extern std::int32_t SymbolChaseFrames;
extern std::int32_t BossSymbolChaseFrames;
