// The dispatch by effect number, the culling outside the view, and a sweep that spawns
// every number on a floor.
#include <cmath>

#include "field/field_fixture.h"
#include "world/effect_numbers.h"

namespace fieldtest {
namespace {

struct DispatchTest : FieldFixture {
  int SpawnAt(float x, float y, int number, int mode = 0, int p2 = 0) {
    return SpawnActor(FirstEffectSlot, ActorKind::Effect, x, y, number, 0, mode, p2, 0, 0);
  }
};

TEST_F(DispatchTest, CullingKeepsTheBoundsAndFreesBeyondThem) {
  struct Case {
    float dx, dy;
    bool kept;
  };
  const Case cases[] = {
      {1580, 0, true},     {1580.5f, 0, false}, {-300, 0, true},     {-300.5f, 0, false}, {0, -400, true},
      {0, -400.5f, false}, {0, 1120, true},     {0, 1120.5f, false}, {-301, 1121, false}, {640, 360, true},
  };
  CameraX = 100;
  CameraY = -50;
  for (const int number : {89, 102, 128, 200}) {
    for (const Case& c : cases) {
      const int slot = SpawnAt(CameraX + c.dx, CameraY + c.dy, number);
      ASSERT_GE(slot, FirstEffectSlot);
      UpdateEffectActor(number, slot);
      EXPECT_EQ(ActorTable[slot].life > 0, c.kept) << number << " at " << c.dx << "," << c.dy;
      ResetActor(slot);
    }
  }
}

TEST_F(DispatchTest, FieldObjectsFarOutOfViewStayAndKeepRunning) {
  SpawnActor(0, ActorKind::Player, 640, 400, 0, 0, 0, 0, 0, 1);
  CameraX = CameraY = 0;
  for (const int number : {33, 35, 38, 46, 52, 54, 61, 62, 65, 82, 83}) {
    const int slot = SpawnAt(2640, 2400, number);
    ASSERT_GE(slot, FirstEffectSlot);
    for (int i = 0; i < 3; ++i) UpdateEffectActor(number, slot);
    EXPECT_GT(ActorTable[slot].life, 0) << number;
    EXPECT_EQ(ActorTable[slot].number, number);
  }
  // The shadows the two kinds of figure cast, as far out as their owners.
  int shadows = 0;
  for (int slot = FirstEffectSlot; slot < ActorTableSize; ++slot) {
    if (ActorTable[slot].life <= 0 || ActorTable[slot].number != EffectDropShadow) continue;
    shadows += 1;
    for (int i = 0; i < 3; ++i) UpdateEffectActor(EffectDropShadow, slot);
    EXPECT_GT(ActorTable[slot].life, 0) << slot;
  }
  EXPECT_EQ(shadows, 2);
  // A culled number next to them goes.
  const int spark = SpawnAt(2640, 2400, 53, 1);
  UpdateEffectActor(53, spark);
  EXPECT_EQ(ActorTable[spark].life, 0);
}

// Every number, in several modes and variants, spawned around the player on a floor and
// run with drawing for a few hundred frames: nothing may crash or reach below slot 20.
TEST_F(DispatchTest, EveryEffectNumberIsSafeToSpawnOnTheField) {
  WriteRoom(2, 384, 2176, 8, 5, {}, {"670,2320,50", "700,2250,61", "500,2300,10", "800,2400,20"});
  Enter(2);
  const float cx = Player().centerX;
  const float cy = Player().centerY;
  for (int number = 0; number < 130; ++number) {
    for (int mode = 0; mode <= 6; mode += 2) {
      for (int p2 = 0; p2 <= 2; ++p2) SpawnAt(cx + 10 * mode - 30, cy - 40 + 20 * p2, number, mode, p2);
    }
  }
  for (int i = 0; i < 300; ++i) {
    Step(i % 40 < 20 ? std::initializer_list<int>{ButtonLeft} : std::initializer_list<int>{ButtonRight});
    for (int s = 1; s < FirstEffectSlot; ++s) ASSERT_EQ(ActorTable[s].life, 0) << "slot " << s;
    ASSERT_EQ(ActorTable[0].kind, ActorKind::Player);
  }
  EXPECT_EQ(CurrentFloor, 2);
}

TEST_F(DispatchTest, StandingObjectsAreDrawnBehindThePlayerWhenLevelWithIt) {
  SpawnActor(0, ActorKind::Player, 640, 400, 0, 0, 0, 0, 0, 1);
  const float playerY = Player().centerY;
  for (const int number : {52, 54, 61, 62, 65}) {
    for (const float dy : {-1.0f, 0.0f, 1.0f}) {
      // The figures' boxes move their centre 16 down on their first run; spawn so that
      // the centre lands at the player's y plus dy.
      const float shift = (number == 54 || number == 61 || number == 65) ? 16 : 0;
      const int slot = SpawnAt(800, playerY + dy - shift, number);
      UpdateEffectActor(number, slot);
      ASSERT_FLOAT_EQ(ActorTable[slot].centerY, playerY + dy);
      EXPECT_EQ(ActorTable[slot].layer, dy > 0 ? 0 : -1) << number << " dy " << dy;
      ResetAllActors();
      SpawnActor(0, ActorKind::Player, 640, 400, 0, 0, 0, 0, 0, 1);
    }
  }
}

TEST_F(DispatchTest, GlowsAndShadowsGoWithTheirOwner) {
  SpawnActor(0, ActorKind::Player, 640, 400, 0, 0, 0, 0, 0, 1);
  struct Case {
    const char* what;
    int replacement;  // -1: the owner is simply freed
    bool glowStays;
  };
  for (const Case c : {Case{"freed", -1, false}, Case{"reused by another number", 62, false},
                       Case{"reused by a new stone", 61, true}}) {
    SCOPED_TRACE(c.what);
    const int stone = SpawnAt(900, 500, EffectStone);
    UpdateActors();
    const int glow = FindEffect(EffectStone, 1);
    ASSERT_GT(glow, stone);
    UpdateActors();
    ResetActor(stone);
    if (c.replacement >= 0) {
      ASSERT_EQ(SpawnAt(300, 300, c.replacement), stone);
    }
    UpdateActors();
    EXPECT_EQ(ActorTable[glow].life > 0 && ActorTable[glow].number == EffectStone, c.glowStays);
    ResetAllActors();
    SpawnActor(0, ActorKind::Player, 640, 400, 0, 0, 0, 0, 0, 1);
  }
  // A recruit that joins frees its figure, and a save point's sparkle may take the slot in
  // the same frame: the shadow must not stay behind under the newcomer.
  struct ShadowCase {
    const char* what;
    int owner;
    int replacement;  // -1: the owner is simply freed
    int replacementMode;
    bool shadowStays;
  };
  for (const ShadowCase c :
       {ShadowCase{"figure freed", EffectPartyFigure, -1, 0, false},
        ShadowCase{"figure's slot taken by a sparkle", EffectPartyFigure, EffectSavePoint, 2, false},
        ShadowCase{"fairy's slot taken by a sparkle", EffectFairy, EffectSavePoint, 2, false},
        ShadowCase{"figure's slot taken by a new figure", EffectPartyFigure, EffectPartyFigure, 5, true}}) {
    SCOPED_TRACE(c.what);
    const int figure = SpawnAt(900, 500, c.owner, 3);
    UpdateActors();
    const int shadow = FindEffect(EffectDropShadow);
    ASSERT_GT(shadow, figure);
    UpdateActors();
    EXPECT_EQ(ActorTable[shadow].layer, ActorTable[figure].layer - 1);
    ResetActor(figure);
    if (c.replacement >= 0) {
      ASSERT_EQ(SpawnAt(900, 500, c.replacement, c.replacementMode), figure);
    }
    UpdateActors();
    EXPECT_EQ(ActorTable[shadow].life > 0 && ActorTable[shadow].number == EffectDropShadow, c.shadowStays);
    ResetAllActors();
    SpawnActor(0, ActorKind::Player, 640, 400, 0, 0, 0, 0, 0, 1);
  }
}

TEST_F(DispatchTest, FiguresTakeTheirPicturesAndFaceThePlayer) {
  SpawnActor(0, ActorKind::Player, 640, 400, 0, 0, 0, 0, 0, 1);
  const int fairyTurning = SpawnAt(300, 400, EffectFairy, 0, 2);
  const int fairyStill = SpawnAt(300, 400, EffectFairy, 1, 0);
  const int figure8 = SpawnAt(900, 400, EffectPartyFigure, 8);
  const int figure3 = SpawnAt(300, 400, EffectPartyFigure, 3);
  const int bossA =
      SpawnActor(FirstEffectSlot, ActorKind::Effect, 832, 440, EffectFinalBossFigure, 247, 0, 0, 0, 0);
  const int bossB = SpawnAt(832, 440, EffectFinalBossFigure);
  UpdateActors();
  EXPECT_EQ(ActorTable[fairyTurning].motion, 161);
  EXPECT_EQ(ActorTable[fairyTurning].facing, 1);  // the player is to its right
  EXPECT_EQ(ActorTable[fairyStill].motion, 182);
  EXPECT_EQ(ActorTable[fairyStill].facing, 0);
  EXPECT_EQ(ActorTable[figure8].motion, 184);
  EXPECT_EQ(ActorTable[figure8].facing, 0);
  EXPECT_EQ(ActorTable[figure3].motion, 164);
  EXPECT_EQ(ActorTable[bossA].motion, 247);
  EXPECT_EQ(ActorTable[bossB].motion, 203);
  // Talk area and recruit box around the figures.
  EXPECT_FLOAT_EQ(ActorTable[fairyTurning].boxRight - ActorTable[fairyTurning].boxLeft, 64);
  EXPECT_FLOAT_EQ(ActorTable[figure3].boxRight - ActorTable[figure3].boxLeft, 72);
  EXPECT_FLOAT_EQ(ActorTable[figure3].boxBottom - ActorTable[figure3].boxTop, 48);
}

TEST_F(DispatchTest, TheWarpFlashLeavesRingsAColumnAndABurst) {
  SpawnActor(0, ActorKind::Player, 640, 400, 0, 0, 0, 0, 0, 1);
  const int flash = SpawnAt(500, 500, EffectWarpFlash, 0);
  UpdateActors();
  UpdateActors();
  // The first frame's children have run: a growing flash, a beam, and two rings at the centre.
  EXPECT_EQ(CountEffects(EffectWarpFlash, 4), 1);
  EXPECT_EQ(CountEffects(EffectWarpFlash, 6), 1);
  int ringsAtCentre = 0;
  for (int s = FirstEffectSlot; s < ActorTableSize; ++s) {
    const Actor& a = ActorTable[s];
    if (a.life > 0 && a.number == EffectWarpFlash && a.param1 == 1 && a.centerY == 500) ++ringsAtCentre;
  }
  EXPECT_EQ(ringsAtCentre, 2);
  UpdateActors();
  UpdateActors();  // the emitter's fourth frame throws the burst
  int particles = 0;
  for (int s = FirstEffectSlot; s < ActorTableSize; ++s) {
    const Actor& a = ActorTable[s];
    if (a.life > 0 && a.number == EffectWarpFlash && a.param1 == 5) {
      ++particles;
      const float r = std::hypot(a.centerX - 500, a.centerY - 500);
      EXPECT_GE(r, 9.9f);
      EXPECT_LE(r, 40.1f);
    }
  }
  EXPECT_EQ(particles, 30);
  for (int i = 0; i < 7; ++i) UpdateActors();
  EXPECT_EQ(ActorTable[flash].life, 0);
  for (int i = 0; i < 80; ++i) UpdateActors();
  EXPECT_EQ(CountEffects(EffectWarpFlash), 0);
}

}  // namespace
}  // namespace fieldtest
