// Encounter symbols wander, chase and start a battle when touched; the wipe hands the
// game over to the battle scene.
#include <algorithm>
#include <cmath>

#include "field/field_fixture.h"
#include "world/effect_helpers.h"
#include "world/effect_numbers.h"
#include "world/encounter_state.h"

namespace fieldtest {
namespace {

// Floor 2's start: the player stands at (576, 2328).
constexpr float StartX = 576, StartY = 2328;

struct SymbolTest : FieldFixture {
  // A wide hall around the start, so that wandering never meets a wall.
  void Hall(const std::vector<std::string>& ene) {
    WriteRoom(2, 576 - 64 * 12, 2328 - 64 * 8, 40, 16, {}, ene);
  }

  // A symbol placed as the floor loader places one, with its record index.
  int SpawnSymbol(int number, float x, float y, int record = 0) {
    return SpawnActor(FirstEffectSlot, ActorKind::Effect, x, y, number, 0, 0, record, 0, 0);
  }
  void SpawnPlayerAt(float x, float y) { SpawnActor(0, ActorKind::Player, x, y, 0, 0, 0, 0, 0, 1); }
  static float Speed(const Actor& a) { return std::hypot(a.velocityX, a.velocityY); }
};

TEST_F(SymbolTest, AnOrdinarySymbolStandsThenDriftsThenSlowsToAStopEveryCycle) {
  // Far from the player, so it never chases.
  Hall({"1900,2328,0"});
  Enter(2);
  const int s = FindEffect(EffectEncounterSymbol, 0);
  ASSERT_GE(s, 0);
  const Actor& a = ActorTable[s];
  const float x0 = a.centerX, y0 = a.centerY;
  float lastSpeed = 0;
  for (int age = 0; age <= 560; ++age) {
    Step();
    ASSERT_EQ(a.stateFrame, age + 1);
    ASSERT_EQ(a.chaseState, 0);
    const float speed = Speed(a);
    if (age < 200) {
      ASSERT_EQ(speed, 0) << age;
      ASSERT_EQ(a.centerX, x0);
      ASSERT_EQ(a.centerY, y0);
    } else if (age <= 300) {
      ASSERT_NEAR(speed, 1, 1e-5) << age;
    } else if (age < 360) {
      ASSERT_NEAR(speed, lastSpeed * 0.9f, 1e-5) << age;
    } else if (age < 560) {
      ASSERT_EQ(speed, 0) << age;
    } else {
      ASSERT_NEAR(speed, 1, 1e-5) << age;  // the next cycle's push
    }
    lastSpeed = speed;
  }
  EXPECT_GT(std::hypot(a.centerX - x0, a.centerY - y0), 100);
}

TEST_F(SymbolTest, ChaseStartsByAgeDistanceAndRepel) {
  struct Case {
    int number;
    int age;
    float distance;
    int repel;
    int chases;
  };
  const Case cases[] = {
      {EffectEncounterSymbol, 121, 299, 0, 1}, {EffectEncounterSymbol, 120, 299, 0, 0},
      {EffectEncounterSymbol, 121, 300, 0, 0}, {EffectEncounterSymbol, 121, 299, 5, 0},
      {EffectEncounterSymbol, 5000, 10, 0, 1}, {EffectBossSymbol, 1, 99, 0, 1},
      {EffectBossSymbol, 1, 100, 0, 0},        {EffectBossSymbol, 400, 99, 5, 1},
      {EffectGreyBossSymbol, 500, 0.5f, 0, 0},
  };
  CameraX = StartX - 640;
  CameraY = StartY - 360;
  for (const Case& c : cases) {
    ResetAllActors();
    SpawnPlayerAt(StartX, StartY);
    CurrentRecord().repelSteps() = c.repel;
    const int s = SpawnSymbol(c.number, StartX, StartY - c.distance);
    ActorTable[s].stateFrame = c.age;
    // The box is set on the first run only: from here on it is a point away from the player.
    UpdateEffectActor(c.number, s);
    EXPECT_EQ(ActorTable[s].chaseState, c.chases) << c.number << " age " << c.age << " at " << c.distance;
    EXPECT_EQ(CurrentScene, SceneField);
  }
}

TEST_F(SymbolTest, ChasingSymbolsShareOneCounterAndRestartTheirWander) {
  SpawnPlayerAt(StartX, StartY);
  const int first = SpawnSymbol(EffectEncounterSymbol, StartX + 250, StartY);
  const int second = SpawnSymbol(EffectEncounterSymbol, StartX - 250, StartY);
  for (const int s : {first, second}) {
    ActorTable[s].stateFrame = 401;
    ActorTable[s].chaseState = 1;
  }
  SymbolChaseFrames = 239;
  UpdateActors();
  // The first one's step reached 240, the second one's passed it.
  EXPECT_EQ(ActorTable[first].chaseState, 1);
  EXPECT_EQ(ActorTable[second].chaseState, 0);
  EXPECT_EQ(ActorTable[second].stateFrame, 2);  // set to 1, then aged
  EXPECT_EQ(Speed(ActorTable[second]), 0);
  EXPECT_EQ(SymbolChaseFrames, 0);
  // The first re-aims at the player on its ages divisible by 3 (402 here).
  UpdateActors();
  EXPECT_EQ(SymbolChaseFrames, 1);
  EXPECT_NEAR(Speed(ActorTable[first]), 7, 1e-4);
  EXPECT_LT(ActorTable[first].velocityX, -6.9f);
  // The wandering one cannot chase again before age 121.
  EXPECT_EQ(ActorTable[second].chaseState, 0);
}

TEST_F(SymbolTest, ABossWhoseChaseEndsNearThePlayerChasesAgainAtOnce) {
  SpawnPlayerAt(StartX, StartY);
  const int s = SpawnSymbol(EffectBossSymbol, StartX + 90, StartY);
  ActorTable[s].stateFrame = 7;
  ActorTable[s].chaseState = 1;
  BossSymbolChaseFrames = 240;
  UpdateEffectActor(EffectBossSymbol, s);
  EXPECT_EQ(BossSymbolChaseFrames, 0);
  EXPECT_EQ(ActorTable[s].chaseState, 1);
  EXPECT_EQ(ActorTable[s].stateFrame, 7);  // a boss keeps its age
  EXPECT_EQ(Speed(ActorTable[s]), 0);
}

TEST_F(SymbolTest, TheTouchByKindOfSymbolAndState) {
  struct Case {
    int number;
    int record;
    bool playerFrozen;
    int repel;
    int exitTimer;
    bool starts;
    int code;
  };
  // On floor 11.
  const Case cases[] = {
      {EffectEncounterSymbol, 3, false, 0, 0, true, 0},
      {EffectEncounterSymbol, 3, true, 0, 0, false, 0},
      {EffectEncounterSymbol, 3, false, 2, 0, false, 0},
      {EffectBossSymbol, 3, true, 2, 0, true, 10},
      {EffectGreyBossSymbol, 0, true, 0, 0, true, 110},
      {EffectGreyBossSymbol, 1, false, 0, 0, true, 10},
      // An exit under way: the player is leaving the floor.
      {EffectBossSymbol, 3, true, 0, 25, false, 0},
      {EffectGreyBossSymbol, 0, true, 0, 1, false, 0},
      {EffectEncounterSymbol, 3, false, 0, 5, false, 0},
  };
  CurrentFloor = 11;
  for (const Case& c : cases) {
    ResetAllActors();
    BlockObjectTable = {};
    for (int k = 0; k < 4; ++k) BlockObjectTable[k].active = 1;
    BlockObjectCount = 4;
    BossBattleCode = -7;
    CameraX = 100;
    CameraY = 200;
    CurrentRecord().repelSteps() = c.repel;
    FloorExitTimer = c.exitTimer;
    SpawnPlayerAt(StartX, StartY);
    ActorTable[0].frozen = c.playerFrozen ? 1 : 0;
    const int other = SpawnSymbol(EffectEncounterSymbol, StartX + 900, StartY, 2);
    const int s = SpawnSymbol(c.number, StartX + 20, StartY, c.record);
    UpdateEffectActor(c.number, s);
    const std::string what = std::to_string(c.number) + "/" + std::to_string(c.record);
    if (!c.starts) {
      EXPECT_EQ(ActorTable[s].number, c.number) << what;
      EXPECT_EQ(CountEffects(EffectBattleStartWipe), 0) << what;
      EXPECT_EQ(BlockObjectTable[c.record].active, 1) << what;
      EXPECT_EQ(BossBattleCode, -7) << what;
      continue;
    }
    EXPECT_EQ(ActorTable[s].life, 0) << what;
    EXPECT_EQ(BlockObjectTable[c.record].active, 0) << what;
    EXPECT_EQ(BlockObjectTable[2].active, 1) << what;
    EXPECT_EQ(BossBattleCode, c.code) << what;
    const int wipe = FindEffect(EffectBattleStartWipe, 0);
    ASSERT_GE(wipe, 0) << what;
    EXPECT_EQ(ActorTable[wipe].centerX, 100);
    EXPECT_EQ(ActorTable[wipe].centerY, 200);
    EXPECT_EQ(ActorTable[wipe].frozen, 0);
    EXPECT_EQ(ActorTable[0].frozen, 1);
    EXPECT_EQ(ActorTable[other].frozen, 1);
  }
}

TEST_F(SymbolTest, TheWipeLaysItsStripsAndHandsOverAtAge70) {
  CameraX = 100;
  CameraY = 50;
  const int wipe = SpawnEffect(CameraX, CameraY, EffectBattleStartWipe, 0);
  ASSERT_GE(wipe, 0);
  for (int age = 0; age < 70; ++age) {
    UpdateActors();
    ASSERT_EQ(CurrentScene, SceneField) << age;
  }
  ASSERT_EQ(CountEffects(EffectBattleStartWipe, 1), 76);
  // Every strip has made its 38 moves of 30 px inwards and stands.
  std::vector<float> rows;
  for (int s = FirstEffectSlot; s < ActorTableSize; ++s) {
    const Actor& a = ActorTable[s];
    if (a.life <= 0 || a.number != EffectBattleStartWipe || a.param1 != 1) continue;
    EXPECT_EQ(a.motion, 152);
    EXPECT_EQ(a.layer, 2);
    EXPECT_EQ(a.facing, a.param2);
    EXPECT_EQ(a.velocityX, 0);
    EXPECT_EQ(a.centerX, a.param2 == 0 ? 100 + 1280 - 1140 : 100 + 1140);
    if (a.param2 == 0) rows.push_back(a.centerY - 50);
  }
  // From the top and from the bottom: 0, 15, 32, 48 ... 432 px in.
  std::vector<float> expected;
  for (int age = 0; age <= 18; ++age) {
    expected.push_back(static_cast<float>(age * (age / 2 + 15)));
    expected.push_back(static_cast<float>(720 - age * (age / 2 + 15)));
  }
  std::sort(rows.begin(), rows.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(rows, expected);

  UpdateActors();  // age 70
  EXPECT_EQ(CurrentScene, SceneBattle);
  EXPECT_EQ(SavedCameraX, 100);
  EXPECT_EQ(SavedCameraY, 50);
  EXPECT_EQ(FieldFrame, -1);
}

TEST_F(SymbolTest, WalkingIntoASymbolStartsABattleAndItsRecordStaysSpentUntilTheFloorIsReentered) {
  // One symbol right of the start, another far away.
  Hall({"700,2328,0", "1900,2000,0"});
  Enter(2);
  ASSERT_EQ(CountEffects(EffectEncounterSymbol, 0), 2);
  int frames = 0;
  while (CurrentScene == SceneField && frames < 200) {
    Step({ButtonRight});
    ++frames;
  }
  ASSERT_EQ(CurrentScene, SceneBattle);
  EXPECT_EQ(BossBattleCode, 0);
  EXPECT_EQ(FieldFrame, 0);
  EXPECT_EQ(BlockObjectTable[0].active, 0);
  EXPECT_EQ(BlockObjectTable[1].active, 1);

  // Back from the battle: the field reloads the floor where it was left.
  CurrentScene = SceneField;
  ResetAllActors();
  CameraX = SavedCameraX;
  CameraY = SavedCameraY;
  Step();
  EXPECT_EQ(CurrentFloor, 2);
  EXPECT_EQ(CountEffects(EffectEncounterSymbol, 0), 1);
  EXPECT_EQ(BlockObjectTable[0].active, 0);

  // Entering the floor anew reads its objects again.
  RoomAtStart(3);
  Enter(3);
  Enter(2);
  EXPECT_EQ(CountEffects(EffectEncounterSymbol, 0), 2);
}

TEST_F(SymbolTest, MarkersFollowTheirSymbolAndShowItsChase) {
  SpawnPlayerAt(StartX, StartY);
  const int s = SpawnSymbol(EffectEncounterSymbol, StartX + 200, StartY);
  UpdateActors();
  ASSERT_EQ(CountEffects(EffectEncounterSymbol, 2), 2);
  ActorTable[s].stateFrame = 150;  // old enough to chase: it is within 300 px
  for (int i = 0; i < 3; ++i) UpdateActors();
  ASSERT_EQ(ActorTable[s].chaseState, 1);
  for (int m = FirstEffectSlot; m < ActorTableSize; ++m) {
    const Actor& a = ActorTable[m];
    if (a.life <= 0 || a.number != EffectEncounterSymbol || a.param1 != 2) continue;
    EXPECT_EQ(a.motion, 134);
    EXPECT_EQ(a.scale, 0.5);
    EXPECT_EQ(a.centerY, ActorTable[s].centerY);
    EXPECT_EQ(a.centerX, ActorTable[s].centerX + (a.param2 == 0 ? 10 : -10));
  }
}

TEST_F(SymbolTest, GreyBossRaisesDustAroundItselfWhereverItStands) {
  CameraX = CameraY = 0;
  SpawnPlayerAt(640, 360);
  const int nearSymbol = SpawnSymbol(EffectGreyBossSymbol, 300, 300);
  UpdateEffectActor(EffectGreyBossSymbol, nearSymbol);
  EXPECT_EQ(CountEffects(EffectEncounterSymbol, 1), 4);
  ResetAllActors();
  SpawnPlayerAt(640, 360);
  const int farSymbol = SpawnSymbol(EffectGreyBossSymbol, 3000, 300);
  UpdateEffectActor(EffectGreyBossSymbol, farSymbol);
  EXPECT_EQ(CountEffects(EffectEncounterSymbol, 1), 3);
  // A puff fades out over 90 frames.
  const int puff = FindEffect(EffectEncounterSymbol, 1);
  int frames = 0;
  while (ActorTable[puff].life > 0 && frames < 200) {
    UpdateEffectActor(EffectEncounterSymbol, puff);
    ActorTable[puff].stateFrame += 1;
    ++frames;
  }
  EXPECT_EQ(frames, 90);
}

}  // namespace
}  // namespace fieldtest
