#include "battle/battle_state.h"
#include "battle/status_effects.h"
#include "battle_fixture.h"
#include "core/actor.h"
#include "core/save_record.h"

namespace battletest {
namespace {

using StatusEffectsTest = BattleUnitFixture;

// Frames of the battle as the statuses see them: the counters grow as UpdateActors grows
// them, then the upkeep runs.
void RunStatusFrames(int n) {
  for (int i = 0; i < n; ++i) {
    for (int slot : {0, 1, 2, 3, 10, 11, 12, 13}) {
      Actor& a = ActorTable[slot];
      for (auto& s : a.statusCounters)
        if (s > 0) ++s;
    }
    UpdateStatusEffects();
    ++BattleFrame;
    ++FrameCounter;
  }
}

TEST_F(StatusEffectsTest, TimedStatusesWearOffAfterTheirFrames) {
  struct Case {
    int status;
    int level;
    int lastsFrames;  // frames after which the counter is back to 0
  };
  const Case cases[] = {
      {StatusSleep, 10, 580},                             // (10 * 5 + 240) * 2
      {StatusSleep, 30, 780},     {StatusSlow, 20, 460},  // 480 - level
      {StatusConfusion, 10, 480}, {StatusRegen, 10, 1200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "status " << c.status << " level " << c.level);
    ResetAllActors();
    Party({5});
    CurrentRecord().Member(5).level() = c.level;
    ActorTable[0].statusCounters[c.status] = 1;
    RunStatusFrames(c.lastsFrames - 2);
    EXPECT_GT(ActorTable[0].statusCounters[c.status], 0);
    RunStatusFrames(2);
    EXPECT_EQ(ActorTable[0].statusCounters[c.status], 0);
  }
}

TEST_F(StatusEffectsTest, PoisonTicksOnlyWhileNothingIsQueuedAndCanKnockOut) {
  Party({0});
  MemberRecord m = CurrentRecord().Member(0);
  ActorTable[0].statusCounters[StatusPoison] = 1;
  MemberQueued[0] = 1;
  RunStatusFrames(300);
  EXPECT_EQ(m.hp(), 500);  // held off while its action waits
  MemberQueued[0] = 0;
  RunStatusFrames(1);  // the first tick after the pause comes at once
  EXPECT_LT(m.hp(), 500);
  EXPECT_GE(m.hp(), 500 - 25 - 10);
  m.hp() = 5;
  ActorTable[0].statusCounters[StatusPoison] = 240;
  ActorTable[0].statusCounters[StatusRegen] = 3;
  RunStatusFrames(1);
  EXPECT_EQ(m.hp(), 0);
  EXPECT_EQ(ActorTable[0].state, StateKnockedOut);
  for (int s : ActorTable[0].statusCounters) EXPECT_EQ(s, 0);
}

TEST_F(StatusEffectsTest, RegenerationHealsAPointEveryFiveFramesButNotTheFallen) {
  Party({0, 1});
  CurrentRecord().Member(0).hp() = 100;
  CurrentRecord().Member(1).hp() = 0;
  ActorTable[1].state = StateKnockedOut;
  ActorTable[0].statusCounters[StatusRegen] = 1;
  ActorTable[1].statusCounters[StatusRegen] = 1;
  RunStatusFrames(1200);
  EXPECT_EQ(CurrentRecord().Member(0).hp(), 340);  // 240 points over its 1200 frames
  EXPECT_EQ(CurrentRecord().Member(1).hp(), 0);
}

TEST_F(StatusEffectsTest, AnEnemyAsleepLessThan240FramesNeverWakesByItself) {
  Party({0});
  Enemies({3});
  ActorTable[10].statusCounters[StatusSleep] = 1;
  RunStatusFrames(238);
  EXPECT_GT(ActorTable[10].statusCounters[StatusSleep], 0);
  RunStatusFrames(20000);
  EXPECT_EQ(ActorTable[10].statusCounters[StatusSleep], 0);  // 1 in 361 a frame wakes it
}

}  // namespace
}  // namespace battletest
