// The members whose gift sets them apart, by character number. The one who casts magic:
// her spells grow with use, and the battle's command cross names them magic and offers her
// no attack. The summoner: her cross calls monsters where the others guard. The one of
// techniques: her cross has no spells, and her techniques come with her levels.
#pragma once

constexpr int SummonCharacter = 5;
constexpr int TechniqueCharacter = 6;
constexpr int MagicCharacter = 7;
