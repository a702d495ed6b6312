// The autopilot as a newcomer plays the first hour: whoever she meets first joins, and
// the boss is met at its door before it is fought.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/actor.h"
#include "core/main_loop.h"
#include "core/save_record.h"
#include "e2e/autopilot.h"
#include "field/field_recruit.h"
#include "field/field_state.h"
#include "world/effect_numbers.h"

namespace autopilot {

namespace {

WorldPoint PlayerCentre() {
  const Actor& p = ActorTable[0];
  return {(p.boxLeft + p.boxRight) / 2, (p.boxTop + p.boxBottom) / 2};
}

bool InParty(int character) {
  for (int p = 0; p < PartyPlaces; ++p)
    if (GetPartyMember(p) == character) return true;
  return false;
}

// The point `back` pixels before the end of the walk from `from` through `path`, or its
// start when the walk is shorter.
WorldPoint PointBeforeTheEnd(WorldPoint from, const std::vector<WorldPoint>& path, float back) {
  std::vector<WorldPoint> points{from};
  points.insert(points.end(), path.begin(), path.end());
  for (std::size_t i = points.size() - 1; i > 0; --i) {
    const WorldPoint a = points[i - 1], b = points[i];
    const float leg = std::fabs(b.x - a.x) + std::fabs(b.y - a.y);
    if (leg >= back) {
      const float t = (leg - back) / leg;
      return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    back -= leg;
  }
  return from;
}

}  // namespace

int Autopilot::RecruitNearest(int count) {
  std::vector<int> asked;
  int joined = 0;
  while (joined < count) {
    std::vector<WorldPoint> figures;
    std::vector<int> characters;
    for (int s = FirstEffectSlot; s < ActorHighWater && s < ActorTableSize; ++s) {
      const Actor& a = ActorTable[s];
      if (a.kind != ActorKind::Effect || a.life <= 0 || a.number != EffectPartyFigure) continue;
      bool seen = false;
      for (const int c : asked) seen = seen || c == a.param1;
      // Only those whose pitch opens can join: the last recruit keeps silent until the
      // game is cleared.
      if (seen || InParty(a.param1) || FirstRecruitPage(a.param1) != 0) continue;
      // spoken to from the cell above its feet, as Recruit walks
      figures.push_back(
          {a.centerX,
           static_cast<float>((static_cast<int>(a.centerY) / CellSize - 1) * CellSize + CellSize / 2)});
      characters.push_back(a.param1);
    }
    std::vector<WorldPoint> unused;
    const int nearest = NearestByPath(figures, unused);
    if (nearest < 0) break;
    const int character = characters[static_cast<std::size_t>(nearest)];
    asked.push_back(character);
    if (Recruit(character)) ++joined;
  }
  return joined;
}

bool Autopilot::BossSymbolAt(WorldPoint& at) {
  for (int s = FirstEffectSlot; s < ActorHighWater && s < ActorTableSize; ++s) {
    const Actor& a = ActorTable[s];
    if (a.kind == ActorKind::Effect && a.life > 0 && a.number == EffectBossSymbol && a.param1 == 0) {
      at = {a.centerX, a.centerY};
      return true;
    }
  }
  return false;
}

bool Autopilot::WalkToBossDoor(float shortBy) {
  const int floor = CurrentFloor;
  for (int attempt = 0; attempt < 8 && CurrentFloor == floor && CurrentScene == SceneField; ++attempt) {
    SettleField();
    WorldPoint boss;
    if (!BossSymbolAt(boss)) return false;
    const std::vector<WorldPoint> path = FindPath(PlayerCentre(), boss);
    if (path.empty()) return false;
    const WorldPoint door = PointBeforeTheEnd(PlayerCentre(), path, shortBy);
    const WorldPoint at = PlayerCentre();
    if (std::fabs(door.x - at.x) + std::fabs(door.y - at.y) < CellSize) return true;
    WalkTo(door);
  }
  return false;
}

}  // namespace autopilot
