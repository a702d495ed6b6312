// Character 7's magic grows with use: each spell's casts counted in the slot raise its
// mastery level, and with it the spell's power; every spell at its top level earns a trophy.
#pragma once

// The mastery level (1..6) of character 7's spell type (0..7) by its cast count.
int GetMagicLevel(int type);
// The power the spell of that type works with at its current level.
int GetMagicPower(int type);
// Awards the mastery trophy once every spell has reached its top level.
void CheckMagicMasteryTrophy();
