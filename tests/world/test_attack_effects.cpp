// Projectiles, the party's special attacks, the enemies' attack shows and the summons'
// entrances, run in a battle-like world: how long each lives, the places and directions
// the Parts pin down, the falling sword's hits, and golden frames of one show per family.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/actor.h"
#include "core/actor_helpers.h"
#include "core/block_tables.h"
#include "core/draw_actors.h"
#include "core/main_loop.h"
#include "core/resources.h"
#include "core/save_record.h"
#include "core/sound.h"
#include "platform/image_store.h"
#include "platform/platform.h"
#include "platform/sound_mixer.h"
#include "platform/test_seams.h"
#include "support/headless.h"
#include "world/effect_numbers.h"

namespace {

// A battle as the effects see it: the camera at (0, 0), every effect image set four
// frames of two ticks on layer 1, each frame a small picture in a colour of its own with a
// white stripe on its left edge, so turns and mirrors show.
struct AttackEffectsTest : ::testing::Test {
  void SetUp() override {
    StartHeadlessGame(7);
    InitSinCosTables();
    InitColours();
    ActorCapacity = ActorTableSize;
    CurrentScene = SceneBattle;
    CameraX = CameraY = 0;
    for (int set = 1; set < AnimNumbers; ++set) {
      for (int f = 0; f < 4; ++f) {
        AnimFrame& frame = AnimTable[ActorKind::Effect][set][0][f];
        frame.image = MakePicture(set, f);
        frame.ticks = 2;
        frame.layer = 1;
        frame.imageWidth = 32;
        frame.imageHeight = 24;
      }
      AnimTable[ActorKind::Effect][set][0][0].frameCount = 4;
    }
  }
  void TearDown() override { ShutdownPlatform(); }

  static int MakePicture(int set, int frame) {
    const std::uint32_t colour = 0xFF000000u | static_cast<std::uint32_t>((set * 97) % 256) << 16 |
                                 static_cast<std::uint32_t>((set * 57 + frame * 30) % 256) << 8 |
                                 static_cast<std::uint32_t>((set * 31) % 256 | 0x40);
    std::vector<std::uint32_t> px(32 * 24, colour);
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 6; ++x) px[static_cast<std::size_t>(y * 32 + x)] = 0xFFFFFFFFu;
    return plat::AddImage(32, 24, std::move(px));
  }

  static int Spawn(float x, float y, int number, int mode = 0, int p2 = 0, int p3 = 0) {
    return SpawnActor(FirstEffectSlot, ActorKind::Effect, x, y, number, 0, mode, p2, p3, 0);
  }

  // One battle frame of the world: the update, then the drawing by layers, which is what
  // moves the animations on.
  static void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      UpdateActors();
      ClearBackBuffer();
      for (int layer = -1; layer <= 2; ++layer) DrawActorsOfLayer(layer);
    }
  }

  static int CountLive(int number, int mode = -1) {
    int n = 0;
    for (const Actor& a : ActorTable)
      if (a.life > 0 && a.kind == ActorKind::Effect && a.number == number && (mode < 0 || a.param1 == mode))
        ++n;
    return n;
  }

  static std::vector<int> SlotsOf(int number, int mode) {
    std::vector<int> slots;
    for (int s = 0; s < ActorTableSize; ++s) {
      const Actor& a = ActorTable[s];
      if (a.life > 0 && a.kind == ActorKind::Effect && a.number == number && a.param1 == mode)
        slots.push_back(s);
    }
    return slots;
  }
};

// How long each show lives, every actor of its number counted (children included): still
// there after `alive` frames, gone after `gone`. Exact where the Part fixes the age, a
// bound where the end comes from random speeds and the margin around the view.
TEST_F(AttackEffectsTest, EveryShowEndsWithinTheFramesItsPartGives) {
  struct Case {
    int number, mode, p2;
    float x, y;
    int alive, gone;
  };
  const Case cases[] = {
      {EffectFireShot, 0, 0, 640, 360, 60, 66},      // 15 px a frame to the right, culled past 1580
      {EffectIceShot, 0, 0, 640, 360, 70, 71},       // alpha 128, -2 a frame after age 10
      {EffectCookie, 0, 0, 640, 360, 91, 92},        // freed after age 90
      {EffectDivingStrike, 0, 0, 640, 360, 30, 31},  // the ray burst at age 30
      {EffectWindBlade, 0, 10, 640, 360, 20, 45},    // blade culled, afterimages fade
      {EffectWideBeam, 0, 0, 640, 360, 241, 242},    // freed after age 240
      {EffectWideBeam, 2, 0, 640, 360, 241, 242},
      {EffectFallingStar, 0, 0, 640, 360, 50, 110},  // star culled, sparkles shrink away
      {EffectFallingSword, 0, 0, 640, 360, 30, 60},  // 25 px a frame down, afterimages fade
      {EffectThrownSpear, 0, 0, 640, 360, 40, 50},   // 20 px a frame to the right
      {EffectDarkness, 0, 0, 640, 360, 45, 55},      // 20 rows, each cloud fades in 31
      {EffectDarkness, 0, 1, 640, 360, 45, 55},
      {EffectStreaks, 0, 0, 640, 360, 60, 95},  // streaks cross from the left edge
      {EffectSparklingStreaks, 0, 0, 640, 360, 60, 95},
      {EffectLevelStreaks, 0, 0, 640, 360, 81, 95},  // emitter freed after age 80
      {EffectDustStorm, 0, 0, 640, 360, 121, 170},   // emitter freed after age 120
      {EffectDustStorm, 0, 1, 640, 360, 121, 170},
      {EffectCloneShadow, 0, 0, 640, 360, 32, 33},  // the shadow frees itself after its age 30
      {EffectCurtainFans, 0, 0, 0, 0, 80, 160},     // images fade by 85, fans leave the screen
      {EffectCurtainComets, 0, 0, 0, 0, 80, 150},
      {EffectSwordRain, 0, 0, 640, -50, 35, 100},
      {EffectSpearFromTheRight, 0, 0, 1280, 250, 80, 100},
      {EffectRisingShard, 0, 0, 640, 740, 20, 80},
      {EffectTechniqueShadow, 0, 0, 640, 360, 24, 25},  // freed on its 25th update
      {EffectRushShow, 0, 0, 0, 0, 240, 241},           // everything of it goes at age 240
      {EffectDeathSpell, 0, 0, 640, 360, 60, 70},
      {EffectDarkOrbs, 0, 0, 640, 360, 3, 12},        // each orb ends on its fourth frame
      {EffectClosingRing, 0, 0, 640, 360, 121, 122},  // emitter freed at age 121
      {EffectFallingRocks, 0, 0, 0, 0, 121, 145},
      {EffectHomingShot, 10, 0, 640, 360, 5, 6},  // freed at age 5
      {EffectThrownAxe, 0, 0, 300, 600, 10, 120},
      {EffectHalvingSign, 0, 0, 640, 360, 33, 34},  // alpha -20 a frame after age 20
      {EffectBlackGale, 0, 0, 0, 0, 20, 120},
      {EffectBlackGale, 0, 1, 0, 0, 20, 120},
      {EffectLava, 0, 0, 200, 400, 61, 75},        // emitter freed at age 61, splashes shrink
      {EffectGiantPunch, 0, 0, 400, 360, 31, 32},  // freed only once alpha is below 0
      {EffectFerzoShot, 0, 0, 640, 360, 105, 115},
      {EffectPoisonShots, 0, 0, 640, 360, 36, 80},
      {EffectSummoningCircle, 0, 0, 640, 360, 92, 93},  // alpha -20 a frame after age 79
      {EffectFirstSummon, 0, 0, 900, 300, 196, 197},    // fade age 179 + 17
      {EffectSecondSummon, 0, 0, 900, 300, 256, 257},   // fade age 239 + 17
      {EffectThirdSummon, 0, 0, 900, 300, 196, 197},
      {EffectFourthSummon, 0, 0, 900, 300, 196, 197},
      {EffectFifthSummon, 0, 0, 900, 300, 166, 167},  // fade age 149 + 17
      {EffectSixthSummon, 0, 0, 900, 300, 196, 197},
      {EffectSeventhSummon, 0, 0, 900, 300, 196, 197},
      {EffectEighthSummon, 0, 0, 900, 300, 196, 197},
      {EffectPillarOfLight, 0, 0, 1240, 300, 79, 80},
      {EffectThirdEye, 0, 0, 640, 360, 139, 140},
      {EffectIcyOnslaught, 0, 0, 0, 0, 121, 150},
      {EffectCapsule, 0, 0, 640, 360, 38, 41},
      {EffectCherryPetal, 0, 0, 1300, -20, 10, 100},
      {EffectNote, 0, 0, 640, 360, 10, 80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "effect " << c.number << " mode " << c.mode << " p2 " << c.p2);
    ResetAllActors();
    // A target for the shows that aim at one.
    ActorTable[10].centerX = 200;
    ActorTable[10].centerY = 360;
    ASSERT_GE(Spawn(c.x, c.y, c.number, c.mode, c.p2), FirstEffectSlot);
    Step(c.alive);
    EXPECT_GT(CountLive(c.number), 0) << "gone before frame " << c.alive;
    Step(c.gone - c.alive);
    EXPECT_EQ(CountLive(c.number), 0) << "still there after frame " << c.gone;
  }
}

// Modes, variants and owner or target slots that no script gives: nothing may reach
// outside its tables or touch the fighters' slots.
TEST_F(AttackEffectsTest, OddParametersStayInsideTheTables) {
  constexpr int AttackShows[] = {19,  21,  28,  29,  30,  39,  42,  43,  47,  48,  49,  50,  56,
                                 58,  67,  74,  75,  80,  81,  85,  91,  92,  93,  95,  98,  99,
                                 100, 101, 103, 104, 107, 108, 109, 110, 111, 112, 113, 114, 115,
                                 116, 117, 118, 119, 120, 121, 122, 123, 124, 125, 126, 127};
  for (const int number : AttackShows) {
    ResetAllActors();
    for (int s = 0; s < FirstEffectSlot; ++s) ActorTable[s].centerX = static_cast<float>(s);
    for (int mode = 0; mode <= 4; ++mode)
      for (const int p2 : {0, 300, -5}) Spawn(640, 360, number, mode, p2, 9999);
    Step(150);
    for (int s = 0; s < FirstEffectSlot; ++s) {
      ASSERT_EQ(ActorTable[s].life, 0) << "effect " << number << " reached slot " << s;
      ASSERT_EQ(ActorTable[s].centerX, static_cast<float>(s)) << "effect " << number << " moved slot " << s;
    }
  }
}

TEST_F(AttackEffectsTest, GiantPunchIsDrawnFaintlyAtAge30BeforeItGoes) {
  const int slot = Spawn(400, 360, EffectGiantPunch);
  Step(31);
  EXPECT_EQ(ActorTable[slot].alpha, 5);
  Step(1);
  EXPECT_EQ(ActorTable[slot].life, 0);
}

TEST_F(AttackEffectsTest, EntrancesHoldFullAlphaFromAge9UntilTheirFade) {
  struct Case {
    int number, fadeAge;
  };
  for (const Case& c :
       {Case{EffectSecondSummon, 239}, Case{EffectFifthSummon, 149}, Case{EffectSixthSummon, 179}}) {
    ResetAllActors();
    const int slot = Spawn(900, 300, c.number);
    Step(10);
    EXPECT_EQ(ActorTable[slot].alpha, 250) << c.number;
    Step(c.fadeAge - 9);
    EXPECT_EQ(ActorTable[slot].alpha, 250) << c.number << " at its fade age";
    Step(1);
    EXPECT_EQ(ActorTable[slot].alpha, 235) << c.number;
  }
}

TEST_F(AttackEffectsTest, SpearCrossesTheMiddleSlowly) {
  const int slot = Spawn(1280, 250, EffectSpearFromTheRight);
  int enteredAt = -1, leftAt = -1;
  for (int frame = 1; frame < 120 && ActorTable[slot].life > 0; ++frame) {
    Step();
    const Actor& a = ActorTable[slot];
    if (enteredAt < 0 && a.velocityX == -4) {
      enteredAt = frame;
      EXPECT_FLOAT_EQ(a.centerX, 500);
    }
    if (enteredAt > 0 && leftAt < 0 && a.velocityX == -60) {
      leftAt = frame;
      EXPECT_FLOAT_EQ(a.centerX, 248);
    }
  }
  EXPECT_EQ(leftAt - enteredAt, 63);
}

TEST_F(AttackEffectsTest, ClosingRingOrbsMeetAtTheEmitterWhenTheyGo) {
  const int emitter = Spawn(640, 360, EffectClosingRing);
  Step(23);
  const std::vector<int> orbs = SlotsOf(EffectClosingRing, 1);
  ASSERT_EQ(orbs.size(), 8u);
  // Orb k stands at 45k degrees, 150 pixels out.
  for (const int s : orbs) {
    const Actor& o = ActorTable[s];
    EXPECT_NEAR(o.centerX, 640 + 150 * std::cos(o.param2 * 45 * 3.14159265 / 180), 0.01) << o.param2;
    EXPECT_NEAR(o.centerY, 360 + 150 * std::sin(o.param2 * 45 * 3.14159265 / 180), 0.01) << o.param2;
  }
  std::vector<float> lastX(ActorTableSize), lastY(ActorTableSize);
  while (CountLive(EffectClosingRing, 1) > 0) {
    // The last move and the freeing come in the same frame: where the orb was going.
    for (const int s : orbs) {
      lastX[s] = ActorTable[s].centerX + ActorTable[s].velocityX;
      lastY[s] = ActorTable[s].centerY + ActorTable[s].velocityY;
    }
    Step();
    ASSERT_LT(ActorTable[emitter].stateFrame, 60);
  }
  for (const int s : orbs) {
    EXPECT_NEAR(lastX[s], 640, 0.5);
    EXPECT_NEAR(lastY[s], 360, 0.5);
  }
}

// An orb keeps time by its emitter; without one it would wait for ever.
TEST_F(AttackEffectsTest, ClosingRingOrbWithoutItsEmitterGoes) {
  const int emitter = Spawn(640, 360, EffectClosingRing);
  Step(5);
  ASSERT_EQ(CountLive(EffectClosingRing, 1), 2);
  ResetActor(emitter);
  Step(1);
  EXPECT_EQ(CountLive(EffectClosingRing), 0);
  // A stray orb pointing at a slot outside the pool goes too.
  Spawn(640, 360, EffectClosingRing, 1, 0, 5000);
  Step(1);
  EXPECT_EQ(CountLive(EffectClosingRing), 0);
}

TEST_F(AttackEffectsTest, RushShowEndsAllAtOnceInAWhiteFlash) {
  Spawn(0, 0, EffectRushShow);
  Step(240);
  EXPECT_EQ(CountLive(EffectRushShow, 0), 1);
  EXPECT_EQ(CountLive(EffectRushShow, 1), 1);
  EXPECT_EQ(CountLive(EffectRushShow, 2), 1);
  EXPECT_GT(CountLive(EffectRushShow, 3), 200);  // the fastest have already left the view
  Step(1);
  EXPECT_EQ(CountLive(EffectRushShow), 0);
  EXPECT_EQ(CountLive(77), 1);
}

TEST_F(AttackEffectsTest, CapsulesGoRoundTheEntranceOneByOne) {
  Spawn(600, 300, EffectSeventhSummon);
  // Entrance age at the spawn, and the capsule as spawned. A capsule in a slot below the
  // entrance's first runs on the next frame.
  std::vector<std::pair<int, Actor>> born;
  std::vector<bool> seen(ActorTableSize);
  for (int age = 0; age < 110; ++age) {
    Step();
    for (int s = 0; s < ActorTableSize; ++s) {
      const Actor& c = ActorTable[s];
      const bool capsule = c.life > 0 && c.number == EffectCapsule;
      if (capsule && !seen[s] && c.stateFrame <= 1) born.emplace_back(age, c);
      seen[s] = capsule;
    }
  }
  ASSERT_EQ(born.size(), 8u);
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(born[k].first, 60 + 6 * k);
    EXPECT_NEAR(born[k].second.centerX, 600 + 200 * std::cos(k * 45 * 3.14159265 / 180), 0.01) << k;
    EXPECT_NEAR(born[k].second.centerY, 300 + 200 * std::sin(k * 45 * 3.14159265 / 180), 0.01) << k;
  }
}

TEST_F(AttackEffectsTest, GustsAndIciclesComeAfterTheOtherEffects) {
  for (const int number : {EffectDustStorm, EffectIcyOnslaught}) {
    ResetAllActors();
    Spawn(0, 0, number);
    Step(35);  // the gusts of age 32, one update old (they run from the frame after)
    const std::vector<int> gusts = SlotsOf(number, 1);
    ASSERT_EQ(gusts.size(), 14u) << number;
    for (const int s : gusts) EXPECT_GE(s, 500) << number;
    const std::vector<int> others = SlotsOf(number, 2);
    ASSERT_FALSE(others.empty()) << number;
    for (const int s : others) EXPECT_LT(s, 500) << number;
    // The dust blows rightwards from the left edge, the ice leftwards from the right.
    const Actor& g = ActorTable[gusts[0]];
    EXPECT_EQ(g.velocityX, number == EffectDustStorm ? 30 : -30);
    EXPECT_FLOAT_EQ(g.boxLeft, number == EffectDustStorm ? -10 : 1290);
  }
}

TEST_F(AttackEffectsTest, IciclesAreTranslucentFromTheirFirstUpdateAndGustsFromTheirSecond) {
  struct Case {
    int number;
    int alphaAfterFirstUpdate;  // the spawn's 255 until the gust sets its own
  };
  for (const Case c : {Case{EffectDustStorm, 255}, Case{EffectIcyOnslaught, 192}}) {
    ResetAllActors();
    const int slot = Spawn(1290, 60, c.number, 1);
    ASSERT_GE(slot, FirstEffectSlot);
    ASSERT_EQ(ActorTable[slot].alpha, 255);
    Step();
    EXPECT_EQ(ActorTable[slot].alpha, c.alphaAfterFirstUpdate) << c.number;
    Step();
    EXPECT_EQ(ActorTable[slot].alpha, 192) << c.number;
    ActorTable[slot].alpha = 7;
    Step();
    EXPECT_EQ(ActorTable[slot].alpha, c.number == EffectIcyOnslaught ? 192 : 7) << c.number;
  }
}

TEST_F(AttackEffectsTest, PoisonShotsTurnAFullCircleFromTheLeft) {
  Spawn(640, 360, EffectPoisonShots);
  std::vector<int> directions;
  for (int frame = 0; frame < 40; ++frame) {
    Step();
    for (const int s : SlotsOf(EffectPoisonShots, 1))
      if (ActorTable[s].stateFrame == 1) directions.push_back(ActorTable[s].param2);
  }
  ASSERT_EQ(directions.size(), 37u);
  std::sort(directions.begin(), directions.end());
  for (int k = 0; k < 37; ++k) EXPECT_EQ(directions[k], 180 + 10 * k);
  EXPECT_EQ(NormaliseDegrees(directions.back()), 180);
  EXPECT_EQ(CountLive(EffectPoisonShots, 0), 0);
}

TEST_F(AttackEffectsTest, DollAimsOnceAtAge40) {
  ActorTable[10].centerX = 200;
  ActorTable[10].centerY = 360;
  const int doll = Spawn(640, 360, EffectDollStream, 0, 1, 10);
  Step(40);
  EXPECT_EQ(ActorTable[doll].velocityX, 0);
  EXPECT_EQ(ActorTable[doll].motion, 243);
  Step(1);
  EXPECT_NEAR(ActorTable[doll].velocityX, -45, 0.01);
  EXPECT_NEAR(ActorTable[doll].velocityY, 0, 0.01);
  ActorTable[10].centerY = 0;  // the target moves away: the doll keeps its line
  Step(3);
  EXPECT_NEAR(ActorTable[doll].velocityY, 0, 0.01);
  EXPECT_GT(CountLive(EffectDollStream, 1), 0);
}

// The homing shot covers the distance to its target in five frames.
TEST_F(AttackEffectsTest, HomingShotReachesItsTargetInFiveFrames) {
  ActorTable[11].centerX = 1000;
  ActorTable[11].centerY = 200;
  const int shot = Spawn(200, 600, EffectHomingShot, 11);
  // Its fifth move comes in the frame it is freed in; the aim is in whole degrees.
  Step(5);
  const Actor& a = ActorTable[shot];
  EXPECT_NEAR(a.centerX + a.velocityX, 1000, 16);
  EXPECT_NEAR(a.centerY + a.velocityY, 200, 16);
  Step(1);
  EXPECT_EQ(ActorTable[shot].life, 0);
}

TEST_F(AttackEffectsTest, CurtainPairsOpenOutwardsWithAlternatingModes) {
  for (const int number : {EffectCurtainFans, EffectCurtainComets}) {
    ResetAllActors();
    Spawn(0, 0, number);
    Step(2);
    ASSERT_EQ(SlotsOf(number, 1).size(), 1u);
    ASSERT_FALSE(SlotsOf(number, 2).empty());
    EXPECT_FLOAT_EQ(ActorTable[SlotsOf(number, 1)[0]].boxLeft, 560);
    EXPECT_FLOAT_EQ(ActorTable[SlotsOf(number, 2)[0]].boxLeft, 720);
    Step(5);
    // At age 6 the left image is of mode 2.
    float leftOfMode2 = 9999;
    for (const int s : SlotsOf(number, 2)) leftOfMode2 = std::min(leftOfMode2, ActorTable[s].boxLeft);
    EXPECT_FLOAT_EQ(leftOfMode2, 360);
  }
}

// ---- the falling sword, the one show that deals its own damage ----

struct FallingSwordTest : AttackEffectsTest {
  int hitSound = 0;

  void SetUp() override {
    AttackEffectsTest::SetUp();
    ResetSaveSlot(0);
    CurrentSlot = 0;
    MakeHitSound();
  }

  // A fresh, long sound for the hit, so every play still holds its voice when counted.
  void MakeHitSound() {
    auto samples = std::make_shared<plat::SoundSamples>();
    samples->channels = 1;
    samples->rate = plat::MixRate;
    samples->pcm.assign(plat::MixRate * 10, 1000);
    hitSound = plat::CreateSoundFromSamples(samples, 3);
    SoundEffectHandles[1] = hitSound;
  }

  // An enemy standing with its box centred on (x, y).
  static Actor& PlaceEnemy(int slot, float x, float y, float halfHeight = 50) {
    // Type 0 flinches in its motion 1, as every enemy of the data does.
    if (AnimMotion* hit = FindAnimMotionForWrite(ActorKind::Enemy, 0, 1)) {
      (*hit)[0].frameCount = 1;
      (*hit)[0].ticks = 8;
    }
    Actor& e = ActorTable[slot];
    e = Actor{};
    e.kind = ActorKind::Enemy;
    e.life = 500;
    e.alpha = 255;
    e.scale = 1;
    e.centerX = x;
    e.centerY = y;
    e.boxLeft = x - 40;
    e.boxRight = x + 40;
    e.boxTop = y - halfHeight;
    e.boxBottom = y + halfHeight;
    return e;
  }

  int SoundsPlayed() const {
    int n = 0;
    for (int v = 0; v < plat::MaxVoicesPerSound; ++v) n += plat::VoicePositionForTest(hitSound, v) >= 0;
    return n;
  }
};

TEST_F(FallingSwordTest, StrikesEachStandingEnemyItPassesOnce) {
  enum class Target { Standing, Dying, Freed, InHitReaction, OffThePath, Member };
  struct Case {
    const char* name;
    Target target;
    int damage;
    int lifeAfter;  // of the actor in slot 10
    int hits;       // sparks, sounds and damage numbers
    int variant = 0;
  };
  const Case cases[] = {
      {"standing", Target::Standing, 120, 380, 1},
      {"dying", Target::Dying, 120, 1, 0},
      {"freed", Target::Freed, 120, 0, 0},
      {"already flinching", Target::InHitReaction, 120, 500, 0},
      {"beside the path", Target::OffThePath, 120, 500, 0},
      {"killing blow", Target::Standing, 600, 1, 1},
      {"a party member in the way", Target::Member, 120, 500, 0},
      {"spinning, standing", Target::Standing, 120, 380, 1, 1},
      {"spinning, dying", Target::Dying, 120, 1, 0, 1},
      {"spinning with notices, standing", Target::Standing, 120, 380, 1, 2},
      {"spinning with notices, dying", Target::Dying, 120, 1, 0, 2},
      {"spinning with notices, flinching", Target::InHitReaction, 120, 500, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetAllActors();
    MakeHitSound();
    Actor& e = PlaceEnemy(10, c.target == Target::OffThePath ? 300 : 640, 400);
    if (c.target == Target::Dying) e.life = 1, e.dying = 1;
    if (c.target == Target::Freed) ResetActor(10);
    if (c.target == Target::InHitReaction) e.motion = 1, e.stateFrame = -30;
    if (c.target == Target::Member) e.kind = ActorKind::Player, e.frozen = 1;
    Spawn(640, 100, EffectFallingSword, 0, c.damage, c.variant);
    Step(40);
    EXPECT_EQ(ActorTable[10].life, c.lifeAfter);
    EXPECT_EQ(CountLive(1), c.hits) << "hit sparks";
    EXPECT_EQ(CountLive(0), c.hits) << "damage numbers";
    EXPECT_EQ(SoundsPlayed(), c.hits) << "hit sounds";
    EXPECT_EQ(ActorTable[10].dying, c.target == Target::Dying || c.lifeAfter == 1 ? 1 : 0);
  }
}

// Only the falling sword and the attack box deal damage themselves; every other show,
// spawned on the enemies and the party in every mode the Parts give, leaves their hit
// points as they were.
TEST_F(FallingSwordTest, NoOtherShowTouchesTheFighters) {
  for (int number = 0; number < EffectNumberCount; ++number) {
    if (number == EffectFallingSword || number == EffectAttackBox) continue;
    SCOPED_TRACE(::testing::Message() << "effect " << number);
    ResetAllActors();
    for (int e = 0; e < 4; ++e) PlaceEnemy(FirstEnemySlot + e, 300.0f + 200 * e, 400);
    for (int p = 0; p < 3; ++p) {
      Actor& m = PlaceEnemy(p, 300.0f + 200 * p, 600);
      m.kind = ActorKind::Player;
      m.frozen = 1;
    }
    for (int e = 0; e < 4; ++e) ActorTable[FirstEnemySlot + e].frozen = 1;
    for (int mode = 0; mode <= 4; ++mode) {
      for (int e = 0; e < 4; ++e) Spawn(300.0f + 200 * e, 400, number, mode, 0, FirstEnemySlot + e);
      Spawn(500, 600, number, mode, 1, 1);
    }
    // Damage is dealt in the update; the drawing would only slow this down.
    for (int f = 0; f < 60; ++f) UpdateActors();
    for (int s = 0; s < FirstEffectSlot; ++s) {
      if (ActorTable[s].kind == ActorKind::Free) continue;
      EXPECT_EQ(ActorTable[s].life, 500) << "slot " << s;
      EXPECT_EQ(ActorTable[s].motion, 0) << "slot " << s;
    }
  }
}

TEST_F(FallingSwordTest, DealsItsDamageToEveryEnemyOnItsPath) {
  PlaceEnemy(10, 640, 300);
  PlaceEnemy(11, 660, 500);
  PlaceEnemy(12, 900, 500);  // out of its way
  Spawn(640, 100, EffectFallingSword, 0, 120, 0);
  Step(40);
  EXPECT_EQ(ActorTable[10].life, 380);
  EXPECT_EQ(ActorTable[11].life, 380);
  EXPECT_EQ(ActorTable[12].life, 500);
  EXPECT_EQ(CountLive(1), 2);
  EXPECT_EQ(SoundsPlayed(), 2);
  EXPECT_EQ(CurrentRecord().maxDamageDealt(), 120);
}

// An enemy tall enough to outlast its hit reaction under the sword is struck again.
TEST_F(FallingSwordTest, StrikesAgainOnceTheEnemyIsBackFromItsHitReaction) {
  PlaceEnemy(10, 640, 500, 400);
  Spawn(640, 50, EffectFallingSword, 0, 50, 0);
  Step(60);
  EXPECT_EQ(ActorTable[10].life, 400);
  EXPECT_EQ(CountLive(1), 2);
}

// ---- golden frames, one show of each family, on the fixture's pictures ----

void ExpectGoldenFrame(const char* name) {
  const std::uint32_t* fb = plat::Framebuffer();
  const std::vector<std::uint32_t> frame(fb, fb + plat::ScreenWidth * plat::ScreenHeight);
  const std::string path = std::string(VELMORA_SOURCE_DIR) + "/tests/golden/" + name;
  const char* update = std::getenv("UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    ASSERT_TRUE(plat::WritePng(path, frame.data(), plat::ScreenWidth, plat::ScreenHeight));
    return;
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << "missing golden " << path << " (run with UPDATE_GOLDEN=1)";
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
  int w = 0, h = 0;
  std::vector<std::uint32_t> golden;
  ASSERT_TRUE(plat::DecodePng(bytes.data(), bytes.size(), w, h, golden));
  ASSERT_EQ(w, plat::ScreenWidth);
  ASSERT_EQ(h, plat::ScreenHeight);
  int differing = 0;
  for (std::size_t i = 0; i < frame.size(); ++i) differing += (frame[i] & 0xFFFFFF) != (golden[i] & 0xFFFFFF);
  EXPECT_EQ(differing, 0) << name << " differs; look at it, then UPDATE_GOLDEN=1 if the change is right";
}

TEST_F(AttackEffectsTest, OneShowOfEachFamilyMatchesItsGoldenFrame) {
  struct Shot {
    const char* golden;
    int number, mode, p2, p3;
    float x, y;
    int frames;
  };
  const Shot shots[] = {
      {"attack_falling_sword.png", EffectFallingSword, 0, 120, 1, 640, 100, 12},
      {"attack_curtain_fans.png", EffectCurtainFans, 0, 0, 0, 0, 0, 34},
      {"attack_poison_shots.png", EffectPoisonShots, 0, 0, 0, 640, 360, 20},
      {"attack_capsule_summon.png", EffectSeventhSummon, 0, 0, 0, 900, 300, 75},
  };
  for (const Shot& s : shots) {
    SCOPED_TRACE(s.golden);
    ResetAllActors();
    SeedRandom(11);
    Spawn(s.x, s.y, s.number, s.mode, s.p2, s.p3);
    Step(s.frames);
    ExpectGoldenFrame(s.golden);
  }
}

}  // namespace
