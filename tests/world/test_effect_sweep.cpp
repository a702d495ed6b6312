// Every effect number, spawned in a battle and on a floor with the parameters that hurt
// (owner and target slots at the ends of the pool and past them, a fallen enemy, a freed
// slot, the empty party place, the effect itself in the last slot of a full pool), run to
// its end: nothing may crash, write below slot 20 or leak a slot, and each must end
// within the frames its routine implies unless it is one that lives on purpose.
#include <algorithm>
#include <array>
#include <string>

#include "world/effect_fixture.h"
#include "world/effect_numbers.h"

namespace effecttest {
namespace {

// Numbers whose routines are not in the game yet: they stand where they were spawned,
// so the sweep only checks that they are safe. Take a number out when its routine lands.
constexpr std::array NotBuiltYet{
    0,   1,   2,   3,   4,   19,  21,  23,  25,  28,  29,  30,  34,  39,  42,  43,  47,
    48,  49,  50,  55,  56,  58,  59,  67,  74,  75,  77,  80,  81,  85,  90,  91,  92,
    93,  94,  95,  98,  99,  100, 101, 103, 104, 105, 107, 108, 109, 110, 111, 112, 113,
    114, 115, 116, 117, 118, 119, 120, 121, 122, 123, 124, 125, 126, 127,
};

// Frames within which an effect and everything it spawned are gone, where its routine
// implies fewer than the default; a number not listed must end within DefaultBound.
struct Bound {
  int number;
  int frames;
};
constexpr int DefaultBound = 600;
constexpr std::array Bounds{
    Bound{5, 40},   Bound{6, 30},   Bound{7, 30},   Bound{8, 40},   Bound{9, 90},   Bound{10, 70},
    Bound{11, 70},  Bound{12, 60},  Bound{13, 30},  Bound{14, 40},  Bound{15, 30},  Bound{16, 15},
    Bound{17, 15},  Bound{20, 95},  Bound{22, 70},  Bound{24, 85},  Bound{26, 125}, Bound{27, 35},
    Bound{31, 60},  Bound{32, 30},  Bound{40, 50},  Bound{41, 25},  Bound{44, 45},  Bound{45, 20},
    Bound{51, 30},  Bound{60, 35},  Bound{63, 90},  Bound{66, 35},  Bound{69, 200}, Bound{70, 200},
    Bound{71, 130}, Bound{72, 130}, Bound{73, 125}, Bound{76, 70},  Bound{78, 35},  Bound{79, 40},
    Bound{86, 25},  Bound{87, 35},  Bound{88, 35},  Bound{96, 100}, Bound{97, 110}, Bound{106, 75},
};

int BoundOf(int number) {
  for (const Bound& b : Bounds) {
    if (b.number == number) return b.frames;
  }
  return DefaultBound;
}

bool NotBuilt(int number) {
  return std::find(NotBuiltYet.begin(), NotBuiltYet.end(), number) != NotBuiltYet.end();
}

enum class Setting { Battle, Field };

// One way of spawning an effect. A target of -2 means the slot 12 enemy, freed a few
// frames into the run.
struct SpawnCase {
  const char* what;
  int mode, param2, param3;
};
constexpr int FreedLater = -2;
constexpr int FreedSlot = 12;

// Owner and target slots travel in param2 or param3 (and in param1 for a few numbers
// whose first parameter is a slot; those add their own cases below).
constexpr std::array<SpawnCase, 8> CommonCases{{
    {"plain", 0, 0, 0},
    {"the first slot", 0, 0, 0},
    {"the empty party place", 0, EmptyPlace, EmptyPlace},
    {"a fallen enemy", 0, DeadEnemySlot, DeadEnemySlot},
    {"a slot freed on the way", 0, FreedLater, FreedLater},
    {"the last slot", 0, ActorTableSize - 1, ActorTableSize - 1},
    {"below the pool", 0, -1, -1},
    {"past the pool", 0, ActorTableSize, ActorTableSize},
}};

// Children the game spawns on their own, and variants that take other paths.
struct ExtraCase {
  int number;
  SpawnCase spawn;
};
constexpr std::array ExtraCases{
    ExtraCase{EffectRayBurst, {"a flash alone", 1, 0, 0}},
    ExtraCase{EffectRayBurst, {"subtractive", 0, 5, 0}},
    ExtraCase{EffectHeal, {"variant 2", 0, 2, 0}},
    ExtraCase{EffectHeal, {"an unknown variant", 0, 7, 0}},
    ExtraCase{EffectSealSpell, {"burst particles alone", 3, 0, 0}},
    ExtraCase{EffectSmoke, {"big puffs", 0, 1, 0}},
    ExtraCase{EffectSleepingMark, {"half size", 1, 0, 0}},
    ExtraCase{EffectSpeedUpStreaks, {"to the right", 0, 1, 0}},
    ExtraCase{EffectSlowStreak, {"to the right", 0, 1, 0}},
    ExtraCase{EffectPowerDownAura, {"a spark of a freed aura", 1, 0, FreedLater}},
    ExtraCase{EffectPowerDownAura, {"a spark past the pool", 1, 0, ActorTableSize}},
    ExtraCase{EffectSleepCloud, {"a mark past the pool", 2, 0, -1}},
    ExtraCase{EffectStatusCure, {"a particle with no owner", 1, 0, ActorTableSize}},
    ExtraCase{EffectSpDrain, {"a stream to a fallen enemy", 2, DeadEnemySlot, 0}},
    ExtraCase{EffectHpDrain, {"a stream past the pool", 2, ActorTableSize, 0}},
    ExtraCase{EffectParalysisMark, {"a piece", 3, 0, 0}},
    ExtraCase{EffectStreakParticle, {"tinted", 2, 0, 0}},
    ExtraCase{EffectGlowPuff, {"tinted", 0, 1, 0}},
};

// Effects that live on purpose: the field's standing objects (never culled), the
// battle-start wipe (the battle's set-up empties the pool), an inert guard spark, the
// stat-down mark (until the pool is emptied), the blind mark over a member who stands,
// the standing boss copies, the technique sign and the white fade (all three removed by
// the battle's scripts), and the two numbers with no routine, which only the culling ends.
bool KeptAlive(int number, const SpawnCase& c) {
  if (IsFieldObjectEffect(number)) return true;
  switch (number) {
    case 89:
    case 102:
    case EffectBossCopy:
    case 92:
    case 94: return true;
    case EffectBattleStartWipe: return c.mode == 0;
    case 4: return c.param2 != 0;
    case EffectStatDownMark: return c.mode == 0;
    case EffectBlindMark: return c.param2 >= 0 && c.param2 < EmptyPlace;
    default: return false;
  }
}

// Numbers whose param2 is a value rather than a slot (the attack box's lifetime): the
// edge slots go into param3 alone for them.
constexpr std::array Param2IsValue{2};

SpawnCase ForNumber(int number, SpawnCase c) {
  if (std::find(Param2IsValue.begin(), Param2IsValue.end(), number) != Param2IsValue.end() && c.mode == 0) {
    c.param2 = 1;
  }
  return c;
}

struct SweepTest : EffectFixture {
  static int LiveEffects() {
    int n = 0;
    for (const Actor& a : ActorTable) n += a.life > 0 && a.kind == ActorKind::Effect;
    return n;
  }

  void Enter(Setting s) {
    if (s == Setting::Battle) {
      EnterBattle();
    } else {
      EnterField();
    }
  }

  // Spawns one case and runs it until the pool is back to its starting count; returns
  // the frames that took, or -1 when it did not end within `limit`.
  int RunCase(Setting setting, int number, const SpawnCase& c, int limit, bool fullPool = false) {
    Enter(setting);
    if (fullPool) {
      // Frozen fillers on a layer nobody draws leave room only in the last slot.
      for (int s = FirstEffectSlot; s < ActorTableSize - 1; ++s) {
        SpawnActor(s, ActorKind::Effect, 0, 0, 89, 0, 0, 0, 0, 0);
        ActorTable[s].frozen = 1;
        ActorTable[s].layer = 99;
      }
    }
    // Effects only: the slot freed on the way is an enemy's.
    const int start = LiveEffects();
    const auto target = [](int p) { return p == FreedLater ? FreedSlot : p; };
    const float x = setting == Setting::Battle ? TargetX : CameraX + 240;
    const float y = setting == Setting::Battle ? TargetY : CameraY + 400;
    const int first = std::string(c.what) == "the first slot" ? 0 : FirstEffectSlot;
    const int slot =
        SpawnActor(first, ActorKind::Effect, x, y, number, 0, c.mode, target(c.param2), target(c.param3), 0);
    EXPECT_GE(slot, FirstEffectSlot);
    if (fullPool) {
      EXPECT_EQ(slot, ActorTableSize - 1);
    }
    std::array<int, FirstEffectSlot> kinds{};
    for (int s = 0; s < FirstEffectSlot; ++s) kinds[s] = ActorTable[s].kind;
    for (int frame = 1; frame <= limit; ++frame) {
      if (frame == 5 && (c.param2 == FreedLater || c.param3 == FreedLater)) ResetActor(FreedSlot);
      Step();
      for (int s = 0; s < FirstEffectSlot; ++s) {
        if (ActorTable[s].kind != kinds[s] && !(s == FreedSlot && ActorTable[s].kind == 0)) {
          ADD_FAILURE() << "slot " << s << " changed kind to " << ActorTable[s].kind;
          return limit;
        }
      }
      if (LiveEffects() == start) return frame;
    }
    return -1;
  }
};

void SweepSetting(SweepTest& t, Setting setting) {
  const char* where = setting == Setting::Battle ? "battle" : "field";
  for (int number = 0; number < EffectNumberCount; ++number) {
    std::vector<SpawnCase> cases;
    for (const SpawnCase& c : CommonCases) cases.push_back(ForNumber(number, c));
    for (const ExtraCase& e : ExtraCases) {
      if (e.number == number) cases.push_back(e.spawn);
    }
    for (const SpawnCase& c : cases) {
      SCOPED_TRACE(std::string(where) + ", effect " + std::to_string(number) + ", " + c.what);
      if (NotBuilt(number) || KeptAlive(number, c)) {
        // Safe to run for a while, and it does not fill the pool. The first summon's
        // entrance raises three smokes of fifty puffs every frame of its show.
        t.RunCase(setting, number, c, 120);
        EXPECT_LT(SweepTest::LiveActors(), number == EffectFirstSummon ? 2500 : 1000);
        continue;
      }
      const int frames = t.RunCase(setting, number, c, BoundOf(number));
      EXPECT_NE(frames, -1) << "still running after " << BoundOf(number) << " frames";
    }
  }
}

TEST_F(SweepTest, EveryNumberEndsInABattle) { SweepSetting(*this, Setting::Battle); }

TEST_F(SweepTest, EveryNumberEndsOnTheField) { SweepSetting(*this, Setting::Field); }

// An effect in the last slot of a full pool: a spawn it tries clears that last slot
// instead, and the next one lands there, so what remains may be a child that lost its
// owner and ends only when it drifts out of view: the loose bound holds for all.
TEST_F(SweepTest, EveryNumberEndsInTheLastSlotOfAFullPool) {
  for (int number = 0; number < EffectNumberCount; ++number) {
    SCOPED_TRACE("effect " + std::to_string(number));
    const SpawnCase plain = CommonCases[0];
    if (NotBuilt(number) || KeptAlive(number, plain)) continue;
    EXPECT_NE(RunCase(Setting::Battle, number, plain, DefaultBound, true), -1);
  }
}

}  // namespace
}  // namespace effecttest
