// Every effect number, spawned in a battle and on a floor with the parameters that hurt
// (owner and target slots at the ends of the pool and past them, a fallen enemy, a freed
// slot, the empty party place, the effect itself in the last slot of a full pool, a child
// without its emitter), run to its end: nothing may crash, write below slot 20 or leak a
// slot, and each must end within the frames its routine implies unless it is one that
// lives on purpose.
#include <algorithm>
#include <array>
#include <string>

#include "world/effect_fixture.h"
#include "world/effect_numbers.h"

namespace effecttest {
namespace {

// Frames within which an effect and everything it spawned are gone, where its routine
// implies fewer than the default; a number not listed must end within DefaultBound. A
// bound is the last age at which something is spawned plus the bound of what is spawned
// then, or the age at which the effect frees itself, whichever comes later.
struct Bound {
  int number;
  int frames;
};
constexpr int DefaultBound = 600;

// What ends only by leaving the margin around the view (1880 by 1520 pixels, 2418 across
// its diagonal) has left it, wherever inside it it started, once it has flown that far.
constexpr int Across(int speed) { return 2418 / speed + 2; }

// The bounds of the children the others count on.
constexpr int SparkBound = 22;                    // to its tenth picture, at two ticks a picture
constexpr int NumberBound = 95;                   // freed after age 90
constexpr int BurstBound = 40;                    // 5: its rings, particles and auras
constexpr int RayBurstBound = 70;                 // 11
constexpr int GlowPuffBound = 30;                 // 13
constexpr int IceSparkleBound = 70;               // 22
constexpr int SparklePairBound = 30;              // 32
constexpr int SealBurstBound = 46;                // 24 mode 3: scale at most 1, 0.02 less a frame
constexpr int RegenSparkleBound = 75;             // 106
constexpr int SmokeBound = 35;                    // 27
constexpr int StormBound = 58 + Across(20);       // 50 and 109: grains until age 58 at 20 px a frame and up
constexpr int CapsuleBound = 41 + RayBurstBound;  // shrinks away by age 40, then bursts
constexpr int PetalBound = Across(15);            // 115: 15 px a frame and up, ever faster to the left
constexpr int PillarBound = 85;                   // 116: flickers to age 29, then 255 down by 5
constexpr int ThirdEyeBound = 145;                // 119: the eye fades from age 89; glyphs until 89 + 25

constexpr std::array Bounds{
    // Pop-ups, sparks and the attack box.
    Bound{EffectDamageNumber, NumberBound},
    Bound{EffectSlashHit, SparkBound},
    Bound{EffectAttackBox, 3 + NumberBound},  // lives D = 1 frames; a hit shows a number
    Bound{EffectGuard, 15},
    Bound{EffectGuardSlash, 15},  // freed after age 10
    Bound{EffectHealNumber, 65},
    Bound{EffectMiss, NumberBound},
    // Spell emitters, particles, marks and notices.
    Bound{5, 40},
    Bound{6, 30},
    Bound{7, 30},
    Bound{8, 40},
    Bound{9, 90},
    Bound{10, 70},
    Bound{11, 70},
    Bound{12, 60},
    Bound{13, 30},
    Bound{14, 40},
    Bound{15, 30},
    Bound{16, 15},
    Bound{17, 15},
    Bound{20, 95},
    Bound{22, 70},
    Bound{24, 85},
    Bound{26, 125},
    Bound{27, 35},
    Bound{31, 60},
    Bound{32, 30},
    Bound{40, 50},
    Bound{41, 25},
    Bound{44, 45},
    Bound{45, 20},
    Bound{51, 30},
    Bound{60, 35},
    Bound{63, 90},
    Bound{66, 35},
    Bound{69, 200},
    Bound{70, 200},
    Bound{71, 130},
    Bound{72, 130},
    Bound{73, 125},
    Bound{76, 70},
    Bound{78, 35},
    Bound{79, 40},
    Bound{86, 25},
    Bound{87, 35},
    Bound{88, 35},
    Bound{96, 100},
    Bound{97, 110},
    Bound{106, 75},
    // Projectiles and the special attacks that fly across the battle.
    Bound{EffectFireShot, Across(15)},
    Bound{EffectIceShot, 64 + IceSparkleBound},  // alpha 128 gone by age 70; sparkles every 8th age
    Bound{EffectCookie, 90 + GlowPuffBound + 5},
    Bound{EffectDivingStrike, 31 + RayBurstBound},
    Bound{EffectWindBlade, Across(10) + 13},     // the slowest blade of the cases: param2 25
    Bound{EffectWideBeam, 245},                  // freed after age 240
    Bound{EffectFallingStar, Across(18) + 46},   // sparkles: scale 0.1, 0.002 less a frame
    Bound{EffectFallingSword, Across(25) + 24},  // afterimages: alpha 128, 5 less a frame
    Bound{EffectThrownSpear, Across(20)},
    Bound{EffectDarkness, 19 + 32 + 4},  // rows until age 19, clouds fade by 8 from 255
    Bound{EffectStreaks, 30 + Across(27)},
    Bound{EffectSparklingStreaks, 30 + Across(27) + SparklePairBound},
    Bound{EffectLevelStreaks, 29 + Across(27)},
    Bound{EffectDustStorm, StormBound},
    // Hit sparks and flashes.
    Bound{EffectGuardCrash, 35},        // halves after age 20; fragments shrink from 2 by x0.9
    Bound{EffectNimbrelAttackHit, 40},  // the last petals at age 10, alpha -10 from 255
    Bound{EffectWhiteFlash, 5},         // drawn once
    Bound{EffectWhiteUpper, 61 + 25},
    Bound{EffectSummonFlash, 35},
    // The party's special attacks.
    Bound{EffectCloneShadow, 35},
    Bound{EffectCurtainFans, 50 + Across(18)},         // the last fan at age 50
    Bound{EffectCurtainComets, 59 + Across(30) + 25},  // comets until 59; sparks shrink by 0.04
    Bound{EffectSwordRain, Across(20) + 26},           // trails shrink from 1.5 by x0.9
    Bound{EffectSpearFromTheRight, 105 + BurstBound},  // once through the slow band, bursts on the way
    Bound{EffectRisingShard, Across(20) + 13},
    Bound{EffectTechniqueShadow, 28},  // its 25th update
    Bound{EffectRushShow, 245},        // everything of it goes at age 240 but the flash
    Bound{EffectDeathSpell,
          65 + std::max(RayBurstBound, SealBurstBound)},  // the dark image collapses by age 54 of its own
    Bound{EffectDarkOrbs, 8 + IceSparkleBound},           // to the fourth picture at two ticks
    Bound{EffectClosingRing, 55 + RayBurstBound + 5},
    Bound{EffectFallingRocks, 121 + 21 + RayBurstBound},  // a rock falls 500 px at 25 a frame
    Bound{EffectHomingShot, 8},
    // The enemies' attacks.
    Bound{EffectThrownAxe, 68 + 25},  // gravity 2 brings it below the view within 68 frames
    Bound{EffectHalvingSign, 20 + SparkBound + 3},
    Bound{EffectBlackGale, 19 + Across(20)},
    Bound{EffectLava, 9 + Across(40) + 26},  // splashes shrink from 1.4 by x0.9
    Bound{EffectGiantPunch, 35},             // its update at age 31
    Bound{EffectDollStream, 40 + Across(45) + 13},
    Bound{EffectFerzoShot, 115},  // shrinks from age 90 by 0.05
    Bound{EffectPoisonShots, 36 + Across(35)},
    Bound{EffectSummoningCircle, 95},
    // The summons' entrances (fade age + 17) and their shows.
    Bound{EffectFirstSummon, 179 + SmokeBound + 5},
    Bound{EffectSecondSummon, 260},
    Bound{EffectThirdSummon, 60 + ThirdEyeBound + 5},
    Bound{EffectFourthSummon, 179 + RegenSparkleBound + 5},
    Bound{EffectFifthSummon, 119 + PetalBound + 5},
    Bound{EffectSixthSummon, 60 + StormBound + 5},
    Bound{EffectSeventhSummon, 102 + CapsuleBound + 5},
    Bound{EffectEighthSummon, 176 + Across(20) + 5},  // notes until age 176
    Bound{EffectIcyOnslaught, StormBound},
    Bound{EffectNote, Across(20)},
    Bound{EffectCapsule, CapsuleBound + 5},
    Bound{EffectCherryPetal, PetalBound},
    Bound{EffectPillarOfLight, PillarBound},
    Bound{EffectThirdEye, ThirdEyeBound},
};

int BoundOf(int number) {
  for (const Bound& b : Bounds) {
    if (b.number == number) return b.frames;
  }
  return DefaultBound;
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
    ExtraCase{EffectGuardSlash, {"inert", 0, 1, 0}},
    ExtraCase{EffectWindBlade, {"a small blade", 0, 25, 0}},
    ExtraCase{EffectWideBeam, {"variant 1", 1, 0, 0}},
    ExtraCase{EffectWideBeam, {"variant 2", 2, 0, 0}},
    ExtraCase{EffectFallingSword, {"spinning", 0, 120, 1}},
    ExtraCase{EffectFallingSword, {"spinning with notices", 0, 120, 2}},
    ExtraCase{EffectFallingSword, {"a mode it lacks", 2, 0, 0}},
    ExtraCase{EffectDarkness, {"bright clouds", 0, 1, 0}},
    ExtraCase{EffectDustStorm, {"icy", 0, 1, 0}},
    ExtraCase{EffectBlackGale, {"from the right", 0, 1, 0}},
    ExtraCase{EffectCookie, {"a mode it lacks", 1, 0, 0}},
    ExtraCase{EffectDivingStrike, {"a mode it lacks", 1, 0, 0}},
    ExtraCase{EffectSummoningCircle, {"a mode it lacks", 1, 0, 0}},
    ExtraCase{EffectSecondSummon, {"a mode it lacks", 1, 0, 0}},
};

// Children spawned alone, without the emitter or owner they would have: every mode the
// Parts give a number, up to the last. They must end within their number's bound too.
struct ChildModes {
  int number, lastMode;
};
constexpr std::array Children{
    ChildModes{EffectWindBlade, 1},
    ChildModes{EffectFallingStar, 1},
    ChildModes{EffectFallingSword, 1},
    ChildModes{EffectDarkness, 1},
    ChildModes{EffectStreaks, 1},
    ChildModes{EffectSparklingStreaks, 1},
    ChildModes{EffectLevelStreaks, 1},
    ChildModes{EffectDustStorm, 2},
    ChildModes{EffectGuardCrash, 2},
    ChildModes{EffectCloneShadow, 1},
    ChildModes{EffectCurtainFans, 4},
    ChildModes{EffectNimbrelAttackHit, 1},
    ChildModes{EffectThrownAxe, 1},
    ChildModes{EffectBlackGale, 1},
    ChildModes{EffectLava, 2},
    ChildModes{EffectWhiteUpper, 1},
    ChildModes{EffectSwordRain, 2},
    ChildModes{EffectRushShow, 3},
    ChildModes{EffectDeathSpell, 2},
    ChildModes{EffectDarkOrbs, 1},
    ChildModes{EffectClosingRing, 1},
    ChildModes{EffectFallingRocks, 1},
    ChildModes{EffectIcyOnslaught, 2},
    ChildModes{EffectThirdEye, 2},
    ChildModes{EffectDollStream, 1},
    ChildModes{EffectFerzoShot, 1},
    ChildModes{EffectPoisonShots, 1},
    ChildModes{EffectCurtainComets, 4},
    ChildModes{EffectSpearFromTheRight, 1},
    ChildModes{EffectRisingShard, 1},
};

// Effects that live on purpose: the field's standing objects (never culled), the
// battle-start wipe and its strips (the battle's set-up empties the pool), an inert guard
// spark, the stat-down mark (until the pool is emptied), the blind mark over a member who
// stands, the standing boss copies, the technique sign and the white fade (all three
// removed by the battle's scripts), the pieces of the rush show (its controller removes
// them all at once, and only it), effects that act in mode 0 alone and stand still in
// any other, and the two numbers with no routine, which only the culling ends.
bool KeptAlive(int number, const SpawnCase& c) {
  if (IsFieldObjectEffect(number)) return true;
  switch (number) {
    case 89:
    case 102:
    case EffectBossCopy:
    case EffectTechniqueSign:
    case EffectWhiteFade:
    case EffectBattleStartWipe: return true;
    case EffectGuardSlash: return c.param2 != 0;
    case EffectStatDownMark: return c.mode == 0;
    case EffectBlindMark: return c.param2 >= 0 && c.param2 < EmptyPlace;
    case EffectRushShow: return c.mode != 0;
    case EffectFallingSword: return c.mode >= 2;
    case EffectCookie:
    case EffectDivingStrike:
    case EffectSummoningCircle:
    case EffectFirstSummon:
    case EffectSecondSummon:
    case EffectThirdSummon:
    case EffectFourthSummon:
    case EffectFifthSummon:
    case EffectSixthSummon:
    case EffectSeventhSummon:
    case EffectEighthSummon: return c.mode != 0;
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
    for (const ChildModes& m : Children) {
      for (int mode = 1; m.number == number && mode <= m.lastMode; ++mode)
        cases.push_back({"alone", mode, 0, 0});
    }
    for (const SpawnCase& c : cases) {
      SCOPED_TRACE(std::string(where) + ", effect " + std::to_string(number) + " mode " +
                   std::to_string(c.mode) + ", " + c.what);
      if (KeptAlive(number, c)) {
        // Safe to run for a while, and it does not fill the pool.
        t.RunCase(setting, number, c, 120);
        EXPECT_LT(SweepTest::LiveActors(), 1000);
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
    if (KeptAlive(number, plain)) continue;
    EXPECT_NE(RunCase(Setting::Battle, number, plain, DefaultBound, true), -1);
  }
}

}  // namespace
}  // namespace effecttest
