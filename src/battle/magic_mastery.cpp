#include "battle/magic_mastery.h"

#include <array>

#include "core/save_record.h"
#include "core/trophy.h"
#include "field/field_state.h"
#include "platform/platform.h"

namespace {

constexpr int MagicKinds = 8;
constexpr int Levels = 6;
// The sixth level lies this far past the last threshold, out of reach unless the floor
// loader stops holding the counts at the threshold.
constexpr int TopLevelMargin = 60;

bool IsKind(int kind) { return kind >= 1 && kind <= MagicKinds; }

int UseCount(int kind) { return CurrentRecord().MagicUseCounts()[kind - 1]; }

// Powers of the heal, the attack and the fraction (a percentage), by level.
constexpr std::array<std::array<int, Levels>, 3> MagicPowers = {{
    {20, 40, 70, 100, 150, 400},
    {20, 50, 100, 150, 250, 500},
    {10, 20, 30, 40, 50, 60},
}};

// A roll of 0..99 below the entry succeeds; 100 never fails.
constexpr std::array<std::array<int, Levels>, 5> MagicChances = {{
    {15, 30, 50, 65, 80, 100},  // awaken
    {10, 20, 30, 40, 50, 75},   // sleep
    {10, 20, 30, 40, 50, 75},   // slow
    {5, 10, 20, 30, 40, 50},    // revive
    {10, 20, 30, 40, 50, 75},   // instant death
}};

constexpr int AwakenKind = 4;
constexpr int FullCureBelow = 25;

}  // namespace

int GetMagicLevel(int kind) {
  if (!IsKind(kind)) return 1;
  const int c = UseCount(kind);
  const auto& t = MagicMasteryThresholds;
  if (c < t[0]) return 1;
  if (c < t[1]) return 2;
  if (c < t[2]) return 3;
  if (c < t[3]) return 4;
  if (c < t[3] + TopLevelMargin) return 5;
  return 6;
}

int GetMagicPower(int kind) {
  if (!IsKind(kind)) return 0;
  const int level = GetMagicLevel(kind);
  if (kind <= 3) return MagicPowers[kind - 1][level - 1];
  const int r = RandomUpTo(99);
  if (kind == AwakenKind && level == Levels) return r < FullCureBelow ? 2 : 1;
  return r < MagicChances[kind - AwakenKind][level - 1] ? 1 : 0;
}

void CheckMagicMasteryTrophy() {
  for (int kind = 1; kind <= MagicKinds; ++kind)
    if (UseCount(kind) < MagicMasteryThresholds[3]) return;
  UnlockTrophy(TrophyMagicMastery);
}
