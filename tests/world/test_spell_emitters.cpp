// Bursts, spells, drains and particles: what they spawn, the pictures and colours they
// take by variant, and when they end.
#include <cmath>
#include <cstdint>

#include "core/actor_helpers.h"
#include "platform/platform.h"
#include "world/effect_fixture.h"
#include "world/effect_numbers.h"

namespace effecttest {
namespace {

using SpellTest = EffectFixture;

TEST_F(SpellTest, TheDamageBurstLeavesTwentyFourChildrenInItsFirstFrame) {
  const int burst = Spawn(EffectDamageBurst);
  Step();
  EXPECT_EQ(ActorTable[burst].life > 0 && ActorTable[burst].number == EffectDamageBurst, false);
  EXPECT_EQ(CountEffects(EffectDamageBurstCentre), 6);
  EXPECT_EQ(CountEffects(EffectDamageBurstParticle), 12);
  EXPECT_EQ(CountEffects(EffectDamageBurstAura), 6);
  for (const int aura : EffectSlots(EffectDamageBurstAura)) {
    EXPECT_LE(std::hypot(ActorTable[aura].centerX - TargetX, ActorTable[aura].centerY - TargetY), 10.01f);
  }
}

// In the last slot of a full pool a spawn clears that slot, and the next spawn lands in
// it while it is being updated: the pool's age step then runs over the newcomer before
// its first run.
TEST_F(SpellTest, ABurstWhoseFirstRunComesLateStillBurstsAndGoes) {
  for (int s = FirstEffectSlot; s < ActorTableSize - 1; ++s) {
    SpawnActor(s, ActorKind::Effect, 0, 0, 89, 0, 0, 0, 0, 0);
    ActorTable[s].frozen = 1;
  }
  // The spear's debris finds no room at its age 2 and clears the spear; its burst lands
  // in the spear's slot.
  const int spear = Spawn(EffectSpearFromTheRight);
  ASSERT_EQ(spear, ActorTableSize - 1);
  for (int f = 0; f < 4; ++f) Step();
  EXPECT_EQ(CountEffects(EffectSpearFromTheRight), 0);
  EXPECT_EQ(CountEffects(EffectDamageBurst), 0);
  EXPECT_EQ(CountEffects(89), ActorTableSize - 1 - FirstEffectSlot);

  EnterBattle();
  const int late = Spawn(EffectDamageBurst);
  ActorTable[late].stateFrame = 1;
  Step();
  EXPECT_EQ(CountEffects(EffectDamageBurst), 0);
  EXPECT_EQ(CountEffects(EffectDamageBurstCentre), 6);
}

TEST_F(SpellTest, HealPicturesFollowTheVariant) {
  struct Case {
    int variant, flashAndRays, ring, drops;
  };
  for (const Case c : {Case{0, 27, 29, 26}, Case{1, 235, 85, 234}, Case{2, 233, 125, 232},
                       Case{7, 27, 29, 26}, Case{-1, 27, 29, 26}}) {
    SCOPED_TRACE(c.variant);
    EnterBattle();
    Spawn(EffectHeal, 0, c.variant);
    Step();
    Step();
    for (int s = FirstEffectSlot; s < ActorTableSize; ++s) {
      const Actor& a = ActorTable[s];
      if (a.life <= 0 || a.number != EffectHeal || a.param1 == 0) continue;
      const int expected = a.param1 == 1 || a.param1 == 2 ? c.flashAndRays : a.param1 == 3 ? c.ring : c.drops;
      EXPECT_EQ(a.motion, expected) << "mode " << a.param1;
    }
    EXPECT_EQ(CountEffects(EffectHeal, 2), 9);
    // The drop carries its direction in its mode: it flies away from the centre.
    for (int s = FirstEffectSlot; s < ActorTableSize; ++s) {
      const Actor& a = ActorTable[s];
      if (a.life <= 0 || a.number != EffectHeal || a.param1 < 100) continue;
      const double d = (a.param1 - 100) * Pi / 180;
      EXPECT_GT((a.centerX - TargetX) * std::cos(d) + (a.centerY - TargetY) * std::sin(d), 19.0);
    }
  }
}

TEST_F(SpellTest, RayBurstTintsItsChildrenByVariant) {
  struct Case {
    int variant, r, g, b, blend;
  };
  for (const Case c :
       {Case{0, 255, 255, 255, 2}, Case{1, 255, 64, 64, 2}, Case{2, 64, 64, 255, 2}, Case{3, 64, 255, 64, 2},
        Case{4, 192, 64, 255, 2}, Case{5, 255, 255, 255, 3}, Case{6, 255, 255, 255, 2}}) {
    SCOPED_TRACE(c.variant);
    EnterBattle();
    Spawn(EffectRayBurst, 0, c.variant);
    Step();
    Step();  // the children set themselves up
    EXPECT_EQ(CountEffects(EffectRayBurst, 1), 1);
    EXPECT_EQ(CountEffects(EffectRayBurst, 2), 10);
    EXPECT_EQ(CountEffects(EffectRayBurst, 3), 10);
    for (int mode = 1; mode <= 3; ++mode) {
      const Actor& a = ActorTable[EffectSlots(EffectRayBurst, mode)[0]];
      EXPECT_EQ(a.tintR, c.r);
      EXPECT_EQ(a.tintG, c.g);
      EXPECT_EQ(a.tintB, c.b);
      EXPECT_EQ(a.blendMode, c.blend);
      EXPECT_EQ(a.motion, mode == 1 ? 37 : mode == 2 ? 7 : 21);
    }
  }
}

// The six outer pieces are placed at ages 8, 16 and 24 and all start back through the
// centre at the emitter's age 38; the shield comes at 45.
TEST_F(SpellTest, GuardSpellPiecesTurnBackTogether) {
  // A live actor further up lets children run in the frame they are spawned in.
  SpawnActor(200, ActorKind::Effect, 0, 0, 89, 0, 0, 0, 0, 0);
  ActorTable[200].frozen = 1;
  const int emitter = Spawn(EffectGuardSpell);
  for (int age = 0; age <= 45; ++age) {
    ASSERT_EQ(ActorTable[emitter].stateFrame, age);
    Step();
    int moving = 0;
    for (const int s : EffectSlots(EffectGuardSpell, 1))
      moving += ActorTable[s].velocityX != 0 || ActorTable[s].velocityY != 0;
    const int pieces = CountEffects(EffectGuardSpell, 1);
    if (age == 24) {
      EXPECT_EQ(pieces, 7);
    } else if (age == 37) {
      EXPECT_EQ(moving, 0);
    } else if (age == 38) {
      EXPECT_EQ(moving, 6);
      EXPECT_EQ(pieces, 6);  // the centre piece is gone
    }
  }
  EXPECT_EQ(CountEffects(EffectGuardSpell, 2), 1);
  // An outer piece that came from 30 degrees goes back towards 210.
  Spawn(EffectGuardSpell, 1, 8, 0, 100, 100);
  const int piece = EffectSlots(EffectGuardSpell, 1).back();
  for (int i = 0; i <= 30; ++i) Step();
  EXPECT_LT(ActorTable[piece].velocityX, 0);
  EXPECT_LT(ActorTable[piece].velocityY, 0);
}

TEST_F(SpellTest, WakeUpSparklesCircleInAndGoAtAge41) {
  const int swirl = Spawn(EffectWakeUpSwirl);
  Step();
  const std::vector<int> ring = EffectSlots(EffectWakeUpSwirl, 1);
  ASSERT_EQ(ring.size(), 8u);
  for (const int s : ring) {
    EXPECT_NEAR(std::hypot(ActorTable[s].centerX - TargetX, ActorTable[s].centerY - TargetY), 100, 0.01);
  }
  for (int i = 0; i < 3; ++i) Step();
  // 63 degrees off the line to the centre: nearer the emitter than it started.
  EXPECT_LT(std::hypot(ActorTable[ring[0]].centerX - TargetX, ActorTable[ring[0]].centerY - TargetY), 100);
  while (ActorTable[ring[0]].stateFrame < 41) Step();
  EXPECT_GT(ActorTable[ring[0]].life, 0);
  Step();
  // Freed on its update at age 41 (a cleared record counts on to 1).
  EXPECT_LE(ActorTable[ring[0]].stateFrame, 1);
  while (ActorTable[swirl].stateFrame < 61) Step();
  EXPECT_GT(ActorTable[swirl].life, 0);
  Step();
  EXPECT_LE(ActorTable[swirl].stateFrame, 1);
}

TEST_F(SpellTest, ALightningBoltEndsByLosingItsLifeAndItsSlotIsTakenAgain) {
  Spawn(EffectLightning);
  int bolt = -1;
  for (int i = 0; i < 6 && bolt < 0; ++i) {
    Step();
    const std::vector<int> bolts = EffectSlots(EffectLightning, 3);
    if (!bolts.empty()) bolt = bolts[0];
  }
  ASSERT_GE(bolt, 0);
  while (ActorTable[bolt].life > 0) Step();
  EXPECT_EQ(ActorTable[bolt].number, EffectLightning);  // the record stays
  EXPECT_EQ(ActorTable[bolt].param1, 3);
  EXPECT_EQ(SpawnActor(bolt, ActorKind::Effect, 0, 0, EffectSealMark, 0, 0, 0, 0, 0), bolt);
  EXPECT_EQ(ActorTable[bolt].stateFrame, 0);
}

// The stream flies from the drained target to its caster and bursts there, from either
// side; the HP twin ends even when it lands exactly on its caster's centre.
TEST_F(SpellTest, DrainStreamsReachTheirCasterFromEitherSide) {
  struct Case {
    const char* what;
    int number;
    float streamX;
    int bursts;
  };
  for (const Case c :
       {Case{"from the left", EffectSpDrain, 300, 3}, Case{"from the right", EffectSpDrain, 1200, 3},
        Case{"onto the centre", EffectHpDrain, 960 - 40 * 10, 1}}) {
    SCOPED_TRACE(c.what);
    EnterBattle();
    const int caster = 0;  // at (960, 220)
    const int stream = Spawn(c.number, 2, caster, 0, c.streamX, 220);
    int frames = 0;
    while (ActorTable[stream].life > 0 && ActorTable[stream].number == c.number && frames < 100) {
      Step();
      ++frames;
    }
    EXPECT_LT(frames, 40);
    const std::vector<int> bursts = EffectSlots(EffectRayBurst, 0);
    EXPECT_EQ(static_cast<int>(bursts.size()), c.bursts);
    if (c.number == EffectSpDrain) {
      for (const int b : bursts) EXPECT_FLOAT_EQ(ActorTable[b].centerX, ActorTable[caster].centerX);
    }
  }
}

TEST_F(SpellTest, TheShardFanOpensOnTheSideTheLeaderFaces) {
  for (const int facing : {0, 1}) {
    SCOPED_TRACE(facing);
    for (int round = 0; round < 10; ++round) {
      EnterBattle();
      ActorTable[0].facing = facing;
      Spawn(EffectShardFan);
      Step();
      for (const int s : EffectSlots(EffectShardFan, 1)) {
        const int d = ActorTable[s].param2;
        if (facing == 0) {
          EXPECT_TRUE(d >= 100 && d <= 260) << d;
        } else {
          EXPECT_TRUE(d >= 280 || d <= 80) << d;
        }
      }
    }
  }
}

TEST_F(SpellTest, SmokePuffSizeFollowsItsParameter) {
  struct Case {
    int number, param2;
    double low, high;
    int tintG;
  };
  for (const Case c :
       {Case{EffectSmoke, 0, 0.6, 1.0, 255}, Case{EffectSmoke, 1, 1.6, 2.0, 255},
        Case{EffectPoisonSmoke, 1, 1.1, 1.5, 230}, Case{EffectConfusionSmoke, 0, 1.1, 1.5, 230}}) {
    SCOPED_TRACE(c.number);
    EnterBattle();
    Spawn(c.number, 0, c.param2);
    int seen = 0;
    for (int frame = 0; frame < 8; ++frame) {
      Step();
      for (const int s : EffectSlots(c.number, 1)) {
        if (ActorTable[s].motion == 0) continue;  // not run yet
        ++seen;
        EXPECT_GE(ActorTable[s].scale, c.low - 1e-9);
        EXPECT_LE(ActorTable[s].scale, c.high + 1e-9);
        EXPECT_EQ(ActorTable[s].tintG, c.tintG);
      }
    }
    EXPECT_GT(seen, 50);
  }
}

// The rising flame is the jet's flame sent straight up: it takes the jet's draws (angle,
// then spread) and only then overrides the direction, so whatever follows draws the same.
TEST_F(SpellTest, ARisingFlameDrawsWhatAJetFlameDraws) {
  constexpr std::uint32_t Seed = 977;
  SeedRandom(Seed);
  RandomUpTo(359);
  RandomUpTo(20);
  const int expected = RandomUpTo(1 << 30);
  for (const int number : {EffectFlameJet, EffectRisingFlame}) {
    SCOPED_TRACE(number);
    EnterBattle();
    SeedRandom(Seed);
    const int flame = Spawn(number, 1, 45);
    for (int frame = 0; frame < 4; ++frame) Step();
    ASSERT_EQ(ActorTable[flame].number, number);
    EXPECT_EQ(RandomUpTo(1 << 30), expected);
  }
}

}  // namespace
}  // namespace effecttest
