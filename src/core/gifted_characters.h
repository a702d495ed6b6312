// The one member who casts magic: her spells grow with use, the battle's command cross
// names them magic and offers her no attack, and the ultimate spell book, while carried,
// lifts every spell of hers a level past the fifth.
#pragma once

constexpr int MagicCharacter = 7;
constexpr int UltimateSpellBook = 23;  // the item
