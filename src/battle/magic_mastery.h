// Character 7's magic grows with use: each spell's casts counted in the slot raise its
// mastery level, and with it the spell's power; every spell at its top level earns a trophy.
#pragma once

// The mastery level (1..6) of character 7's magic kind (1..8) by its cast count; 1 for
// any other kind.
int GetMagicLevel(int kind);
// One cast's strength of kind 1..8: a power for 1 and 2, a percentage for 3, and a fresh
// success roll for 4..8 (1 success, 0 failure; 4 gives 2 for a full cure at level 6).
// Any other kind gives 0.
int GetMagicPower(int kind);
// Awards the mastery trophy once every kind has reached the fifth level.
void CheckMagicMasteryTrophy();
